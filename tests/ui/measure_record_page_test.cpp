// The measurement-record page over a real database (unixODBC and the SQLite driver) in a temporary
// folder: the start and span controls as the operator enters them, the graph read back from the
// plot, export and clear through the page's buttons, and the records the tick logs while the
// simulated instrument runs with its output on.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "support/OperatorInput.h"
#include "support/SimulatedLink.h"
#include "MainWindowFixture.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "platform/Odbc.h"
#include "platform/SqliteFile.h"
#include "platform/ui/UiTestAccess.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/MeasureRecordRead.h"
#include "storage/panel/MeasureRecordPage.h"
#include "ui/PageExits.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "ui/CallbackTable.h"
#include "ui/DisplayInstall.h"
#include "ui/Tick.h"

namespace {

using namespace std::chrono_literals;
using busymachine::Slack;

// The driver manager reads ODBCINI once a process, so the data sources live in one folder for the
// whole run while each test has a working folder of its own.
class OdbcFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        WriteBytes(folder.path() + "/odbcinst.ini",
                   "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n");
        setenv("ODBCSYSINI", folder.path().c_str(), 1);
        setenv("ODBCINI", (folder.path() + "/odbc.ini").c_str(), 1);
    }

private:
    static TempWorkFolder folder;
};
TempWorkFolder OdbcFolder::folder;
const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcFolder);

DateTime At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    DateTime t{.year = year,
               .month = month,
               .day = day,
               .hour = hour,
               .minute = minute,
               .second = second,
               .TimeVar = 0};
    CalDateTimeFromTimeToVar(&t);
    return t;
}

DateTime After(DateTime t, int32_t seconds)
{
    DateTimeAddSecond(seconds, &t);
    return t;
}

// Another program in the middle of a write: no one else reads or writes the file until it ends.
class DatabaseLock {
public:
    DatabaseLock()
    {
        std::string error;
        file_ = sqlite::Database::OpenExisting(MEASURE_DB_FILE, 0, &error);
        EXPECT_TRUE(file_ && file_->Execute("BEGIN EXCLUSIVE")) << error;
    }

private:
    std::unique_ptr<sqlite::Database> file_;
};

double GraphTime(const DateTime& t)
{
    double x = 0.0;
    MakeDateTime(t.hour, t.minute, t.second, t.month, t.day, t.year, &x);
    return x;
}

class MeasureRecordPageTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        RegisterProgramCallbacks();
        MainWindowTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        std::fill(std::begin(gExportItem), std::end(gExportItem), 0);
        gExportItemGet = 0;
        gExportFileNameGet = 0;
        gExportFileName.clear();
        ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &stored), 0);
        SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED, 1);
        for (int check : {MEASURE_PANEL_CHK_VOL, MEASURE_PANEL_CHK_CURR, MEASURE_PANEL_CHK_IPK})
            SetCtrlVal(gMeasureDisplayPanel, check, 0);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_STR_FILE_PATH, "");
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_RING_ITEM, MEASURE_ITEM_VOL);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_STEP, 1);
        gCurrentPage = PAGE_MEASURE_DISPLAY;
        InstallPopup(gMeasureDisplayPanel);
    }

    void TearDown() override
    {
        SetCtrlAttribute(gMainPanel, MAIN_PANEL_TIMER, ATTR_ENABLED, 0);
        MeasureRecordReadStop();
        PollMeasureRecordDatabase();
        ExitMearsureDisplayToNormalPanel();
        DatabaseClose(&stored);
        DatabaseClose(&gDatabaseInfo);
        MainWindowTest::TearDown();
    }

    // One record whose quantity q of phase p reads base + 10 k + p in the instrument's units.
    void Store(const DateTime& t, int32_t k)
    {
        int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES] = {};
        for (int q = 0; q < MEASURE_ITEM_COUNT; ++q)
            for (int p = 0; p < MEASURE_PHASES; ++p)
                measure[q][p] = (q == MEASURE_ITEM_VOL ? 2200 : 0) + 10 * k + p;
        ASSERT_EQ(DatabaseMeasureSaveNewRecord("ZJW-30KVA  ", POWER_MODEL_ZJW, OUT_MODE_COMMON, &stored, &t,
                                               measure),
                  0);
    }

    // The export runs on a thread of its own; the tick follows it, and the result is told by a
    // pop-up posted to the event loop.
    static void WaitForExportResult(const PopupRecorder& popups, size_t seen)
    {
        const auto end = std::chrono::steady_clock::now() + Slack(10s);
        while (popups.seen.size() < seen && std::chrono::steady_clock::now() < end) {
            PollMeasureExport();
            UiProcessEvents();
            std::this_thread::sleep_for(5ms);
        }
    }

    static bool PageWaits() { return Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_DISPLAY, ATTR_DIMMED) == 1; }

    // The display's read and the clear run off the window's thread; the tick follows them.
    static void WaitForTheDatabase()
    {
        const auto end = std::chrono::steady_clock::now() + Slack(10s);
        while (PageWaits() && std::chrono::steady_clock::now() < end) {
            PollMeasureRecordDatabase();
            UiProcessEvents();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_FALSE(PageWaits());
    }

    static void PressDisplay()
    {
        Press(MEASURE_PANEL_BT_DISPLAY);
        WaitForTheDatabase();
    }

    static void SetStart(const DateTime& t) { UpdataChooseDataTime(&t); }
    static void SetDisplaySpan(int h, int m, int s)
    {
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, h);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, m);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, s);
    }
    static void SetExportSpan(int h, int m, int s)
    {
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_HOUR, h);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_MINUTE, m);
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_SECOND, s);
    }

    // The operator types a value into a numeric control and presses Enter.
    static void Type(int control, const char* text) { ::OperatorTypes(gMeasureDisplayPanel, control, text); }

    // The operator presses a button or toggles a check box.
    static void Press(int control)
    {
        auto* button = qobject_cast<QAbstractButton*>(UiControlWidget(gMeasureDisplayPanel, control));
        ASSERT_NE(button, nullptr);
        button->click();
        UiProcessEvents();
    }

    static int Page(int control) { return IntVal(gMeasureDisplayPanel, control); }

    static std::string Caption(int control)
    {
        char text[64] = "";
        GetCtrlAttribute(gMeasureDisplayPanel, control, ATTR_LABEL_TEXT, text);
        return text;
    }

    // The voltage of phase U shown first on the graph.
    static double ShownVoltage()
    {
        const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
        return plots.size() == 3 ? plots[2].y.at(0) : -1.0;
    }

    TempWorkFolder folder;
    // The test's own connection, through which it stores records.
    DatabaseInfo stored{.connection = 0, .isOpen = 0};
};

TEST_F(MeasureRecordPageTest, DayIsClampedAsSoonAsItIsEntered)
{
    const struct {
        const char* year;
        const char* month;
        const char* day;
        int expected;
    } cases[] = {
        {"2024", "4", "31", 30}, {"2023", "2", "29", 28},  {"2024", "2", "29", 29},
        {"2000", "2", "29", 29}, {"2024", "12", "31", 31},
    };
    for (const auto& c : cases) {
        SetStart(At(2024, 1, 1, 0, 0, 0));
        Type(MEASURE_PANEL_NUM_YEAR, c.year);
        Type(MEASURE_PANEL_NUM_DAY, c.day);
        Type(MEASURE_PANEL_NUM_MONTH, c.month);
        EXPECT_EQ(Page(MEASURE_PANEL_NUM_DAY), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
    // A year past 2067 would carry the start beyond what a TimeVar can count.
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_NUM_YEAR, ATTR_MAX_VALUE), 2067);
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_NUM_YEAR, ATTR_MIN_VALUE), 2000);
}

