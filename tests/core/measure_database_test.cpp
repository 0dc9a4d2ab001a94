// The measurement database against the real unixODBC driver manager and the SQLite ODBC driver,
// with the data sources of a temporary folder (ODBCINI, ODBCSYSINI).
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/Display.h"
#include "platform/Odbc.h"
#include "platform/SqliteFile.h"
#include "platform/TextEncoding.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordCsv.h"
#include "storage/MeasureRecordLog.h"
#include "link/CodecReplies.h"
#include "link/ModelQuery.h"
#include "storage/MeasureRecordTick.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/FsyncWatch.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/OdbcTestFolder.h"
#include "tests/core/TempWorkFolder.h"

namespace {

std::vector<std::string> gMessages;

void RecordMessage(const char* title, const char* text)
{
    gMessages.push_back(std::string(title) + ": " + text);
}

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

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

class MeasureDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gMessages.clear();
        gDisplay.MessagePopup = RecordMessage;
        gPowerInfo.Language = LANGUAGE_ENGLISH;
        db = {.connection = 0, .isOpen = 0};
    }
    void TearDown() override
    {
        MeasureLogStop();
        DatabaseClose(&db);
        gDisplay.MessagePopup = nullptr;
    }

    void Store(int32_t model, int32_t outMode, const DateTime& t, int32_t base)
    {
        int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES] = {};
        for (int q = 0; q < MEASURE_ITEM_COUNT; ++q)
            for (int p = 0; p < MEASURE_PHASES; ++p)
                measure[q][p] = base + 100 * q + p;
        ASSERT_EQ(DatabaseMeasureSaveNewRecord("ZJW-30KVA  ", model, outMode, &db, &t, measure), 0);
    }

    // A record every ten seconds over the hundred from start, each stored with ten times its second.
    void StoreEveryTenSeconds(const DateTime& start)
    {
        for (int32_t s = 0; s < 100; s += 10) {
            DateTime t = start;
            DateTimeAddSecond(s, &t);
            Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, 10 * s);
        }
    }

    // One record stored a second after start, whose cells the test then rewrites over a connection of
    // its own, as a database made elsewhere may hold them.
    void StoreOneRecordToRewrite(const DateTime& start, int32_t base, std::unique_ptr<odbc::Connection>* c)
    {
        ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
        DateTime t = start;
        DateTimeAddSecond(1, &t);
        Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, base);
        std::string error;
        *c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
        ASSERT_TRUE(*c) << error;
    }

    std::vector<double> Sample(const DateTime& t, int32_t item)
    {
        double a = -1, b = -1, c = -1;
        EXPECT_EQ(DatabaseMeasureRecordGetArr(&db, &t, 1, 1, item, &a, &b, &c), 0);
        return {a, b, c};
    }

    TempWorkFolder folder;
    DatabaseInfo db{};
};

TEST_F(MeasureDatabaseTest, OpenRegistersTheSourceCreatesTheFileAndKeepsRecordsAcrossOpens)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    EXPECT_EQ(db.isOpen, 1);
    EXPECT_NE(db.connection, 0);
    const std::string odbcIni = ReadBytes(OdbcTestFolder::OdbcIni());
    EXPECT_NE(odbcIni.find("[KDQ_DATA_DSN]"), std::string::npos);
    EXPECT_NE(odbcIni.find("Database=Measure.mdb"), std::string::npos);
    EXPECT_TRUE(folder.Names().count("Measure.mdb"));
    const DateTime t = At(2024, 3, 1, 12, 34, 56);
    Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, 2200);
    EXPECT_EQ(DatabaseClose(&db), 0);
    EXPECT_EQ(DatabaseClose(&db), -1);

    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    EXPECT_EQ(Sample(t, MEASURE_ITEM_VOL), (std::vector<double>{220.0, 220.1, 220.2}));
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(MeasureDatabaseTest, CreateStartsAnEmptyTable)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime t = At(2024, 3, 1, 12, 0, 0);
    Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, 2200);
    ASSERT_EQ(DatabaseCreatMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    EXPECT_EQ(Sample(t, MEASURE_ITEM_VOL), (std::vector<double>{0, 0, 0}));
}

