// The logging worker's notices, shown in a line of the main window: never a pop-up, which would
// stop the tick and with it the instrument's control until someone answers it.
#pragma once

// Shows the notices the worker left since the last call, in the interface's language. The tick
// calls it; it never waits for the database.
void ShowMeasureLogNotices();
