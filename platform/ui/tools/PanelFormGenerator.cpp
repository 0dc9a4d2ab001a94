// Build-time tool: makes one panel file ready for uic and writes the unit that builds the panel.
//
//   PanelFormGenerator <panels/File/PANEL.ui> <output .ui> <output .cpp>
//
// The output .ui is the panel file with two changes. The widgets' own style sheets are lifted out: a
// sheet set while a panel is built is worked through at once, for every page of every panel at start-up
// (and on some widgets it makes Qt build their pop-up parts too), so the unit hands the sheets to the
// services, which give each widget its sheet when its page is first shown. And the class is named after
// the panel file and the panel, as two panel files may hold panels of one name.
// A widget with a role (the dynamic property "role") and no role above it starts a styled area: it is
// handed over in the same way with the application's style sheet (panels/Application.qss), whose rules
// give each role in the area its look. Only the styled areas take the sheet, as the widgets' own sheets
// did: a widget under any style sheet is drawn and sized by Qt's style sheet style, a pixel off the
// platform's look in places, even where no rule selects it.
// The output .cpp defines QorxPanelForm_<File>_<PANEL>(parent), which builds the panel with the code uic
// makes from the output .ui. A sheet stays in the file when its widget's name cannot name uic's member
// for it, or when it is not a plain string. A name given twice fails: uic would rename one, and the
// control would silently lose its identifier.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <optional>
#include <vector>

#include "PanelFormName.h"

namespace {

struct Sheet {
    QString widget;
    std::optional<QString> text;  // none: the application's style sheet, for a styled area
};

struct PanelFile {
    QString topLevelClass;
    std::vector<Sheet> sheets;  // the sheets lifted out and the styled areas, in file order
    QStringList twiceNamed;
    QStringList unreachableAreas;  // styled areas whose name cannot name uic's member
};

bool IsProperty(const QXmlStreamReader& xml, QStringView name)
{
    return xml.name() == u"property" && xml.attributes().value(QLatin1String("name")) == name;
}

bool IsStyleSheetProperty(const QXmlStreamReader& xml)
{
    return IsProperty(xml, u"styleSheet");
}

// uic names a member after each of these; a sheet is given back through that member.
bool IsNamedObject(QStringView element)
{
    return element == u"widget" || element == u"layout" || element == u"action" ||
        element == u"actiongroup" || element == u"spacer";
}

// Where the reader is: the open elements and the widgets among them, innermost last.
class Path {
public:
    void Enter(const QXmlStreamReader& xml)
    {
        elements_.append(xml.name().toString());
        if (xml.name() == u"widget") {
            widgets_.append(xml.attributes().value(QLatin1String("name")).toString());
            roles_.append(false);
        }
    }
    void Leave()
    {
        if (elements_.takeLast() == u"widget") {
            widgets_.removeLast();
            roles_.removeLast();
        }
    }
    // The innermost widget has a role; true when a widget around it has one too.
    bool MarkRole()
    {
        const bool inArea = roles_.first(roles_.size() - 1).contains(true);
        roles_.last() = true;
        return inArea;
    }
    // The widget whose own property starts here, or empty.
    QString PropertyOwner() const
    {
        return !elements_.isEmpty() && elements_.last() == u"widget" ? widgets_.last() : QString();
    }
    bool InClassName() const { return elements_.size() == 2 && elements_.last() == u"class"; }

private:
    QStringList elements_;
    QStringList widgets_;
    QList<bool> roles_;
};

// The text of a style sheet property written as <property name="styleSheet"><string>...</string>; nullopt
// for any other shape. Reads to the end of the property.
std::optional<QString> PlainSheet(QXmlStreamReader& xml)
{
    std::optional<QString> text;
    int children = 0;
    while (xml.readNextStartElement()) {
        ++children;
        if (xml.name() == u"string")
            text = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return children == 1 ? text : std::nullopt;
}

// First pass: the top-level class, the sheets that can be lifted and any name given twice.
std::optional<PanelFile> ReadPanel(const QByteArray& bytes)
{
    static const QRegularExpression memberName("^[A-Za-z_][A-Za-z0-9_]*$");
    PanelFile panel;
    QSet<QString> names;
    Path path;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            path.Leave();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString owner = path.PropertyOwner();
        if (!owner.isEmpty() && IsStyleSheetProperty(xml)) {
            const std::optional<QString> text = PlainSheet(xml);
            if (text && memberName.match(owner).hasMatch())
                panel.sheets.push_back({owner, *text});
            continue;  // read to its end, never entered
        }
        if (!owner.isEmpty() && IsProperty(xml, u"role") && !path.MarkRole()) {
            if (memberName.match(owner).hasMatch())
                panel.sheets.push_back({owner, std::nullopt});
            else
                panel.unreachableAreas.append(owner);
        }
        if (IsNamedObject(xml.name())) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            if (!name.isEmpty() && names.contains(name))
                panel.twiceNamed.append(name);
            names.insert(name);
        }
        if (xml.name() == u"widget" && panel.topLevelClass.isEmpty())
            panel.topLevelClass = xml.attributes().value(QLatin1String("class")).toString();
        path.Enter(xml);
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "line %lld: %s\n", static_cast<long long>(xml.lineNumber()),
                     qPrintable(xml.errorString()));
        return std::nullopt;
    }
    return panel;
}

