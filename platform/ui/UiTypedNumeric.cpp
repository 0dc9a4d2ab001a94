// What the operator types into a numeric control is the number it reads as, or nothing. Qt's spin boxes
// drop each keystroke they do not take and read the rest leniently: "301" in a 0..300 field became 30,
// "1e3" became 13, "2,5" became 25 (the comma taken for a group separator) and "-1" in a field without
// negatives became 1. Here the text stays exactly as typed, and on commit it is read strictly: a sign
// only where the range has negatives, digits, and one decimal point only where the control shows
// decimals, whose further decimals are cut as the control's precision asks. A text that is not such a
// number, or a number outside the range, is refused whole: nothing is stored or fires, the control shows
// its value again, and the operator is told the range.
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QValidator>
#include <optional>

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

double RangeEnd(const QAbstractSpinBox* spin, const char* end)
{
    return spin->property(end).toDouble();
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

// The pattern of a number the control could hold but for its range, in the control's own locale.
QRegularExpression NumberPattern(const QAbstractSpinBox* spin)
{
    const QLocale locale = spin->locale();
    const QString sign = RangeEnd(spin, "minimum") < 0
        ? QStringLiteral("(?<sign>[-+]|%1|%2)?")
              .arg(QRegularExpression::escape(locale.negativeSign()),
                   QRegularExpression::escape(locale.positiveSign()))
        : QString();
    if (Decimals(spin) == 0)
        return QRegularExpression(QStringLiteral("^%1(?<whole>[0-9]+)$").arg(sign));
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    return QRegularExpression(
        QStringLiteral("^%1(?=%2?[0-9])(?<whole>[0-9]*)(?:%2(?<fraction>[0-9]*))?$").arg(sign, point));
}

// The number the bare text reads as, cut to the control's decimals; none when it is not a number.
std::optional<double> ReadNumber(const QAbstractSpinBox* spin, const QString& bare)
{
    const QRegularExpressionMatch match = NumberPattern(spin).match(bare);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign = match.captured(u"sign");
    const bool negative = !sign.isEmpty() && (sign == u"-" || sign == spin->locale().negativeSign());
    // Zeros around the digits keep "5.", ".5" and "5" in the one form every reading takes.
    const QString number =
        u'0' + match.captured(u"whole") + u'.' + match.captured(u"fraction").left(Decimals(spin)) + u'0';
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return (negative ? -value : value) + 0.0;  // "-0" is zero, not a negative zero shown as "-0.0"
}

bool InRange(const QAbstractSpinBox* spin, double value)
{
    return value >= RangeEnd(spin, "minimum") && value <= RangeEnd(spin, "maximum");
}

std::optional<double> ReadTyped(const QAbstractSpinBox* spin, const QString& text)
{
    const std::optional<double> value = ReadNumber(spin, Bare(spin, text));
    return value && InRange(spin, *value) ? value : std::nullopt;
}

// Acceptable when the text is a number the control takes, else Intermediate: never Invalid, so no
// keystroke is dropped and nothing mends the text behind the operator's back.
class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(QAbstractSpinBox* spin)
        : QValidator(spin)
        , spin_(spin)
    {
    }

    State validate(QString& text, int&) const override
    {
        return ReadTyped(spin_, text) ? Acceptable : Intermediate;
    }

    void fixup(QString&) const override { }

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

// The number read becomes the control's value as the operator's change: its signal reports it.
void TakeValue(QAbstractSpinBox* spin, double value)
{
    if (auto* spinInt = qobject_cast<QSpinBox*>(spin))
        spinInt->setValue(static_cast<int>(value));
    else if (auto* spinDouble = qobject_cast<QDoubleSpinBox*>(spin))
        spinDouble->setValue(value);
}

QByteArray RangeText(const QAbstractSpinBox* spin, const char* end)
{
    return QByteArray::number(RangeEnd(spin, end), 'f', Decimals(spin));
}

void Refuse(QAbstractSpinBox* spin, const QString& text)
{
    const QByteArray typed = Bare(spin, text).toUtf8();
    const QByteArray minimum = RangeText(spin, "minimum");
    const QByteArray maximum = RangeText(spin, "maximum");
    const int decimals = Decimals(spin);
    ShowStoredValue(spin);
    DeliverOperatorEvent(spin, [typed, minimum, maximum, decimals] {
        if (Notice())
            Notice()({typed.constData(), minimum.constData(), maximum.constData(), decimals});
    });
}

bool Typed(const QAbstractSpinBox* spin)
{
    const auto* edit = spin->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return edit && edit->isModified() && !spin->isReadOnly();
}

}  // namespace

void KeepTypedText(QAbstractSpinBox* spin)
{
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (auto* edit = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        edit->setValidator(new TypedTextValidator(spin));
}

bool CommitTypedText(QAbstractSpinBox* spin)
{
    if (!Typed(spin))
        return false;
    const QString text = spin->text();
    if (const std::optional<double> value = ReadTyped(spin, text)) {
        TakeValue(spin, *value);
        return false;
    }
    Refuse(spin, text);
    return true;
}

bool TypedTextRefused(const QAbstractSpinBox* spin)
{
    return Typed(spin) && !ReadTyped(spin, spin->text());
}

void DropTypedText(QAbstractSpinBox* spin)
{
    if (Typed(spin))
        ShowStoredValue(spin);
}

}  // namespace uiimpl

void SetRefusedValueNotice(UiRefusedValueNotice notice)
{
    uiimpl::Notice() = notice;
}
