#pragma once
// Panels, tab pages and menu bars. Each loaded panel, each tab page and each menu bar has an integer
// handle (> 0); every call returns 0 or more on success and a negative UIE_* code on failure.
//
// Panel files: LoadPanel(0, "StepPanel.uir", STEP_PANEL) builds the panel STEP_PANEL of the panel file
// StepPanel, compiled into the program from panels/StepPanel/STEP_PANEL.ui.
#include <cstddef>

#include "platform/ui/UiConstants.h"

// Loads a panel. parent 0 makes a top-level window; a panel handle makes it a child panel inside that
// panel. Returns the new handle or a UIE_* code. The panel starts hidden.
int LoadPanel(int parent, const char* fileName, int panelId);
// Loads the menu bar menuBarId (a QMenuBar in the panel's .ui file) and returns its handle; loading it
// again returns the same handle. fileName names the panel file, as for LoadPanel.
int LoadMenuBar(int panel, const char* fileName, int menuBarId);

int DisplayPanel(int panel);  // shows the panel (a tab page: makes it the active page)
int HidePanel(int panel);     // hides it (an installed pop-up is removed)
int DiscardPanel(int panel);  // destroys it with its tab pages, menu bar, timers and plots

// Shows the panel as an application-modal pop-up and returns at once (the event loop that is running
// delivers its events). RemovePopup(0) removes the last pop-up installed, RemovePopup(1) all of them.
int InstallPopup(int panel);
int RemovePopup(int removeAll);
int UiInstalledPopup();  // handle of the last pop-up installed, 0 when none

// Panel attributes: ATTR_TITLE (text), ATTR_TOP, ATTR_LEFT, ATTR_WIDTH, ATTR_HEIGHT, ATTR_VISIBLE (int).
int SetPanelAttribute(int panel, int attribute, int value);
int SetPanelAttribute(int panel, int attribute, const char* text);
int GetPanelAttribute(int panel, int attribute, int* value);
int GetPanelAttribute(int panel, int attribute, char* text, int textSize);
template <size_t N>
int GetPanelAttribute(int panel, int attribute, char (&text)[N])
{
    return GetPanelAttribute(panel, attribute, text, static_cast<int>(N));
}
int SetPanelPos(int panel, int top, int left);

// Tab controls (QTabWidget): each page is a panel of its own, whose handle is the same every time.
int GetPanelHandleFromTabPage(int panel, int tabControl, int pageIndex, int* pageHandle);
int SetActiveTabPage(int panel, int tabControl, int pageIndex);
int GetActiveTabPage(int panel, int tabControl, int* pageIndex);
// ATTR_VISIBLE, ATTR_DIMMED (int) and ATTR_LABEL_TEXT (text) of one page.
int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int value);
int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, const char* text);
int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int* value);

// Menu bars: item is a QAction id (ATTR_CHECKED, ATTR_DIMMED, ATTR_ITEM_NAME) or a QMenu id
// (ATTR_DIMMED, ATTR_MENU_NAME). A check mark changes only when the program sets it.
int SetMenuBarAttribute(int menuBar, int item, int attribute, int value);
int SetMenuBarAttribute(int menuBar, int item, int attribute, const char* text);
int GetMenuBarAttribute(int menuBar, int item, int attribute, int* value);
int GetMenuBarAttribute(int menuBar, int item, int attribute, char* text, int textSize);
template <size_t N>
int GetMenuBarAttribute(int menuBar, int item, int attribute, char (&text)[N])
{
    return GetMenuBarAttribute(menuBar, item, attribute, text, static_cast<int>(N));
}
