// The text of a panel file as handed to QUiLoader. Two costs of loading are taken out before it reads
// the file: the indentation between elements (a fifth of the text, which the XML reader goes through
// character by character), and the widgets' own style sheets, which are lifted out so that they can be
// applied when their page is first shown (see UiDeferredStyleSheets.cpp) rather than for every panel at
// start-up. Both are found with plain byte searches, as this runs on every panel at start-up.
#include <QHash>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

using View = std::string_view;
constexpr size_t kNone = View::npos;

struct Range {
    size_t begin = 0;
    size_t end = 0;
};

constexpr View kSheetTag = "<property name=\"styleSheet\">";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool At(View xml, size_t pos, View text)
{
    return pos != kNone && xml.substr(std::min(pos, xml.size())).starts_with(text);
}

size_t SkipSpace(View xml, size_t pos)
{
    while (pos < xml.size() && IsSpace(xml[pos]))
        ++pos;
    return pos;
}

// Whitespace holding a line break between two tags is layout. It is kept as the whole text of an element
// (<string>\n</string>), and next to anything but plain tags (comments, CDATA, processing instructions).
std::vector<Range> LayoutWhitespace(View xml)
{
    std::vector<Range> runs;
    for (size_t newline = xml.find('\n'); newline != kNone; newline = xml.find('\n', newline + 1)) {
        size_t begin = newline;
        while (begin > 0 && IsSpace(xml[begin - 1]))
            --begin;
        const size_t end = SkipSpace(xml, newline);
        newline = end - 1;
        if (begin < 2 || xml[begin - 1] != '>' || end >= xml.size() || xml[end] != '<')
            continue;
        const size_t previousTag = xml.rfind('<', begin);  // '<' is never inside a tag
        if (previousTag == kNone)
            continue;
        const char previous = xml[previousTag + 1];
        const char next = end + 1 < xml.size() ? xml[end + 1] : 0;
        if (previous == '!' || previous == '?' || next == '!' || next == '?')
            continue;
        const bool afterOpening = previous != '/' && xml[begin - 2] != '/';
        if (afterOpening && next == '/')
            continue;
        runs.push_back({begin, end});
    }
    return runs;
}

// The raw value of an attribute of the tag starting at `tag`, or an empty view.
View Attribute(View xml, size_t tag, View name)
{
    const View text = xml.substr(tag, xml.find('>', tag) - tag);
    for (size_t at = text.find(name); at != kNone; at = text.find(name, at + 1)) {
        const size_t quote = at + name.size() + 1;
        if (at == 0 || !IsSpace(text[at - 1]) || !At(text, at + name.size(), "=") || quote >= text.size())
            continue;
        if (text[quote] != '"' && text[quote] != '\'')
            continue;
        const size_t close = text.find(text[quote], quote + 1);
        if (close != kNone)
            return text.substr(quote + 1, close - quote - 1);
    }
    return {};
}

QByteArray Bytes(View view)
{
    return QByteArray(view.data(), static_cast<qsizetype>(view.size()));
}

// Character data as an XML reader delivers it: entities resolved, line ends normalised.
QString Unescape(View raw)
{
    QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semicolon = text[i] == u'&' ? text.indexOf(u';', i) : -1;
        if (semicolon < 0) {
            out += text[i];
            continue;
        }
        const QStringView entity = QStringView(text).sliced(i + 1, semicolon - i - 1);
        if (entity == u"lt")
            out += u'<';
        else if (entity == u"gt")
            out += u'>';
        else if (entity == u"amp")
            out += u'&';
        else if (entity == u"quot")
            out += u'"';
        else if (entity == u"apos")
            out += u'\'';
        else if (entity.startsWith(u"#x"))
            out += QChar::fromUcs4(entity.sliced(2).toUInt(nullptr, 16));
        else if (entity.startsWith(u'#'))
            out += QChar::fromUcs4(entity.sliced(1).toUInt());
        else
            out += text.sliced(i, semicolon - i + 1);
        i = semicolon;
    }
    return out;
}

