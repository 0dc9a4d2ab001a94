// What the operator types into a numeric control is the value or nothing. Qt's spin boxes drop each
// keystroke that would leave the range, so "301" in a 0..300 field would become 30 and "2505" 250; and
// a value below the minimum would go back to the old one without a word. Here the text stays as typed,
// and on commit a number outside the range is refused whole: nothing is stored or fires, the control
// shows its value again, and the operator is told the range.
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QValidator>

#include "platform/ui/UiControls.h"
#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

UiRefusedValueNotice& Notice()
{
    static UiRefusedValueNotice notice = nullptr;
    return notice;
}

int Decimals(const QAbstractSpinBox* spin)
{
    const auto* spinDouble = qobject_cast<const QDoubleSpinBox*>(spin);
    return spinDouble ? spinDouble->decimals() : 0;
}

// The typed text without the prefix and suffix the control shows around its number.
QString Bare(const QAbstractSpinBox* spin, QString text)
{
    const QString prefix = spin->property("prefix").toString();
    const QString suffix = spin->property("suffix").toString();
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    return text.trimmed();
}

// A number the control could hold but for its range: a sign, digits and a decimal point with no more
// decimals than the control shows. Further decimals are cut as the control's precision asks, as before;
// a decimal point in a whole-number control is kept, to be refused, since dropping it would multiply
// the value ("12.5" would become 125).
bool IsNumberText(const QAbstractSpinBox* spin, const QString& text)
{
    const QString point = QRegularExpression::escape(spin->locale().decimalPoint());
    const int decimals = Decimals(spin);
    const QString fraction =
        decimals == 0 ? QStringLiteral("\\d*") : QStringLiteral("\\d{0,%1}").arg(decimals);
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1%2)?|%1(?=\\d)%2)$").arg(point, fraction));
    return number.match(Bare(spin, text)).hasMatch();
}

bool Holds(const QAbstractSpinBox* spin, QString text)
{
    int pos = 0;
    if (spin->validate(text, pos) == QValidator::Acceptable)
        return true;
    spin->fixup(text);
    return spin->validate(text, pos) == QValidator::Acceptable;
}

// The spin box's own rule, except that a number it cannot hold stays in the field as typed.
class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(QAbstractSpinBox* spin)
        : QValidator(spin)
        , spin_(spin)
    {
    }

    State validate(QString& text, int& pos) const override
    {
        const State state = spin_->validate(text, pos);
        return state == Invalid && IsNumberText(spin_, text) ? Intermediate : state;
    }

    void fixup(QString& text) const override { spin_->fixup(text); }

private:
    QAbstractSpinBox* spin_;
};

void ShowStoredValue(QAbstractSpinBox* spin)
{
    const QSignalBlocker blocker(spin);
    if (auto* spinInt = qobject_cast<QSpinBox*>(spin))
        spinInt->setValue(spinInt->value());
    else if (auto* spinDouble = qobject_cast<QDoubleSpinBox*>(spin))
        spinDouble->setValue(spinDouble->value());
}

QByteArray RangeEnd(const QAbstractSpinBox* spin, const char* end)
{
    return QByteArray::number(spin->property(end).toDouble(), 'f', Decimals(spin));
}

}  // namespace

void KeepTypedText(QAbstractSpinBox* spin)
{
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (auto* edit = spin->findChild<QLineEdit*>())
        edit->setValidator(new TypedTextValidator(spin));
}

bool RefuseTypedValue(QAbstractSpinBox* spin)
{
    const QString text = spin->text();
    if (spin->isReadOnly() || Holds(spin, text) || !IsNumberText(spin, text))
        return false;  // held, or no number at all: Qt shows the stored value again, as nothing was typed
    const QByteArray typed = Bare(spin, text).toUtf8();
    const QByteArray minimum = RangeEnd(spin, "minimum");
    const QByteArray maximum = RangeEnd(spin, "maximum");
    const int decimals = Decimals(spin);
    ShowStoredValue(spin);
    DeliverOperatorEvent(spin, [typed, minimum, maximum, decimals] {
        if (Notice())
            Notice()({typed.constData(), minimum.constData(), maximum.constData(), decimals});
    });
    return true;
}

}  // namespace uiimpl

void SetRefusedValueNotice(UiRefusedValueNotice notice)
{
    uiimpl::Notice() = notice;
}