TEST_F(MeasureRecordPageTest, AnEmptySpanBecomesOneSecondAndShowsTwoSamples)
{
    SetStart(At(2024, 3, 1, 12, 0, 0));
    SetDisplaySpan(0, 10, 0);
    Type(MEASURE_PANEL_NUM_SPAN_MINUTE, "0");
    EXPECT_EQ(Page(MEASURE_PANEL_NUM_SPAN_SECOND), 1);
    SetExportSpan(1, 0, 0);
    Type(MEASURE_PANEL_NUM_EXPORT_HOUR, "0");
    EXPECT_EQ(Page(MEASURE_PANEL_NUM_EXPORT_SECOND), 1);

    PressDisplay();
    const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].y.size(), 2u);
}

// Seconds 0 to 5 from the start, without second 3: the curves hold each second's value on that
// second, the missing one at zero, in the phase colours W, V, U.
TEST_F(MeasureRecordPageTest, GraphShowsTheChosenQuantityOnTheSecondsItWasRecorded)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    for (int k : {0, 1, 2, 4, 5})
        Store(After(start, k), k);
    SetStart(start);
    SetDisplaySpan(0, 0, 5);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_RING_ITEM, MEASURE_ITEM_CURR);
    PressDisplay();

    const double t = GraphTime(start);
    int mode = -1;
    double min = 0, max = 0;
    GetAxisScalingMode(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_XAXIS, &mode, &min, &max);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_DOUBLE_EQ(min, t);
    EXPECT_DOUBLE_EQ(max, t + 5);
    const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
    ASSERT_EQ(plots.size(), 3u);
    const int colours[] = {VAL_RED, VAL_GREEN, VAL_YELLOW};
    for (size_t plot = 0; plot < 3; ++plot) {
        SCOPED_TRACE(plot);
        const double phase = 2.0 - static_cast<double>(plot);
        EXPECT_EQ(plots[plot].color, colours[plot]);
        ASSERT_EQ(plots[plot].y.size(), 6u);
        for (size_t k = 0; k <= 5; ++k) {
            const double second = static_cast<double>(k);
            EXPECT_DOUBLE_EQ(plots[plot].x[k], t + second);
            EXPECT_NEAR(plots[plot].y[k], k == 3 ? 0.0 : second + phase / 10.0, 1e-9) << "second " << k;
        }
    }
}

// An hour shows 1000 samples 3.6 s apart, each the record of the last whole second at or before
// its point.
TEST_F(MeasureRecordPageTest, LongSpanSamplesTheSecondsUnderItsPoints)
{
    const DateTime start = At(2024, 3, 1, 13, 0, 0);
    // An hour of voltages in one transaction: a commit a record, each flushed to disk, takes a minute.
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->SetAutoCommit(false));
    auto insert = c->Prepare("INSERT INTO MeasureRecord(TimeVar, Ua) VALUES(?, ?)");
    ASSERT_TRUE(insert);
    for (int k = 0; k < 3600; ++k) {
        insert->BindInt(1, After(start, k).TimeVar);
        insert->BindDouble(2, 220.0 + k);
        ASSERT_TRUE(insert->Run());
    }
    ASSERT_TRUE(c->Commit());
    SetStart(start);
    SetDisplaySpan(1, 0, 0);
    PressDisplay();

    const double t = GraphTime(start);
    const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
    ASSERT_EQ(plots.size(), 3u);
    const auto& u = plots[2];
    ASSERT_EQ(u.y.size(), 1000u);
    for (size_t i = 0; i < u.y.size(); ++i) {
        const double second = std::round(u.y[i] - 220.0);  // the voltage of second k is 220 + k
        ASSERT_LE(t + second, u.x[i] + 1e-6) << i;
        ASSERT_GT(t + second, u.x[i] - 1.0) << i;
    }
}

TEST_F(MeasureRecordPageTest, ExportIsOfferedOnlyWithAFileAndAQuantity)
{
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED), 1);
    Press(MEASURE_PANEL_CHK_VOL);
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED), 1);
    Press(MEASURE_PANEL_CHK_VOL);
    PopupRecorder popups;
    popups.AnswerFile(folder.path() + "/out.csv");
    Press(MEASURE_PANEL_BT_FILE);
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED), 1);
    Press(MEASURE_PANEL_CHK_IPK);
    EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED), 0);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].text, "*.csv");
    EXPECT_EQ(popups.seen[0].buttonLabel, VAL_SAVE_BUTTON);

    // A cancelled choice keeps the file chosen before.
    Press(MEASURE_PANEL_BT_FILE);
    EXPECT_EQ(gExportFileNameGet, 1);
    EXPECT_EQ(gExportFileName, folder.path() + "/out.csv");
}

