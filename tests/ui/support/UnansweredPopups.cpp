// Linked into every test with panels: a message, question or file pop-up raised while the test has no
// responder installed fails that test at once, naming the pop-up, instead of waiting for an operator.
#include <gtest/gtest.h>

#include "platform/ui/UiTestAccess.h"

namespace {

const char* KindName(UiPopupKind kind)
{
    switch (kind) {
    case UiPopupKind::Message:
        return "message";
    case UiPopupKind::Confirm:
        return "yes/no question";
    case UiPopupKind::FileSelect:
        return "file selection";
    }
    return "pop-up";
}

class FailUnansweredPopups : public ::testing::Environment {
public:
    void SetUp() override
    {
        UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
            ADD_FAILURE() << "a " << KindName(request.kind)
                          << " pop-up was raised with no responder installed: title \"" << request.title
                          << "\", text \"" << request.text << "\"";
        });
    }
    void TearDown() override { UiSetUnansweredPopupHandler({}); }
};

[[maybe_unused]] ::testing::Environment* const kGuard =
    ::testing::AddGlobalTestEnvironment(new FailUnansweredPopups);

}  // namespace
