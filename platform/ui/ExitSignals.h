#pragma once

// Delivers SIGTERM and SIGINT to `handler` on the user-interface thread, so a logout or Ctrl+C
// leaves the program the same way as closing its window. Call after UiInit.
void UiHandleExitSignals(void (*handler)());
