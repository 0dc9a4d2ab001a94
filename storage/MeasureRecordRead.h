// The samples of a display of the record page, read on a thread of their own with a connection of
// their own, so that a database that is slow, or held locked by another program, holds up neither
// the window nor the tick. One read at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Records.h"

enum class MeasureReadState {
    None,     // no read was started, or its end has been taken
    Reading,  // still running
    Done,     // the samples are read
    Locked,   // another connection held the database past the busy time; nothing was read
    Failed,   // the database could not be opened or read
    Cancelled,
};

struct MeasureReadSamples {
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> c;
};

// How long each statement of a read waits for another connection's lock. Short: the operator sees
// a lock reported instead of waiting it out, and the exit never waits long for a read to end.
constexpr int32_t MEASURE_READ_BUSY_MS = 1000;

// Starts reading count samples of the quantity item over span seconds from start (sampled as
// DatabaseMeasureRecordGetArr does); false, starting nothing, while a read is under way.
bool MeasureRecordReadStart(const DateTime& start, int32_t span, int32_t count, int32_t item);
// Where the read stands. Reading: samplesDone says how far it has come. Once the read has ended,
// its state is given once, with its samples moved into samples when Done; None after that.
MeasureReadState MeasureRecordReadPoll(int32_t* samplesDone, MeasureReadSamples* samples);
// Asks a running read to stop after the statement under way and returns at once; it then ends as
// Cancelled.
void MeasureRecordReadCancel();
// Stops a running read and waits for its thread (the busy time of a statement or two at most);
// what it read is dropped.
void MeasureRecordReadStop();
