// The operator's actions become events for the callbacks named in the panel files. Only signals and
// events that come from the operator are connected, and every change made by code runs with the
// widget's signals blocked, so setting a value or an attribute never calls back.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <qcustomplot.h>

#include "platform/ui/UiCallbackRegistry.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

constexpr const char* kCheckedProperty = "qorxChecked";
constexpr const char* kEditedProperty = "qorxEdited";

void DispatchPanelEvent(QWidget* panel, int event)
{
    const PanelCallbackPtr callback = PanelCallbackNamed(CallbackName(panel));
    const int handle = HandleOfScope(panel);
    if (callback && handle > 0)
        callback(handle, event, nullptr, 0, 0);
}

// Value controls report a change and then its commit, as the run-time's controls did.
void DispatchValueChange(QObject* control)
{
    const QPointer<QObject> alive(control);
    DispatchControlEvent(control, EVENT_VAL_CHANGED);
    if (alive)
        DispatchControlEvent(control, EVENT_COMMIT);
}

void DispatchMenuItem(QMenuBar* bar, QAction* action)
{
    if (action->isCheckable()) {
        // The check mark is the program's to set: undo Qt's own toggle before the callback sees it.
        const QSignalBlocker blocker(action);
        action->setChecked(action->property(kCheckedProperty).toBool());
    }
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
    callback(barHandle, IdOf(record->file, ConstantName(action->objectName())), nullptr, panel);
}

// Clicks on LEDs and pictures, and the close box and Escape key of panels.
class OperatorEvents : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return Press(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            return DoubleClick(watched, static_cast<QMouseEvent*>(event));
        case QEvent::Close:
            event->ignore();
            DispatchPanelEvent(static_cast<QWidget*>(watched), EVENT_CLOSE);
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !qobject_cast<QDialog*>(watched)) {
                return false;
            }
            DispatchPanelEvent(static_cast<QWidget*>(watched), EVENT_CLOSE);
            return true;
        default:
            return false;
        }
    }

private:
    static bool Press(QObject* watched, const QMouseEvent* mouse)
    {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Kind kind = KindOf(watched);
        if (kind != Kind::Led && kind != Kind::Picture)
            return false;
        DispatchControlEvent(watched, EVENT_LEFT_CLICK);
        return kind == Kind::Led;  // an LED shows the program's value, never toggles itself
    }

    // The second press of a double click arrives as a double-click event: it is a click as well.
    static bool DoubleClick(QObject* watched, const QMouseEvent* mouse)
    {
        const QPointer<QObject> alive(watched);
        const bool consumed = Press(watched, mouse);
        if (alive && mouse->button() == Qt::LeftButton)
            DispatchControlEvent(watched, EVENT_LEFT_DOUBLE_CLICK);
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
        QObject::connect(action, &QAction::triggered, bar, [bar, action] { DispatchMenuItem(bar, action); });
    }
}

void WirePlot(QCustomPlot* plot)
{
    QObject::connect(plot, &QCustomPlot::mousePress, plot, [plot](QMouseEvent* mouse) {
        if (mouse->button() == Qt::LeftButton)
            DispatchControlEvent(plot, EVENT_LEFT_CLICK);
    });
    QObject::connect(plot, &QCustomPlot::mouseDoubleClick, plot, [plot](QMouseEvent* mouse) {
        if (mouse->button() == Qt::LeftButton)
            DispatchControlEvent(plot, EVENT_LEFT_DOUBLE_CLICK);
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
    callback(panel, IdOf(record->file, ConstantName(control->objectName())), event, nullptr, 0, 0);
}

void WireControl(QObject* control)
{
    if (!CallbackName(control).isEmpty())
        NoteCallbackName(CallbackName(control), kCtrlCallback);
    switch (KindOf(control)) {
    case Kind::IntNumeric: {
        auto* spin = static_cast<QSpinBox*>(control);
        spin->setKeyboardTracking(false);  // one event per committed value, not per keystroke
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [spin] { DispatchValueChange(spin); });
        break;
    }
    case Kind::DoubleNumeric: {
        auto* spin = static_cast<QDoubleSpinBox*>(control);
        spin->setKeyboardTracking(false);
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [spin] { DispatchValueChange(spin); });
        break;
    }
    case Kind::Ring: {
        auto* ring = static_cast<QComboBox*>(control);
        QObject::connect(ring, &QComboBox::currentIndexChanged, ring, [ring] { DispatchValueChange(ring); });
        break;
    }
    case Kind::Button: {
        auto* button = static_cast<QAbstractButton*>(control);
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { DispatchControlEvent(button, EVENT_COMMIT); });
        break;
    }
    case Kind::RadioButton:
        static_cast<QRadioButton*>(control)->setAutoExclusive(false);  // each holds its own 0/1 value
        [[fallthrough]];
    case Kind::Toggle:
    case Kind::CheckBox: {
        auto* button = static_cast<QAbstractButton*>(control);
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { DispatchValueChange(button); });
        break;
    }
    case Kind::Led: {
        auto* led = static_cast<QPushButton*>(control);
        led->setCheckable(true);
        led->setFocusPolicy(Qt::NoFocus);
        led->installEventFilter(Filter());
        break;
    }
    case Kind::Picture:
        control->installEventFilter(Filter());
        break;
    case Kind::String: {
        auto* edit = static_cast<QLineEdit*>(control);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [edit] { edit->setProperty(kEditedProperty, true); });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
            if (!edit->property(kEditedProperty).toBool())
                return;
            edit->setProperty(kEditedProperty, false);
            DispatchValueChange(edit);
        });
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
