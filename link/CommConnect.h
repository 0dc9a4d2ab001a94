// Opening and closing the one link to the instrument, and showing its state on the panels.
#pragma once

#include <cstdint>

// 1 connects, 0 disconnects; nothing when the link is already in that state.
void CommConnectDeal(int32_t on);
// Shows the link state on the six panels that carry it (1 connected, 0 disconnected).
void CommConnectToPanel(int32_t on);
// Drops what waits in the serial input; nothing on the other ports.
void CommClearMemoryBuff();
