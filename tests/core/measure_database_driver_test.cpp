// A data source whose driver is not installed. Alone in its program: the driver manager keeps what
// it learnt of a data source for the rest of the process.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Display.h"
#include "storage/MeasureDatabase.h"
#include "tests/core/TempWorkFolder.h"

namespace {

std::vector<std::string> gMessages;

TEST(MeasureDatabaseDriver, MissingDriverIsReportedAndTheProgramGoesOn)
{
    TempWorkFolder folder;
    WriteBytes(folder.path() + "/odbcinst.ini", "");
    WriteBytes(folder.path() + "/odbc.ini", "[KDQ_DATA_DSN]\nDriver=NoSuchDriver\nDatabase=Measure.mdb\n");
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
    gDisplay.MessagePopup = [](const char* title, const char* text) {
        gMessages.push_back(std::string(title) + ": " + text);
    };
    gPowerInfo.Language = LANGUAGE_CHINESE;
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    EXPECT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), -1);
    EXPECT_EQ(db.isOpen, 0);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0].rfind("出错: 测量数据库无法使用", 0), 0u) << gMessages[0];
    // The operator's data source is left as it was.
    EXPECT_EQ(ReadBytes(folder.path() + "/odbc.ini"),
              "[KDQ_DATA_DSN]\nDriver=NoSuchDriver\nDatabase=Measure.mdb\n");
    gDisplay.MessagePopup = nullptr;
}

}  // namespace
