// The link state on the six panels that carry it: main, Step, List, Ramp, Cross and THD.
#pragma once

#include <cstdint>

// 1: the model string with the link LED on and the disconnect button; 0: the disconnected text
// with the connect button. An open communication pop-up follows it.
void SetLinkStateOnPanels(int32_t connected);

// Puts the link's panel operations and the message pop-up into the display seam.
void CommInstallDisplay();
