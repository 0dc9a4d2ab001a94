// Values and attributes of controls. Every change runs with the control's signals blocked, so nothing
// the program sets ever comes back to it as an operator's event.
#include "platform/ui/UiControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPlotCanvas.h"

namespace uiimpl {

int RoundToInt(double value)
{
    if (!(value > INT_MIN))
        return INT_MIN;  // also NaN
    // The clamp comes before std::lround, so the later cast to int is only ever given a value that
    // fits.
    if (value >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(std::lround(value));
}

}  // namespace uiimpl

namespace {

using uiimpl::Kind;
using uiimpl::RoundToInt;

// Only the two stored types count as numbers. A QString "5", a bool or a qlonglong is refused, so
// text given for a numeric attribute ends in UIE_BAD_VALUE.
bool IsNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double;
}

// The number of a value IsNumber accepts, taken as it is stored: QVariant's general conversion cost
// more than the rest of a set that changes nothing.
double NumberOf(const QVariant& value)
{
    return value.typeId() == QMetaType::Int ? value.value<int>() : value.value<double>();
}

// Only QString counts as text. The char* entry points convert with QString::fromUtf8 before
// calling Set, so their values always pass this test.
bool IsText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

// The value of each item of a ring: the "values" property ("0,1,5,16"), or the item indices.
QList<int> RingValues(const QComboBox* ring)
{
    // The property is read and split again on every call. An item that is not a number parses as
    // 0. With "0,1,5,16", item 2 has the value 5. A list shorter than the items leaves the later
    // items with no value, and a duplicate value always maps to its first item.
    const QString listed = ring->property("values").toString();
    QList<int> values;
    if (listed.isEmpty()) {
        for (int i = 0; i < ring->count(); ++i)
            values.append(i);
        return values;
    }
    for (const QString& item : listed.split(u','))
        values.append(item.trimmed().toInt());
    return values;
}

// Dynamic property name under which IndexCaptions stores a control's caption label as a QObject*,
// and from which CaptionOf reads it.
constexpr const char* kCaptionProperty = "qorxCaption";

// A control with its kind and caption, as its panel's lookup keeps them. The caption is hidden or dimmed
// along with the control, so no panel code has to.
using Control = uiimpl::ControlRecord;

// These are the kinds whose value is the checked state. KindOf gives each of them only to a
// QPushButton, QCheckBox or QRadioButton, which is what makes the QAbstractButton casts below
// valid.
bool IsToggle(Kind kind)
{
    return kind == Kind::Toggle || kind == Kind::Led || kind == Kind::CheckBox || kind == Kind::RadioButton;
}

// Text kinds take only text, and every other kind takes only a number. A kind with no value
// (picture, graph, timer, tab, plain button) ends in the default branch and gets
// UIE_BAD_ATTRIBUTE. Returns 0 on success or a negative UIE code.
int SetValue(const Control& found, const QVariant& value)
{
    QObject* control = found.object;
    const Kind kind = found.kind;
    if (kind == Kind::TextMessage || kind == Kind::String) {
        if (!IsText(value))
            return UIE_BAD_VALUE;
        if (kind == Kind::String) {
            static_cast<QLineEdit*>(control)->setText(value.toString());
        } else {
            static_cast<QLabel*>(control)->setText(value.toString());
        }
        return 0;
    }
    if (!IsNumber(value))
        return UIE_BAD_VALUE;
    const double number = NumberOf(value);
    switch (kind) {
    case Kind::IntNumeric:
        // When uiimpl::HoldValue takes the number, the spin box is left as it is. Otherwise the
        // number is rounded, and QSpinBox::setValue coerces it into the range: 150 on a 0..100
        // control shows 100.
        if (!uiimpl::HoldValue(static_cast<QSpinBox*>(control), number))
            static_cast<QSpinBox*>(control)->setValue(RoundToInt(number));
        return 0;
    case Kind::DoubleNumeric:
        if (!uiimpl::HoldValue(static_cast<QDoubleSpinBox*>(control), number))
            static_cast<QDoubleSpinBox*>(control)->setValue(number);
        return 0;
    case Kind::Ring: {
        auto* ring = static_cast<QComboBox*>(control);
        const int index = static_cast<int>(RingValues(ring).indexOf(RoundToInt(number)));
        // With "0,1,5,16", 5 selects index 2. 4.6 would round to 5 and match, but the check
        // against std::round refuses it. An index at or past count() refuses a value whose list
        // entry has no item.
        if (index < 0 || index >= ring->count() || number != std::round(number))
            return UIE_BAD_VALUE;
        ring->setCurrentIndex(index);
        return 0;
    }
    default:
        if (!IsToggle(kind))
            return UIE_BAD_ATTRIBUTE;
        // Any nonzero number checks the button, so 2 and -0.5 both mean on.
        static_cast<QAbstractButton*>(control)->setChecked(number != 0);
        return 0;
    }
}

int GetValue(const Control& found, QVariant* value)
{
    const QObject* control = found.object;
    const Kind kind = found.kind;
    // A held value, when there is one, wins over what the spin box shows. It is read for every
    // kind, but only the two numeric cases use it.
    const std::optional<double> held = uiimpl::HeldValue(control);
    switch (kind) {
    case Kind::IntNumeric:
        *value = held ? RoundToInt(*held) : static_cast<const QSpinBox*>(control)->value();
        return 0;
    case Kind::DoubleNumeric:
        *value = held ? *held : static_cast<const QDoubleSpinBox*>(control)->value();
        return 0;
    case Kind::Ring: {
        const auto* ring = static_cast<const QComboBox*>(control);
        const QList<int> values = RingValues(ring);
        // An empty ring, or one with no current item, has index -1. An item past the end of the
        // "values" list has no value. Both give UIE_BAD_VALUE.
        if (ring->currentIndex() < 0 || ring->currentIndex() >= values.size())
            return UIE_BAD_VALUE;
        *value = values[ring->currentIndex()];
        return 0;
    }
    case Kind::TextMessage:
        *value = static_cast<const QLabel*>(control)->text();
        return 0;
    case Kind::String:
        *value = static_cast<const QLineEdit*>(control)->text();
        return 0;
    default:
        if (!IsToggle(kind))
            return UIE_BAD_ATTRIBUTE;
        *value = static_cast<const QAbstractButton*>(control)->isChecked() ? 1 : 0;
        return 0;
    }
}

// The order decides who owns the label. Any QAbstractButton (LED, checkbox, radio, toggle) uses
// its own text, and a group box uses its title. A text message is its own label, so for it the
// label text and the value are the same string. Any other control uses its buddy caption, and a
// control without one gets UIE_BAD_ATTRIBUTE.
int SetLabel(const Control& control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control.object)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control.object)) {
        box->setTitle(text);
    } else if (control.kind == Kind::TextMessage) {
        static_cast<QLabel*>(control.object.data())->setText(text);
    } else if (control.caption) {
        control.caption->setText(text);
    } else {
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

// Checks the same cases in the same order as SetLabel, so reading the label returns the text a set
// wrote.
int GetLabel(const Control& control, QVariant* value)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control.object)) {
        *value = button->text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control.object)) {
        *value = box->title();
    } else if (control.kind == Kind::TextMessage) {
        *value = static_cast<const QLabel*>(control.object.data())->text();
    } else if (control.caption) {
        *value = control.caption->text();
    } else {
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

// Minimum, maximum and increment of a numeric control.
int SetRange(QObject* control, int attribute, double number)
{
    // A QDoubleSpinBox takes the number unrounded. A QSpinBox gets it rounded: a minimum of 2.5
    // becomes 3, and an increment of 0.4 becomes 0. Any other control is refused.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
        if (attribute == ATTR_MIN_VALUE)
            spin->setMinimum(number);
        if (attribute == ATTR_MAX_VALUE)
            spin->setMaximum(number);
        if (attribute == ATTR_INCR_VALUE)
            spin->setSingleStep(number);
        return 0;
    }
    auto* spin = qobject_cast<QSpinBox*>(control);
    if (!spin)
        return UIE_BAD_ATTRIBUTE;
    if (attribute == ATTR_MIN_VALUE)
        spin->setMinimum(RoundToInt(number));
    if (attribute == ATTR_MAX_VALUE)
        spin->setMaximum(RoundToInt(number));
    if (attribute == ATTR_INCR_VALUE)
        spin->setSingleStep(RoundToInt(number));
    return 0;
}

