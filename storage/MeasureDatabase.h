// The measurement database: table MeasureRecord behind the ODBC data source "KDQ_DATA_DSN", one
// record a second while the output is on, samples read back by time, and the CSV export.
#pragma once

#include <cstdint>

#include "common/Codes.h"
#include "common/Records.h"

constexpr const char* MEASURE_DB_FILE = "Measure.mdb";
constexpr const char* MEASURE_DSN = "KDQ_DATA_DSN";
// The driver a new data source is registered with; an operator may point the source at another.
constexpr const char* MEASURE_DSN_DRIVER = "SQLite3";
constexpr int32_t MEASURE_EXPORT_ITEMS = 8;

// Both return 0, or -1 when the database could not be opened (reported once; nothing is logged).
int32_t DatabaseOpenMeasureRecordByName(const char* fileName, DatabaseInfo* db);
int32_t DatabaseCreatMeasureRecordByName(const char* fileName, DatabaseInfo* db);
int32_t DatabaseClose(DatabaseInfo* db);
// -1 when the database is not open or the record was not written (reported once, then the
// database is closed so that logging stops).
int32_t DatabaseMeasureSaveNewRecord(const char* modelStr, int32_t modelCode, int32_t outMode,
                                     DatabaseInfo* db, const DateTime* time,
                                     const int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES]);
int32_t DatabaseMeasureRecordGetArr(DatabaseInfo* db, const DateTime* start, int32_t span, int32_t count,
                                    int32_t item, double* a, double* b, double* c);
// -1 when the database is not open, step is below 1, or the file cannot be replaced or written.
int32_t DatabaseRecordWriteToFileCvs(const char* fileName, const int32_t select[MEASURE_EXPORT_ITEMS],
                                     DatabaseInfo* db, const DateTime* start, int32_t span, int32_t step,
                                     int32_t chinese);
