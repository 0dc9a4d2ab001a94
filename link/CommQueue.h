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
// 1 when the request queued last, still waiting, is (kind, selector, param) queued as a single.
int32_t CommNewCmdLastIsSingle(int32_t kind, int32_t selector, int32_t param);
void CommClearNewCmdAll();
void CommClearNewCmdFirst();
