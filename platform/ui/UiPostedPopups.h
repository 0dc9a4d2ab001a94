#pragma once
// Pop-ups that the program does not wait for: they are shown and answered while the program runs on
// (ticks, the link, the operator's other windows behind them stay alive). Start-up raises its pop-ups
// this way, after the main window is painted, so none of them holds up the window or the start-up
// connect. In tests the responder answers them as it answers the blocking ones.
#include <functional>

// From now until a window has been painted, pop-ups wait: a posted one, and a MessagePopup, which
// returns at once. Then they are shown, in the order they came.
void HoldPopupsUntilPainted();
void PostMessagePopup(const char* title, const char* message);
// `answered` gets 1 for yes or 0 for no, as an operator event, once the question is answered.
void PostConfirmPopup(const char* title, const char* message, std::function<void(int yes)> answered);