// Which columns a record fills, by model and output mode, and the divisor of each quantity.
TEST_F(MeasureDatabaseTest, StoredColumnsFollowModelAndMode)
{
    struct Case {
        int32_t model, outMode, item;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {POWER_MODEL_ZJH, OUT_MODE_SINGLE_PHASE, MEASURE_ITEM_VOL, {100.0, 0, 0}},
        {POWER_MODEL_QZK, 3, MEASURE_ITEM_VOL, {0, 100.1, 0}},
        {POWER_MODEL_QZK, 3, MEASURE_ITEM_POWER, {0, 1.301, 0}},
        {POWER_MODEL_QZK, 0, MEASURE_ITEM_PF, {0, 0, 0}},
        {POWER_MODEL_QZY, 0, MEASURE_ITEM_CURR, {110.0, 0, 0}},
        {POWER_MODEL_QZY, 0, MEASURE_ITEM_FREQ, {120.0, 0, 0}},
        {POWER_MODEL_ZJW, OUT_MODE_COMMON, MEASURE_ITEM_FREQ, {12.0, 12.01, 12.02}},
        {POWER_MODEL_ZJW, OUT_MODE_COMMON, MEASURE_ITEM_CF, {1.6, 1.601, 1.602}},
        {POWER_MODEL_ZJW, OUT_MODE_COMMON, MEASURE_ITEM_IPK, {170.0, 170.1, 170.2}},
    };
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    int32_t second = 0;
    for (const Case& c : cases) {
        const DateTime t = At(2024, 3, 1, 10, 0, second++);
        Store(c.model, c.outMode, t, 1000);
        const std::vector<double> got = Sample(t, c.item);
        for (size_t p = 0; p < 3; ++p)
            EXPECT_NEAR(got[p], c.expected[p], 1e-9)
                << "model " << c.model << " mode " << c.outMode << " item " << c.item << " phase " << p;
    }
}

TEST_F(MeasureDatabaseTest, SamplesAreSpreadOverTheSpanWithIntegerSteps)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 0, 0, 0);
    StoreEveryTenSeconds(start);
    std::vector<double> a(11), b(11), c(11);
    ASSERT_EQ(
        DatabaseMeasureRecordGetArr(&db, &start, 100, 10, MEASURE_ITEM_VOL, a.data(), b.data(), c.data()), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(a[static_cast<size_t>(i)], 10.0 * i) << i;
    // Eleven samples over ten seconds: the first second twice, then one a second.
    ASSERT_EQ(
        DatabaseMeasureRecordGetArr(&db, &start, 10, 11, MEASURE_ITEM_VOL, a.data(), b.data(), c.data()), 0);
    EXPECT_EQ(a, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DatabaseMeasureRecordGetArr(&db, &start, 10, 1, 8, a.data(), b.data(), c.data()), -1);
}

// The record page's read, on a connection of its own: the samples GetArr gives; while another
// connection holds the file, one short wait and the lock told, however many samples were asked for;
// a clear deletes nothing until the file is free.
TEST_F(MeasureDatabaseTest, AReadOfItsOwnWaitsOnceForALockAndAClearWaitsForTheFile)
{
    using namespace std::chrono_literals;
    constexpr int32_t kBusy = 200;
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 0, 0, 0);
    StoreEveryTenSeconds(start);
    std::vector<double> a(1000), b(1000), c(1000), ownA(1000), ownB(1000), ownC(1000);
    ASSERT_EQ(
        DatabaseMeasureRecordGetArr(&db, &start, 100, 100, MEASURE_ITEM_CURR, a.data(), b.data(), c.data()),
        0);
    std::atomic<int32_t> done{0};
    ASSERT_EQ(DatabaseMeasureRecordReadArr(MEASURE_DB_FILE, kBusy, &start, 100, 100, MEASURE_ITEM_CURR,
                                           ownA.data(), ownB.data(), ownC.data(), &done, nullptr),
              0);
    EXPECT_EQ(ownA, a);
    EXPECT_EQ(ownB, b);
    EXPECT_EQ(ownC, c);
    EXPECT_EQ(done, 100);
    std::atomic<bool> stop{true};
    EXPECT_EQ(DatabaseMeasureRecordReadArr(MEASURE_DB_FILE, kBusy, &start, 100, 100, MEASURE_ITEM_CURR,
                                           ownA.data(), ownB.data(), ownC.data(), nullptr, &stop),
              -1);

    std::string error;
    auto lock = sqlite::Database::OpenExisting(MEASURE_DB_FILE, 0, &error);
    ASSERT_TRUE(lock && lock->Execute("BEGIN EXCLUSIVE")) << error;
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(DatabaseMeasureRecordReadArr(MEASURE_DB_FILE, kBusy, &start, 1000, 1000, MEASURE_ITEM_VOL,
                                           ownA.data(), ownB.data(), ownC.data(), nullptr, nullptr),
              -1);
    EXPECT_TRUE(DatabaseLastErrorLocked()) << DatabaseLastError();
    // A wait for each of the thousand samples would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - begun,
              std::chrono::milliseconds(kBusy) + busymachine::Slack(2s));
    bool removed = false;
    EXPECT_EQ(DatabaseRemoveWhenFree(MEASURE_DB_FILE, kBusy, [&removed] { removed = true; }), -1);
    EXPECT_TRUE(DatabaseLastErrorLocked());
    EXPECT_FALSE(removed);

    lock.reset();
    EXPECT_EQ(DatabaseRemoveWhenFree(MEASURE_DB_FILE, kBusy, [&removed] { removed = true; }), 0);
    EXPECT_TRUE(removed);
}