// Every attribute that is not the minimum or the maximum reads the step. Only the three range
// attributes reach this function. An int spin box yields an Int QVariant and a double one yields a
// Double.
int GetRange(const QObject* control, int attribute, QVariant* value)
{
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(control)) {
        *value = attribute == ATTR_MIN_VALUE ? spin->minimum()
            : attribute == ATTR_MAX_VALUE    ? spin->maximum()
                                             : spin->singleStep();
        return 0;
    }
    const auto* spin = qobject_cast<const QSpinBox*>(control);
    if (!spin)
        return UIE_BAD_ATTRIBUTE;
    *value = attribute == ATTR_MIN_VALUE ? spin->minimum()
        : attribute == ATTR_MAX_VALUE    ? spin->maximum()
                                         : spin->singleStep();
    return 0;
}

// True only when the parent's layout manages this very widget. A widget placed freely on a parent
// whose layout holds other widgets gives false.
bool InLayout(const QWidget* widget)
{
    return widget->parentWidget() && widget->parentWidget()->layout() &&
        widget->parentWidget()->layout()->indexOf(widget) >= 0;
}

// A control inside a layout keeps the size it is given only as a fixed size, which its layout must know
// at once; any other control out of sight is placed when it comes into sight.
void SetGeometryPart(QWidget* widget, int attribute, int pixels)
{
    // Decided before any change, so it decides both whether the geometry is held and whether a
    // fixed size follows.
    const bool inLayout = InLayout(widget);
    // Starts from the same rectangle GeometryPart reads. Setting the width keeps the top-left
    // corner, and moving the top or left keeps the size.
    QRect geometry = uiimpl::GeometryOf(widget);
    if (attribute == ATTR_WIDTH)
        geometry.setWidth(pixels);
    if (attribute == ATTR_HEIGHT)
        geometry.setHeight(pixels);
    if (attribute == ATTR_TOP)
        geometry.moveTop(pixels);
    if (attribute == ATTR_LEFT)
        geometry.moveLeft(pixels);
    // A widget in a layout is always resized at once. For any other widget, uiimpl::HoldGeometry
    // decides, and only when it declines is setGeometry called now.
    if (inLayout || !uiimpl::HoldGeometry(widget, geometry))
        widget->setGeometry(geometry);
    // In a layout only width and height are pinned, as a fixed size. Top and left there are
    // applied only through setGeometry.
    if (inLayout && attribute == ATTR_WIDTH)
        widget->setFixedWidth(pixels);
    if (inLayout && attribute == ATTR_HEIGHT)
        widget->setFixedHeight(pixels);
}

