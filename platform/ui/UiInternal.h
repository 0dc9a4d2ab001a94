#pragma once
// Shared inside the user-interface services only: handle tables, identifier look-up, control kinds and
// the event dispatch. Nothing outside platform/ui includes this.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/ui/UiPanelIdTable.h"

class QMenuBar;
class QAction;

namespace uiimpl {

// ---- identifiers (UiPanelIdTable.cpp)
QString ConstantName(const QString& objectName);             // "" when the name makes no constant
int IdOf(const QString& file, const QString& constantName);  // -1 when unknown
// The builder of the panel of that file named by that panel constant, or nullptr.
UiPanelBuilder PanelBuilderOf(const QString& file, int panelId);

// ---- control kinds (UiControlKind.cpp)
enum class Kind {
    Other,
    IntNumeric,
    DoubleNumeric,
    Ring,
    Button,
    Toggle,
    Led,
    CheckBox,
    RadioButton,
    TextMessage,
    String,
    Picture,
    Graph,
    StripChart,
    Timer,
    Tab
};
Kind KindOf(const QObject* control);
QString KindProperty(const QObject* object);  // the dynamic property "kind", lower case

// ---- handles (UiHandles.cpp)
struct PanelRecord {
    QPointer<QWidget> widget;
    QString file;
    int root = 0;  // the loaded panel this one belongs to (itself for a loaded panel)
    bool isTabPage = false;
    bool controlsBuilt = false;
    QHash<int, QPointer<QObject>> controls;
};
struct MenuBarRecord {
    QPointer<QMenuBar> bar;
    QString file;
    int panel = 0;
    bool itemsBuilt = false;
    QHash<int, QPointer<QObject>> items;  // QAction (items) and QMenu (menus)
};

constexpr const char* kScopeProperty = "qorxScope";  // marks panel and tab-page widgets
bool IsScope(const QObject* object);                 // a panel or tab-page widget

int AddPanel(QWidget* widget, const QString& file, int root, bool isTabPage);
PanelRecord* FindPanel(int handle);
int HandleOfScope(QWidget* scope);  // a panel or tab page widget; gives a tab page a handle if needed
void RemovePanelTree(int root);     // forgets the panel, its tab pages and its menu bars
int MenuBarHandle(QMenuBar* bar, const QString& file, int panel);  // existing or new
MenuBarRecord* FindMenuBar(int handle);
int HandleOfMenuBar(const QMenuBar* bar);  // 0 when not yet loaded

QObject* FindControl(int panel, int control, int* error);
QObject* FindMenuObject(int menuBar, int item, int* error);
QWidget* ScopeOf(const QObject* control);  // nearest panel or tab page holding the control

// ---- events (UiEvents.cpp)
void WireControl(QObject* control);  // connects the operator's signals of one control
void WirePanel(QWidget* panel);      // close box
void WireMenuBar(QMenuBar* bar);     // item selection
void DispatchControlEvent(QObject* control, int event);
QString CallbackName(const QObject* object);

// ---- timer controls (UiTimerControl.cpp)
void StartTimerControl(QWidget* placeholder);  // a precise QTimer ticking the placeholder's callback

// ---- graphs and strip charts (UiPlotCanvas.cpp)
QWidget* ReplacePlotPlaceholder(QWidget* placeholder, Kind kind);  // returns the QCustomPlot put in place

// ---- callback registry (UiCallbacks.cpp)
void NoteCallbackName(const QString& name, int kindMask);
enum : int { kCtrlCallback = 1, kPanelCallback = 2, kMenuCallback = 4 };

// ---- runtime (UiRuntime.cpp)
bool Initialized();

// ---- conversions shared by the value and attribute code (UiControls.cpp)
int RoundToInt(double value);
int ToText(int status, const QVariant& value, char* out, int size);  // UTF-8 into a caller's buffer

}  // namespace uiimpl
