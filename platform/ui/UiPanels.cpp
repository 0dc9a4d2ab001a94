// Showing, hiding and discarding panels, pop-up pages, panel attributes, tab pages and menu bars.
#include "platform/ui/UiPanels.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/UiInternal.h"

namespace {

// Declared ahead because SetPanelAttributeValue sends ATTR_VISIBLE to Show and Hide, which are
// defined further down.
int Show(int panel);
int Hide(int panel);

// Handles of the installed pop-up pages, the one installed last at the back. Install pushes a
// handle, Remove pops from the back, and Hide and Discard erase a handle wherever it sits.
// UiInstalledPopup reads the back.
std::vector<int>& PopupStack()
{
    static std::vector<int> stack;
    return stack;
}

// Null when the handle names no panel, so callers can answer UIE_BAD_HANDLE.
QWidget* PanelWidget(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    return record ? record->widget.data() : nullptr;
}

// Top-level panels in the order shown, the last shown last.
std::vector<QPointer<QWidget>>& ShownOrder()
{
    static std::vector<QPointer<QWidget>> shown;
    return shown;
}

// Drops entries whose widget is gone and any earlier entry for this widget, so each widget appears
// once, then appends it. For example, the order A, B, C becomes B, C, A when A is shown again.
void NoteShown(QWidget* widget)
{
    std::erase_if(ShownOrder(), [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
    ShownOrder().emplace_back(widget);
}

// Walks from the newest entry and skips widgets that are gone, hidden or modal. Installed pop-ups
// are application-modal while up, so a pop-up is never taken as the panel shown last.
QWidget* LastShown()
{
    for (auto it = ShownOrder().rbegin(); it != ShownOrder().rend(); ++it) {
        if (*it && (*it)->isVisible() && (*it)->windowModality() == Qt::NonModal)
            return *it;
    }
    return nullptr;
}

// Removes every occurrence of the handle. A handle that is not on the stack leaves it unchanged.
void ForgetPopup(int panel)
{
    std::erase(PopupStack(), panel);
}

// Without a window manager nothing activates the window under a pop-up that goes, and the keyboard's
// focus, with its ring, would be nowhere: the pop-up installed below it, else the window shown last,
// takes it back, as it had it before.
void ActivateWindowBeneath(bool leavingWasActive)
{
    // Activation moves only if the leaving window had it; otherwise the window the operator is in
    // stays active.
    if (!leavingWasActive)
        return;
    // Callers take the leaving pop-up off the stack and hide it before this runs, so the search
    // starts with the pop-up installed below it.
    for (auto it = PopupStack().rbegin(); it != PopupStack().rend(); ++it) {
        QWidget* page = PanelWidget(*it);
        if (page && page->isVisible()) {
            page->activateWindow();
            return;
        }
    }
    if (QWidget* shown = LastShown())
        shown->activateWindow();
}

void Unmodal(int panel)
{
    if (QWidget* widget = PanelWidget(panel)) {
        // Read before hide(), since hiding takes activation away. Modality is cleared only after
        // the window is hidden.
        const bool wasActive = widget->isActiveWindow();
        widget->hide();
        widget->setWindowModality(Qt::NonModal);
        ActivateWindowBeneath(wasActive);
    }
}

// The tab widget and the page of a tab control, or a UIE_* code in *error.
QTabWidget* TabControl(int panel, int tabControl, int pageIndex, int* error)
{
    auto* tab = qobject_cast<QTabWidget*>(uiimpl::FindControl(panel, tabControl, error));
    if (!tab) {
        // FindControl may already have put a negative code in *error. When it found a control that
        // is not a tab widget, the error becomes UIE_BAD_CONTROL.
        if (*error >= 0)
            *error = UIE_BAD_CONTROL;
        return nullptr;
    }
    // With three pages, indexes 0 to 2 pass and 3 gives UIE_BAD_INDEX.
    if (pageIndex < 0 || pageIndex >= tab->count()) {
        *error = UIE_BAD_INDEX;
        return nullptr;
    }
    return tab;
}

int SetTabAttribute(int panel, int tabControl, int pageIndex, int attribute, const QVariant& value)
{
    const uiimpl::CodeScope focusMayMove;
    int error = 0;
    QTabWidget* tab = TabControl(panel, tabControl, pageIndex, &error);
    if (!tab)
        return error;
    // The tab widget emits none of its signals, such as currentChanged when the current page is
    // hidden, while code changes it.
    const QSignalBlocker blocker(tab);
    switch (attribute) {
    case ATTR_VISIBLE:
        tab->setTabVisible(pageIndex, value.toInt() != 0);
        return 0;
    // The value is inverted: a nonzero value dims the page, which disables its tab.
    case ATTR_DIMMED:
        tab->setTabEnabled(pageIndex, value.toInt() == 0);
        return 0;
    case ATTR_LABEL_TEXT:
        tab->setTabText(pageIndex, value.toString());
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetMenuAttribute(int menuBar, int item, int attribute, const QVariant& value)
{
    int error = 0;
    QObject* object = uiimpl::FindMenuObject(menuBar, item, &error);
    if (!object)
        return error;
    auto* menu = qobject_cast<QMenu*>(object);
    // A submenu is reached through its menuAction, so its entry in the bar is what gets dimmed or
    // named. A plain item is the action itself.
    QAction* action = menu ? menu->menuAction() : qobject_cast<QAction*>(object);
    const QSignalBlocker blocker(action);
    switch (attribute) {
    case ATTR_DIMMED:
        action->setEnabled(value.toInt() == 0);
        return 0;
    case ATTR_CHECKED:
        if (menu)
            return UIE_BAD_ATTRIBUTE;
        // An item becomes checkable the first time it is checked. The state is also kept in the
        // qorxChecked property.
        action->setCheckable(true);
        action->setChecked(value.toInt() != 0);
        action->setProperty("qorxChecked", value.toInt() != 0);
        return 0;
    case ATTR_ITEM_NAME:
    case ATTR_MENU_NAME:
        // The attribute must match the object: ATTR_MENU_NAME applies only to a menu and
        // ATTR_ITEM_NAME only to an item. For example, ATTR_ITEM_NAME on a menu gives
        // UIE_BAD_ATTRIBUTE.
        if ((attribute == ATTR_MENU_NAME) != (menu != nullptr))
            return UIE_BAD_ATTRIBUTE;
        if (menu) {
            menu->setTitle(value.toString());
        } else {
            action->setText(value.toString());
        }
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Mirrors SetMenuAttribute. Dimmed and checked come back as ints 0 or 1, names as QString, so
// IntOut or ToText can tell a wrong request by the variant's type.
int GetMenuAttribute(int menuBar, int item, int attribute, QVariant* value)
{
    int error = 0;
    QObject* object = uiimpl::FindMenuObject(menuBar, item, &error);
    if (!object)
        return error;
    const auto* menu = qobject_cast<QMenu*>(object);
    const QAction* action = menu ? menu->menuAction() : qobject_cast<QAction*>(object);
    switch (attribute) {
    case ATTR_DIMMED:
        *value = action->isEnabled() ? 0 : 1;
        return 0;
    case ATTR_CHECKED:
        if (menu)
            return UIE_BAD_ATTRIBUTE;
        *value = action->isChecked() ? 1 : 0;
        return 0;
    case ATTR_ITEM_NAME:
    case ATTR_MENU_NAME:
        if ((attribute == ATTR_MENU_NAME) != (menu != nullptr))
            return UIE_BAD_ATTRIBUTE;
        *value = menu ? menu->title() : action->text();
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Positions name the client area, as the run-time's did, not the frame the window manager adds: on
// screen for a window, in the parent panel for a child panel.
QRect ClientArea(const QWidget* widget)
{
    return widget->geometry();
}

void PlaceClientArea(QWidget* widget, int top, int left)
{
    // Moves the client area to left and top and keeps its current size.
    widget->setGeometry(left, top, widget->width(), widget->height());
}

// Keeps a pop-up on the screen of its owner: centred there, and shifted only as far as the screen's
// edge asks.
void CentreOverOwner(QWidget* popup)
{
    // Only a top-level pop-up with an owner is centred; a child panel stays where its parent
    // places it.
    const QWidget* owner = uiimpl::PopupOwner(popup);
    if (!owner || popup->parentWidget())
        return;
    if (QLayout* layout = popup->layout())
        layout->activate();  // the size it will have, not the one its file gave it
    QRect area(QPoint(0, 0), popup->size());
    area.moveCenter(owner->geometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        // Clamps the pop-up to the available area. Example: a screen 1920 wide, a pop-up 400 wide
        // and an owner centred at x 1850 give a left edge of 1650, which is cut to 1920 minus 400,
        // that is 1520. If the pop-up is wider than the screen, max() puts its left edge on the
        // screen's left edge.
        area.moveLeft(
            std::max(available.left(), std::min(area.left(), available.right() + 1 - area.width())));
        area.moveTop(std::max(available.top(), std::min(area.top(), available.bottom() + 1 - area.height())));
    }
    popup->setGeometry(area);
}

int SetPanelAttributeValue(int panel, int attribute, const QVariant& value)
{
    QWidget* widget = PanelWidget(panel);
    if (!widget)
        return UIE_BAD_HANDLE;
    // The title accepts only text, and every other attribute rejects text. So a string for
    // ATTR_TOP and a number for ATTR_TITLE both give UIE_BAD_VALUE.
    const bool text = value.typeId() == QMetaType::QString;
    if (attribute == ATTR_TITLE) {
        if (!text)
            return UIE_BAD_VALUE;
        widget->setWindowTitle(value.toString());
        return 0;
    }
    if (text)
        return UIE_BAD_VALUE;
    const int number = value.toInt();
    switch (attribute) {
    case ATTR_TOP:
        // Setting one coordinate keeps the other as it is.
        PlaceClientArea(widget, number, ClientArea(widget).x());
        return 0;
    case ATTR_LEFT:
        PlaceClientArea(widget, ClientArea(widget).y(), number);
        return 0;
    case ATTR_WIDTH:
        widget->resize(number, widget->height());
        return 0;
    case ATTR_HEIGHT:
        widget->resize(widget->width(), number);
        return 0;
    case ATTR_VISIBLE:
        // Goes through Show and Hide, so the rules for tab pages and installed pop-ups apply here
        // too.
        return number ? Show(panel) : Hide(panel);
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetPanelAttributeValue(int panel, int attribute, QVariant* value)
{
    const QWidget* widget = PanelWidget(panel);
    if (!widget)
        return UIE_BAD_HANDLE;
    switch (attribute) {
    case ATTR_TITLE:
        *value = widget->windowTitle();
        return 0;
    case ATTR_TOP:
        *value = ClientArea(widget).y();
        return 0;
    case ATTR_LEFT:
        *value = ClientArea(widget).x();
        return 0;
    case ATTR_WIDTH:
        *value = widget->width();
        return 0;
    case ATTR_HEIGHT:
        *value = widget->height();
        return 0;
    case ATTR_VISIBLE:
        *value = widget->isHidden() ? 0 : 1;
        return 0;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

// Checks in order: a failed call keeps its status, a null out gives UIE_NULL_POINTER, and a
// non-int value gives UIE_BAD_VALUE. For example, reading ATTR_TITLE into an int is refused.
int IntOut(int status, const QVariant& value, int* out)
{
    if (status < 0)
        return status;
    if (!out)
        return UIE_NULL_POINTER;
    if (value.typeId() != QMetaType::Int)
        return UIE_BAD_VALUE;
    *out = value.toInt();
    return 0;
}

// A tab page handle shown or hidden acts on its page in the tab control.
QTabWidget* TabOfPage(const QWidget* page, int* index)
{
    // A tab widget's pages are parented to its page stack, whose parent is the tab widget. indexOf
    // yields -1 if the page is not among its pages.
    QWidget* stack = page->parentWidget();
    auto* tab = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tab)
        *index = tab->indexOf(page);
    return tab;
}

// The service calls proper; each public call below notes a failure for the tests' recorder.
int Show(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    if (!record)
        return UIE_BAD_HANDLE;
    const uiimpl::CodeScope focusMayMove;
    int index = -1;
    // A tab page is shown by making it the current page, with the tab widget's signals blocked. It
    // is never shown, raised or noted as a window.
    if (QTabWidget* tab = record->isTabPage ? TabOfPage(record->widget, &index) : nullptr) {
        const QSignalBlocker blocker(tab);
        tab->setCurrentIndex(index);
        return 0;
    }
    record->widget->show();
    record->widget->raise();
    // Only windows are tracked for LastShown; a child panel that is shown is not.
    if (record->widget->isWindow())
        NoteShown(record->widget);
    return 0;
}

int Hide(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    if (!record)
        return UIE_BAD_HANDLE;
    // Hiding a tab page succeeds and changes nothing.
    if (record->isTabPage)
        return 0;  // a page is hidden by showing another
    const uiimpl::CodeScope focusMayMove;
    // An installed pop-up that is hidden also leaves the stack and loses its modality, which hands
    // activation back beneath it.
    if (std::find(PopupStack().begin(), PopupStack().end(), panel) != PopupStack().end()) {
        ForgetPopup(panel);
        Unmodal(panel);
        return 0;
    }
    record->widget->hide();
    return 0;
}

int Discard(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    // A tab page cannot be discarded on its own; its panel must be discarded.
    if (!record || record->isTabPage)
        return UIE_BAD_HANDLE;
    const uiimpl::CodeScope focusMayMove;
    ForgetPopup(panel);
    // The widget is taken before RemovePanelTree, and only the widget is used after it.
    QWidget* widget = record->widget;
    uiimpl::RemovePanelTree(panel);
    // Deleted later: a callback of this panel (its close box, its timer) may be the caller, or a blocking
    // dialog over it may still be waiting for its answer.
    const bool wasActive = widget->isActiveWindow();
    widget->hide();
    uiimpl::DeleteOutsideBlockingDialogs(widget);
    ActivateWindowBeneath(wasActive);
    return 0;
}

int Install(int panel)
{
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
    if (!record || record->isTabPage)
        return UIE_BAD_HANDLE;
    const uiimpl::CodeScope focusMayMove;
    // A pop-up installed again moves to the top of the stack instead of appearing on it twice.
    ForgetPopup(panel);
    QWidget* widget = record->widget;
    widget->hide();  // modality only changes while hidden
    widget->setWindowModality(Qt::ApplicationModal);
    CentreOverOwner(widget);
    widget->show();
    CentreOverOwner(widget);  // again once its style sheets, applied as it shows, have set its size
    widget->raise();
    widget->activateWindow();
    PopupStack().push_back(panel);
    uiimpl::KeepPopupsAbove(widget);
    return 0;
}

int Remove(int removeAll)
{
    // Removing with nothing installed is not an error.
    if (PopupStack().empty())
        return 0;
    const uiimpl::CodeScope focusMayMove;
    // A removeAll of 0 removes only the top pop-up; any other value removes pop-ups until the
    // stack is empty.
    do {
        const int panel = PopupStack().back();
        PopupStack().pop_back();
        Unmodal(panel);
    } while (removeAll && !PopupStack().empty());
    return 0;
}

int PlacePanel(int panel, int top, int left)
{
    QWidget* widget = PanelWidget(panel);
    if (!widget)
        return UIE_BAD_HANDLE;
    PlaceClientArea(widget, top, left);
    return 0;
}

int PageHandle(int panel, int tabControl, int pageIndex, int* pageHandle)
{
    int error = 0;
    QTabWidget* tab = TabControl(panel, tabControl, pageIndex, &error);
    if (!tab)
        return error;
    // The null check comes after the tab and index checks, so a bad control or index reports its
    // own error first.
    if (!pageHandle)
        return UIE_NULL_POINTER;
    *pageHandle = uiimpl::HandleOfScope(tab->widget(pageIndex));
    // A page that yields no handle above zero is reported as UIE_BAD_HANDLE.
    return *pageHandle > 0 ? 0 : UIE_BAD_HANDLE;
}

int SetActivePage(int panel, int tabControl, int pageIndex)
{
    int error = 0;
    QTabWidget* tab = TabControl(panel, tabControl, pageIndex, &error);
    if (!tab)
        return error;
    const uiimpl::CodeScope focusMayMove;
    const QSignalBlocker blocker(tab);
    tab->setCurrentIndex(pageIndex);
    return 0;
}

int ActivePage(int panel, int tabControl, int* pageIndex)
{
    int error = 0;
    // Index 0 is passed only to satisfy TabControl, so a tab control with no pages gives
    // UIE_BAD_INDEX.
    QTabWidget* tab = TabControl(panel, tabControl, 0, &error);
    if (!tab)
        return error;
    if (!pageIndex)
        return UIE_NULL_POINTER;
    *pageIndex = tab->currentIndex();
    return 0;
}

int PageAttribute(int panel, int tabControl, int pageIndex, int attribute, int* value)
{
    int error = 0;
    const QTabWidget* tab = TabControl(panel, tabControl, pageIndex, &error);
    if (!tab)
        return error;
    if (!value)
        return UIE_NULL_POINTER;
    // Only visibility and dimming can be read here; label text gives UIE_BAD_ATTRIBUTE.
    if (attribute == ATTR_VISIBLE) {
        *value = tab->isTabVisible(pageIndex) ? 1 : 0;
    } else if (attribute == ATTR_DIMMED) {
        *value = tab->isTabEnabled(pageIndex) ? 0 : 1;
    } else {
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

}  // namespace

namespace uiimpl {

// The window that opens a pop-up: the pop-up page installed last and still up (a program page behind
// its wait pop-up), else the window the operator works in, else the panel shown last.
QWidget* PopupOwner(const QWidget* popup)
{
    // The pop-up being placed never counts as its own owner, and neither does any hidden page on
    // the stack.
    for (auto it = PopupStack().rbegin(); it != PopupStack().rend(); ++it) {
        QWidget* page = PanelWidget(*it);
        if (page && page != popup && page->isVisible())
            return page;
    }
    QWidget* active = QApplication::activeWindow();
    // The active window counts only if IsScope accepts it; otherwise the panel shown last is used.
    if (active && active != popup && IsScope(active))
        return active;
    return LastShown();
}

}  // namespace uiimpl

using uiimpl::Noted;

// Each public call passes Noted its name, the handles and the status of the inner call.
int DisplayPanel(int panel)
{
    return Noted("DisplayPanel", panel, 0, Show(panel));
}

int HidePanel(int panel)
{
    return Noted("HidePanel", panel, 0, Hide(panel));
}

int DiscardPanel(int panel)
{
    return Noted("DiscardPanel", panel, 0, Discard(panel));
}

int InstallPopup(int panel)
{
    return Noted("InstallPopup", panel, 0, Install(panel));
}

int RemovePopup(int removeAll)
{
    return Noted("RemovePopup", 0, 0, Remove(removeAll));
}

// Zero when no pop-up is installed.
int UiInstalledPopup()
{
    return PopupStack().empty() ? 0 : PopupStack().back();
}

int SetPanelAttribute(int panel, int attribute, int value)
{
    return Noted("SetPanelAttribute", panel, 0, SetPanelAttributeValue(panel, attribute, value));
}

// A null text is reported as UIE_NULL_POINTER and still noted.
int SetPanelAttribute(int panel, int attribute, const char* text)
{
    const int status =
        text ? SetPanelAttributeValue(panel, attribute, QString::fromUtf8(text)) : UIE_NULL_POINTER;
    return Noted("SetPanelAttribute", panel, 0, status);
}

// Reading the title through this int form fails in IntOut with UIE_BAD_VALUE.
int GetPanelAttribute(int panel, int attribute, int* value)
{
    QVariant v;
    return Noted("GetPanelAttribute", panel, 0,
                 IntOut(GetPanelAttributeValue(panel, attribute, &v), v, value));
}

int GetPanelAttribute(int panel, int attribute, char* text, int textSize)
{
    QVariant v;
    return Noted("GetPanelAttribute", panel, 0,
                 uiimpl::ToText(GetPanelAttributeValue(panel, attribute, &v), v, text, textSize));
}

int SetPanelPos(int panel, int top, int left)
{
    return Noted("SetPanelPos", panel, 0, PlacePanel(panel, top, left));
}

int GetPanelHandleFromTabPage(int panel, int tabControl, int pageIndex, int* pageHandle)
{
    return Noted("GetPanelHandleFromTabPage", panel, tabControl,
                 PageHandle(panel, tabControl, pageIndex, pageHandle));
}

int SetActiveTabPage(int panel, int tabControl, int pageIndex)
{
    return Noted("SetActiveTabPage", panel, tabControl, SetActivePage(panel, tabControl, pageIndex));
}

int GetActiveTabPage(int panel, int tabControl, int* pageIndex)
{
    return Noted("GetActiveTabPage", panel, tabControl, ActivePage(panel, tabControl, pageIndex));
}

int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int value)
{
    // Label text needs the text form of the call, so the int form refuses it before looking up the
    // tab.
    const int status = attribute == ATTR_LABEL_TEXT
        ? UIE_BAD_VALUE
        : SetTabAttribute(panel, tabControl, pageIndex, attribute, value);
    return Noted("SetTabPageAttribute", panel, tabControl, status);
}

int SetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, const char* text)
{
    int status = 0;
    // The text form accepts only ATTR_LABEL_TEXT. A null text is checked first, then the
    // attribute.
    if (!text)
        status = UIE_NULL_POINTER;
    else if (attribute != ATTR_LABEL_TEXT)
        status = UIE_BAD_VALUE;
    else
        status = SetTabAttribute(panel, tabControl, pageIndex, attribute, QString::fromUtf8(text));
    return Noted("SetTabPageAttribute", panel, tabControl, status);
}

int GetTabPageAttribute(int panel, int tabControl, int pageIndex, int attribute, int* value)
{
    return Noted("GetTabPageAttribute", panel, tabControl,
                 PageAttribute(panel, tabControl, pageIndex, attribute, value));
}

int SetMenuBarAttribute(int menuBar, int item, int attribute, int value)
{
    // Names need the text form of the call, so the int form refuses ATTR_ITEM_NAME and
    // ATTR_MENU_NAME.
    const int status = attribute == ATTR_ITEM_NAME || attribute == ATTR_MENU_NAME
        ? UIE_BAD_VALUE
        : SetMenuAttribute(menuBar, item, attribute, value);
    return Noted("SetMenuBarAttribute", menuBar, item, status);
}

int SetMenuBarAttribute(int menuBar, int item, int attribute, const char* text)
{
    int status = 0;
    // The text form accepts only the two name attributes. A null text is checked first.
    if (!text)
        status = UIE_NULL_POINTER;
    else if (attribute != ATTR_ITEM_NAME && attribute != ATTR_MENU_NAME)
        status = UIE_BAD_VALUE;
    else
        status = SetMenuAttribute(menuBar, item, attribute, QString::fromUtf8(text));
    return Noted("SetMenuBarAttribute", menuBar, item, status);
}

int GetMenuBarAttribute(int menuBar, int item, int attribute, int* value)
{
    QVariant v;
    // Reading a name through this int form fails in IntOut with UIE_BAD_VALUE.
    return Noted("GetMenuBarAttribute", menuBar, item,
                 IntOut(GetMenuAttribute(menuBar, item, attribute, &v), v, value));
}

int GetMenuBarAttribute(int menuBar, int item, int attribute, char* text, int textSize)
{
    QVariant v;
    // ToText receives the status and the variant, so a failed look-up passes its code through.
    return Noted("GetMenuBarAttribute", menuBar, item,
                 uiimpl::ToText(GetMenuAttribute(menuBar, item, attribute, &v), v, text, textSize));
}