// In a folder whose path is longer than the 260 characters of the original dialog.
TEST_F(MeasureRecordPageTest, ExportWritesIntoAFolderOfAnyPathLength)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    Store(After(start, 1), 1);
    SetStart(start);
    SetExportSpan(0, 0, 3);
    Press(MEASURE_PANEL_CHK_VOL);
    const std::string file = MakeDeepFolder(folder.path(), 300) + "/out.csv";
    PopupRecorder popups;
    popups.AnswerFile(file);
    Press(MEASURE_PANEL_BT_FILE);
    EXPECT_EQ(gExportFileName, file);
    Press(MEASURE_PANEL_BT_EXPORT);
    WaitForExportResult(popups, 2);
    ASSERT_EQ(popups.seen.size(), 2u);
    EXPECT_EQ(popups.seen[1].text, "Data export finish!");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(MeasureRecordPageTest, ExportWritesTheChosenSpanAndSaysHowItWent)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    for (int k : {0, 1, 2, 4, 5})
        Store(After(start, k), k);
    SetStart(start);
    SetExportSpan(0, 0, 3);
    Press(MEASURE_PANEL_CHK_VOL);
    PopupRecorder popups;
    popups.AnswerFile(folder.path() + "/out.csv");
    Press(MEASURE_PANEL_BT_FILE);
    char shown[300] = "";
    GetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_STR_FILE_PATH, shown);
    EXPECT_EQ(std::string(shown), folder.path() + "/out.csv");

    const struct {
        int32_t language;
        const char* title;
        const char* done;
        const char* failed;
    } languages[] = {
        {LANGUAGE_ENGLISH, "Tip", "Data export finish!", "File open error，please check and try again!"},
        {LANGUAGE_CHINESE, "提示", "数据导出完成!", "文件读写错误，请检查后再次尝试!"},
        {7, "Tip", "Data export finish!", "File open error，please check and try again!"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        gPowerInfo.Language = l.language;
        popups.seen.clear();
        popups.AnswerFile(folder.path() + "/out.csv");
        Press(MEASURE_PANEL_BT_FILE);
        Press(MEASURE_PANEL_BT_EXPORT);
        // The press returns at once, with the button dimmed while the export runs.
        EXPECT_EQ(popups.seen.size(), 1u);
        int dimmed = 0;
        GetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED, &dimmed);
        EXPECT_EQ(dimmed, 1);
        WaitForExportResult(popups, 2);
        ASSERT_EQ(popups.seen.size(), 2u);
        EXPECT_EQ(popups.seen[1].title, l.title);
        EXPECT_EQ(popups.seen[1].text, l.done);
        GetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED, &dimmed);
        EXPECT_EQ(dimmed, 0);
        if (l.language == LANGUAGE_ENGLISH) {
            EXPECT_EQ(ReadBytes(folder.path() + "/out.csv"),
                      "MeasureRecordStartTime:2024-03-01 12:00:00 LastTimes:    0:00:03\r\n"
                      "PowerModel,RecordTime,VolU(V),VolV(V),VolW(V),\r\n"
                      "ZJW-30KVA  ,2024-03-01 12:00:01,221.0,221.1,221.2\r\n"
                      "ZJW-30KVA  ,2024-03-01 12:00:02,222.0,222.1,222.2\r\n");
        }

        // A file in a folder that is not there: the failure is said, never the success.
        popups.seen.clear();
        popups.AnswerFile(folder.path() + "/missing/out.csv");
        Press(MEASURE_PANEL_BT_FILE);
        Press(MEASURE_PANEL_BT_EXPORT);
        WaitForExportResult(popups, 2);
        ASSERT_EQ(popups.seen.size(), 2u);
        EXPECT_EQ(popups.seen[1].title, l.title);
        EXPECT_EQ(popups.seen[1].text, l.failed);
    }
}

