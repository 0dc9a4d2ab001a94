// Build-time tool: turns the objectNames of one panel file into its header of control identifiers.
//
//   PanelIdGenerator <panel file folder> <block> <output header>
//
// <folder>/<PANEL>.ui is panel <PANEL> of panel file "<folder name>.uir". Each file numbers its names in
// its own block of values, given by the build (the file's place among the panel files), so an edit of
// one panel file changes only its own header and recompiles only the code that uses it. In block b the
// panels are numbered from b*1000+1 and every other widget or action objectName made of [A-Z0-9_]
// (after dropping what follows a double underscore) from b*1000+100, so values never clash between
// files. A name used by several panels of the file gets one value. The table entry of a panel points at
// the function that builds it (compiled from the same file, see PanelFormGenerator.cpp), so the loader
// finds a panel by its file and name. The header also registers the file's table with the services.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "PanelFormName.h"

namespace {

constexpr int kBlockSize = 1000;
constexpr int kFirstControlOffset = 100;  // panels take the values below it

struct Entry {
    QString file;
    QString panel;
    QString name;
    int value;
    QString build;  // the panel's own entry: the function that builds it
};

struct UiNames {
    QString topLevel;
    QStringList names;  // every widget and action objectName, in file order
};

QString ConstantName(const QString& objectName)
{
    static const QRegularExpression valid("^[A-Z_][A-Z0-9_]*$");
    const QString name = objectName.section(QStringLiteral("__"), 0, 0);
    return valid.match(name).hasMatch() ? name : QString();
}

std::optional<UiNames> ReadUi(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot open\n", qPrintable(path));
        return std::nullopt;
    }
    UiNames found;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() != u"widget" && xml.name() != u"action")
            continue;
        const QString objectName = xml.attributes().value(QLatin1String("name")).toString();
        if (found.topLevel.isEmpty() && xml.name() == u"widget")
            found.topLevel = objectName;
        found.names.append(objectName);
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "%s:%lld: %s\n", qPrintable(path), static_cast<long long>(xml.lineNumber()),
                     qPrintable(xml.errorString()));
        return std::nullopt;
    }
    if (ConstantName(found.topLevel).isEmpty()) {
        std::fprintf(stderr, "%s: the top-level widget has no upper-case objectName\n", qPrintable(path));
        return std::nullopt;
    }
    return found;
}

std::optional<std::vector<Entry>> CollectEntries(const QString& folderPath, int block)
{
    std::vector<Entry> entries;
    std::map<QString, int> controlValues;
    std::map<QString, int> panelValues;
    const int firstPanel = block * kBlockSize + 1;
    const int firstControl = block * kBlockSize + kFirstControlOffset;
    const QDir dir(folderPath);
    const QString file = dir.dirName();
    for (const QString& uiFile : dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(uiFile);
        const QString form = PanelFormName(path);
        const auto ui = ReadUi(path);
        if (!ui || form.isEmpty()) {
            std::fprintf(stderr, "%s: not a panel file of a C++ name\n", qPrintable(path));
            return std::nullopt;
        }
        const QString panel = ConstantName(ui->topLevel);
        if (controlValues.count(panel)) {
            std::fprintf(stderr, "%s: %s is a control elsewhere\n", qPrintable(path), qPrintable(panel));
            return std::nullopt;
        }
        if (!panelValues.count(panel))
            panelValues[panel] = firstPanel + static_cast<int>(panelValues.size());
        entries.push_back({file, panel, panel, panelValues[panel], PanelFormFunction(form)});
        QStringList seen{panel};
        for (const QString& objectName : ui->names) {
            const QString name = ConstantName(objectName);
            if (name.isEmpty() || seen.contains(name))
                continue;
            seen.append(name);
            if (panelValues.count(name)) {
                std::fprintf(stderr, "%s: %s is a panel constant elsewhere\n", qPrintable(path),
                             qPrintable(name));
                return std::nullopt;
            }
            if (!controlValues.count(name))
                controlValues[name] = firstControl + static_cast<int>(controlValues.size());
            entries.push_back({file, panel, name, controlValues[name], {}});
        }
    }
    if (firstPanel + static_cast<int>(panelValues.size()) > firstControl ||
        firstControl + static_cast<int>(controlValues.size()) > (block + 1) * kBlockSize) {
        std::fprintf(stderr, "%s: more names than the %d values of a panel file\n", qPrintable(folderPath),
                     kBlockSize);
        return std::nullopt;
    }
    return entries;
}

QByteArray HeaderText(const std::vector<Entry>& entries, const QString& tableName)
{
    QByteArray out;
    out += "#pragma once\n// Generated at build time from the panel file; do not edit.\n";
    out += "#include \"platform/ui/UiPanelIdTable.h\"\n\n";
    for (const Entry& entry : entries) {
        if (!entry.build.isEmpty())
            out += "QWidget* " + entry.build.toUtf8() + "(QWidget* parent);\n";
    }
    QStringList defined;
    if (!entries.empty())
        out += "\n// " + entries.front().file.toUtf8() + ".uir\n";
    for (const Entry& entry : entries) {
        if (defined.contains(entry.name))
            continue;
        defined.append(entry.name);
        out +=
            "inline constexpr int " + entry.name.toUtf8() + " = " + QByteArray::number(entry.value) + ";\n";
    }
    if (entries.empty())
        return out;
    out +=
        "\nnamespace panel_ids_detail {\ninline constexpr UiPanelIdEntry " + tableName.toUtf8() + "[] = {\n";
    for (const Entry& entry : entries) {
        out += "    {\"" + entry.file.toUtf8() + "\", \"" + entry.panel.toUtf8() + "\", \"" +
            entry.name.toUtf8() + "\", " + QByteArray::number(entry.value) + ", " +
            (entry.build.isEmpty() ? QByteArray("nullptr") : entry.build.toUtf8()) + "},\n";
    }
    out += "};\ninline const bool " + tableName.toUtf8() + "Registered = UiRegisterPanelIds(" +
        tableName.toUtf8() + ", " + QByteArray::number(static_cast<qsizetype>(entries.size())) +
        ");\n}  // namespace panel_ids_detail\n";
    return out;
}

bool WriteIfChanged(const QString& path, const QByteArray& text)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    return out.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool isNumber = false;
    const int block = argc == 4 ? QString::fromLocal8Bit(argv[2]).toInt(&isNumber) : 0;
    if (!isNumber || block < 0) {
        std::fprintf(stderr, "usage: %s <panel file folder> <block> <output header>\n", argv[0]);
        return 2;
    }
    const auto entries = CollectEntries(QString::fromLocal8Bit(argv[1]), block);
    if (!entries)
        return 1;
    const QString tableName = "k" + QFileInfo(QString::fromLocal8Bit(argv[3])).completeBaseName();
    if (!WriteIfChanged(QString::fromLocal8Bit(argv[3]), HeaderText(*entries, tableName))) {
        std::fprintf(stderr, "%s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
