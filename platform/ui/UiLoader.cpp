// Loading panels and menu bars from the .ui files beside the executable.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QUiLoader>
#include <cstdio>
#include <utility>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPanels.h"

namespace {

// "StepPanel.uir" is the folder panels/StepPanel.
QString FileBase(const char* fileName)
{
    return QFileInfo(QString::fromUtf8(fileName)).completeBaseName();
}

// One loader for every panel. It notes the widgets it makes by name, so that the style sheets lifted
// out of the file can be given back to exactly those widgets.
class PanelUiLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = QUiLoader::createWidget(className, parent, name);
        if (widget && names_.contains(name))
            made_.insert(name, widget);
        return widget;
    }

    QWidget* Load(const QString& path, QWidget* parent, QHash<QString, QWidget*>* made,
                  QList<uiimpl::FormStyleSheet>* sheets)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        uiimpl::FormText form = uiimpl::PrepareFormText(file.readAll());
        names_.clear();
        for (const uiimpl::FormStyleSheet& sheet : form.styleSheets)
            names_.insert(sheet.widgetName);
        made_.clear();
        QBuffer buffer(&form.xml);
        buffer.open(QIODevice::ReadOnly);
        QWidget* widget = load(&buffer, parent);
        if (!widget)
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(errorString()));
        *made = std::exchange(made_, {});
        *sheets = std::move(form.styleSheets);
        return widget;
    }

private:
    QSet<QString> names_;
    QHash<QString, QWidget*> made_;
};

PanelUiLoader& Loader()
{
    static PanelUiLoader* loader = [] {
        // The panel files hold stock widgets only: the Designer plug-ins installed on the system (Qt Quick's
        // among them, libraries that take longer to map than a panel takes to load) are kept out.
        const QStringList libraryPaths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({});
        auto* created = new PanelUiLoader;
        QCoreApplication::setLibraryPaths(libraryPaths);
        // The program has its own language files; Qt translation of every string is wasted work.
        created->setTranslationEnabled(false);
        return created;
    }();
    return *loader;
}

// Every identifier compiled into the program for this panel must be in the file found at run time, or
// a control would silently do nothing.
QStringList MissingNames(const QList<QObject*>& objects, const QString& file, const QString& panelName)
{
    QSet<QString> present{panelName};
    for (const QObject* object : objects) {
        const QString name = uiimpl::ConstantName(object->objectName());
        if (!name.isEmpty())
            present.insert(name);
    }
    QStringList missing;
    for (const QString& name : uiimpl::NamesOfPanel(file, panelName)) {
        if (!present.contains(name))
            missing.append(name);
    }
    return missing;
}

void ReplacePlaceholders(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        const uiimpl::Kind kind = uiimpl::KindOf(widget);
        if (kind == uiimpl::Kind::Graph || kind == uiimpl::Kind::StripChart) {
            uiimpl::ReplacePlotPlaceholder(widget, kind);
        }
    }
}

void MarkTabPages(QWidget* panel)
{
    for (QTabWidget* tab : panel->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tab->count(); ++page)
            tab->widget(page)->setProperty(uiimpl::kScopeProperty, true);
    }
}

void WireAll(QWidget* panel)
{
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget))
            continue;
        if (!uiimpl::ConstantName(widget->objectName()).isEmpty())
            uiimpl::WireControl(widget);
    }
    for (QMenuBar* bar : panel->findChildren<QMenuBar*>())
        uiimpl::WireMenuBar(bar);
    uiimpl::WirePanel(panel);
}

}  // namespace

int LoadPanel(int parent, const char* fileName, int panelResourceId)
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    if (!fileName)
        return UIE_NULL_POINTER;
    QWidget* parentWidget = nullptr;
    if (parent != 0) {
        const uiimpl::PanelRecord* record = uiimpl::FindPanel(parent);
        if (!record)
            return UIE_BAD_HANDLE;
        parentWidget = record->widget;
    }
    const QString file = FileBase(fileName);
    const QDir dir(uiimpl::PanelDirectory() + u'/' + file);
    const QStringList uiFiles = dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
    if (panelResourceId < 1 || panelResourceId > uiFiles.size())
        return UIE_FILE_NOT_FOUND;
    const QString path = dir.filePath(uiFiles[panelResourceId - 1]);
    QHash<QString, QWidget*> made;
    QList<uiimpl::FormStyleSheet> styleSheets;
    QWidget* panel = Loader().Load(path, parentWidget, &made, &styleSheets);
    if (!panel)
        return UIE_BAD_FILE;

    const QString panelName = uiimpl::ConstantName(panel->objectName());
    const QString expected = uiimpl::PanelNameOf(file, panelResourceId);
    QStringList missing = MissingNames(panel->findChildren<QObject*>(), file, panelName);
    if (!expected.isEmpty() && expected != panelName)
        missing.prepend(expected);
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s: missing %s\n", qPrintable(path), qPrintable(missing.join(u' ')));
        delete panel;
        return UIE_ID_MISSING;
    }
    panel->hide();
    uiimpl::DeferStyleSheets(made, panel, styleSheets);
    ReplacePlaceholders(panel->findChildren<QWidget*>());
    MarkTabPages(panel);
    WireAll(panel);
    return uiimpl::AddPanel(panel, file, 0, false);
}

int LoadMenuBar(int panel, const char* fileName, int menuBarId)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    if (!record)
        return UIE_BAD_HANDLE;
    if (!fileName)
        return UIE_NULL_POINTER;
    const QString file = FileBase(fileName);
    for (QMenuBar* bar : record->widget->findChildren<QMenuBar*>()) {
        if (uiimpl::IdOf(file, uiimpl::ConstantName(bar->objectName())) == menuBarId) {
            return uiimpl::MenuBarHandle(bar, file, record->root);
        }
    }
    return UIE_BAD_CONTROL;
}
