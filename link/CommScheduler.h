// The request scheduler that the 50 ms tick drives while a link is open: one request in flight,
// sent, waited for in ticks, read, decoded, then the group's next request, a repeat, or the end.
#pragma once

#include <cstdint>

// Ticks until the next state poll and the next measurement poll; kept across connects.
extern int32_t gStatusPollCountdown;
extern int32_t gMeasurePollCountdown;

// Makes the triple the present request and builds its frame (kind 0 clears the present request).
void CommSetPresentCmd(int32_t kind, int32_t selector, int32_t param);
// Sends the present frame and restarts its reply wait; nothing when no frame was built.
void CommSentTxBuff();
// Takes the oldest queue entry as the present request and sends it; 0 when the queue was empty.
int32_t CommReadNewCmdGroupToPresentGroup();
// One step of the scheduler; once per tick while connected.
void CommTimerDeal();
