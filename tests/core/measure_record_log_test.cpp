// The logging worker over the real unixODBC driver manager and the SQLite ODBC driver: a database
// that fails, a file deleted under it, a database locked by another writer, a kill -9, and the
// journal the SQLite source keeps.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Odbc.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/OdbcTestFolder.h"
#include "tests/core/TempWorkFolder.h"

namespace {

using namespace std::chrono_literals;
using busymachine::Slack;

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

constexpr MeasureLogLimits kQuick{.backlog = 1000, .retry = 50ms, .drain = 5000ms};

MeasureLogRecord RecordAt(int32_t second)
{
    MeasureLogRecord r{
        .modelStr = "ZJW-30KVA  ",
        .modelCode = POWER_MODEL_ZJW,
        .outMode = OUT_MODE_COMMON,
        .time = {.year = 2024, .month = 3, .day = 1, .hour = 12, .minute = 0, .second = 0, .TimeVar = 0},
        .measure = {}};
    CalDateTimeFromTimeToVar(&r.time);
    DateTimeAddSecond(second, &r.time);
    r.measure[MEASURE_ITEM_VOL][0] = 2200 + second;
    return r;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = Slack(10s))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The seconds (after 12:00:00) of the records in the file, through a connection of the test's own.
std::vector<int32_t> StoredSeconds()
{
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    EXPECT_TRUE(c) << error;
    std::vector<int32_t> seconds;
    if (!c)
        return seconds;
    auto rows = c->Prepare("SELECT TimeVar FROM MeasureRecord ORDER BY TimeVar");
    if (!rows || !rows->Run())
        return seconds;
    const int32_t base = RecordAt(0).time.TimeVar;
    while (rows->Fetch())
        seconds.push_back(rows->ColumnInt(1) - base);
    return seconds;
}

class MeasureRecordLogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalRecords(); }
    void TearDown() override { MeasureLogStop(); }

    void TakeNotices()
    {
        MeasureLogNotice n;
        while (MeasureLogTakeNotice(&n))
            notices.push_back(n);
    }
    bool WaitForNotice(MeasureLogNoticeKind kind)
    {
        return WaitFor([&] {
            TakeNotices();
            for (const MeasureLogNotice& n : notices)
                if (n.kind == kind)
                    return true;
            return false;
        });
    }

    TempWorkFolder folder;
    std::vector<MeasureLogNotice> notices;
};

// A folder where the file should be: the database cannot be opened until it is gone. Told once,
// retried quietly, and the records held meanwhile are stored; beyond the backlog the oldest are
// dropped, and the notice that logging goes on says from when to when.
TEST_F(MeasureRecordLogTest, FailureIsToldOnceAndLoggingResumesWithTheGapTold)
{
    std::filesystem::create_directory(MEASURE_DB_FILE);
    MeasureLogStart(MEASURE_DB_FILE, {.backlog = 3, .retry = 20ms, .drain = 5000ms});
    ASSERT_TRUE(WaitForNotice(MeasureLogNoticeKind::Failed));
    for (int32_t s = 0; s < 5; ++s)
        MeasureLogPost(RecordAt(s));
    std::this_thread::sleep_for(300ms);  // a dozen quiet retries
    TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].detail.empty());

    std::filesystem::remove(MEASURE_DB_FILE);
    ASSERT_TRUE(WaitForNotice(MeasureLogNoticeKind::Resumed));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].gapFrom, "2024-03-01 12:00:00");
    EXPECT_EQ(notices[1].gapTo, "2024-03-01 12:00:01");
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 3; }));
    EXPECT_EQ(StoredSeconds(), (std::vector<int32_t>{2, 3, 4}));
}

TEST_F(MeasureRecordLogTest, DeletedFileIsMadeAgainToldOnceAndLoggingGoesOn)
{
    MeasureLogStart(MEASURE_DB_FILE, kQuick);
    MeasureLogPost(RecordAt(1));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 1; }));
    std::filesystem::remove(MEASURE_DB_FILE);
    ASSERT_TRUE(WaitForNotice(MeasureLogNoticeKind::Remade));
    EXPECT_TRUE(std::filesystem::exists(MEASURE_DB_FILE));
    MeasureLogPost(RecordAt(2));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 2; }));
    EXPECT_EQ(StoredSeconds(), (std::vector<int32_t>{2}));
    TakeNotices();
    EXPECT_EQ(notices.size(), 1u);
}

