// The operator's actions become events for the callbacks named in the panel files. Only signals and
// events that come from the operator are connected, and every change made by code runs with the
// widget's signals blocked, so setting a value or an attribute never calls back. Every event goes
// through DeliverOperatorEvent, which keeps it out of running code (UiEventOrder.cpp).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <qcustomplot.h>

#include "platform/ui/UiCallbackRegistry.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPictureFrames.h"

namespace uiimpl {
namespace {

constexpr const char* kCheckedProperty = "qorxChecked";
constexpr const char* kEditedProperty = "qorxEdited";
constexpr const char* kHeldProperty = "qorxHeld";  // the mouse holds a numeric's arrow down
constexpr const char* kHeldChangedProperty = "qorxHeldChanged";
constexpr const char* kEscapeClosesProperty = "escapeCloses";      // given by the panel file
constexpr const char* kDropsTypedTextProperty = "dropsTypedText";  // a Cancel, given by the panel file

void DispatchPanelEvent(QWidget* panel, int event)
{
    const PanelCallbackPtr callback = PanelCallbackNamed(CallbackName(panel));
    const int handle = HandleOfScope(panel);
    const CodeScope running;
    if (callback && handle > 0)
        callback(handle, event, nullptr, 0, 0);
}

void DeliverPanelEvent(QWidget* panel, int event)
{
    DeliverOperatorEvent(panel, [panel, event] { DispatchPanelEvent(panel, event); });
}

// Value controls report a change and then its commit, as the run-time's controls did.
void DeliverValueChange(QObject* control)
{
    DeliverOperatorEvent(control, [control] {
        const QPointer<QObject> alive(control);
        DispatchControlEvent(control, EVENT_VAL_CHANGED);
        if (alive)
            DispatchControlEvent(control, EVENT_COMMIT);
    });
}

void DeliverControlEvent(QObject* control, int event)
{
    DeliverOperatorEvent(control, [control, event] { DispatchControlEvent(control, event); });
}

// The numeric control the focus is in, if any.
QAbstractSpinBox* FocusedNumeric()
{
    for (QWidget* widget = QApplication::focusWidget(); widget && !IsScope(widget);
         widget = widget->parentWidget()) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            return spin;
    }
    return nullptr;
}

bool PendingEditRefused()
{
    const QAbstractSpinBox* spin = FocusedNumeric();
    return spin && TypedTextRefused(spin);
}

// Going back from a panel (Cancel, Escape, its close box) leaves what was typed into it unread: no
// value the operator is leaving behind is stored, and no message about it follows.
void DropPendingEdit(const QWidget* panel)
{
    QAbstractSpinBox* spin = FocusedNumeric();
    if (spin && panel->isAncestorOf(spin))
        DropTypedText(spin);
}

void DeliverPanelClose(QWidget* panel)
{
    DropPendingEdit(panel);
    DeliverPanelEvent(panel, EVENT_CLOSE);
}

// A button the mouse pressed while the text typed into the numeric it took the focus from was refused.
QPointer<QObject>& PressRefused()
{
    static QPointer<QObject> control;
    return control;
}

// The click is dropped with a typed text refused as it came: the operator acted on a value just
// refused ("3O" for 30 V, then the output switch to switch on), so nothing acts on the stored value
// instead.
bool ClickRefused(QObject* control)
{
    if (PressRefused() && PressRefused() == control) {
        PressRefused() = nullptr;
        return true;
    }
    return CommitPendingEdit();
}

// Switching the output off or Disconnect is never held up by a refused text: the click is queued
// first, then the text is refused, so the refusal's message follows the act.
void DeliverClickOverRefusedText(QObject* control, int event)
{
    const CodeScope inOrder;
    DeliverControlEvent(control, event);
    CommitPendingEdit();
}

// A click on something that takes no focus: the value typed before it is committed first, unless the
// click goes back (a Cancel) or acts over a refused text.
void DeliverClick(QObject* control, int event)
{
    if (control->property(kDropsTypedTextProperty).toBool()) {
        DropPendingEdit(static_cast<QWidget*>(control)->window());
        DeliverControlEvent(control, event);
    } else if (control->property(kActsOverRefusedTextProperty).toBool() && PendingEditRefused()) {
        DeliverClickOverRefusedText(control, event);
    } else if (!ClickRefused(control)) {
        DeliverControlEvent(control, event);
    }
}

// While the mouse holds a numeric's arrow down, the steps it makes are one change, reported on release.
void NumericChanged(QAbstractSpinBox* spin)
{
    if (spin->property(kHeldProperty).toBool()) {
        spin->setProperty(kHeldChangedProperty, true);
        return;
    }
    DeliverValueChange(spin);
}

void CommitString(QLineEdit* edit)
{
    if (!edit->property(kEditedProperty).toBool())
        return;
    edit->setProperty(kEditedProperty, false);
    DeliverValueChange(edit);
}

// The check mark is the program's to set: Qt's own toggle is undone at once.
void KeepCheckMark(QAction* action)
{
    if (!action->isCheckable())
        return;
    const QSignalBlocker blocker(action);
    action->setChecked(action->property(kCheckedProperty).toBool());
}

void DispatchMenuItem(QMenuBar* bar, QAction* action)
{
    QString name = CallbackName(action);
    if (name.isEmpty())
        name = CallbackName(bar);
    const MenuCallbackPtr callback = MenuCallbackNamed(name);
    QWidget* scope = bar->parentWidget();
    const int panel = scope ? HandleOfScope(scope) : 0;
    const PanelRecord* record = FindPanel(panel);
    if (!callback || !record)
        return;
    const int barHandle = MenuBarHandle(bar, record->file, record->root);
    const CodeScope running;
    callback(barHandle, IdOf(record->file, ConstantName(action->objectName())), nullptr, panel);
}

bool IsNumeric(const QObject* object)
{
    const Kind kind = KindOf(object);
    return kind == Kind::IntNumeric || kind == Kind::DoubleNumeric;
}

bool IsValueControl(const QObject* object)
{
    return IsNumeric(object) || KindOf(object) == Kind::Ring;
}

bool IsStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool IsClickable(Kind kind)
{
    return kind == Kind::Button || kind == Kind::Toggle || kind == Kind::CheckBox ||
        kind == Kind::RadioButton;
}

// A ring round the button or LED that has the keyboard's focus, whatever its style sheet draws: one at a
// time, drawn inside its control's own edge. Kept in the control itself, it is never clipped by a parent
// just the control's size (a layout cell) nor painted over by the control's neighbours, and it goes where
// the control goes.
class FocusRing : public QWidget {
public:
    static void Enter(QObject* watched)
    {
        const Kind kind = KindOf(watched);
        if (!IsClickable(kind) && kind != Kind::Led)
            return;
        auto* control = static_cast<QWidget*>(watched);
        if (!Ring())
            Ring() = new FocusRing;
        Ring()->control_ = control;
        Ring()->setParent(control);
        Ring()->Follow();
        Ring()->show();
    }

