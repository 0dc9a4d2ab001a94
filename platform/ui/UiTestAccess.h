#pragma once
// Access to the Qt objects behind handles and identifiers, for tests that play the operator
// (QTest::mouseClick on a widget, QAction::trigger) and for checks of what is on screen.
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
// Runs the events that are waiting, including queued redraws (no waiting for new ones).
void UiProcessEvents();