TEST_F(MeasureDatabaseTest, EnglishExportIsByteExact)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    for (int32_t s = 1; s <= 3; ++s) {
        DateTime t = start;
        DateTimeAddSecond(s, &t);
        Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, 15 + s);
    }
    DateTime twice = start;
    DateTimeAddSecond(2, &twice);
    Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, twice, 9000);  // a second record in the same second
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 3, 1, 0), 0);
    EXPECT_EQ(ReadBytes("out.csv"),
              "MeasureRecordStartTime:2024-03-01 12:00:00 LastTimes:    0:00:03\r\n"
              "PowerModel,RecordTime,VolU(V),VolV(V),VolW(V),IpkU(A),IpkV(A),IpkW(A)\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:01, 1.6, 1.7, 1.8,71.6,71.7,71.8\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:02, 1.7, 1.8, 1.9,71.7,71.8,71.9\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:03, 1.8, 1.9, 2.0,71.8,71.9,72.0\r\n");
}

TEST_F(MeasureDatabaseTest, ChineseExportHeadersAreGbkAndStepSkipsSeconds)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    for (int32_t s = 1; s <= 6; ++s) {
        DateTime t = start;
        DateTimeAddSecond(s, &t);
        Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, 0);
    }
    const int32_t select[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 5, 2, 1), 0);
    const std::string text = GbkToUtf8(ReadBytes("out.csv"));
    EXPECT_EQ(text,
              "测量记录起始时间:2024-03-01 12:00:00 记录持续时间:    0:00:05\r\n"
              "电源型号,记录时间,U相电流波峰(A),V相电流峰值(A),W相电流波峰(A)\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:02,70.0,70.1,70.2\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:04,70.0,70.1,70.2\r\n"
              "ZJW-30KVA  ,2024-03-01 12:00:06,70.0,70.1,70.2\r\n");
    EXPECT_NE(ReadBytes("out.csv"), text);  // GBK on disk, not UTF-8
}

TEST_F(MeasureDatabaseTest, ExportRefusesABadStepAndAFileItCannotReplace)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    const int32_t select[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 10, 0, 0), -1);
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("missing-folder/out.csv", select, &db, &start, 10, 1, 0), -1);
    std::filesystem::create_directories("busy/inside");
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("busy", select, &db, &start, 10, 1, 0), -1);
    // A FIFO the operator agreed to replace is no earlier export: it stays, and no part is left.
    ASSERT_EQ(::mkfifo("pipe.csv", 0644), 0);
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("pipe.csv", select, &db, &start, 10, 1, 0), -1);
    EXPECT_TRUE(std::filesystem::is_fifo("pipe.csv"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 3) << "a part was left";
    DatabaseInfo closed{.connection = 0, .isOpen = 0};
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &closed, &start, 10, 1, 0), -1);
}

