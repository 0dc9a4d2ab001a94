// Build-time tool: turns the objectNames of the panel files into the header of control identifiers.
//
//   PanelIdGenerator <panels folder> <output header>
//
// <panels folder>/<File>/<PANEL>.ui is panel <PANEL> of panel file "<File>.uir". Each panel name gets one
// number for the whole program, from 1 upwards; the table entry of the panel points at the function that
// builds it (compiled from the same file, see PanelFormGenerator.cpp), so the loader finds a panel by its
// file and name. Every other widget or action objectName made of [A-Z0-9_] (after dropping what follows
// a double underscore) gets one value for the whole program, from 100 upwards, so values never clash
// within a file. The header also registers the table with the services.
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

constexpr int kFirstControlValue = 100;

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

std::optional<std::vector<Entry>> CollectEntries(const QString& root)
{
    std::vector<Entry> entries;
    std::map<QString, int> controlValues;
    std::map<QString, int> panelValues;
    int nextValue = kFirstControlValue;
    const QDir rootDir(root);
    const QStringList folders = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QDir dir(rootDir.filePath(folder));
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
                panelValues[panel] = static_cast<int>(panelValues.size()) + 1;
            entries.push_back({folder, panel, panel, panelValues[panel], PanelFormFunction(form)});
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
                    controlValues[name] = nextValue++;
                entries.push_back({folder, panel, name, controlValues[name], {}});
            }
        }
    }
    return entries;
}

QByteArray HeaderText(const std::vector<Entry>& entries, const QString& tableName)
{
    QByteArray out;
    out += "#pragma once\n// Generated at build time from the panel files; do not edit.\n";
    out += "#include \"platform/ui/UiPanelIdTable.h\"\n\n";
    for (const Entry& entry : entries) {
        if (!entry.build.isEmpty())
            out += "QWidget* " + entry.build.toUtf8() + "(QWidget* parent);\n";
    }
    QStringList defined;
    QString file;
    for (const Entry& entry : entries) {
        if (entry.file != file) {
            file = entry.file;
            out += "\n// " + file.toUtf8() + ".uir\n";
        }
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <panels folder> <output header>\n", argv[0]);
        return 2;
    }
    const auto entries = CollectEntries(QString::fromLocal8Bit(argv[1]));
    if (!entries)
        return 1;
    const QString tableName = "k" + QFileInfo(QString::fromLocal8Bit(argv[2])).completeBaseName();
    if (!WriteIfChanged(QString::fromLocal8Bit(argv[2]), HeaderText(*entries, tableName))) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
