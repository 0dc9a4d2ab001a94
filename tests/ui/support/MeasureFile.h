// The measurement database the program left in the working folder, read as SQLite holds it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/SqliteFile.h"
#include "storage/MeasureDatabase.h"

// The records the file holds; -1 when it cannot be read.
inline int64_t StoredRecords()
{
    std::string error;
    auto file = sqlite::Database::OpenExisting(MEASURE_DB_FILE, 2000, &error);
    auto count = file ? file->Prepare("SELECT COUNT(*) FROM MeasureRecord") : nullptr;
    return count && count->Step() ? count->ColumnInt(0) : -1;
}

// SQLite finds nothing wrong in the file.
inline bool DatabaseWhole()
{
    std::string error;
    auto file = sqlite::Database::OpenExisting(MEASURE_DB_FILE, 2000, &error);
    auto check = file ? file->Prepare("PRAGMA integrity_check") : nullptr;
    return check && check->Step() && check->ColumnText(0) == "ok";
}
