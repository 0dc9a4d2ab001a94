// Opening and closing the one link to the instrument, and showing its state on the panels.
#pragma once

#include <cstdint>

// 1 connects, 0 disconnects; nothing when the link is already in that state. A TCP connect does
// not wait: the link is opening until CommConnectPoll sees the connect made, refused or timed out.
// A disconnect while opening abandons the connect.
void CommConnectDeal(int32_t on);
// 1 while a connect is under way (CommConnectDeal(1) returned before the port opened).
int32_t CommConnectOpening();
// How many times a link has opened or closed in this run: a callback that waited on a pop-up tells
// by it whether the link it saw is still the one open.
int32_t CommLinkChanges();
// Finishes an open under way once its port is open, or reports a port that did not open (except
// for the start-up connect); nothing while no open is under way. Called by the tick.
void CommConnectPoll();
// Shows the link state on the six panels that carry it (1 connected, 0 disconnected).
void CommConnectToPanel(int32_t on);
// Drops what waits in the input of the open port.
void CommClearMemoryBuff();