// Another writer holds the file: the worker waits on it, the tick's hand-over does not.
TEST_F(MeasureRecordLogTest, HandingOverNeverWaitsForALockedDatabase)
{
    MeasureLogStart(MEASURE_DB_FILE, kQuick);
    MeasureLogPost(RecordAt(0));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 1; }));
    std::string error;
    auto blocker = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    ASSERT_TRUE(blocker) << error;
    ASSERT_TRUE(blocker->SetAutoCommit(false));
    ASSERT_TRUE(blocker->Execute("DELETE FROM MeasureRecord WHERE TimeVar < 0"));

    const auto start = std::chrono::steady_clock::now();
    for (int32_t s = 1; s <= 300; ++s)
        MeasureLogPost(RecordAt(s));
    // A hand-over that waited for the database would wait out the driver's busy time of 5 s each.
    EXPECT_LT(std::chrono::steady_clock::now() - start, Slack(500ms));
    EXPECT_EQ(MeasureLogStoredCount(), 1);

    ASSERT_TRUE(blocker->Commit());
    blocker.reset();
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 301; }, Slack(20s)));
    EXPECT_EQ(StoredSeconds().size(), 301u);
}

TEST_F(MeasureRecordLogTest, StopStoresWhatIsHeldBeforeItCloses)
{
    MeasureLogStart(MEASURE_DB_FILE, kQuick);
    for (int32_t s = 0; s < 50; ++s)
        MeasureLogPost(RecordAt(s));
    MeasureLogStop();
    EXPECT_EQ(MeasureLogStoredCount(), 50);
    EXPECT_EQ(StoredSeconds().size(), 50u);
}

TEST_F(MeasureRecordLogTest, ClearEmptiesTheDatabaseAndLoggingGoesOnQuietly)
{
    MeasureLogStart(MEASURE_DB_FILE, kQuick);
    MeasureLogPost(RecordAt(1));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 1; }));
    MeasureLogClear();
    ASSERT_TRUE(WaitFor([] { return MeasureLogClearResult() == MeasureClearResult::Cleared; }));
    EXPECT_TRUE(StoredSeconds().empty());
    MeasureLogPost(RecordAt(2));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 2; }));
    EXPECT_EQ(StoredSeconds(), (std::vector<int32_t>{2}));
    std::this_thread::sleep_for(200ms);  // several identity checks
    TakeNotices();
    EXPECT_TRUE(notices.empty());
}

// A source registered by an earlier version asked for a write-ahead log, whose shared-memory file
// is mapped: a fault of that file ended the program with SIGBUS. The SQLite source now keeps a
// rollback journal whatever its registration says, and never touches the -shm file, here a folder
// that nothing can write.
TEST_F(MeasureRecordLogTest, NoWriteAheadLogAndNoSharedMemoryFile)
{
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    ASSERT_EQ(DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db), 0);  // registers the source
    DatabaseClose(&db);
    std::filesystem::remove(MEASURE_DB_FILE);
    ASSERT_TRUE(odbc::AddUserDataSource(MEASURE_DSN, MEASURE_DSN_DRIVER, {{"JournalMode", "WAL"}}));
    std::filesystem::create_directory(std::string(MEASURE_DB_FILE) + "-shm");

    MeasureLogStart(MEASURE_DB_FILE, kQuick);
    for (int32_t s = 0; s < 5; ++s)
        MeasureLogPost(RecordAt(s));
    ASSERT_TRUE(WaitFor([] { return MeasureLogStoredCount() == 5; }));
    EXPECT_FALSE(std::filesystem::exists(std::string(MEASURE_DB_FILE) + "-wal"));
    TakeNotices();
    EXPECT_TRUE(notices.empty());
    MeasureLogStop();
    ASSERT_TRUE(odbc::AddUserDataSource(MEASURE_DSN, MEASURE_DSN_DRIVER, {{"JournalMode", "DELETE"}}));
}

// A child logs, waits until the worker has stored, and dies by kill -9: every stored record is in
// the file.
TEST_F(MeasureRecordLogTest, KillNineLosesNoStoredRecord)
{
    constexpr int32_t kRecords = 20;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MeasureLogStart(MEASURE_DB_FILE, kQuick);
        for (int32_t s = 0; s < kRecords; ++s)
            MeasureLogPost(RecordAt(s));
        if (!WaitFor([] { return MeasureLogStoredCount() == kRecords; }))
            _exit(1);
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(StoredSeconds().size(), static_cast<size_t>(kRecords));
}

}  // namespace