    static void Leave(const QObject* watched)
    {
        if (Ring() && Ring()->control_ == watched) {
            Ring()->control_ = nullptr;
            Ring()->hide();
        }
    }

    static void Moved(const QObject* watched)
    {
        if (Ring() && Ring()->control_ == watched)
            Ring()->Follow();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xff, 0xb0, 0x00), kWidth));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kWidth * 2, kWidth * 2);
    }

private:
    static constexpr int kWidth = 2;

    FocusRing()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("qorxFocusRing"));
    }

    // Held weakly: the ring lives in the control it last marked and goes with that control.
    static QPointer<FocusRing>& Ring()
    {
        static QPointer<FocusRing> ring;
        return ring;
    }

    void Follow()
    {
        if (!control_)
            return;
        setGeometry(control_->rect());
        raise();
    }

    QPointer<QWidget> control_;
};

// Clicks on LEDs and pictures, held arrows and the wheel over numerics and rings, and the close box and
// Escape key of panels.
class OperatorEvents : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return Press(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                Release(watched);
            ForgetRefusedPressAfterRelease(watched);
            return false;
        case QEvent::Hide:
            Release(watched);  // a numeric hidden while its arrow is held gets no release of its own
            RefusedOnCommit(watched);
            FocusRing::Leave(watched);
            return false;
        case QEvent::MouseButtonDblClick:
            return DoubleClick(watched, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel:
            // A wheel turned over a control the operator is not working on must not change a setting.
            if (!IsValueControl(watched) || static_cast<QWidget*>(watched)->hasFocus())
                return RefusedOnCommit(watched);
            event->ignore();
            return true;
        case QEvent::ContextMenu:
            return RefusedOnCommit(watched);  // its menu steps the value as the arrows do
        case QEvent::FocusOut:
            // A press on a button takes the focus before the button sees the press or its click.
            if (RefusedOnCommit(watched) &&
                static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                PressRefused() = QApplication::focusWidget();
            FocusRing::Leave(watched);
            return false;
        case QEvent::FocusIn:
            FocusRing::Enter(watched);
            return false;
        case QEvent::Move:
        case QEvent::Resize:
            FocusRing::Moved(watched);
            return false;
        case QEvent::Close:
            event->ignore();
            DeliverPanelClose(static_cast<QWidget*>(watched));
            return true;
        case QEvent::KeyPress:
            return KeyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // Qt's own click on the release of Space would toggle an LED, which shows the program's value.
            return KindOf(watched) == Kind::Led && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        default:
            return false;
        }
    }

private:
    // The button's click, if any, comes within its release; a release with none ends the press too.
    static void ForgetRefusedPressAfterRelease(QObject* watched)
    {
        if (PressRefused() != watched)
            return;
        QMetaObject::invokeMethod(
            watched,
            [watched] {
                if (PressRefused() == watched)
                    PressRefused() = nullptr;
            },
            Qt::QueuedConnection);
    }

    // The text typed into a numeric is taken or refused before anything else acts on it; true when
    // refused, and the step, commit or menu that came with it is dropped: nothing steps from a text
    // the operator has just been told is wrong.
    static bool RefusedOnCommit(QObject* watched)
    {
        auto* spin = qobject_cast<QAbstractSpinBox*>(watched);
        return spin && IsNumeric(watched) && CommitTypedText(spin);
    }

    // A pop-up with a Cancel or a close of its own: the panel file says so (a page leaves by its menu,
    // and the main window would end the program).
    static bool EscapeCloses(const QObject* panel)
    {
        return qobject_cast<const QDialog*>(panel) || panel->property(kEscapeClosesProperty).toBool();
    }

    // Space and Enter act on the focused button or LED as a click does; Enter and the keys that step a
    // numeric first commit what was typed into it; Escape closes a dialog panel.
    static bool KeyPress(QObject* watched, const QKeyEvent* key)
    {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Kind kind = KindOf(watched);
        if (IsNumeric(watched))
            return (enter || IsStepKey(key->key())) && RefusedOnCommit(watched);
        if (kind == Kind::Led && (enter || key->key() == Qt::Key_Space)) {
            if (!key->isAutoRepeat())
                DeliverClick(watched, EVENT_LEFT_CLICK);
            return true;
        }
        if (enter && IsClickable(kind)) {
            if (!key->isAutoRepeat())
                static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
        if (key->key() != Qt::Key_Escape || !EscapeCloses(watched))
            return false;
        DeliverPanelClose(static_cast<QWidget*>(watched));
        return true;
    }

    static bool Press(QObject* watched, const QMouseEvent* mouse)
    {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Kind kind = KindOf(watched);
        if (kind == Kind::IntNumeric || kind == Kind::DoubleNumeric) {
            if (RefusedOnCommit(watched))
                return true;
            watched->setProperty(kHeldProperty, true);
            return false;
        }
        if (kind != Kind::Led && kind != Kind::Picture)
            return false;
        DeliverClick(watched, EVENT_LEFT_CLICK);
        return kind == Kind::Led;  // an LED shows the program's value, never toggles itself
    }

    static void Release(QObject* watched)
    {
        if (!watched->property(kHeldProperty).toBool())
            return;
        watched->setProperty(kHeldProperty, false);
        if (!watched->property(kHeldChangedProperty).toBool())
            return;
        watched->setProperty(kHeldChangedProperty, false);
        DeliverValueChange(watched);
    }

    // The second press of a double click arrives as a double-click event: it is a click as well.
    static bool DoubleClick(QObject* watched, const QMouseEvent* mouse)
    {
        const bool consumed = Press(watched, mouse);
        if (mouse->button() == Qt::LeftButton && !IsNumeric(watched) && !IsClickable(KindOf(watched))) {
            DeliverControlEvent(watched, EVENT_LEFT_DOUBLE_CLICK);
        }
        return consumed;
    }
};

OperatorEvents* Filter()
{
    static auto* filter = new OperatorEvents;
    return filter;
}

void WireMenuActions(QMenuBar* bar, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            WireMenuActions(bar, menu->actions());
            continue;
        }
        if (action->isSeparator())
            continue;
        action->setProperty(kCheckedProperty, action->isChecked());
        if (!CallbackName(action).isEmpty())
            NoteCallbackName(CallbackName(action), kMenuCallback);
        QObject::connect(action, &QAction::triggered, bar, [bar, action] {
            KeepCheckMark(action);
            if (!CommitPendingEdit())
                DeliverOperatorEvent(action, [bar, action] { DispatchMenuItem(bar, action); });
        });
    }
}

