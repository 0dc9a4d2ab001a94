// Handle tables: panels, tab pages and menu bars by integer handle, and controls by identifier.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"

namespace uiimpl {
namespace {

// Function-local static, built on first use. Being a std::map, it walks handles in ascending
// order, so the linear scans below find the lowest matching handle first.
std::map<int, PanelRecord>& Panels()
{
    static std::map<int, PanelRecord> panels;
    return panels;
}

std::map<int, MenuBarRecord>& MenuBars()
{
    static std::map<int, MenuBarRecord> bars;
    return bars;
}

// Panels, tab pages and menu bars draw from this one counter, so a handle never names two things.
// The first handle is 1, which leaves 0 free to mean "none" for roots and look-ups.
int NextHandle()
{
    static int next = 0;
    return ++next;
}

// Walks the whole object tree below a panel but does not enter a child marked as a scope. A nested
// panel or tab page keeps its controls in its own record. Objects whose name gives no constant are
// still searched below. When two objects map to one id, the first met in child order wins.
void CollectControls(const QObject* parent, const QString& file, QHash<int, ControlRecord>& out)
{
    for (QObject* child : parent->children()) {
        if (IsScope(child))
            continue;
        const QString name = ConstantName(child->objectName());
        const int id = name.isEmpty() ? -1 : IdOf(file, name);
        if (id >= 0 && !out.contains(id))
            out.insert(id, ControlRecord{child, KindOf(child), CaptionOf(child)});
        CollectControls(child, file, out);
    }
}

// A submenu is keyed by its QMenu and an item by its QAction. Submenus are searched recursively,
// and the first object met for an id is kept.
void CollectMenuItems(const QList<QAction*>& actions, const QString& file, QHash<int, QPointer<QObject>>& out)
{
    for (QAction* action : actions) {
        QObject* named = action->menu() ? static_cast<QObject*>(action->menu()) : action;
        const QString name = ConstantName(named->objectName());
        const int id = name.isEmpty() ? -1 : IdOf(file, name);
        if (id >= 0 && !out.contains(id))
            out.insert(id, named);
        if (action->menu())
            CollectMenuItems(action->menu()->actions(), file, out);
    }
}

// The loaded panel (not a tab page) that holds a widget.
int RootHandleOf(const QWidget* widget)
{
    // Climbs from the widget itself through its parents and scans every panel at each level. The
    // nearest loaded (non-tab-page) panel wins; 0 when none holds the widget.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const auto& [handle, record] : Panels()) {
            if (record.widget == w && !record.isTabPage)
                return handle;
        }
    }
    return 0;
}

}  // namespace

// Asked of every object of a panel while its controls are collected. QObject::property would first
// search the dozens of declared properties of the class by name; the mark is always a dynamic one.
bool IsScope(const QObject* object)
{
    return object->isWidgetType() && object->dynamicPropertyNames().contains(kScopeProperty);
}

// A root of 0 makes the panel its own root. The scope mark makes CollectControls of an enclosing
// panel skip this widget, and makes ScopeOf stop at it.
int AddPanel(QWidget* widget, const QString& file, int root, bool isTabPage)
{
    const int handle = NextHandle();
    PanelRecord record;
    record.widget = widget;
    record.file = file;
    record.root = root ? root : handle;
    record.isTabPage = isTabPage;
    widget->setProperty(kScopeProperty, true);
    Panels()[handle] = record;
    return handle;
}

// The record has no widget yet; FindPanel gives it one and its scope mark on first use.
int AddWaitingPanel(const QString& file, std::function<QWidget*()> build)
{
    const int handle = NextHandle();
    PanelRecord record;
    record.file = file;
    record.root = handle;
    record.build = std::move(build);
    Panels()[handle] = std::move(record);
    return handle;
}

PanelRecord* FindPanel(int handle)
{
    const auto found = Panels().find(handle);
    if (found == Panels().end())
        return nullptr;
    // The build is taken out of the record before it runs. A look-up of the same handle during the
    // build therefore finds no build and no widget, and gets nullptr rather than a second build.
    // The held sets then replay in the order code made them.
    if (PanelRecord& record = found->second; record.build) {
        const auto build = std::exchange(record.build, nullptr);
        record.widget = build();
        record.widget->setProperty(kScopeProperty, true);
        for (const auto& set : std::exchange(record.setsWhileWaiting, {}))
            set();
    }
    // A widget already destroyed (null QPointer) counts as an unknown handle.
    if (!found->second.widget)
        return nullptr;
    return &found->second;
}

