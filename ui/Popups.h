// The three small pop-ups that exist only while shown: each showing loads a fresh copy from the
// main panel file and each closing discards it. 1 shows, 0 closes.
#pragma once

#include <cstdint>

constexpr double SOFTWARE_VERSION = 1.6;

void DisplayPanelWait(int32_t show);
int DisplayPanelAbout(int32_t show);
int DisplayPanelCommSet(int32_t show);
