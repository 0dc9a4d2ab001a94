#pragma once

// Below 1024x768 offers to switch the display to that size until the program ends.
void CheckScreen();