// Any attribute other than width, height or top reads x, which is the left edge.
int GeometryPart(const QWidget* widget, int attribute)
{
    const QRect geometry = uiimpl::GeometryOf(widget);
    switch (attribute) {
    case ATTR_WIDTH:
        return geometry.width();
    case ATTR_HEIGHT:
        return geometry.height();
    case ATTR_TOP:
        return geometry.y();
    default:
        return geometry.x();
    }
}

// Only a click on an LED or a button acts over a refused text: switching the output off, Disconnect.
bool ClickActs(Kind kind)
{
    return kind == Kind::Led || kind == Kind::Button;
}

// The value and the label are dispatched before the number check because they may take text. Every
// other attribute needs an Int or Double.
int SetAttribute(const Control& found, int attribute, const QVariant& value)
{
    if (attribute == ATTR_CTRL_VAL)
        return SetValue(found, value);
    if (attribute == ATTR_LABEL_TEXT)
        return IsText(value) ? SetLabel(found, value.toString()) : UIE_BAD_VALUE;
    if (!IsNumber(value))
        return UIE_BAD_VALUE;
    QObject* control = found.object;
    auto* widget = qobject_cast<QWidget*>(control);
    // Found only for the attributes that concern them: the logo alone is resized ten times a second.
    const auto timerOf = [&found] {
        return found.kind == Kind::Timer ? found.object->findChild<QTimer*>() : nullptr;
    };
    const double number = NumberOf(value);
    switch (attribute) {
    case ATTR_DIMMED:
        // Zero enables and any nonzero number dims. The caption follows the control.
        widget->setEnabled(number == 0);
        if (found.caption)
            found.caption->setEnabled(number == 0);
        return 0;
    case ATTR_VISIBLE:
        // A timer control refuses ATTR_VISIBLE, so the widget it lives in is never shown by code.
        if (timerOf())
            return UIE_BAD_ATTRIBUTE;
        widget->setVisible(number != 0);
        if (found.caption)
            found.caption->setVisible(number != 0);
        return 0;
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
    case ATTR_INCR_VALUE:
        return SetRange(control, attribute, number);
    case ATTR_PRECISION:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
            spin->setDecimals(RoundToInt(number));
            return 0;
        }
        return UIE_BAD_ATTRIBUTE;
    case ATTR_WIDTH:
    case ATTR_HEIGHT:
    case ATTR_TOP:
    case ATTR_LEFT:
        SetGeometryPart(widget, attribute, RoundToInt(number));
        return 0;
    case ATTR_POINTS_PER_SCREEN: {
        auto* canvas = dynamic_cast<UiPlotCanvas*>(control);
        if (!canvas || !canvas->IsStripChart())
            return UIE_BAD_ATTRIBUTE;
        // Refuses counts below one, so 0.6 is refused even though it would round to 1.
        if (number < 1)
            return UIE_BAD_VALUE;
        canvas->SetPointsPerScreen(RoundToInt(number));
        return 0;
    }
    case ATTR_ENABLED: {
        QTimer* timer = timerOf();
        if (!timer)
            return UIE_BAD_ATTRIBUTE;
        uiimpl::StopWaitingForLoop(timer);
        if (number != 0) {
            // QTimer::start on a timer that is already running begins a new full interval, so
            // setting 1 again restarts the countdown.
            timer->start();
        } else {
            timer->stop();
        }
        return 0;
    }
    case ATTR_INTERVAL: {
        QTimer* timer = timerOf();
        if (!timer)
            return UIE_BAD_ATTRIBUTE;
        // The interval is given in seconds. The negated test also refuses zero, negatives and NaN.
        // 0.25 s becomes 250 ms, and 0.0004 s rounds to 0 ms and is raised to 1.
        if (!(number > 0))
            return UIE_BAD_VALUE;
        timer->setInterval(std::max(1, RoundToInt(number * 1000.0)));
        return 0;
    }
    case ATTR_ACTS_OVER_REFUSED_TEXT:
        if (!ClickActs(found.kind))
            return UIE_BAD_ATTRIBUTE;
        // Stored as a bool dynamic property on the control, which GetAttribute reads back as 0 or
        // 1.
        control->setProperty(uiimpl::kActsOverRefusedTextProperty, number != 0);
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Mirrors SetAttribute. Here the timer child is looked up on every call, but only for a Timer
// control.
int GetAttribute(const Control& found, int attribute, QVariant* value)
{
    if (attribute == ATTR_CTRL_VAL)
        return GetValue(found, value);
    if (attribute == ATTR_LABEL_TEXT)
        return GetLabel(found, value);
    const QObject* control = found.object;
    const auto* widget = qobject_cast<const QWidget*>(control);
    const auto* canvas = dynamic_cast<const UiPlotCanvas*>(control);
    const auto* timer = found.kind == Kind::Timer ? control->findChild<QTimer*>() : nullptr;
    switch (attribute) {
    // The control's own flags, not what its panel passes down: a control on a hidden page or a
    // dimmed tab page reads as it was set.
    case ATTR_DIMMED:
        *value = widget->testAttribute(Qt::WA_ForceDisabled) ? 1 : 0;
        return 0;
    case ATTR_VISIBLE:
        *value = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden() ? 0 : 1;
        return 0;
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
    case ATTR_INCR_VALUE:
        return GetRange(control, attribute, value);
    case ATTR_PRECISION:
        if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(control)) {
            *value = spin->decimals();
            return 0;
        }
        return UIE_BAD_ATTRIBUTE;
    case ATTR_WIDTH:
    case ATTR_HEIGHT:
    case ATTR_TOP:
    case ATTR_LEFT:
        *value = GeometryPart(widget, attribute);
        return 0;
    case ATTR_POINTS_PER_SCREEN:
    case ATTR_NUM_TRACES:
        if (!canvas || !canvas->IsStripChart())
            return UIE_BAD_ATTRIBUTE;
        *value = attribute == ATTR_NUM_TRACES ? canvas->Traces() : canvas->PointsPerScreen();
        return 0;
    case ATTR_ENABLED:
        if (!timer)
            return UIE_BAD_ATTRIBUTE;
        *value = timer->isActive() ? 1 : 0;
        return 0;
    case ATTR_INTERVAL:
        if (!timer)
            return UIE_BAD_ATTRIBUTE;
        *value = timer->interval() / 1000.0;
        return 0;
    case ATTR_ACTS_OVER_REFUSED_TEXT:
        if (!ClickActs(found.kind))
            return UIE_BAD_ATTRIBUTE;
        *value = control->property(uiimpl::kActsOverRefusedTextProperty).toBool() ? 1 : 0;
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// No half-typed text: the control shows its value as setting it would.
bool ShowsItsValue(const QObject* control)
{
    // A spin box edits through a line edit that is its direct child. isModified stays true while
    // typed text is pending. A control with no such child always counts as showing its value.
    const auto* edit = control->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return !edit || !edit->isModified();
}

// For dimming this reads the control's own disable flag, not the state its parent passes down. For
// visibility, on means shown.
bool SameFlag(const QWidget* widget, int attribute, bool on)
{
    const bool set =
        attribute == ATTR_DIMMED ? widget->testAttribute(Qt::WA_ForceDisabled) : !widget->isHidden();
    return set == on;
}

// Hidden or dimmed as asked, with its caption.
bool FlagAlreadySet(const Control& control, int attribute, bool on)
{
    const auto* widget = qobject_cast<const QWidget*>(control.object);
    // A timer never counts as already set, so ATTR_VISIBLE on it still reaches SetAttribute and
    // gets its UIE_BAD_ATTRIBUTE. A control that is not a widget never counts as already set
    // either.
    if (!widget || control.kind == Kind::Timer || !SameFlag(widget, attribute, on))
        return false;
    return !control.caption || SameFlag(control.caption, attribute, on);
}

// Only text messages, toggles and spin boxes can count as unchanged. A string control or a ring
// always falls through to false, so each set of theirs runs.
bool ValueAlreadySet(const Control& found, const QVariant& value)
{
    const QObject* control = found.object;
    const Kind kind = found.kind;
    if (kind == Kind::TextMessage)
        return IsText(value) && static_cast<const QLabel*>(control)->text() == value.toString();
    if (!IsNumber(value))
        return false;
    const double number = NumberOf(value);
    if (IsToggle(kind))
        return static_cast<const QAbstractButton*>(control)->isChecked() == (number != 0);
    // A held value is never treated as unchanged, so the set reaches SetValue and replaces it.
    if (uiimpl::HoldsValue(control))
        return false;
    if (kind == Kind::IntNumeric)
        return static_cast<const QSpinBox*>(control)->value() == RoundToInt(number) && ShowsItsValue(control);
    if (kind == Kind::DoubleNumeric)
        return static_cast<const QDoubleSpinBox*>(control)->value() == number && ShowsItsValue(control);
    return false;
}

// Beyond matching the pixel count, a width or height in a layout must also be pinned as
// SetGeometryPart pins it. Width 80 counts as set only when the minimum and maximum sizes both
// equal 80 by the current minimum height.
bool SizeAlreadySet(const QWidget* widget, int attribute, int pixels)
{
    if (GeometryPart(widget, attribute) != pixels)
        return false;
    if (!InLayout(widget) || (attribute != ATTR_WIDTH && attribute != ATTR_HEIGHT))
        return true;
    const QSize fixed(attribute == ATTR_WIDTH ? pixels : widget->minimumWidth(),
                      attribute == ATTR_HEIGHT ? pixels : widget->minimumHeight());
    return widget->minimumSize() == fixed && widget->maximumSize() == fixed;
}

// Whether the control stands as setting it would leave it. The state shown on five panels is set again
// on every reply of the instrument and nearly all of it is unchanged: such a set costs nothing.
bool AlreadySet(const Control& found, int attribute, const QVariant& value)
{
    if (attribute == ATTR_CTRL_VAL)
        return ValueAlreadySet(found, value);
    const QObject* control = found.object;
    QVariant current;
    if (attribute == ATTR_LABEL_TEXT)
        return IsText(value) && GetLabel(found, &current) == 0 && current.toString() == value.toString();
    if (!IsNumber(value))
        return false;
    const double number = NumberOf(value);
    const auto* widget = qobject_cast<const QWidget*>(control);
    switch (attribute) {
    case ATTR_DIMMED:
    case ATTR_VISIBLE:
        return FlagAlreadySet(found, attribute, number != 0);
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
    case ATTR_INCR_VALUE: {
        // An int spin box would store the rounded number, so a minimum of 2.4 is compared against
        // 2.
        const double asSet = qobject_cast<const QSpinBox*>(control) ? RoundToInt(number) : number;
        return GetRange(control, attribute, &current) == 0 && current.toDouble() == asSet &&
            ShowsItsValue(control);
    }
    case ATTR_PRECISION:
        return GetAttribute(found, attribute, &current) == 0 && current.toInt() == RoundToInt(number) &&
            ShowsItsValue(control);
    case ATTR_WIDTH:
    case ATTR_HEIGHT:
    case ATTR_TOP:
    case ATTR_LEFT:
        return widget && SizeAlreadySet(widget, attribute, RoundToInt(number));
    case ATTR_POINTS_PER_SCREEN:
        // A count below one never matches, so it still reaches SetAttribute and gets
        // UIE_BAD_VALUE.
        return number >= 1 && GetAttribute(found, attribute, &current) == 0 &&
            current.toInt() == RoundToInt(number);
    case ATTR_ACTS_OVER_REFUSED_TEXT:
        return GetAttribute(found, attribute, &current) == 0 && current.toInt() == (number != 0 ? 1 : 0);
    default:
        // Every other attribute, such as timer enabling and interval, runs each time, including
        // the ones that will be refused.
        return false;
    }
}

// True only when the focus is on the control or inside it and the set would dim it (nonzero) or
// hide it (zero). Undimming or showing never moves the focus.
bool TakesTheFocusAway(const QObject* control, int attribute, const QVariant& value)
{
    const auto* widget = qobject_cast<const QWidget*>(control);
    const QWidget* focus = QApplication::focusWidget();
    if (!widget || !focus || (widget != focus && !widget->isAncestorOf(focus)))
        return false;
    return (attribute == ATTR_DIMMED && value.toDouble() != 0) ||
        (attribute == ATTR_VISIBLE && value.toDouble() == 0);
}

// Entry points: find the control, then set with signals blocked or read and convert.
int Set(int panel, int control, int attribute, const QVariant& value)
{
    // On a panel not yet built the set is queued and 0 is returned now. Its real status is only
    // noted when the queued set runs, under "SetCtrlAttribute" even when it came from SetCtrlVal.
    if (uiimpl::PanelWaiting(panel)) {
        uiimpl::SetWhenBuilt(panel, [=] {
            uiimpl::Noted("SetCtrlAttribute", panel, control, Set(panel, control, attribute, value));
        });
        return 0;
    }
    int error = 0;
    const Control* found = uiimpl::FindControlRecord(panel, control, &error);
    if (!found)
        return error;
    // An unchanged set returns here, before any held value is shown or any commit is made, so it
    // leaves the control untouched.
    if (AlreadySet(*found, attribute, value))
        return 0;
    QObject* object = found->object;
    // A range or the decimals apply to the value as it was set before them.
    if (attribute != ATTR_CTRL_VAL)
        uiimpl::ShowHeldValue(object);
    // Dimming or hiding the control the operator is typing into moves the focus away, and the commit
    // that would bring would be lost to the signal blocker: commit first, delivered after the call.
    std::optional<uiimpl::CodeScope> focusMoves;
    // The scope is created before the blocker, so it is destroyed after it, once SetAttribute has
    // returned.
    if (TakesTheFocusAway(object, attribute, value)) {
        focusMoves.emplace();
        uiimpl::CommitPendingEdit();
    }
    // Blocks only this object's signals. The caption and any child objects still emit while the
    // set runs.
    const QSignalBlocker blocker(object);
    return SetAttribute(*found, attribute, value);
}

// Reads need no queue for a panel that is still waiting. A lookup failure returns its own error.
int Get(int panel, int control, int attribute, QVariant* value)
{
    int error = 0;
    const Control* found = uiimpl::FindControlRecord(panel, control, &error);
    return found ? GetAttribute(*found, attribute, value) : error;
}

// An error status passes through before the null check, so a failed lookup reports the lookup
// error. An Int is copied as it is, and a Double is rounded: 2.5 gives 3. Text, such as a string
// control's value, gives UIE_BAD_VALUE.
int ToInt(int status, const QVariant& value, int* out)
{
    if (status < 0)
        return status;
    if (!out)
        return UIE_NULL_POINTER;
    if (!IsNumber(value))
        return UIE_BAD_VALUE;
    *out = value.typeId() == QMetaType::Int ? value.toInt() : RoundToInt(value.toDouble());
    return 0;
}

int ToDouble(int status, const QVariant& value, double* out)
{
    if (status < 0)
        return status;
    if (!out)
        return UIE_NULL_POINTER;
    if (!IsNumber(value))
        return UIE_BAD_VALUE;
    *out = NumberOf(value);
    return 0;
}

}  // namespace

namespace uiimpl {

// Copies UTF-8 text into a caller's buffer, cut at a character boundary.
int ToText(int status, const QVariant& value, char* out, int size)
{
    // The error status comes first, then the buffer check, then the type, so a numeric value read
    // into a buffer gives UIE_BAD_VALUE.
    if (status < 0)
        return status;
    if (!out || size <= 0)
        return UIE_NULL_POINTER;
    if (!IsText(value))
        return UIE_BAD_VALUE;
    const QByteArray utf8 = value.toString().toUtf8();
    // Leaves one byte for the terminator.
    int length = std::min(static_cast<int>(utf8.size()), size - 1);
    // Steps back over continuation bytes (10xxxxxx) so no character is cut in half. For "é" (C3
    // A9) with size 2, the length drops from 1 to 0, giving an empty string. When the whole text
    // fits, nothing is trimmed.
    while (length > 0 && length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) {
        --length;
    }
    std::memcpy(out, utf8.constData(), static_cast<size_t>(length));
    out[length] = '\0';
    return 0;
}

// Each numeric, ring or string control learns its caption once.
void IndexCaptions(const QWidget* panel)
{
    // Searches the whole panel, so a label at any depth counts. When two labels name the same
    // buddy, the one found later overwrites the other.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (QWidget* control = label->buddy())
            control->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(label));
    }
}

