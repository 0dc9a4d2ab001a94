#pragma once

// Catches SIGTERM and SIGINT from now on, so a logout or Ctrl+C during start-up no longer ends the
// program unsaved; nothing is done about them until UiHandleExitSignals. Call after UiInit.
void UiCatchExitSignals();
// Delivers the caught signals, also those caught before, to `handler` on the user-interface
// thread once the event loop runs, so they leave the program the same way as closing its window.
// Call just before the loop starts.
void UiHandleExitSignals(void (*handler)());
