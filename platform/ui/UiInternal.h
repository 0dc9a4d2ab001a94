#pragma once
// Shared inside the user-interface services only: handle tables, identifier look-up, control kinds and
// the event dispatch. Nothing outside platform/ui includes this.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/UiPanelIdTable.h"
#include "platform/ui/UiPopups.h"

class QAbstractSpinBox;
class QLabel;
class QLocale;
class QMenuBar;
class QAction;
class QDialog;
class QMessageBox;
class QTimer;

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
// A control as its panel's lookup keeps it: its kind and its caption are found once, when the panel's
// controls are first looked up, since code sets some controls twenty times a second.
struct ControlRecord {
    QPointer<QObject> object;
    Kind kind = Kind::Other;
    QPointer<QLabel> caption;  // the label naming the control its buddy
};
struct PanelRecord {
    QPointer<QWidget> widget;
    QString file;
    int root = 0;  // the loaded panel this one belongs to (itself for a loaded panel)
    bool isTabPage = false;
    bool controlsBuilt = false;
    QHash<int, ControlRecord> controls;
    // A panel loaded to be built when first used (LoadPanelWhenUsed): its build, and what code set on its
    // controls meanwhile, in order.
    std::function<QWidget*()> build;
    std::vector<std::function<void()>> setsWhileWaiting;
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
int AddWaitingPanel(const QString& file, std::function<QWidget*()> build);
PanelRecord* FindPanel(int handle);  // builds a waiting panel first
bool PanelWaiting(int handle);       // loaded, not built yet
// Runs set when the waiting panel is built: a control of a panel not built yet takes what code sets.
void SetWhenBuilt(int handle, std::function<void()> set);
void BuildWaitingPanels();
int HandleOfScope(QWidget* scope);  // a panel or tab page widget; gives a tab page a handle if needed
void RemovePanelTree(int root);     // forgets the panel, its tab pages and its menu bars
int MenuBarHandle(QMenuBar* bar, const QString& file, int panel);  // existing or new
MenuBarRecord* FindMenuBar(int handle);
int HandleOfMenuBar(const QMenuBar* bar);  // 0 when not yet loaded

const ControlRecord* FindControlRecord(int panel, int control, int* error);  // a live control or nullptr
QObject* FindControl(int panel, int control, int* error);
QObject* FindMenuObject(int menuBar, int item, int* error);
QWidget* ScopeOf(const QObject* control);  // nearest panel or tab page holding the control

// ---- pop-ups (UiPanels.cpp)
// The window a pop-up opens centred over; nullptr when no panel is up.
QWidget* PopupOwner(const QWidget* popup);

// ---- the order of operator events (UiEventOrder.cpp)
// Operator callbacks run one at a time and never inside code. While code runs (a callback, the tick, a
// blocking pop-up's wait, or a service call that can move the focus) an operator event that Qt reports,
// such as the commit of a half-typed value whose control loses the focus, waits in a queue; the event
// loop delivers the queue in order once the code has returned. Service calls that can move the focus
// (show, hide, discard, pop-ups, tab pages, dimming) run in a CodeScope for that reason.
class CodeScope {
public:
    CodeScope();
    ~CodeScope();
    CodeScope(const CodeScope&) = delete;
    CodeScope& operator=(const CodeScope&) = delete;
};
bool CodeRunning();
// The wait of a blocking pop-up: code (a CodeScope) that waits for the operator's answer. The tick runs
// in the wait, so the instrument stays watched behind the pop-up; operator events still queue behind it.
class PopupWait {
public:
    PopupWait();
    ~PopupWait();
    PopupWait(const PopupWait&) = delete;
    PopupWait& operator=(const PopupWait&) = delete;

private:
    CodeScope waiting_;
};
// A timer control's tick, which never runs inside another.
class TickScope {
public:
    TickScope();
    ~TickScope();
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
};
bool TickRunning();
// No tick runs, and no code runs but what waits on a pop-up's answer.
bool TickMayRun();
// Runs the operator's event now, or queues it behind the events still waiting while code runs.
void DeliverOperatorEvent(QObject* source, std::function<void()> deliver);
// Commits the value typed into the focused numeric or string control and not yet committed; true when
// the text typed was refused.
bool CommitPendingEdit();

// ---- loading (UiLoader.cpp)
QWidget* BuildPanel(UiPanelBuilder build, QWidget* parent);  // built, hidden, wired

// ---- events (UiEvents.cpp)
void WireControl(QObject* control);  // connects the operator's signals of one control
void WirePanel(QWidget* panel);      // close box
void WireMenuBar(QMenuBar* bar);     // item selection
void DispatchControlEvent(QObject* control, int event);
// The dynamic property behind ATTR_ACTS_OVER_REFUSED_TEXT, which a panel file may give as well.
constexpr const char* kActsOverRefusedTextProperty = "actsOverRefusedText";
QString CallbackName(const QObject* object);

// ---- typed values of numeric controls (UiTypedNumeric.cpp)
// The text stays exactly as typed until its commit; numbers are shown and read as PlainNumbers.
void KeepTypedText(QAbstractSpinBox* spin);
QLocale PlainNumbers();  // ASCII digits, a point, no group separator: whatever the desktop's locale
// Before the spin box takes its text: the typed text read strictly becomes the value, or is refused,
// the stored value shown again and the operator told; true when refused.
bool CommitTypedText(QAbstractSpinBox* spin);
// A text typed and not yet committed that its commit would refuse.
bool TypedTextRefused(const QAbstractSpinBox* spin);
// The typed text goes unread: the stored value shown again, nothing told.
void DropTypedText(QAbstractSpinBox* spin);

// ---- timer controls (UiTimerControl.cpp)
// A precise QTimer ticking the placeholder's callback; an enabled timer starts with the event loop.
void StartTimerControl(QWidget* placeholder);
void StartTimersWaitingForLoop();        // RunUserInterface, as the loop starts
void StopWaitingForLoop(QTimer* timer);  // the program enabled or stopped the timer itself

// ---- graphs and strip charts (UiPlotCanvas.cpp)
QWidget* ReplacePlotPlaceholder(QWidget* placeholder, Kind kind);  // returns the QCustomPlot put in place

// ---- callback registry (UiCallbacks.cpp)
void NoteCallbackName(const QString& name, int kindMask);
enum : int { kCtrlCallback = 1, kPanelCallback = 2, kMenuCallback = 4 };

// ---- pop-ups and the exit signals (UiPopups.cpp, UiPostedPopups.cpp, ExitSignals.cpp)
// The test's responder answers the request, if one is installed (see UiPopups.cpp); false when a
// dialog must be shown.
bool Respond(const UiPopupRequest& request, UiPopupAnswer* answer);
// Start-up holds the pop-ups that it raises until the main window has been painted.
bool PopupsHeld();
// Runs a blocking dialog until it is answered or closed by CloseBlockingPopups; its exec() result, or
// QDialog::Rejected once the exit is asked for.
int RunBlockingDialog(QDialog& dialog);
// Closes every blocking dialog that is open, as if cancelled, with the menus and questions a platform
// dialog opened in it, so that the code waiting on it goes on.
void CloseBlockingPopups();
// Deletes a discarded panel later, but only once no blocking dialog that it owns is open: the tick may
// discard a panel in a dialog's wait, and the dialog belongs to the code still waiting on it.
void DeleteOutsideBlockingDialogs(QWidget* panel);
// The messages, questions and file selections that wait for the operator stay above a panel installed
// as a pop-up after them, and keep taking the operator's answer: a wait pop-up never hides a question.
void KeepPopupsAbove(QWidget* installed);
// The posted messages and questions that are open (UiPostedPopups.cpp).
std::vector<QDialog*> OpenPostedPopups();
// A message or a question as the operator sees it: the icon its kind and title call for, the buttons it
// offers captioned in the interface's language (UiMessageBoxes.cpp).
void DressMessageBox(QMessageBox& box, UiPopupKind kind, const QString& title, const QString& text);
// A SIGTERM, SIGINT or SIGHUP has asked the program to end: blocking pop-ups answer no at once from then
// on.
bool ExitRequested();

// ---- runtime (UiRuntime.cpp)
bool Initialized();
// The window whose first paint let CallAfterFirstPaint's calls go; nullptr before it.
QWidget* FirstPaintedWindow();
bool LoopRunning();  // RunUserInterface has started the event loop

// ---- failed service calls, for tests (UiFailedCalls.cpp)
int Noted(const char* call, int panel, int control, int status);  // returns status

// ---- conversions shared by the value and attribute code (UiControls.cpp)
int RoundToInt(double value);
int ToText(int status, const QVariant& value, char* out, int size);  // UTF-8 into a caller's buffer
void IndexCaptions(const QWidget* panel);   // at load: each control's caption, the label naming it buddy
QLabel* CaptionOf(const QObject* control);  // as IndexCaptions found it, or nullptr

// ---- what code sets on controls out of sight (UiOutOfSight.cpp)
// A value code sets on a numeric control, or a geometry on a control that no layout places, is held
// while the control is out of sight and applied when it comes into sight; reading the control answers
// what is held. A hold answers false when the control is in sight: the caller applies it at once. A value
// the operator changes meanwhile wins over the held one.
bool HoldValue(QAbstractSpinBox* spin, double value);
bool HoldGeometry(QWidget* widget, const QRect& geometry);
bool HoldsValue(const QObject* control);
std::optional<double> HeldValue(const QObject* control);  // as the control would take it
QRect GeometryOf(const QWidget* widget);                  // held, or the widget's own
// Code changes more of the control (its range, its decimals): the held value applies first.
void ShowHeldValue(QObject* control);

}  // namespace uiimpl
