#include "ui/StartupConnect.h"

#include "common/Records.h"
#include "link/CommConnect.h"
#include "platform/ui/UserInterface.h"

int gStartupConnectDue = 0;

// A program started without its instrument comes up disconnected and quiet.
void StartupConnect()
{
    gStartupConnectDue = 0;
    ProcessDrawEvents();
    gFirstConnect = 1;
    CommConnectDeal(1);
    gFirstConnect = 0;
}
