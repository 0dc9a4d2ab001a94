#pragma once

// The display going away (a logout, an X server that ends or crashes, a remote display dropped). Qt,
// and the X library under the desktop's theme, then end the process at once from inside the event
// loop, with exit() or _exit(), past anything the program would do at its end. From now on
// `handler` is called first, once, on the user-interface thread, with everything of the program
// still in place; the process ends as they would have ended it when the handler returns. Call once
// the application object is made.
void UiOnDisplayLost(void (*handler)());
