// Every service call that returns a failure is noted, so a panel test can check that its code never
// named a wrong panel, control or attribute: such a call does nothing on screen and is easily missed.
#include <vector>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiTestAccess.h"

namespace {

std::vector<UiFailedCall>& Failed()
{
    static std::vector<UiFailedCall> failed;
    return failed;
}

}  // namespace

std::vector<UiFailedCall> UiFailedCalls()
{
    return Failed();
}

void UiClearFailedCalls()
{
    Failed().clear();
}

std::string UiFailedCallsText()
{
    std::string text;
    for (const UiFailedCall& call : Failed()) {
        text += call.call + "(panel " + std::to_string(call.panel) + ", control " +
            std::to_string(call.control) + ") = " + std::to_string(call.status) + "\n";
    }
    return text;
}

namespace uiimpl {

int Noted(const char* call, int panel, int control, int status)
{
    if (status < 0)
        Failed().push_back({call, panel, control, status});
    return status;
}

}  // namespace uiimpl
