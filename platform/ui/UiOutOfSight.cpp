// What code sets on a control out of sight, held and applied when the control comes into sight: laying
// out the text of every readout of four hidden pages on each reading of the instrument was most of a
// reading's work, and the logo animation resized a logo on each hidden page ten times a second.
#include <QAbstractSpinBox>
#include <QByteArray>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHash>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <charconv>

#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

class OutOfSight : public QObject {
public:
    static OutOfSight& Instance()
    {
        static OutOfSight held;
        return held;
    }

    // The value as given: the spin box rounds it when it is shown, and HeldValue when it is read, so a
    // value replaced before anyone looks is never rounded.
    bool HoldValue(QAbstractSpinBox* spin, double value)
    {
        if (spin->isVisible())
            return false;
        Watch(spin).value = value;
        return true;
    }

    bool HoldGeometry(QWidget* widget, const QRect& geometry)
    {
        if (widget->isVisible())
            return false;
        Watch(widget).geometry = geometry;
        return true;
    }

    const std::optional<double>* Value(const QObject* control) const
    {
        const auto found = held_.constFind(control);
        return found == held_.constEnd() || !found->value ? nullptr : &found->value;
    }

    std::optional<QRect> Geometry(const QWidget* widget) const
    {
        const auto found = held_.constFind(widget);
        return found == held_.constEnd() ? std::nullopt : found->geometry;
    }

    // Applies the held value now: the control comes into sight, or code changes more of it.
    void ShowValue(QObject* control)
    {
        const auto found = held_.find(control);
        if (found == held_.end() || !found->value)
            return;
        const double value = *std::exchange(found->value, std::nullopt);
        const QSignalBlocker blocker(control);
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
            spin->setValue(value);
        } else if (auto* intSpin = qobject_cast<QSpinBox*>(control)) {
            intSpin->setValue(RoundToInt(value));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ShowGeometry(static_cast<QWidget*>(watched));
            ShowValue(watched);
        }
        return false;
    }

private:
    struct Held {
        std::optional<double> value;
        std::optional<QRect> geometry;
    };

    // A control keeps its entry, empty or not, for as long as it lives: it is watched from then on.
    Held& Watch(QWidget* control)
    {
        const auto found = held_.find(control);
        if (found != held_.end())
            return *found;
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { held_.remove(gone); });
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            ForgetValueWhenChanged(spin);
        return held_[control];
    }

    void ShowGeometry(QWidget* widget)
    {
        const auto found = held_.find(widget);
        if (found != held_.end() && found->geometry)
            widget->setGeometry(*std::exchange(found->geometry, std::nullopt));
    }

    // A value the spin box takes while one is held came from the operator (code's own values are held
    // or shown by ShowValue with the held one gone first): it is the value from then on.
    void ForgetValueWhenChanged(QAbstractSpinBox* spin)
    {
        const auto forget = [this, spin] {
            if (const auto found = held_.find(spin); found != held_.end())
                found->value.reset();
        };
        if (auto* whole = qobject_cast<QSpinBox*>(spin))
            connect(whole, &QSpinBox::valueChanged, this, forget);
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(spin))
            connect(number, &QDoubleSpinBox::valueChanged, this, forget);
    }

    QHash<const QObject*, Held> held_;
};

// As the spin box rounds a value it is given (to its decimals in Qt's fixed notation, read back): a Qt
// string read back by the locale-aware reader cost more than the rest of holding the value.
double RoundToDecimals(double value, int decimals)
{
    const QByteArray text = QByteArray::number(value, 'f', decimals);
    double rounded = value;
    std::from_chars(text.constData(), text.constData() + text.size(), rounded);
    return rounded;
}

}  // namespace

bool HoldValue(QAbstractSpinBox* spin, double value)
{
    return OutOfSight::Instance().HoldValue(spin, value);
}

bool HoldGeometry(QWidget* widget, const QRect& geometry)
{
    return OutOfSight::Instance().HoldGeometry(widget, geometry);
}

bool HoldsValue(const QObject* control)
{
    return OutOfSight::Instance().Value(control) != nullptr;
}

std::optional<double> HeldValue(const QObject* control)
{
    const std::optional<double>* held = OutOfSight::Instance().Value(control);
    if (!held)
        return std::nullopt;
    if (const auto* number = qobject_cast<const QDoubleSpinBox*>(control))
        return std::clamp(RoundToDecimals(**held, number->decimals()), number->minimum(), number->maximum());
    if (const auto* whole = qobject_cast<const QSpinBox*>(control))
        return std::clamp(RoundToInt(**held), whole->minimum(), whole->maximum());
    return *held;
}

QRect GeometryOf(const QWidget* widget)
{
    return OutOfSight::Instance().Geometry(widget).value_or(widget->geometry());
}

void ShowHeldValue(QObject* control)
{
    OutOfSight::Instance().ShowValue(control);
}

}  // namespace uiimpl
