// What kind of control a widget of a panel file is: by class, and by the dynamic property "kind" for
// the controls that Qt has no class for (LED, picture, graph, strip chart, timer).
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/ui/UiInternal.h"

namespace uiimpl {

QString KindProperty(const QObject* object)
{
    // Asked of every widget at load; QObject::property would first search the declared properties.
    if (!object->dynamicPropertyNames().contains("kind"))
        return {};
    return object->property("kind").toString().toLower();
}

Kind KindOf(const QObject* control)
{
    const QString kind = KindProperty(control);
    if (kind == u"graph")
        return Kind::Graph;
    if (kind == u"stripchart")
        return Kind::StripChart;
    if (kind == u"timer")
        return Kind::Timer;
    if (qobject_cast<const QDoubleSpinBox*>(control))
        return Kind::DoubleNumeric;
    if (qobject_cast<const QSpinBox*>(control))
        return Kind::IntNumeric;
    if (qobject_cast<const QComboBox*>(control))
        return Kind::Ring;
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (kind == u"led")
            return Kind::Led;
        return button->isCheckable() ? Kind::Toggle : Kind::Button;
    }
    if (qobject_cast<const QCheckBox*>(control))
        return Kind::CheckBox;
    if (qobject_cast<const QRadioButton*>(control))
        return Kind::RadioButton;
    if (qobject_cast<const QLabel*>(control))
        return kind == u"picture" ? Kind::Picture : Kind::TextMessage;
    if (qobject_cast<const QLineEdit*>(control))
        return Kind::String;
    if (qobject_cast<const QTabWidget*>(control))
        return Kind::Tab;
    return Kind::Other;
}

}  // namespace uiimpl
