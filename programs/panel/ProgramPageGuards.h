// The guards and the queued write that every program page (Step, List, Ramp, Cross) shares.
#pragma once

#include <cstdint>

// Shows the alarm message and returns 1 while the instrument is alarming, else 0.
int32_t ProgramPageAlarmRefused();
// Queues (CMD_WRITE, selector, param) while connected, unless that write is waiting already.
void ProgramPageQueueWrite(int32_t selector, int32_t param = 0);
// Queues the command group while connected.
void ProgramPageQueueGroup(int32_t group);