TEST_F(MeasureRecordPageTest, ClearAsksThenEmptiesTheDatabase)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    Store(start, 1);
    SetStart(start);
    SetDisplaySpan(0, 0, 1);
    const auto shownVoltage = [] {
        PressDisplay();
        const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
        return plots.size() == 3 ? plots[2].y.at(0) : -1.0;
    };

    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        PopupRecorder popups;
        popups.Answer(0);
        Press(MEASURE_PANEL_BT_CLEAR_DB);
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].kind, UiPopupKind::Confirm);
        EXPECT_EQ(popups.seen[0].title, language == LANGUAGE_CHINESE ? "警告" : "Warning");
        EXPECT_EQ(popups.seen[0].text,
                  language == LANGUAGE_CHINESE ? "清除数据库将删除所有历史测量记录"
                                               : "Database clear will delete all measure record");
        EXPECT_DOUBLE_EQ(shownVoltage(), 221.0);
    }

    // The logging worker clears, as in the program, and makes the new file.
    MeasureLogStart(MEASURE_DB_FILE);
    PopupRecorder popups;
    popups.Answer(1);
    Press(MEASURE_PANEL_BT_CLEAR_DB);
    WaitForTheDatabase();
    EXPECT_EQ(MeasureLogClearResult(), MeasureClearResult::Cleared);
    EXPECT_DOUBLE_EQ(shownVoltage(), 0.0);
    EXPECT_TRUE(folder.Names().count(MEASURE_DB_FILE));
    // The new database logs as the old one did.
    DatabaseClose(&stored);
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &stored), 0);
    Store(start, 2);
    EXPECT_DOUBLE_EQ(shownVoltage(), 222.0);
    MeasureLogStop();
}

// A database that could not be opened leaves the samples shown before: nothing is invented.
TEST_F(MeasureRecordPageTest, ClosedDatabaseShowsThePreviousSamples)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    Store(start, 4);
    SetStart(start);
    SetDisplaySpan(0, 0, 1);
    PressDisplay();
    DatabaseClose(&stored);
    std::filesystem::remove(MEASURE_DB_FILE);
    std::filesystem::create_directory(MEASURE_DB_FILE);
    SetStart(After(start, 3600));
    PressDisplay();
    const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_DOUBLE_EQ(plots[2].y.at(0), 224.0);
    EXPECT_DOUBLE_EQ(plots[2].x.at(0), GraphTime(After(start, 3600)));
}

TEST_F(MeasureRecordPageTest, ExitReturnsToTheMainWindow)
{
    const int menu = gMeasureDisplayMenu;
    ASSERT_GT(menu, 0);
    UiMenuItemAction(menu, MEASURE_MENU_EXIT)->trigger();
    UiProcessEvents();
    EXPECT_EQ(gCurrentPage, PAGE_NORMAL);
    int visible = 0;
    GetPanelAttribute(gMeasureDisplayPanel, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 0);
    GetPanelAttribute(gMainPanel, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 1);
}

// A database that cannot be used is told in a line of the main window, never by a pop-up that
// would stop the tick; once it works again the line says so.
TEST_F(MeasureRecordPageTest, DatabaseFailureIsToldInTheMainWindowWhileTheTickGoesOn)
{
    DatabaseClose(&stored);
    std::filesystem::remove(MEASURE_DB_FILE);
    std::filesystem::create_directory(MEASURE_DB_FILE);
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    MeasureLogStart(MEASURE_DB_FILE, {.backlog = 100, .retry = 20ms, .drain = 1000ms});
    PopupRecorder popups;
    const auto noticeAfterTicks = [](const char* wanted) {
        char text[512] = "";
        const auto end = std::chrono::steady_clock::now() + Slack(10s);
        while (std::string(text).find(wanted) == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            TIMER_50MS_CALLBACK(gMainPanel, MAIN_PANEL_TIMER, EVENT_TIMER_TICK, nullptr, 0, 0);
            GetCtrlVal(gMainPanel, MAIN_PANEL_TXT_DB_NOTICE, text);
        }
        return std::string(text);
    };
    const std::string failed = noticeAfterTicks("cannot be used");
    EXPECT_EQ(failed.rfind("The measurement database cannot be used (", 0), 0u) << failed;
    int visible = 0;
    GetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_DB_NOTICE, ATTR_VISIBLE, &visible);
    EXPECT_EQ(visible, 1);

    std::filesystem::remove(MEASURE_DB_FILE);
    EXPECT_EQ(noticeAfterTicks("database works again"),
              "The measurement database works again; no measurement was lost.");
    EXPECT_TRUE(popups.seen.empty());
    MeasureLogStop();
}

