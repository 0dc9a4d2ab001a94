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
// Runs the events that are waiting, including queued redraws (no waiting for new ones).
void UiProcessEvents();