// Asked of every control as its panel's controls are collected; QObject::property would first search the
// dozens of declared properties of the class by name.
QLabel* CaptionOf(const QObject* control)
{
    if (!control->dynamicPropertyNames().contains(kCaptionProperty))
        return nullptr;
    // Gives null when the stored object is not a QLabel.
    return qobject_cast<QLabel*>(control->property(kCaptionProperty).value<QObject*>());
}

}  // namespace uiimpl

namespace {

// Works on the raw index, ignoring "values". Unlike Set, it has no queue for a panel that is still
// waiting and no unchanged check. A found control that is not a ring leaves error at zero and gets
// UIE_BAD_ATTRIBUTE.
int SetIndex(int panel, int control, int index)
{
    int error = 0;
    auto* ring = qobject_cast<QComboBox*>(uiimpl::FindControl(panel, control, &error));
    if (!ring)
        return error < 0 ? error : UIE_BAD_ATTRIBUTE;
    // Out-of-range indices are refused, not clamped: -1, and count() itself, give UIE_BAD_INDEX.
    if (index < 0 || index >= ring->count())
        return UIE_BAD_INDEX;
    const QSignalBlocker blocker(ring);
    ring->setCurrentIndex(index);
    return 0;
}

// The null check comes after the lookup, so a missing control reports its lookup error first. An
// empty ring reads -1.
int GetIndex(int panel, int control, int* index)
{
    int error = 0;
    const auto* ring = qobject_cast<const QComboBox*>(uiimpl::FindControl(panel, control, &error));
    if (!ring)
        return error < 0 ? error : UIE_BAD_ATTRIBUTE;
    if (!index)
        return UIE_NULL_POINTER;
    *index = ring->currentIndex();
    return 0;
}

}  // namespace

