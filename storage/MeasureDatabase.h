// The measurement database: table MeasureRecord behind the ODBC data source "KDQ_DATA_DSN", one
// record a second while the output is on, samples read back by time, and the CSV export.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "common/Codes.h"
#include "common/Records.h"

constexpr const char* MEASURE_DB_FILE = "Measure.mdb";
constexpr const char* MEASURE_DSN = "KDQ_DATA_DSN";
// The driver a new data source is registered with; an operator may point the source at another.
constexpr const char* MEASURE_DSN_DRIVER = "SQLite3";
constexpr int32_t MEASURE_EXPORT_ITEMS = 8;

// Each connection is used by one thread at a time; the logging worker and the record page hold one
// each. No operation here shows a message: a failure returns -1 and leaves its text in
// DatabaseLastError (of the calling thread), for the caller to report.

// Both return 0, or -1 when the database could not be opened.
int32_t DatabaseOpenMeasureRecordByName(const char* fileName, DatabaseInfo* db);
int32_t DatabaseCreatMeasureRecordByName(const char* fileName, DatabaseInfo* db);
int32_t DatabaseClose(DatabaseInfo* db);
// -1 when the database is not open or the record was not written.
int32_t DatabaseMeasureSaveNewRecord(const char* modelStr, int32_t modelCode, int32_t outMode,
                                     DatabaseInfo* db, const DateTime* time,
                                     const int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES]);
// -1 when the database is not open, a statement fails (the arrays are then read only in part) or
// stop is set. samplesDone, when given, follows the samples read so far.
int32_t DatabaseMeasureRecordGetArr(DatabaseInfo* db, const DateTime* start, int32_t span, int32_t count,
                                    int32_t item, double* a, double* b, double* c,
                                    std::atomic<int32_t>* samplesDone = nullptr,
                                    const std::atomic<bool>* stop = nullptr);
// Reads as DatabaseMeasureRecordGetArr does, through a connection of its own opened for this read
// and closed after it. The embedded SQLite file is read directly, waiting at most busyMilliseconds
// for another connection's lock, once (DatabaseLastErrorLocked then says so); a missing file reads
// as zeros. A source on another driver is read through ODBC.
int32_t DatabaseMeasureRecordReadArr(const char* fileName, int32_t busyMilliseconds, const DateTime* start,
                                     int32_t span, int32_t count, int32_t item, double* a, double* b,
                                     double* c, std::atomic<int32_t>* samplesDone,
                                     const std::atomic<bool>* stop);
// -1 when the database is not open, step is below 1, the file cannot be replaced or written, a read
// fails part way, or
// stop is set before the end (nothing is then left under fileName; see MeasureRecordCsvWrite).
// secondsDone, when given, follows the seconds of the span written so far.
int32_t DatabaseRecordWriteToFileCvs(const char* fileName, const int32_t select[MEASURE_EXPORT_ITEMS],
                                     DatabaseInfo* db, const DateTime* start, int32_t span, int32_t step,
                                     int32_t chinese, std::atomic<int32_t>* secondsDone = nullptr,
                                     const std::atomic<bool>* stop = nullptr);
// Runs remove (which deletes the file and what the driver keeps beside it) while this process holds
// the SQLite file fileName exclusively, so that no other connection is inside it meanwhile. -1, with
// nothing removed, when another connection holds the file for longer than busyMilliseconds; a file
// that is missing or no SQLite database is removed all the same.
int32_t DatabaseRemoveWhenFree(const char* fileName, int32_t busyMilliseconds,
                               const std::function<void()>& remove);
// The text of the last failure of an operation on this thread.
const std::string& DatabaseLastError();
// The last failure on this thread was another connection holding the SQLite file locked.
bool DatabaseLastErrorLocked();
