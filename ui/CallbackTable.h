#pragma once

// Binds every callback name the panel files use to its function; called once before any panel loads.
void RegisterProgramCallbacks();