bool PanelWaiting(int handle)
{
    const auto found = Panels().find(handle);
    return found != Panels().end() && found->second.build;
}

void SetWhenBuilt(int handle, std::function<void()> set)
{
    Panels()[handle].setsWhileWaiting.push_back(std::move(set));
}

// Handles are gathered first, so no map iterator is held while the builds and their replayed sets
// run.
void BuildWaitingPanels()
{
    std::vector<int> waiting;
    for (const auto& [handle, record] : Panels()) {
        if (record.build)
            waiting.push_back(handle);
    }
    for (const int handle : waiting)
        FindPanel(handle);
}

// A scope widget that has no record yet but lies under a loaded panel (a tab page marked at load)
// gets a tab-page record on first ask, sharing its root's file. Unmarked widgets, or widgets
// outside any loaded panel, give 0.
int HandleOfScope(QWidget* scope)
{
    for (const auto& [handle, record] : Panels()) {
        if (record.widget == scope)
            return handle;
    }
    const int root = RootHandleOf(scope);
    if (!root || !IsScope(scope))
        return 0;
    return AddPanel(scope, Panels()[root].file, root, true);
}

// The root's own record matches too, since its root is itself. Menu bars match because LoadMenuBar
// records the panel's root.
void RemovePanelTree(int root)
{
    std::erase_if(Panels(), [root](const auto& item) { return item.second.root == root; });
    std::erase_if(MenuBars(), [root](const auto& item) { return item.second.panel == root; });
}

// Asking again for the same bar returns its first handle.
int MenuBarHandle(QMenuBar* bar, const QString& file, int panel)
{
    if (const int existing = HandleOfMenuBar(bar))
        return existing;
    const int handle = NextHandle();
    MenuBarRecord record;
    record.bar = bar;
    record.file = file;
    record.panel = panel;
    MenuBars()[handle] = record;
    return handle;
}

MenuBarRecord* FindMenuBar(int handle)
{
    const auto found = MenuBars().find(handle);
    if (found == MenuBars().end() || !found->second.bar)
        return nullptr;
    return &found->second;
}

int HandleOfMenuBar(const QMenuBar* bar)
{
    for (const auto& [handle, record] : MenuBars()) {
        if (record.bar == bar)
            return handle;
    }
    return 0;
}

// Controls are collected once, on the first look-up of the panel, and never refreshed afterwards.
// *error is 0 when live, UIE_BAD_HANDLE for an unknown panel, and UIE_BAD_CONTROL for an unknown
// or destroyed control.
const ControlRecord* FindControlRecord(int panel, int control, int* error)
{
    PanelRecord* record = FindPanel(panel);
    if (!record) {
        *error = UIE_BAD_HANDLE;
        return nullptr;
    }
    if (!record->controlsBuilt) {
        CollectControls(record->widget, record->file, record->controls);
        record->controlsBuilt = true;
    }
    const auto found = record->controls.constFind(control);
    const bool live = found != record->controls.constEnd() && found->object;
    *error = live ? 0 : UIE_BAD_CONTROL;
    return live ? &*found : nullptr;
}

QObject* FindControl(int panel, int control, int* error)
{
    const ControlRecord* found = FindControlRecord(panel, control, error);
    return found ? found->object.data() : nullptr;
}

QObject* FindMenuObject(int menuBar, int item, int* error)
{
    MenuBarRecord* record = FindMenuBar(menuBar);
    if (!record) {
        *error = UIE_BAD_HANDLE;
        return nullptr;
    }
    // Items are collected once, on first look-up; an unknown id and a deleted object both read as
    // null.
    if (!record->itemsBuilt) {
        CollectMenuItems(record->bar->actions(), record->file, record->items);
        record->itemsBuilt = true;
    }
    QObject* found = record->items.value(item);
    *error = found ? 0 : UIE_BAD_CONTROL;
    return found;
}

QWidget* ScopeOf(const QObject* control)
{
    const auto* widget = qobject_cast<const QWidget*>(control);
    // The search starts at the parent, so a scope widget passed in finds the scope around it. An
    // object that is not a widget gives nullptr.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (IsScope(w))
            return w;
    }
    return nullptr;
}

}  // namespace uiimpl