// The end of the style sheet element at `begin` written the way Designer writes it:
// <property name="styleSheet"><string ...>text</string></property>. kNone for any other shape.
size_t StyleSheetEnd(View xml, size_t begin, QString* sheet)
{
    const size_t stringTag = SkipSpace(xml, begin + kSheetTag.size());
    if (!At(xml, stringTag, "<string") || stringTag + 7 >= xml.size())
        return kNone;
    if (!IsSpace(xml[stringTag + 7]) && xml[stringTag + 7] != '>')
        return kNone;
    const size_t tagEnd = xml.find('>', stringTag);
    if (tagEnd == kNone || xml[tagEnd - 1] == '/')
        return kNone;
    const size_t textEnd = xml.find('<', tagEnd + 1);
    if (!At(xml, textEnd, "</string>"))
        return kNone;
    const size_t close = SkipSpace(xml, textEnd + 9);
    if (!At(xml, close, "</property>"))
        return kNone;
    *sheet = Unescape(xml.substr(tagEnd + 1, textEnd - tagEnd - 1));
    return close + 11;
}

// The name of the widget whose property starts at `property`, or empty when the property is not one
// of a widget's own: Designer writes a widget's properties first, so only properties may come between.
QByteArray OwnerName(View xml, size_t property)
{
    const size_t widget = xml.rfind("<widget ", property);
    if (widget == kNone)
        return {};
    size_t pos = xml.find('>', widget);
    if (pos == kNone || xml[pos - 1] == '/')
        return {};
    while ((pos = SkipSpace(xml, pos + 1)) < property) {
        if (!At(xml, pos, "<property "))
            return {};
        pos = xml.find("</property>", pos);
        if (pos == kNone)
            return {};
        pos += 10;
    }
    return pos == property ? Bytes(Attribute(xml, widget, "name")) : QByteArray();
}

QHash<QByteArray, int> WidgetNameCounts(View xml)
{
    QHash<QByteArray, int> counts;
    for (size_t at = xml.find("<widget "); at != kNone; at = xml.find("<widget ", at + 1)) {
        counts[Bytes(Attribute(xml, at, "name"))] += 1;
    }
    return counts;
}

}  // namespace

FormText PrepareFormText(const QByteArray& file)
{
    const View xml(file.constData(), static_cast<size_t>(file.size()));
    FormText form;
    std::vector<Range> sheets;
    const QHash<QByteArray, int> names = WidgetNameCounts(xml);
    for (size_t at = xml.find(kSheetTag); at != kNone; at = xml.find(kSheetTag, at + 1)) {
        // A sheet is given back to its widget by name: only a name that is unique in the file will do.
        const QByteArray owner = OwnerName(xml, at);
        QString sheet;
        const size_t end =
            owner.isEmpty() || names.value(owner) != 1 ? kNone : StyleSheetEnd(xml, at, &sheet);
        if (end == kNone)
            continue;
        sheets.push_back({at, end});
        form.styleSheets.append({QString::fromUtf8(owner), sheet});
    }
    const std::vector<Range> blanks = LayoutWhitespace(xml);
    form.xml.reserve(file.size());
    size_t pos = 0;
    const auto copyUpTo = [&](const Range& cut) {
        form.xml.append(xml.data() + pos, static_cast<qsizetype>(cut.begin - pos));
        pos = cut.end;
    };
    auto sheet = sheets.begin();
    for (const Range& blank : blanks) {
        for (; sheet != sheets.end() && sheet->begin < blank.end; ++sheet)
            copyUpTo(*sheet);
        if (blank.begin >= pos)
            copyUpTo(blank);  // not inside a lifted sheet
    }
    for (; sheet != sheets.end(); ++sheet)
        copyUpTo(*sheet);
    copyUpTo({xml.size(), xml.size()});
    return form;
}

}  // namespace uiimpl
