// The logging worker: the one place where measurement records are stored. It runs on a thread of
// its own with a connection of its own, so no database call, however slow or stuck, runs on the
// path of the tick or the window. The tick hands a record over and returns at once; the worker
// opens the database, stores, and retries quietly every few seconds while the database cannot be
// used. What the operator must learn of comes back as notices, which the tick shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "common/Codes.h"
#include "common/Records.h"

struct MeasureLogRecord {
    char modelStr[MODEL_STRING_LEN + 1];
    int32_t modelCode;
    int32_t outMode;
    DateTime time;
    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES];
};

enum class MeasureLogNoticeKind {
    Failed,   // the database cannot be used; detail says why; records are held meanwhile
    Resumed,  // logging goes on; gapFrom..gapTo (time texts) were dropped, both empty when none was
    Remade,   // the file was deleted or replaced and has been made again
};

struct MeasureLogNotice {
    MeasureLogNoticeKind kind;
    std::string detail;
    std::string gapFrom;
    std::string gapTo;
};

struct MeasureLogLimits {
    // Records held while the database cannot be used; the oldest are dropped beyond it.
    int32_t backlog = 4 * 3600;
    std::chrono::milliseconds retry{3000};
    // How long the stop waits for the held records to be stored.
    std::chrono::milliseconds drain{3000};
    // How long a clear waits for another connection to let go of the file before it is told as
    // locked. Short, as the operator waits for it on the record page.
    std::chrono::milliseconds clearWait{1000};
};

enum class MeasureClearResult {
    None,     // no clear was asked since the start
    Pending,  // the worker has not done it yet
    Cleared,
    Locked,  // another connection held the database: nothing was deleted, logging goes on into it
    Failed,  // the file was deleted but no new one could be made; told as a logging failure
};

// Starts the worker over fileName (opened, or created when missing, by the worker). A worker
// already running is stopped first.
void MeasureLogStart(const char* fileName, const MeasureLogLimits& limits = {});
// Hands one record over; never waits for the database. Ignored while no worker runs.
void MeasureLogPost(const MeasureLogRecord& record);
// Stores what is held (within the drain time), closes the database and ends the worker.
void MeasureLogStop();
// The same, but waits for the worker no later than deadline, by which it also gives up storing what
// is held. False when the worker is still inside a database call then: it is left running, and the
// process must end without running its static destructors, which the worker still uses.
bool MeasureLogStopBy(std::chrono::steady_clock::time_point deadline);
// Asks for the database to be emptied and returns at once: the worker waits until no other
// connection holds the file (the busy time at most), drops what it holds, closes, deletes the file
// and its journal and makes a new one. Without a worker the files are deleted at once.
void MeasureLogClear();
// How the clear asked last has ended.
MeasureClearResult MeasureLogClearResult();
// The oldest notice not yet taken; false when there is none.
bool MeasureLogTakeNotice(MeasureLogNotice* notice);
// Records stored since the start, for tests and the benchmark.
int64_t MeasureLogStoredCount();