using uiimpl::Noted;

// The int becomes a QVariant of type Int, which IsNumber accepts.
int SetCtrlVal(int panel, int control, int value)
{
    return Noted("SetCtrlVal", panel, control, Set(panel, control, ATTR_CTRL_VAL, value));
}

int SetCtrlVal(int panel, int control, double value)
{
    return Noted("SetCtrlVal", panel, control, Set(panel, control, ATTR_CTRL_VAL, value));
}

int SetCtrlVal(int panel, int control, const char* text)
{
    // A null text gives UIE_NULL_POINTER without a lookup, and that status is still noted.
    const int status = text ? Set(panel, control, ATTR_CTRL_VAL, QString::fromUtf8(text)) : UIE_NULL_POINTER;
    return Noted("SetCtrlVal", panel, control, status);
}

int GetCtrlVal(int panel, int control, int* value)
{
    QVariant v;
    return Noted("GetCtrlVal", panel, control, ToInt(Get(panel, control, ATTR_CTRL_VAL, &v), v, value));
}

int GetCtrlVal(int panel, int control, double* value)
{
    QVariant v;
    return Noted("GetCtrlVal", panel, control, ToDouble(Get(panel, control, ATTR_CTRL_VAL, &v), v, value));
}

// ToInt writes only on success, so any failure leaves the 0 this function returns.
int CtrlValInt(int panel, int control)
{
    int value = 0;
    GetCtrlVal(panel, control, &value);
    return value;
}