// One event per committed value, not per keystroke; the wheel acts only with the focus, and never
// takes it.
void WireNumeric(QAbstractSpinBox* spin)
{
    spin->setKeyboardTracking(false);
    // A readout takes no input: Tab passes it by.
    spin->setFocusPolicy(spin->isReadOnly() ? Qt::NoFocus : Qt::StrongFocus);
    spin->installEventFilter(Filter());
    KeepTypedText(spin);
}

void WirePlot(QCustomPlot* plot)
{
    QObject::connect(plot, &QCustomPlot::mousePress, plot, [plot](QMouseEvent* mouse) {
        if (mouse->button() == Qt::LeftButton)
            DeliverClick(plot, EVENT_LEFT_CLICK);
    });
    QObject::connect(plot, &QCustomPlot::mouseDoubleClick, plot, [plot](QMouseEvent* mouse) {
        if (mouse->button() == Qt::LeftButton)
            DeliverClick(plot, EVENT_LEFT_DOUBLE_CLICK);
    });
}

}  // namespace

QString CallbackName(const QObject* object)
{
    // Asked of every control at load: look among the few dynamic properties, not the declared ones.
    if (!object->dynamicPropertyNames().contains("callback"))
        return {};
    return object->property("callback").toString();
}

void DispatchControlEvent(QObject* control, int event)
{
    const CtrlCallbackPtr callback = CtrlCallbackNamed(CallbackName(control));
    QWidget* scope = ScopeOf(control);
    const int panel = scope ? HandleOfScope(scope) : 0;
    const PanelRecord* record = FindPanel(panel);
    if (!callback || !record)
        return;
    const CodeScope running;
    callback(panel, IdOf(record->file, ConstantName(control->objectName())), event, nullptr, 0, 0);
}

