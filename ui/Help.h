// The help file of the interface's language, in the desktop's default viewer.
#pragma once

// Says so in a pop-up when no viewer opens it.
int CallHelpFile();
