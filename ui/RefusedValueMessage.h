#pragma once
#include "platform/ui/UserInterface.h"

// Tells the operator, in the interface language, that a typed value was refused and which values the
// control takes.
void ShowRefusedValue(const UiRefusedValue& refused);