// A read that fails part way through the span fails the export: no shorter file is left under the
// name chosen, as if it were the whole span.
TEST_F(MeasureDatabaseTest, ExportCutShortByAReadErrorFailsAndLeavesNoFile)
{
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    constexpr int32_t kSpan = 2 * 3600;
    for (int32_t s = 10; s <= kSpan; s += 10) {
        DateTime t = start;
        DateTimeAddSecond(s, &t);
        Store(POWER_MODEL_ZJW, OUT_MODE_COMMON, t, s);
    }
    DatabaseClose(&db);
    // The pages written last hold the latest rows: the first of them read well, the rest do not.
    std::string bytes = ReadBytes(MEASURE_DB_FILE);
    ASSERT_GT(bytes.size(), 64u * 1024u);
    std::memset(bytes.data() + bytes.size() - 16 * 1024, 0x5a, 16 * 1024);
    WriteBytes(MEASURE_DB_FILE, bytes);
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    const int32_t select[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, kSpan, 1, 0), -1);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{MEASURE_DB_FILE}));
}

// The operations show nothing (the logging worker tells the operator); the reason is kept.
TEST_F(MeasureDatabaseTest, DamagedFileFailsWithItsReasonAndNothingIsLogged)
{
    WriteBytes("Measure.mdb", std::string(4096, 'x'));
    EXPECT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), -1);
    EXPECT_EQ(db.isOpen, 0);
    EXPECT_FALSE(DatabaseLastError().empty());
    const DateTime t = At(2024, 3, 1, 12, 0, 0);
    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES] = {};
    EXPECT_EQ(DatabaseMeasureSaveNewRecord("X", POWER_MODEL_ZJW, 0, &db, &t, measure), -1);
    EXPECT_TRUE(gMessages.empty());
}

TEST(MeasureCsvFixed, WritesLikePrintfInTheCLocale)
{
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {{1.5, 4, 1, " 1.5"},     {220.04, 4, 1, "220.0"}, {50.0, 3, 2, "50.00"},
                          {0.9995, 1, 3, "1.000"}, {-1.25, 4, 1, "-1.2"},   {0.0, 1, 3, "0.000"}};
    for (const Case& c : cases) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%*.*f", c.width, c.decimals, c.value);
        EXPECT_EQ(MeasureCsvFixed(c.value, c.width, c.decimals), expected) << c.value;
        EXPECT_STREQ(expected, c.expected);
    }
}

// Every double written in full, as printf writes it; the infinities and NaN with a fixed text.
TEST(MeasureCsvFixed, EveryDoubleIsWrittenInFull)
{
    struct Case {
        double value;
        int width, decimals;
        const char* fixed;  // the text when printf's is not the one wanted
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1e62, 4, 1, nullptr},         {DBL_MAX, 1, 3, nullptr},      {-DBL_MAX, 4, 1, nullptr},
        {DBL_TRUE_MIN, 4, 1, nullptr}, {-DBL_MIN / 4, 1, 3, nullptr}, {123456789.987, 3, 2, nullptr},
        {inf, 4, 1, " inf"},           {-inf, 4, 1, "-inf"},          {nan, 4, 1, " nan"},
        {-nan, 1, 3, "nan"},
    };
    for (const Case& c : cases) {
        char printed[400];
        std::snprintf(printed, sizeof printed, "%*.*f", c.width, c.decimals, c.value);
        EXPECT_EQ(MeasureCsvFixed(c.value, c.width, c.decimals), c.fixed ? c.fixed : printed) << c.value;
    }
    EXPECT_EQ(MeasureCsvFixed(DBL_MAX, 1, 3).size(), 309u + 4u);
}

// A database made elsewhere may hold any double; each reaches its cell in full.
// What may happen while an export writes its rows, at its second row.
enum class MidExport { Nothing, Stop, ChosenNameTaken, ExitRemovesParts, DiskFills };

