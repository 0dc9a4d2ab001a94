// What the operator types into a numeric control is the number it reads as, or nothing. Qt's spin boxes
// drop each keystroke they do not take and read the rest leniently: "301" in a 0..300 field became 30,
// "1e3" became 13, "2,5" became 25 (the comma taken for a group separator) and "-1" in a field without
// negatives became 1. Here the text stays exactly as typed, and on commit the operator's own text (not
// the shown one, where a control character has become a space) is read strictly: plain spaces around
// it aside, a sign only where the range has negatives, ASCII digits, and one point only where the
// control shows decimals. Decimals beyond the control's are rounded half away from zero on the typed
// digits themselves, so the value is the one its unit is scaled by (as a double, 1.005 is 1.00499...
// and would round down); a control whose panel file says so ("cutsDecimals") cuts them instead. A text
// that is not such a number, or one that rounds outside the range, is refused whole: nothing is stored
// or fires, the control shows its value again, and the operator is told the range. Every numeric
// control shows and reads its numbers in the C locale whatever the desktop's, so what it shows can be
// typed back and what the message says can be typed.
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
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

// Decimals beyond the control's are cut, not rounded: the panel file says so where the unit truncates.
bool CutsDecimals(const QAbstractSpinBox* spin)
{
    return spin->property("cutsDecimals").toBool();
}

// The text without the plain spaces around it; any other character stays and is judged.
QString WithoutSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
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
    return WithoutSpaces(text);
}

// The pattern of a number the control could hold but for its range. It ends at \z: a "$" would also
// match before a final line feed, and take "220\n" pasted from a spreadsheet cell for 220.
QRegularExpression NumberPattern(const QAbstractSpinBox* spin)
{
    const QString sign = RangeEnd(spin, "minimum") < 0 ? QStringLiteral("(?<sign>[-+])?") : QString();
    if (Decimals(spin) == 0)
        return QRegularExpression(QStringLiteral("^%1(?<whole>[0-9]+)\\z").arg(sign));
    return QRegularExpression(
        QStringLiteral("^%1(?=\\.?[0-9])(?<whole>[0-9]*)(?:\\.(?<fraction>[0-9]*))?\\z").arg(sign));
}

// One more in the last of the decimal digits, carried to the left.
QString OneUp(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// The typed digits as a count of the control's last decimal: the further decimals rounded half away
// from zero (the sign is apart, so up in size), or cut.
QString DigitsInUnits(const QAbstractSpinBox* spin, const QString& whole, const QString& fraction)
{
    const int decimals = Decimals(spin);
    const QString units = whole + fraction.left(decimals).leftJustified(decimals, u'0');
    const bool roundsUp = fraction.size() > decimals && fraction[decimals] >= u'5' && !CutsDecimals(spin);
    return roundsUp ? OneUp(units) : units;
}

// The number the bare text reads as, at the control's decimals; none when it is not a number.
std::optional<double> ReadNumber(const QAbstractSpinBox* spin, const QString& bare)
{
    const QRegularExpressionMatch match = NumberPattern(spin).match(bare);
    if (!match.hasMatch())
        return std::nullopt;
    const QString units = DigitsInUnits(spin, match.captured(u"whole"), match.captured(u"fraction"));
    // A zero ahead keeps a number below one whole (".5") in the form every reading takes.
    QString number = u'0' + units;
    if (Decimals(spin) > 0)
        number.insert(number.size() - Decimals(spin), u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const bool negative = match.captured(u"sign") == u"-";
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

// A control character pasted into the field would act inside the message (a line break, a tab):
// the message shows a mark in its place.
QString Shown(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return text;
}

void Refuse(QAbstractSpinBox* spin, const QString& text)
{
    const QByteArray typed = Shown(Bare(spin, text)).toUtf8();
    const QByteArray minimum = RangeText(spin, "minimum");
    const QByteArray maximum = RangeText(spin, "maximum");
    const int decimals = Decimals(spin);
    ShowStoredValue(spin);
    DeliverOperatorEvent(spin, [typed, minimum, maximum, decimals] {
        if (Notice())
            Notice()({typed.constData(), minimum.constData(), maximum.constData(), decimals});
    });
}

QLineEdit* EditOf(const QAbstractSpinBox* spin)
{
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

bool Typed(const QAbstractSpinBox* spin)
{
    const QLineEdit* edit = EditOf(spin);
    return edit && edit->isModified() && !spin->isReadOnly();
}

}  // namespace

QLocale PlainNumbers()
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return plain;
}

void KeepTypedText(QAbstractSpinBox* spin)
{
    spin->setLocale(PlainNumbers());
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (QLineEdit* edit = EditOf(spin))
        edit->setValidator(new TypedTextValidator(spin));
}

bool CommitTypedText(QAbstractSpinBox* spin)
{
    if (!Typed(spin))
        return false;
    const QString text = EditOf(spin)->text();
    if (const std::optional<double> value = ReadTyped(spin, text)) {
        TakeValue(spin, *value);
        return false;
    }
    Refuse(spin, text);
    return true;
}

bool TypedTextRefused(const QAbstractSpinBox* spin)
{
    return Typed(spin) && !ReadTyped(spin, EditOf(spin)->text());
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
