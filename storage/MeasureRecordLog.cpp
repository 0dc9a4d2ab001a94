#include "storage/MeasureRecordLog.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "storage/MeasureDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

// Between checks that the file is still the one opened, so a file deleted under the program is
// noticed while only a few records went into it.
constexpr size_t kBatch = 100;
constexpr auto kStopRetry = std::chrono::milliseconds(100);

struct HeldRecord {
    int64_t sequence;
    MeasureLogRecord record;
};

struct DroppedSpan {
    DateTime from;
    DateTime to;
};

// What the tick and the worker share; the lock is never held across a database call.
struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<HeldRecord> held;
    std::deque<MeasureLogNotice> notices;
    std::optional<DroppedSpan> dropped;
    int64_t nextSequence = 0;
    bool running = false;
    bool stopping = false;
    Clock::time_point stopBy = Clock::time_point::max();
    bool workerEnded = false;
    bool clearWanted = false;
    MeasureClearResult clearResult = MeasureClearResult::None;
    MeasureLogLimits limits;
};

// Never destroyed: a worker left inside the driver at the end of the process still finds it.
Shared& gShared = *new Shared;

// An end of the process that neither the program's exit nor MeasureLogStop went through (a library's
// exit()) must not find the thread joinable, which aborts the process: it is stopped here, its last
// stores within the drain time.
struct WorkerThread {
    std::thread thread;
    ~WorkerThread() { MeasureLogStopBy(Clock::now() + gShared.limits.drain); }
};
WorkerThread gWorker;
std::atomic<int64_t> gStored{0};

std::string TimeText(const DateTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(t.year),
                  static_cast<int>(t.month), static_cast<int>(t.day), static_cast<int>(t.hour),
                  static_cast<int>(t.minute), static_cast<int>(t.second));
    return text;
}

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> FileIdOf(const std::string& name)
{
    struct stat st { };
    if (::stat(name.c_str(), &st) != 0)
        return std::nullopt;
    return FileId{.device = st.st_dev, .inode = st.st_ino};
}

// The file and what the driver keeps beside it while open: a journal left behind would be played
// back into the new, empty file.
void DeleteDatabaseFiles(const std::string& file)
{
    for (const std::string& name : {file, file + "-wal", file + "-shm", file + "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
    }
}

void Notify(MeasureLogNotice notice)
{
    std::lock_guard lock(gShared.lock);
    gShared.notices.push_back(std::move(notice));
}

class Worker {
public:
    explicit Worker(std::string fileName)
        : fileName_(std::move(fileName))
    {
    }

    void Run();

private:
    void Step();
    bool Open();
    MeasureClearResult Clear();
    void Fail();
    void Resume();
    // The front record without taking it off, or nothing when none is held.
    std::optional<HeldRecord> Front();
    void Stored(int64_t sequence);

    std::string fileName_;
    DatabaseInfo db_{.connection = 0, .isOpen = 0};
    std::optional<FileId> opened_;
    bool failing_ = false;
};

void Worker::Run()
{
    Step();
    std::unique_lock lock(gShared.lock);
    std::optional<Clock::time_point> drainEnd;
    for (;;) {
        if (gShared.stopping) {
            if (!drainEnd)
                drainEnd = std::min(Clock::now() + gShared.limits.drain, gShared.stopBy);
            if (gShared.held.empty() || Clock::now() >= *drainEnd)
                break;
            if (failing_)
                gShared.wake.wait_for(lock, kStopRetry);
        } else {
            // While failing, new records do not wake the worker: it retries on its own time.
            gShared.wake.wait_for(lock, gShared.limits.retry, [this] {
                return gShared.stopping || gShared.clearWanted || (!failing_ && !gShared.held.empty());
            });
        }
        // A clear still wanted at the stop is dropped: nobody is left to be told of it.
        const bool clear = gShared.clearWanted && !gShared.stopping;
        lock.unlock();
        MeasureClearResult cleared = MeasureClearResult::None;
        if (clear)
            cleared = Clear();
        else
            Step();
        lock.lock();
        if (clear) {
            gShared.clearWanted = false;
            gShared.clearResult = cleared;
        }
    }
    lock.unlock();
    DatabaseClose(&db_);
}

bool Worker::Open()
{
    const bool remade = db_.isOpen == 1;
    DatabaseClose(&db_);
    if (DatabaseOpenMeasureRecordByName(fileName_.c_str(), &db_) != 0) {
        Fail();
        return false;
    }
    opened_ = FileIdOf(fileName_);
    if (remade)
        Notify({.kind = MeasureLogNoticeKind::Remade, .detail = {}, .gapFrom = {}, .gapTo = {}});
    return true;
}

void Worker::Step()
{
    if ((db_.isOpen != 1 || FileIdOf(fileName_) != opened_) && !Open())
        return;
    for (size_t n = 0; n < kBatch; ++n) {
        const std::optional<HeldRecord> held = Front();
        if (!held)
            break;
        const MeasureLogRecord& r = held->record;
        if (DatabaseMeasureSaveNewRecord(r.modelStr, r.modelCode, r.outMode, &db_, &r.time, r.measure) != 0) {
            DatabaseClose(&db_);
            Fail();
            return;
        }
        Stored(held->sequence);
    }
    Resume();
}

// A file another connection holds stays as it is, with what is held for it: deleted under a
// reader or a writer, it would go on being used by them unseen.
MeasureClearResult Worker::Clear()
{
    const int32_t removed = DatabaseRemoveWhenFree(
        fileName_.c_str(), static_cast<int32_t>(gShared.limits.clearWait.count()), [this] {
            {
                std::lock_guard lock(gShared.lock);
                gShared.held.clear();
                gShared.dropped.reset();
            }
            DatabaseClose(&db_);
            DeleteDatabaseFiles(fileName_);
        });
    if (removed != 0)
        return MeasureClearResult::Locked;
    if (DatabaseOpenMeasureRecordByName(fileName_.c_str(), &db_) != 0) {
        Fail();
        return MeasureClearResult::Failed;
    }
    opened_ = FileIdOf(fileName_);
    return MeasureClearResult::Cleared;
}

// Told once; the retries that follow are quiet.
void Worker::Fail()
{
    if (failing_)
        return;
    failing_ = true;
    Notify({.kind = MeasureLogNoticeKind::Failed, .detail = DatabaseLastError(), .gapFrom = {}, .gapTo = {}});
}

void Worker::Resume()
{
    if (!failing_)
        return;
    failing_ = false;
    MeasureLogNotice notice{.kind = MeasureLogNoticeKind::Resumed, .detail = {}, .gapFrom = {}, .gapTo = {}};
    {
        std::lock_guard lock(gShared.lock);
        if (gShared.dropped) {
            notice.gapFrom = TimeText(gShared.dropped->from);
            notice.gapTo = TimeText(gShared.dropped->to);
            gShared.dropped.reset();
        }
        gShared.notices.push_back(std::move(notice));
    }
}

std::optional<HeldRecord> Worker::Front()
{
    std::lock_guard lock(gShared.lock);
    if (gShared.held.empty())
        return std::nullopt;
    return gShared.held.front();
}

// The front may have been dropped meanwhile to make room, so it is taken off only if it is still
// the record stored.
void Worker::Stored(int64_t sequence)
{
    gStored.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(gShared.lock);
    if (!gShared.held.empty() && gShared.held.front().sequence == sequence)
        gShared.held.pop_front();
}

// Told under the lock, so a stop that waits for it cannot miss it.
void RunWorker(const std::string& fileName)
{
    Worker(fileName).Run();
    std::lock_guard lock(gShared.lock);
    gShared.workerEnded = true;
    gShared.ended.notify_all();
}

void AskWorkerToStop(Clock::time_point stopBy)
{
    {
        std::lock_guard lock(gShared.lock);
        gShared.stopping = true;
        gShared.stopBy = stopBy;
    }
    gShared.wake.notify_one();
}

}  // namespace