// The export writes into a file of its own and leaves a file beside the chosen one that only its
// name ties to the export as it was, however the export ends; the chosen file stays as it was until a
// complete export takes its name.
TEST(MeasureCsvPart, AFileNamedLikeThePartIsNeverTouched)
{
    const struct {
        const char* name;
        MidExport midExport;
        int32_t result;
        std::set<std::string> names;  // in the folder afterwards
    } cases[] = {
        {"done", MidExport::Nothing, 0, {"out.csv", "out.csv.part"}},
        {"stopped", MidExport::Stop, -1, {"out.csv", "out.csv.part"}},
        {"failed", MidExport::ChosenNameTaken, -1, {"out.csv", "out.csv.part"}},
        {"left at the exit", MidExport::ExitRemovesParts, -1, {"out.csv", "out.csv.part"}},
        // The rows wait in the stream's buffer, so the disk refuses them at the flush before the rename.
        {"refused at the flush", MidExport::DiskFills, -1, {"out.csv", "out.csv.part"}},
    };
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder;
        WriteBytes("out.csv", "an earlier export\r\n");
        WriteBytes("out.csv.part", "somebody's\r\n");
        std::atomic<bool> stop{false};
        std::optional<FileSizeLimit> fullDisk;
        int rows = 0;
        const auto nextRow = [&](MeasureCsvRow& row) {
            row.model = "ZJW-30KVA  ";
            row.timeText = "2024-03-01 12:00:01";
            if (++rows != 2)
                return rows < 4;
            if (c.midExport == MidExport::Stop)
                stop = true;
            else if (c.midExport == MidExport::ChosenNameTaken) {
                std::filesystem::remove("out.csv");
                std::filesystem::create_directories("out.csv/inside");
            } else if (c.midExport == MidExport::ExitRemovesParts)
                MeasureCsvRemovePartsUnderWay();
            else if (c.midExport == MidExport::DiskFills)
                fullDisk.emplace(0);
            return true;
        };
        EXPECT_EQ(MeasureRecordCsvWrite("out.csv", select, &start, 3, 0, nextRow, &stop), c.result);
        fullDisk.reset();
        EXPECT_EQ(folder.Names(), c.names);
        EXPECT_EQ(ReadBytes("out.csv.part"), "somebody's\r\n");
        if (c.result == 0) {
            EXPECT_NE(ReadBytes("out.csv").find("ZJW-30KVA  ,2024-03-01 12:00:01"), std::string::npos);
        } else if (c.midExport != MidExport::ChosenNameTaken) {
            EXPECT_EQ(ReadBytes("out.csv"), "an earlier export\r\n") << "the file chosen to be replaced";
        }
    }
}

// The whole file is on the disk before it takes the chosen name: when its fsync is made it holds every
// row and the chosen file is still the earlier one; an fsync that fails, as on a disk that lost the
// rows, fails the export as a refused write does.
TEST(MeasureCsvPart, IsOnTheDiskWholeBeforeItTakesTheChosenName)
{
    const struct {
        const char* name;
        int fsyncError;
        int32_t result;
    } cases[] = {{"flushed", 0, 0}, {"lost by the disk", EIO, -1}};
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    const std::string earlier = "an earlier export\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder;
        WriteBytes("out.csv", earlier);
        int rows = 0;
        const auto nextRow = [&rows](MeasureCsvRow& row) {
            row.model = "ZJW-30KVA  ";
            row.timeText = "2024-03-01 12:00:0" + std::to_string(++rows);
            return rows <= 3;
        };
        struct Flush {
            std::string file, chosen;
        };
        std::vector<Flush> flushes;  // of files; the folder's is let through
        int32_t result = 1;
        ASSERT_TRUE(RunWatchingFsync(
            [&] { result = MeasureRecordCsvWrite("out.csv", select, &start, 3, 0, nextRow); },
            [&](int fd) {
                const std::string file = "/proc/self/fd/" + std::to_string(fd);
                if (!std::filesystem::is_regular_file(file))
                    return 0;
                flushes.push_back({ReadBytes(file), ReadBytes("out.csv")});
                return c.fsyncError;
            }));
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(flushes.size(), 1u);
        EXPECT_EQ(flushes[0].chosen, earlier) << "renamed before the flush";
        const std::string& flushed = flushes[0].file;
        EXPECT_TRUE(flushed.ends_with("ZJW-30KVA  ,2024-03-01 12:00:03, 0.0, 0.0, 0.0\r\n")) << flushed;
        EXPECT_EQ(ReadBytes("out.csv"), c.result == 0 ? flushed : earlier);
        EXPECT_EQ(folder.Names(), std::set<std::string>{"out.csv"});
    }
}

TEST_F(MeasureDatabaseTest, ExportWritesHugeValuesAndInfinitiesInFull)
{
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    std::unique_ptr<odbc::Connection> c;
    ASSERT_NO_FATAL_FAILURE(StoreOneRecordToRewrite(start, 0, &c));
    ASSERT_TRUE(c->Execute("UPDATE MeasureRecord SET Ua = 1e62, Ub = 1.7976931348623157e308, Uc = 9e999, "
                           "Ia = -9e999"));
    const int32_t select[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 1, 1, 0), 0);
    char huge[400];
    std::snprintf(huge, sizeof huge, "%4.1f,%4.1f", 1e62, DBL_MAX);
    const std::string text = ReadBytes("out.csv");
    EXPECT_NE(text.find(std::string(",") + huge + ", inf,-inf,10.1,10.2\r\n"), std::string::npos) << text;
}

