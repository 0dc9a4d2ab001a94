// A data source whose driver is not installed. Alone in its program: the driver manager keeps what
// it learnt of a data source for the rest of the process.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "storage/MeasureDatabase.h"
#include "tests/core/TempWorkFolder.h"

namespace {

TEST(MeasureDatabaseDriver, MissingDriverFailsWithItsReasonAndTheProgramGoesOn)
{
    TempWorkFolder folder;
    WriteBytes(folder.path() + "/odbcinst.ini", "");
    WriteBytes(folder.path() + "/odbc.ini", "[KDQ_DATA_DSN]\nDriver=NoSuchDriver\nDatabase=Measure.mdb\n");
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    EXPECT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), -1);
    EXPECT_EQ(db.isOpen, 0);
    EXPECT_FALSE(DatabaseLastError().empty());
    // The operator's data source is left as it was.
    EXPECT_EQ(ReadBytes(folder.path() + "/odbc.ini"),
              "[KDQ_DATA_DSN]\nDriver=NoSuchDriver\nDatabase=Measure.mdb\n");
}

}  // namespace