// The real tick, connected to a simulated ZJW with its output on, logs one record each wall-clock
// second, which the page then shows.
TEST_F(MeasureRecordPageTest, TickLogsOneRecordASecondWhileTheOutputIsOn)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.Update([](sim::SimState& s) { s.status.measure[MEASURE_ITEM_VOL][0] = 2201; });
    InstallDisplayOps();
    simulatedlink::ConnectOverGpib(instrument);
    constexpr int kTicks = 1500;
    using simulatedlink::TickUntil;
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.connected == 1; }, kTicks));
    TickUntil([] { return gCommInfo.presentActive != 1; }, kTicks);
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_ON, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1; }, kTicks));
    ASSERT_TRUE(TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == 2201; }, kTicks));
    DatabaseClose(&stored);
    MeasureLogStart(MEASURE_DB_FILE);

    // Five wall-clock seconds of 50 ms ticks.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        TIMER_50MS_CALLBACK(gMainPanel, MAIN_PANEL_TIMER, EVENT_TIMER_TICK, nullptr, 0, 0);
        std::this_thread::sleep_for(50ms);
    }
    CommConnectDeal(0);
    instrument.Stop();
    MeasureLogStop();
    gDisplay = {};

    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    ASSERT_TRUE(c) << error;
    auto counts =
        c->Prepare("SELECT COUNT(*), COUNT(DISTINCT TimeVar), MIN(TimeVar), MAX(TimeVar) FROM MeasureRecord");
    ASSERT_TRUE(counts && counts->Run() && counts->Fetch());
    const int32_t rows = counts->ColumnInt(1);
    const int32_t seconds = counts->ColumnInt(2);
    const int32_t first = counts->ColumnInt(3);
    const int32_t last = counts->ColumnInt(4);
    EXPECT_GE(rows, 4);
    EXPECT_LE(rows, 6);
    EXPECT_EQ(rows, seconds) << "two records in one second";
    EXPECT_EQ(last - first + 1, rows) << "a second without its record";

    DateTime start{.year = 0, .month = 0, .day = 0, .hour = 0, .minute = 0, .second = 0, .TimeVar = first};
    CalDateTimeFromVarToTime(&start);
    SetStart(start);
    SetDisplaySpan(0, 0, last - first);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_RING_ITEM, MEASURE_ITEM_VOL);
    PressDisplay();
    const auto plots = GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD);
    ASSERT_EQ(plots.size(), 3u);
    ASSERT_EQ(plots[2].y.size(), static_cast<size_t>(rows));
    for (double v : plots[2].y)
        EXPECT_DOUBLE_EQ(v, 220.1);
}

