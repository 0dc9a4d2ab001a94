#pragma once
// Look-up of registered callbacks by name, for the event dispatch inside the services.
#include <QString>

#include "platform/ui/UiCallbacks.h"

namespace uiimpl {
CtrlCallbackPtr CtrlCallbackNamed(const QString& name);
PanelCallbackPtr PanelCallbackNamed(const QString& name);
MenuCallbackPtr MenuCallbackNamed(const QString& name);
}  // namespace uiimpl
