// The ring of queued requests and command groups that the scheduler takes one at a time.
#pragma once

#include <cstdint>

// Queue one request as a single (CMD_GROUP_SINGLE, step 0).
void CommSetNewCmdSingleGroup(int32_t kind, int32_t selector, int32_t param);
// Queue a command group with its start step and first request. Groups that need nothing done
// (no harmonic group pending) or that are not command groups queue nothing.
void CommSetNewCmdGroup(int32_t group);
// Store one triple with its group and start step at the tail; 0 when all slots are in use.
int32_t CommSetNewCmd(int32_t group, int32_t step, int32_t kind, int32_t selector, int32_t param);
void CommClearNewCmdAll();
// 1 while the request on the wire or one waiting in the queue reads the instrument's settings into
// the records (a read group, or a single read), else 0.
int32_t CommReadUnderWay();
// Counts the replies of such reads that have been taken into the records, since the program began:
// a caller that notes it and finds it changed later knows a read landed in between, even one that
// started and ended meanwhile.
int32_t CommReadsLanded();
// Called by the scheduler for each reply it has taken into the records.
void CommReplyLanded(int32_t group, int32_t kind);
void CommClearNewCmdFirst();
