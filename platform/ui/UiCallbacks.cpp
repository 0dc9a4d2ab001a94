// The registry from callback name to function.
#include "platform/ui/UiCallbacks.h"

#include <cstdio>
#include <map>
#include <set>

#include "platform/ui/UiCallbackRegistry.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/UiInternal.h"

namespace {

// One name can hold one function of each kind; registering one kind leaves the other slots as they
// were.
struct Registered {
    CtrlCallbackPtr ctrl = nullptr;
    PanelCallbackPtr panel = nullptr;
    MenuCallbackPtr menu = nullptr;
};

std::map<std::string, Registered>& Registry()
{
    // A function-local static, so the map exists on first use whatever order static objects are
    // built in.
    static std::map<std::string, Registered> registry;
    return registry;
}

// Names met at load without a function, with the kinds of function they need.
std::map<std::string, int>& Unbound()
{
    // Keyed by name with the first kind met; ordered, so listed names come out sorted.
    static std::map<std::string, int> unbound;
    return unbound;
}

// A kind other than the three known ones is never satisfied.
bool Has(const Registered& entry, int kind)
{
    return (kind == uiimpl::kCtrlCallback && entry.ctrl) || (kind == uiimpl::kPanelCallback && entry.panel) ||
        (kind == uiimpl::kMenuCallback && entry.menu);
}

template <typename Function>
int Register(const char* name, Function function, Function Registered::*slot)
{
    if (!name || !*name || !function)
        return UIE_NULL_POINTER;
    // operator[] creates the entry with its other slots null, or replaces this slot's earlier
    // function.
    Registry()[name].*slot = function;
    return 0;
}

const Registered* Lookup(const QString& name)
{
    const auto found = Registry().find(name.toStdString());
    // The pointer into the map stays valid until UiClearCallbacks empties it.
    return found == Registry().end() ? nullptr : &found->second;
}

}  // namespace

int RegisterCallback(const char* name, CtrlCallbackPtr function)
{
    return Register(name, function, &Registered::ctrl);
}

int RegisterCallback(const char* name, PanelCallbackPtr function)
{
    return Register(name, function, &Registered::panel);
}

int RegisterCallback(const char* name, MenuCallbackPtr function)
{
    return Register(name, function, &Registered::menu);
}

void UiClearCallbacks()
{
    Registry().clear();
    Unbound().clear();
}

std::vector<std::string> UiUnboundCallbackNames()
{
    std::vector<std::string> names;
    for (const auto& [name, kind] : Unbound()) {
        const auto found = Registry().find(name);
        // Names registered with the right kind since load drop out, so the list shrinks as
        // registration catches up.
        if (found == Registry().end() || !Has(found->second, kind))
            names.push_back(name);
    }
    return names;
}

namespace uiimpl {

void NoteCallbackName(const QString& name, int kind)
{
    const Registered* entry = Lookup(name);
    // A name already bound to this kind is neither recorded nor reported.
    if (entry && Has(*entry, kind))
        return;
    // emplace adds nothing for a name already noted, so each name is reported once, and one met
    // again with another kind is checked later against its first kind only.
    if (Unbound().emplace(name.toStdString(), kind).second) {
        std::fprintf(stderr, "user interface: callback %s is not registered\n", qPrintable(name));
    }
}

CtrlCallbackPtr CtrlCallbackNamed(const QString& name)
{
    const Registered* entry = Lookup(name);
    // A name registered only as another kind yields null.
    return entry ? entry->ctrl : nullptr;
}

PanelCallbackPtr PanelCallbackNamed(const QString& name)
{
    const Registered* entry = Lookup(name);
    return entry ? entry->panel : nullptr;
}

MenuCallbackPtr MenuCallbackNamed(const QString& name)
{
    const Registered* entry = Lookup(name);
    return entry ? entry->menu : nullptr;
}

}  // namespace uiimpl
