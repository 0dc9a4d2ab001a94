#pragma once
// The user-interface services: our stand-in for the run-time's user-interface library, on Qt 6 Widgets.
// Include this one header; it brings the parts:
//   UiConstants.h   EVENT_*, ATTR_*, VAL_*, colours, UIE_* failures
//   UiCallbacks.h   callback types and RegisterCallback
//   UiPanels.h      LoadPanel, LoadMenuBar, Display/Hide/DiscardPanel, pop-up pages, tab pages, menus
//   UiControls.h    SetCtrlVal, GetCtrlVal, SetCtrlAttribute, GetCtrlAttribute
//   UiPopups.h      MessagePopup, ConfirmPopup, FileSelectPopup, the test responder
//   UiPostedPopups.h  pop-ups the program does not wait for; start-up's, held until the first paint
//   UiPlots.h       graphs and strip charts
// Control, panel and menu identifiers come from the generated headers, one per panel file:
// "StepPanelIds.h" for "StepPanel.uir"; "PanelIds.h" includes them all.
//
// A program's main:
//   int main(int argc, char** argv) {
//     if (UiInit(argc, argv) < 0) return -1;
//     RegisterCallback("MAIN_PANEL_CALLBACK", MAIN_PANEL_CALLBACK);  ... every callback ...
//     int panel = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
//     if (panel < 0) return -1;
//     DisplayPanel(panel);
//     RunUserInterface();        // until QuitUserInterface
//     DiscardPanel(panel);
//     return 0;
//   }
#include "platform/ui/UiCallbacks.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/UiControls.h"
#include "platform/ui/UiPanels.h"
#include "platform/ui/UiPlots.h"
#include "platform/ui/UiPopups.h"
#include "platform/ui/UiPostedPopups.h"

// Creates the application object (once; later calls do nothing). argc must outlive the services, as
// main's own does. Returns 0, or UIE_NOT_INITIALIZED when no display can be opened.
int UiInit(int& argc, char** argv);
// Runs the event loop until QuitUserInterface(code); returns that code. Timer controls enabled in their
// panel files start here, not when their panel is loaded.
int RunUserInterface();
int QuitUserInterface(int returnCode);
// Draws the panels waiting to be drawn (those just displayed appear on screen first) without
// taking any operator input; 0.
int ProcessDrawEvents();
// Size of the primary screen in pixels.
int GetScreenSize(int* height, int* width);
