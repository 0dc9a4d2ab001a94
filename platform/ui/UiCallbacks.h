#pragma once
// Callbacks are named in the panel files (dynamic string property "callback" on a control, on the
// panel's top-level widget, on a QMenuBar or on a QAction) and bound by that name: the program
// registers each function under its name, before or after loading, and the services look the name
// up when the event happens. A name used by a loaded panel but never registered is reported on
// stderr at load and listed by UiUnboundCallbackNames().
//
//   RegisterCallback("BT_COMM_CONNECT_CALLBACK", BT_COMM_CONNECT_CALLBACK);
//   RegisterCallback("MAIN_PANEL_CALLBACK", MAIN_PANEL_CALLBACK);
//   RegisterCallback("STEP_MENU_ITEM_CALLBACK", STEP_MENU_ITEM_CALLBACK);
//
// The overload is chosen by the function's type. Register from an explicit function called by main
// (for example a table in one file): a self-registering static object in a file of a static library
// is dropped by the linker when nothing else in that file is referenced.
//
// Values and attributes set from code never fire a callback; only the operator's actions do.
#include <functional>
#include <string>
#include <vector>

// Control callback: panel handle, control id, EVENT_*, callback data, event data. Returns 0.
using CtrlCallbackPtr = int (*)(int panel, int control, int event, void* callbackData, int eventData1,
                                int eventData2);
// Panel callback (EVENT_CLOSE from the close box). Returns 0.
using PanelCallbackPtr = int (*)(int panel, int event, void* callbackData, int eventData1, int eventData2);
// Menu callback: menu-bar handle, menu item id, callback data, handle of the panel that holds the bar.
using MenuCallbackPtr = void (*)(int menuBar, int menuItem, void* callbackData, int panel);

// Registering a name again replaces the function. Returns 0, or UIE_NULL_POINTER for an empty name or a
// null function.
int RegisterCallback(const char* name, CtrlCallbackPtr function);
int RegisterCallback(const char* name, PanelCallbackPtr function);
int RegisterCallback(const char* name, MenuCallbackPtr function);

// Forgets every registered callback (tests).
void UiClearCallbacks();

// Callback names found in loaded panels and menu bars without a registered function of the right kind
// (checked at load; names registered since then are left out).
std::vector<std::string> UiUnboundCallbackNames();

// Runs call from the event loop after the code that posted it (the tick, a callback) has returned,
// one at a time with the operator's callbacks, as a callback of its own. The tick posts what must not
// run inside it, such as a pop-up that waits for the operator.
void PostDeferredCall(std::function<void()> call);
