// The pages shown one at a time in the main window's place while it is hidden: the program pages,
// the two group pop-ups and the measurement-record page, each a modal pop-up that returns at once
// (the running event loop serves it) and that only its own callbacks close.
#pragma once

#include <cstdint>

// Each opens its page and returns 1. A program or THD page is refused while the output is on: the
// running message, gCurrentPage and the panels as they were, and 0.
int32_t DisplayStepPanel();
int32_t DisplayListPanel();
int32_t DisplayRampPanel();
int32_t DisplayCrossPanel();
int32_t DisplayTHDPanel();
int32_t DisplayQZGroupPanel();
int32_t DisplayZJGroupPanel();

// The page opens centred over the main window, so a page of the main window's size takes its place and
// a smaller pop-up stays on the screen with it.
void ShowPageOverHiddenMain(int panel);

// "Power is running": a page cannot be opened or left while the output is on.
void ShowRunningRefusal();

// Removes the page's pop-up and shows the main window in its place again, with its settings, state
// and menus brought up to date (an output or alarm change while the page was open left them
// stale); gCurrentPage = PAGE_NORMAL.
void ReturnToMainPanel(int pagePanel);
