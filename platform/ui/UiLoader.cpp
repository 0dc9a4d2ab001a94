// Loading panels and menu bars. The panels are compiled into the program from their panel files (see
// platform/ui/tools/PanelFormGenerator.cpp); loading one builds it and wires its controls.
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPanels.h"

namespace {

// "StepPanel.uir" is the panel file StepPanel.
QString FileBase(const char* fileName)
{
    // Drops the directory and the last suffix: "dir/StepPanel.uir" gives "StepPanel".
    return QFileInfo(QString::fromUtf8(fileName)).completeBaseName();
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
    // Marking the pages makes CollectControls of the panel skip them, so HandleOfScope can later
    // give each page its own handle and control table.
    for (QTabWidget* tab : panel->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tab->count(); ++page)
            tab->widget(page)->setProperty(uiimpl::kScopeProperty, true);
    }
}

void WireAll(QWidget* panel)
{
    // Only widgets whose name gives a constant are wired as controls. Menu bars are wired as bars
    // and menus through their bar.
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

int LoadPanel(int parent, const char* fileName, int panelId)
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    if (!fileName)
        return UIE_NULL_POINTER;
    QWidget* parentWidget = nullptr;
    // Parent 0 loads a top-level panel. A parent still waiting is built by FindPanel first. The
    // new panel is its own root, so discarding the parent's tree does not remove its record.
    if (parent != 0) {
        const uiimpl::PanelRecord* record = uiimpl::FindPanel(parent);
        if (!record)
            return UIE_BAD_HANDLE;
        parentWidget = record->widget;
    }
    const QString file = FileBase(fileName);
    const UiPanelBuilder build = uiimpl::PanelBuilderOf(file, panelId);
    if (!build)
        return UIE_FILE_NOT_FOUND;
    return uiimpl::AddPanel(uiimpl::BuildPanel(build, parentWidget), file, 0, false);
}

int LoadPanelWhenUsed(const char* fileName, int panelId)
{
    if (!uiimpl::Initialized())
        return UIE_NOT_INITIALIZED;
    if (!fileName)
        return UIE_NULL_POINTER;
    const QString file = FileBase(fileName);
    // The builder is looked up now, so an unknown file or panel id fails at load and not at first
    // use. The later build has no parent.
    const UiPanelBuilder build = uiimpl::PanelBuilderOf(file, panelId);
    if (!build)
        return UIE_FILE_NOT_FOUND;
    return uiimpl::AddWaitingPanel(file, [build] { return uiimpl::BuildPanel(build, nullptr); });
}

void BuildWaitingPanels()
{
    uiimpl::BuildWaitingPanels();
}

QWidget* uiimpl::BuildPanel(UiPanelBuilder build, QWidget* parent)
{
    QWidget* panel = build(parent);
    panel->hide();
    // The child list is taken before the placeholders are replaced. WireAll searches again, so it
    // sees the plots put in their place.
    ReplacePlaceholders(panel->findChildren<QWidget*>());
    MarkTabPages(panel);
    IndexCaptions(panel);
    WireAll(panel);
    return panel;
}

int LoadMenuBar(int panel, const char* fileName, int menuBarId)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    if (!record)
        return UIE_BAD_HANDLE;
    if (!fileName)
        return UIE_NULL_POINTER;
    const QString file = FileBase(fileName);
    // Any menu bar below the panel whose name maps to menuBarId is taken. Its handle is tied to
    // the panel's root, so RemovePanelTree of that root forgets it.
    for (QMenuBar* bar : record->widget->findChildren<QMenuBar*>()) {
        if (uiimpl::IdOf(file, uiimpl::ConstantName(bar->objectName())) == menuBarId) {
            return uiimpl::MenuBarHandle(bar, file, record->root);
        }
    }
    return UIE_BAD_CONTROL;
}
