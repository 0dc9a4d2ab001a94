// What the main-panel callbacks share: the two refusals that precede the operator's changes (none
// while the instrument alarms, no on-line change while the soft start is still raising the output),
// the family's refresh, and queueing a request only while a link is open.
#pragma once

#include <cstdint>

// In alarm: the alarm message, then refresh (which puts a control just changed back to the stored
// value; nullptr for none), and 1. Else 0.
int32_t AlarmGuard(void (*refresh)());
// Connected with the output on and the soft start running: the rise message, the family's
// normal-settings refresh, and 1. Else 0.
int32_t RiseGuard();

// The normal-settings refresh of the model's settings family.
void RefreshNormalOfFamily();
int32_t IsQZModel();

// Queues one request when connected and the same request is not already waiting; nothing otherwise.
void QueueWhenConnected(int32_t kind, int32_t selector, int32_t param);
