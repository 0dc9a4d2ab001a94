#pragma once
// Access to the Qt objects behind handles and identifiers, for tests that play the operator
// (QTest::mouseClick on a widget, QAction::trigger) and for checks of what is on screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiPopups.h"

class QAction;
class QWidget;

QWidget* UiPanelWidget(int panel);                 // panel or tab page
QWidget* UiControlWidget(int panel, int control);  // graphs and strip charts: their QCustomPlot
QAction* UiMenuItemAction(int menuBar, int item);
// Redraws done on a graph or strip chart since it was loaded (a queued redraw counts when it runs).
int UiReplotCount(int panel, int control);
// Of those, the redraws that drew the axes and grid as well as the plots (a strip chart whose axes stay
// as they were redraws its traces alone).
int UiFullReplotCount(int panel, int control);
// The range an axis of a graph or strip chart shows now (axis VAL_XAXIS or VAL_LEFT_YAXIS); 0 or a
// UIE_* code.
int UiShownAxisRange(int panel, int control, int axis, double* min, double* max);
// Runs the events that are waiting, including queued redraws and operator events held back while code
// ran (no waiting for new ones).
void UiProcessEvents();

// Service calls of panels, controls, tab pages, menu bars and pop-ups that returned a failure (< 0),
// in order:  EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
struct UiFailedCall {
    std::string call;  // "SetCtrlVal"
    int panel;         // or menu bar
    int control;       // or menu item, tab control; 0 when the call names none
    int status;
};
std::vector<UiFailedCall> UiFailedCalls();
void UiClearFailedCalls();
std::string UiFailedCallsText();  // one line per failed call

// Called for a blocking pop-up raised while no responder is installed, instead of showing it; the
// pop-up then answers no or cancel. Tests install one that fails the test (tests/ui/support); empty
// restores the real dialogs.
void UiSetUnansweredPopupHandler(std::function<void(const UiPopupRequest&)> handler);
