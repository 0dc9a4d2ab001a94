#pragma once
// Panels built when first used, so that a program's main window can be painted before the panels the
// operator cannot see yet are built.

// Like LoadPanel(0, fileName, panelId), but the panel is built when a call first needs it (to show it,
// read from it, take a tab page or a menu bar of it) or at BuildWaitingPanels, whichever comes first.
// What code sets on its controls meanwhile is set when it is built, in order; a strip chart not built
// yet is empty, so clearing it does nothing. Returns the handle or a UIE_* code.
int LoadPanelWhenUsed(const char* fileName, int panelId);
// Builds every panel loaded with LoadPanelWhenUsed and not built yet.
void BuildWaitingPanels();
// Calls call once, in the turn of the event loop that follows the first paint of a panel.
void CallAfterFirstPaint(void (*call)());
