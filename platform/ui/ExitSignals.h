#pragma once

// Catches SIGTERM, SIGINT and SIGHUP from now on (SIGHUP not when the program was started with it
// ignored, as under nohup), so a logout, Ctrl+C or a closed terminal during start-up no longer ends the
// program unsaved; nothing is done about them until UiHandleExitSignals. Needs no application object:
// call it first thing in main.
void UiCatchExitSignals();
// Delivers the caught signals, also those caught before, to `handler` on the user-interface
// thread once the event loop runs, so they leave the program the same way as closing its window.
// A blocking pop-up that is open then is closed as if cancelled (with whatever the platform's dialog
// opened in it, such as a file dialog's replace question), later ones answer no at once, and
// the handler runs once the code that waited on the pop-up has returned. Call just before the loop
// starts; a later call installs another handler and forgets a signal already handled. A null
// handler only closes the pop-ups, for code that ends by itself once its pop-up is closed.
void UiHandleExitSignals(void (*handler)());
