/*
 * Runs one sample read at a time on a thread of its own. MeasureRecordReadStart makes the single
 * job in gRead, sizes its three vectors to count and starts the thread, which fills them and then
 * sets finished. MeasureRecordReadPoll reports progress until then; afterwards it joins the
 * thread, moves the samples out and drops the job, so the next start can run.
 * MeasureRecordReadCancel only raises the stop flag that the database call watches, while
 * MeasureRecordReadStop destroys the job, whose destructor raises stop and joins.
 */
#include "storage/MeasureRecordRead.h"

#include <atomic>
#include <memory>
#include <thread>

#include "storage/MeasureDatabase.h"

namespace {

// samplesDone and stop are handed to the database call as its progress counter and its stop flag.
// finished tells the poller that result and samples are complete.
struct ReadJob {
    std::thread thread;
    std::atomic<int32_t> samplesDone{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    // Written by the worker before finished is set with release, so Poll reads it only after its
    // acquire load has seen finished.
    MeasureReadState result = MeasureReadState::Failed;
    MeasureReadSamples samples;
    // Never left to run into the end of the program, where the database layer's statics go.
    ~ReadJob()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

// Null while no read runs or once its end has been taken; while it is set, a new start is refused.
std::unique_ptr<ReadJob> gRead;

// stop is tested before the result, so a cancelled read ends as Cancelled even when the call
// returned 0 or an error. Any other nonzero result is Locked only when the layer's last error was
// a lock.
MeasureReadState ReadSamples(ReadJob* job, const DateTime& start, int32_t span, int32_t count, int32_t item)
{
    MeasureReadSamples& s = job->samples;
    const int32_t result =
        DatabaseMeasureRecordReadArr(MEASURE_DB_FILE, MEASURE_READ_BUSY_MS, &start, span, count, item,
                                     s.a.data(), s.b.data(), s.c.data(), &job->samplesDone, &job->stop);
    if (job->stop)
        return MeasureReadState::Cancelled;
    if (result == 0)
        return MeasureReadState::Done;
    return DatabaseLastErrorLocked() ? MeasureReadState::Locked : MeasureReadState::Failed;
}

}  // namespace

bool MeasureRecordReadStart(const DateTime& start, int32_t span, int32_t count, int32_t item)
{
    // A negative count starts nothing. A count of 0 is accepted and reads into empty vectors.
    if (gRead || count < 0)
        return false;
    gRead = std::make_unique<ReadJob>();
    // Sized before the thread starts, so the vectors the database call writes into do not move
    // while it runs.
    for (auto* phase : {&gRead->samples.a, &gRead->samples.b, &gRead->samples.c})
        phase->resize(static_cast<size_t>(count));
    // The job is destroyed only after a join (in Poll or in its destructor), so the raw pointer
    // the thread captures stays valid for the whole thread.
    gRead->thread = std::thread([job = gRead.get(), start, span, count, item] {
        job->result = ReadSamples(job, start, span, count, item);
        // Pairs with the acquire load in Poll, so result and samples written above are visible
        // once finished reads true.
        job->finished.store(true, std::memory_order_release);
    });
    return true;
}

MeasureReadState MeasureRecordReadPoll(int32_t* samplesDone, MeasureReadSamples* samples)
{
    if (!gRead)
        return MeasureReadState::None;
    if (!gRead->finished.load(std::memory_order_acquire)) {
        *samplesDone = gRead->samplesDone.load(std::memory_order_relaxed);
        return MeasureReadState::Reading;
    }
    // The thread's last act was setting finished, so this join returns almost at once. It must
    // still run before the std::thread is destroyed.
    gRead->thread.join();
    const MeasureReadState result = gRead->result;
    *samples = std::move(gRead->samples);
    gRead.reset();
    return result;
}

// Returns without waiting. The job stays until Poll takes its end.
void MeasureRecordReadCancel()
{
    if (gRead)
        gRead->stop = true;
}

void MeasureRecordReadStop()
{
    // The reset runs ReadJob's destructor, which raises stop and joins, so this waits for the
    // statement under way.
    gRead.reset();
}