// Second pass: the file as uic reads it, without the lifted sheets and with the class renamed.
QByteArray PreparedFile(const QByteArray& bytes, const PanelFile& panel, const QString& className)
{
    QSet<QString> lifted;
    for (const Sheet& sheet : panel.sheets) {
        if (sheet.text)
            lifted.insert(sheet.widget);
    }
    QByteArray out;
    QXmlStreamWriter writer(&out);
    QXmlStreamReader xml(bytes);
    Path path;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (IsStyleSheetProperty(xml) && lifted.contains(path.PropertyOwner())) {
                xml.skipCurrentElement();
                continue;
            }
            path.Enter(xml);
        } else if (token == QXmlStreamReader::EndElement) {
            path.Leave();
        } else if (token == QXmlStreamReader::Characters && path.InClassName()) {
            writer.writeCharacters(className);
            continue;
        }
        writer.writeCurrentToken(xml);
    }
    return out;
}

// A C++ string literal of the UTF-8 text; bytes outside printable ASCII as octal escapes.
QByteArray Literal(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            out += '\\';
            out += QByteArray::number(byte, 8).rightJustified(3, '0');
        } else {
            out += c;
        }
    }
    return out + '"';
}

QByteArray FormUnit(const PanelFile& panel, const QString& formName, const QString& source)
{
    const QByteArray cls = panel.topLevelClass.toUtf8();
    QByteArray out = "// Generated at build time from " + source.toUtf8() + "; do not edit.\n";
    out += "#include \"platform/ui/UiPanelForm.h\"\n#include \"ui_" + formName.toUtf8() + ".h\"\n\n";
    out += "QWidget* " + PanelFormFunction(formName).toUtf8() + "(QWidget* parent)\n{\n";
    out += "    auto* panel = new " + cls + "(parent);\n";
    out += "    Ui_" + formName.toUtf8() + " ui;\n    ui.setupUi(panel);\n";
    if (!panel.sheets.empty()) {
        out += "    UiDeferStyleSheets(panel, {\n";
        for (const Sheet& sheet : panel.sheets) {
            const QByteArray text = sheet.text ? Literal(*sheet.text) : "UiApplicationStyleSheet()";
            out += "        {ui." + sheet.widget.toUtf8() + ", " + text + "},\n";
        }
        out += "    });\n";
    }
    out += "    return panel;\n}\n";
    return out;
}

bool WriteIfChanged(const QString& path, const QByteArray& text)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return true;
    old.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <panel .ui> <output .ui> <output .cpp>\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString formName = PanelFormName(source);
    if (formName.isEmpty()) {
        std::fprintf(stderr, "%s: the folder and file names must be C++ names\n", argv[1]);
        return 1;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot open\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<PanelFile> panel = ReadPanel(bytes);
    if (!panel || panel->topLevelClass.isEmpty()) {
        std::fprintf(stderr, "%s: not a panel file\n", argv[1]);
        return 1;
    }
    if (!panel->twiceNamed.isEmpty()) {
        std::fprintf(stderr, "%s: more than one object named %s\n", argv[1],
                     qPrintable(panel->twiceNamed.join(u' ')));
        return 1;
    }
    if (!panel->unreachableAreas.isEmpty()) {
        std::fprintf(stderr, "%s: a widget with a role needs a C++ name: %s\n", argv[1],
                     qPrintable(panel->unreachableAreas.join(u' ')));
        return 1;
    }
    if (!WriteIfChanged(QString::fromLocal8Bit(argv[2]), PreparedFile(bytes, *panel, formName)) ||
        !WriteIfChanged(QString::fromLocal8Bit(argv[3]), FormUnit(*panel, formName, source))) {
        std::fprintf(stderr, "%s: cannot write the outputs\n", argv[1]);
        return 1;
    }
    return 0;
}