double CtrlValDouble(int panel, int control)
{
    double value = 0.0;
    GetCtrlVal(panel, control, &value);
    return value;
}

// The text is cut at textSize - 1 bytes and at a character boundary, and is always terminated when
// the buffer is valid.
int GetCtrlVal(int panel, int control, char* text, int textSize)
{
    QVariant v;
    return Noted("GetCtrlVal", panel, control,
                 uiimpl::ToText(Get(panel, control, ATTR_CTRL_VAL, &v), v, text, textSize));
}

int SetCtrlAttribute(int panel, int control, int attribute, int value)
{
    return Noted("SetCtrlAttribute", panel, control, Set(panel, control, attribute, value));
}

int SetCtrlAttribute(int panel, int control, int attribute, double value)
{
    return Noted("SetCtrlAttribute", panel, control, Set(panel, control, attribute, value));
}

int SetCtrlAttribute(int panel, int control, int attribute, const char* text)
{
    // A null text gives UIE_NULL_POINTER without a lookup, as in SetCtrlVal.
    const int status = text ? Set(panel, control, attribute, QString::fromUtf8(text)) : UIE_NULL_POINTER;
    return Noted("SetCtrlAttribute", panel, control, status);
}

int GetCtrlAttribute(int panel, int control, int attribute, int* value)
{
    QVariant v;
    return Noted("GetCtrlAttribute", panel, control, ToInt(Get(panel, control, attribute, &v), v, value));
}

int GetCtrlAttribute(int panel, int control, int attribute, double* value)
{
    QVariant v;
    return Noted("GetCtrlAttribute", panel, control, ToDouble(Get(panel, control, attribute, &v), v, value));
}

// Reads text attributes such as the label, or a text value. A numeric attribute read this way
// gives UIE_BAD_VALUE.
int GetCtrlAttribute(int panel, int control, int attribute, char* text, int textSize)
{
    QVariant v;
    return Noted("GetCtrlAttribute", panel, control,
                 uiimpl::ToText(Get(panel, control, attribute, &v), v, text, textSize));
}

int SetCtrlIndex(int panel, int control, int index)
{
    // Selects by position, so a ring whose "values" are "0,1,5,16" takes 2 here to show the item
    // SetCtrlVal selects with 5.
    return Noted("SetCtrlIndex", panel, control, SetIndex(panel, control, index));
}

int GetCtrlIndex(int panel, int control, int* index)
{
    return Noted("GetCtrlIndex", panel, control, GetIndex(panel, control, index));
}