// Another program holds the database locked: Display and Clear return at once, the pressed button
// says that the page waits while the real timer goes on ticking, and the lock is told on the page in
// its language instead of being waited out. Nothing is deleted or made up meanwhile.
TEST_F(MeasureRecordPageTest, ALockedDatabaseIsToldWhileTheTickGoesOn)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    Store(start, 1);
    DatabaseClose(&stored);
    MeasureLogStart(MEASURE_DB_FILE, {.backlog = 100, .retry = 20ms, .drain = 1000ms, .clearWait = 300ms});
    SetStart(start);
    SetDisplaySpan(0, 0, 1);
    PressDisplay();
    ASSERT_DOUBLE_EQ(ShownVoltage(), 221.0);
    auto lock = std::make_unique<DatabaseLock>();
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TIMER, ATTR_ENABLED, 1);

    const struct {
        int32_t language;
        int button;
        const char* waiting;
        const char* title;
        const char* told;
    } cases[] = {
        {LANGUAGE_ENGLISH, MEASURE_PANEL_BT_DISPLAY, "0%", "Tip",
         "Database is in use by another program, please try again later!"},
        {LANGUAGE_CHINESE, MEASURE_PANEL_BT_CLEAR_DB, "正在清除...", "提示",
         "数据库正被其他程序占用，请稍后再试!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting);
        gPowerInfo.Language = c.language;
        PopupRecorder popups;
        popups.Answer(1);
        const std::string caption = Caption(c.button);
        const int64_t ticksBefore = gTimerTick;
        const auto pressed = std::chrono::steady_clock::now();
        Press(c.button);
        EXPECT_LT(std::chrono::steady_clock::now() - pressed, Slack(500ms)) << "the button waited";
        EXPECT_EQ(Caption(c.button), c.waiting);
        EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_DISPLAY, ATTR_DIMMED), 1);
        EXPECT_EQ(Attr(gMeasureDisplayPanel, MEASURE_PANEL_BT_CLEAR_DB, ATTR_DIMMED), 1);

        const auto told = [&popups] {
            return std::any_of(popups.seen.begin(), popups.seen.end(),
                               [](const UiPopupRequest& p) { return p.kind == UiPopupKind::Message; });
        };
        while (!told() && std::chrono::steady_clock::now() < pressed + Slack(10s)) {
            UiProcessEvents();
            std::this_thread::sleep_for(5ms);
        }
        const auto waited = std::chrono::steady_clock::now() - pressed;
        ASSERT_TRUE(told());
        EXPECT_EQ(popups.seen.back().title, c.title);
        EXPECT_EQ(popups.seen.back().text, c.told);
        // Half the ticks of the wait on an idle machine, fewer in a slower build; a window held up by the
        // database, or a tick stopped while the page waits, sees one at most.
        const int64_t ticksAtLeast = std::max<int64_t>(2, waited / (100ms * busymachine::kSanitizerSlowdown));
        EXPECT_GE(gTimerTick - ticksBefore, ticksAtLeast) << "the tick stood still";
        EXPECT_EQ(Caption(c.button), caption);
        EXPECT_FALSE(PageWaits());
        EXPECT_DOUBLE_EQ(ShownVoltage(), 221.0);
    }

    lock.reset();
    PressDisplay();
    EXPECT_DOUBLE_EQ(ShownVoltage(), 221.0);
    MeasureLogStop();
}

// A read still under way when the page is closed leaves nothing behind: no graph, no message; the
// exit stops a read that waits for a lock within a few seconds.
TEST_F(MeasureRecordPageTest, AReadUnderWayIsDroppedWhenThePageCloses)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    Store(start, 1);
    SetStart(start);
    SetDisplaySpan(0, 0, 1);
    DeleteGraphPlot(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    DatabaseLock lock;
    PopupRecorder popups;
    Press(MEASURE_PANEL_BT_DISPLAY);
    ASSERT_TRUE(PageWaits());
    UiMenuItemAction(gMeasureDisplayMenu, MEASURE_MENU_EXIT)->trigger();
    UiProcessEvents();
    WaitForTheDatabase();
    EXPECT_TRUE(GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD).empty());
    EXPECT_TRUE(popups.seen.empty());

    DisplayMeasureDisplayPanel();
    Press(MEASURE_PANEL_BT_DISPLAY);
    ASSERT_TRUE(PageWaits());
    const auto stopping = std::chrono::steady_clock::now();
    MeasureRecordReadStop();
    // A statement or two wait out their busy time; the lock, held to the end, is never waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping,
              2 * std::chrono::milliseconds(MEASURE_READ_BUSY_MS) + Slack(1s));
    WaitForTheDatabase();
    EXPECT_TRUE(GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD).empty());
    EXPECT_TRUE(popups.seen.empty());
}

}  // namespace
