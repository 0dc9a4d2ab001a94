// The export through ODBC itself, as it runs when the operator's data source names another driver
// than the embedded SQLite one: here the same driver under another name. Alone in its program: the
// driver manager keeps what it learnt of a data source for the rest of the process.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/Odbc.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "tests/core/TempWorkFolder.h"

namespace {

TEST(MeasureDatabaseOtherDriver, CellsWithoutANumberAndTextsThatWouldSplitARecord)
{
    TempWorkFolder folder;
    WriteBytes(folder.path() + "/odbcinst.ini", "[SQLite3 elsewhere]\nDriver=libsqlite3odbc.so\n");
    WriteBytes(folder.path() + "/odbc.ini",
               "[KDQ_DATA_DSN]\nDriver=SQLite3 elsewhere\nDatabase=Measure.mdb\n");
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0) << DatabaseLastError();
    DateTime start{.year = 2024, .month = 3, .day = 1, .hour = 12, .minute = 0, .second = 0, .TimeVar = 0};
    CalDateTimeFromTimeToVar(&start);
    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES] = {{15, 16, 17}};
    for (int32_t s = 1; s <= 3; ++s) {
        DateTime t = start;
        DateTimeAddSecond(s, &t);
        ASSERT_EQ(DatabaseMeasureSaveNewRecord("ZJW-30KVA  ", POWER_MODEL_ZJW, 0, &db, &t, measure), 0);
    }
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(
        c->Execute("UPDATE MeasureRecord SET Ub = NULL, PowerModelStr = 'WZZJ100A,\r\n' WHERE TimeVar = " +
                   std::to_string(start.TimeVar + 1)));
    ASSERT_TRUE(c->Execute("UPDATE MeasureRecord SET Ua = 'nan', Ub = 'volts', Uc = 'inf', PowerModelStr = "
                           "NULL WHERE TimeVar = " +
                           std::to_string(start.TimeVar + 2)));
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 3, 1, 0), 0);
    EXPECT_EQ(ReadBytes("out.csv"),
              "MeasureRecordStartTime:2024-03-01 12:00:00 LastTimes:    0:00:03\r\n"
              "PowerModel,RecordTime,VolU(V),VolV(V),VolW(V),\r\n"
              "\"WZZJ100A,\r\n\",2024-03-01 12:00:01, 1.5, nan, 1.7\r\n"
              ",2024-03-01 12:00:02, nan, nan, inf\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:03, 1.5, 1.6, 1.7\r\n");
    DatabaseClose(&db);
}

}  // namespace