void MeasureLogStart(const char* fileName, const MeasureLogLimits& limits)
{
    MeasureLogStop();
    {
        std::lock_guard lock(gShared.lock);
        gShared.held.clear();
        gShared.notices.clear();
        gShared.dropped.reset();
        gShared.stopping = false;
        gShared.stopBy = Clock::time_point::max();
        gShared.workerEnded = false;
        gShared.clearWanted = false;
        gShared.clearResult = MeasureClearResult::None;
        gShared.running = true;
        gShared.limits = limits;
    }
    gStored = 0;
    gWorker.thread = std::thread(RunWorker, std::string(fileName));
}

void MeasureLogPost(const MeasureLogRecord& record)
{
    {
        std::lock_guard lock(gShared.lock);
        if (!gShared.running)
            return;
        while (!gShared.held.empty() && gShared.held.size() >= static_cast<size_t>(gShared.limits.backlog)) {
            const DateTime& oldest = gShared.held.front().record.time;
            if (!gShared.dropped)
                gShared.dropped = DroppedSpan{.from = oldest, .to = oldest};
            gShared.dropped->to = oldest;
            gShared.held.pop_front();
        }
        gShared.held.push_back({.sequence = gShared.nextSequence++, .record = record});
    }
    gShared.wake.notify_one();
}

void MeasureLogStop()
{
    if (!gWorker.thread.joinable())
        return;
    AskWorkerToStop(Clock::time_point::max());
    gWorker.thread.join();
    std::lock_guard lock(gShared.lock);
    gShared.running = false;
}

bool MeasureLogStopBy(Clock::time_point deadline)
{
    if (!gWorker.thread.joinable())
        return true;
    AskWorkerToStop(deadline);
    std::unique_lock lock(gShared.lock);
    const bool ended = gShared.ended.wait_until(lock, deadline, [] { return gShared.workerEnded; });
    gShared.running = false;
    lock.unlock();
    if (ended)
        gWorker.thread.join();
    else
        gWorker.thread.detach();
    return ended;
}

void MeasureLogClear()
{
    std::unique_lock lock(gShared.lock);
    if (!gShared.running) {
        lock.unlock();
        DeleteDatabaseFiles(MEASURE_DB_FILE);
        lock.lock();
        gShared.clearResult = MeasureClearResult::Cleared;
        return;
    }
    gShared.clearWanted = true;
    gShared.clearResult = MeasureClearResult::Pending;
    lock.unlock();
    gShared.wake.notify_one();
}

MeasureClearResult MeasureLogClearResult()
{
    std::lock_guard lock(gShared.lock);
    return gShared.clearResult;
}

bool MeasureLogTakeNotice(MeasureLogNotice* notice)
{
    std::lock_guard lock(gShared.lock);
    if (gShared.notices.empty())
        return false;
    *notice = std::move(gShared.notices.front());
    gShared.notices.pop_front();
    return true;
}

int64_t MeasureLogStoredCount()
{
    return gStored.load(std::memory_order_relaxed);
}