// A cell that holds no number (a NULL, which is how SQLite keeps a NaN, or a text) is written as
// what it reads as, never as a made-up 0.
TEST_F(MeasureDatabaseTest, ExportWritesCellsThatHoldNoNumberAsWhatTheyReadAs)
{
    struct Case {
        const char* cell;  // an SQL value
        const char* written;
    };
    const Case cases[] = {
        {"NULL", " nan"},   {"'nan'", " nan"},      {"'NaN'", " nan"},   {"'inf'", " inf"},
        {"'-inf'", "-inf"}, {"'Infinity'", " inf"}, {"'volts'", " nan"}, {"''", " nan"},
        {"'12,5'", " nan"}, {"'12.5x'", " nan"},    {"'12.5'", "12.5"},  {"X'00'", " nan"},
        {"7", " 7.0"},
    };
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    std::unique_ptr<odbc::Connection> c;
    ASSERT_NO_FATAL_FAILURE(StoreOneRecordToRewrite(start, 15, &c));
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (const Case& cell : cases) {
        ASSERT_TRUE(c->Execute(std::string("UPDATE MeasureRecord SET Ub = ") + cell.cell)) << c->LastError();
        ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 1, 1, 0), 0);
        EXPECT_EQ(ReadBytes("out.csv"),
                  std::string("MeasureRecordStartTime:2024-03-01 12:00:00 LastTimes:    0:00:01\r\n"
                              "PowerModel,RecordTime,VolU(V),VolV(V),VolW(V),\r\n"
                              "ZJW-30KVA  ,2024-03-01 12:00:01, 1.5,") +
                      cell.written + ", 1.7\r\n")
            << cell.cell;
    }
}

// A text field holding a comma, a double quote or a line end is quoted, so that each record stays
// one line of as many fields as the header names.
TEST_F(MeasureDatabaseTest, ExportQuotesTextFieldsThatWouldSplitARecord)
{
    struct Case {
        const char* model;  // an SQL text
        const char* time;
        const char* written;
    };
    const Case cases[] = {
        {"'WZZJ100A,\r\n'", "'2024-03-01 12:00:01'", "\"WZZJ100A,\r\n\",2024-03-01 12:00:01"},
        {"'WZZJ100A-AC'", "'2024-03-01 12:00:01'", "WZZJ100A-AC,2024-03-01 12:00:01"},
        {"'say \"hi\"'", "'2024,03'", "\"say \"\"hi\"\"\",\"2024,03\""},
        {"'\"'", "'a\rb'", "\"\"\"\",\"a\rb\""},
        {"'line\nend'", "''", "\"line\nend\","},
        {"'semi;colon \t tab'", "NULL", "semi;colon \t tab,"},
    };
    const DateTime start = At(2024, 3, 1, 12, 0, 0);
    std::unique_ptr<odbc::Connection> c;
    ASSERT_NO_FATAL_FAILURE(StoreOneRecordToRewrite(start, 15, &c));
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (const Case& field : cases) {
        ASSERT_TRUE(c->Execute(std::string("UPDATE MeasureRecord SET PowerModelStr = ") + field.model +
                               ", TimeStr = " + field.time))
            << c->LastError();
        ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 1, 1, 0), 0);
        EXPECT_EQ(ReadBytes("out.csv"),
                  std::string("MeasureRecordStartTime:2024-03-01 12:00:00 LastTimes:    0:00:01\r\n"
                              "PowerModel,RecordTime,VolU(V),VolV(V),VolW(V),\r\n") +
                      field.written + ", 1.5, 1.6, 1.7\r\n")
            << field.model;
    }
}

}  // namespace