bool CommitPendingEdit()
{
    for (QWidget* widget = QApplication::focusWidget(); widget && !IsScope(widget);
         widget = widget->parentWidget()) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            if (CommitTypedText(spin))
                return true;
            spin->interpretText();
            return false;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->property(kEditedProperty).toBool()) {
            CommitString(edit);
            return false;
        }
    }
    return false;
}

void WireControl(QObject* control)
{
    if (!CallbackName(control).isEmpty())
        NoteCallbackName(CallbackName(control), kCtrlCallback);
    switch (KindOf(control)) {
    case Kind::IntNumeric: {
        auto* spin = static_cast<QSpinBox*>(control);
        WireNumeric(spin);
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [spin] { NumericChanged(spin); });
        break;
    }
    case Kind::DoubleNumeric: {
        auto* spin = static_cast<QDoubleSpinBox*>(control);
        WireNumeric(spin);
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [spin] { NumericChanged(spin); });
        break;
    }
    case Kind::Ring: {
        auto* ring = static_cast<QComboBox*>(control);
        ring->setFocusPolicy(Qt::StrongFocus);  // the wheel does not take the focus
        ring->installEventFilter(Filter());
        QObject::connect(ring, &QComboBox::currentIndexChanged, ring, [ring] { DeliverValueChange(ring); });
        break;
    }
    case Kind::Button: {
        auto* button = static_cast<QAbstractButton*>(control);
        button->installEventFilter(Filter());
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { DeliverClick(button, EVENT_COMMIT); });
        break;
    }
    case Kind::RadioButton:
        static_cast<QRadioButton*>(control)->setAutoExclusive(false);  // each holds its own 0/1 value
        [[fallthrough]];
    case Kind::Toggle:
    case Kind::CheckBox: {
        auto* button = static_cast<QAbstractButton*>(control);
        button->installEventFilter(Filter());
        QObject::connect(button, &QAbstractButton::clicked, button, [button] {
            if (!ClickRefused(button)) {
                DeliverValueChange(button);
                return;
            }
            const QSignalBlocker blocker(button);
            button->setChecked(!button->isChecked());  // Qt's own toggle, undone with the click
        });
        break;
    }
    case Kind::Led: {
        // An LED that acts (the output switch) is reached with Tab; a click leaves the focus where it is.
        auto* led = static_cast<QPushButton*>(control);
        led->setCheckable(true);
        led->setFocusPolicy(CallbackName(led).isEmpty() ? Qt::NoFocus : Qt::TabFocus);
        led->installEventFilter(Filter());
        break;
    }
    case Kind::Picture:
        control->installEventFilter(Filter());
        KeepPictureFrames(static_cast<QWidget*>(control));
        break;
    case Kind::String: {
        auto* edit = static_cast<QLineEdit*>(control);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [edit] { edit->setProperty(kEditedProperty, true); });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { CommitString(edit); });
        break;
    }
    case Kind::Graph:
    case Kind::StripChart:
        if (auto* plot = qobject_cast<QCustomPlot*>(control))
            WirePlot(plot);
        break;
    case Kind::Timer:
        StartTimerControl(static_cast<QWidget*>(control));
        break;
    case Kind::TextMessage:
    case Kind::Tab:
    case Kind::Other:
        break;
    }
}

void WirePanel(QWidget* panel)
{
    if (!CallbackName(panel).isEmpty())
        NoteCallbackName(CallbackName(panel), kPanelCallback);
    panel->installEventFilter(Filter());
}

void WireMenuBar(QMenuBar* bar)
{
    if (!CallbackName(bar).isEmpty())
        NoteCallbackName(CallbackName(bar), kMenuCallback);
    WireMenuActions(bar, bar->actions());
}

}  // namespace uiimpl