namespace {

TEST_F(MeasureDatabaseTest, TickStoresWhileConnectedWithTheOutputOnAtMostOnceASecond)
{
    MeasureLogStart(MEASURE_DB_FILE);
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.connected = 1;
    gPowerInfo.outputOn = 0;
    gMeasureSinceOutputOn = 1;
    gArrMeasureOutput[MEASURE_ITEM_VOL][0] = 2201;
    gDateTimeLast =
        DateTime{.year = 2000, .month = 1, .day = 1, .hour = 0, .minute = 0, .second = -1, .TimeVar = 0};
    SaveMeasureRecordOncePerSecond();
    EXPECT_EQ(gDateTimeLast.second, -1);

    gPowerInfo.outputOn = 1;
    SaveMeasureRecordOncePerSecond();
    EXPECT_EQ(gDateTimeLast.TimeVar, gDateTimeNow.TimeVar);
    SaveMeasureRecordOncePerSecond();  // the same second: nothing more
    MeasureLogStop();
    EXPECT_EQ(MeasureLogStoredCount(), 1);
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    EXPECT_EQ(Sample(gDateTimeNow, MEASURE_ITEM_VOL)[0], 220.1);
}

// An instrument whose unjudged name bytes hold a comma, a line end and a byte of no character: its
// name is recorded and exported in both languages as it is shown, quoted for the comma.
TEST_F(MeasureDatabaseTest, IdentifiedNameIsRecordedAndExportedAsShown)
{
    const std::string modelString("WZZJ100A,\r\xff", MODEL_STRING_LEN);
    linktest::Bytes data(modelString.begin(), modelString.end());
    data.resize(16, 0);
    const linktest::Bytes reply = linktest::MakeFrame(CMD_QUERY, QUERY_MODEL, data);
    gPowerInfo.SoftwareAddress = 1;
    ASSERT_EQ(ModelQueryRx(reply.data(), static_cast<int32_t>(reply.size()), gPowerInfo.PowerModelStr,
                           &gPowerInfo.LastPowerModel, &gPowerInfo.ratedPower),
              1);
    ASSERT_STREQ(gPowerInfo.PowerModelStr, "WZZJ100A,??");

    MeasureLogStart(MEASURE_DB_FILE);
    gPowerInfo.connected = 1;
    gPowerInfo.outputOn = 1;
    gMeasureSinceOutputOn = 1;
    gDateTimeLast = {};
    gDateTimeLast.second = -1;
    SaveMeasureRecordOncePerSecond();
    MeasureLogStop();
    ASSERT_EQ(MeasureLogStoredCount(), 1);
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);
    DateTime start = gDateTimeNow;
    DateTimeAddSecond(-1, &start);
    char row[64];
    std::snprintf(row, sizeof row, "\r\n\"WZZJ100A,??\",%04d-%02d-%02d %02d:%02d:%02d, 0.0, 0.0, 0.0\r\n",
                  gDateTimeNow.year, gDateTimeNow.month, gDateTimeNow.day, gDateTimeNow.hour,
                  gDateTimeNow.minute, gDateTimeNow.second);
    const int32_t select[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (const int32_t chinese : {0, 1}) {
        ASSERT_EQ(DatabaseRecordWriteToFileCvs("out.csv", select, &db, &start, 1, 1, chinese), 0);
        const std::string text = ReadBytes("out.csv");
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), std::strlen(row))), row) << chinese;
    }
}

// Until the first measurement reply after the output went on, gArrMeasureOutput holds the zeros
// of the output off: such a record would draw a drop to 0 at the start of every run.
TEST_F(MeasureDatabaseTest, NoRecordBeforeTheFirstMeasurementSinceTheOutputWentOn)
{
    MeasureLogStart(MEASURE_DB_FILE);
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.connected = 1;
    gMeasureSinceOutputOn = 1;  // a measurement of an earlier run
    CodecSetOutputFlags(1, 0);
    EXPECT_EQ(gMeasureSinceOutputOn, 0);
    gDateTimeLast = {};
    gDateTimeLast.second = -1;
    SaveMeasureRecordOncePerSecond();
    EXPECT_EQ(gDateTimeLast.second, -1);

    uint8_t reply[64] = {};
    const MeasureLayout layout{
        .first = 6, .stride = 4, .phases = 3, .fields = {}, .show = &DisplayOps::DataZJFromMeasureToPanel};
    CodecGetMeasure(reply, layout);
    EXPECT_EQ(gMeasureSinceOutputOn, 1);
    CodecSetOutputFlags(1, 0);  // still on: the measurement stands
    EXPECT_EQ(gMeasureSinceOutputOn, 1);
    SaveMeasureRecordOncePerSecond();
    MeasureLogStop();
    EXPECT_EQ(MeasureLogStoredCount(), 1);
}

}  // namespace
