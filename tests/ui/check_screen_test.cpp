// The start-up screen check against a stand-in display: the question below 1024x768, the switch on
// yes, and a word to the operator when the display has no such mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Records.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/CheckScreen.h"

namespace {

using Size = std::pair<int, int>;

class CheckScreenTest : public ::testing::Test {
protected:
    // The UI starts once for the whole suite; any non-negative return from UiInit is accepted.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "check_screen_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
    }
    // An empty display is installed after each test, so no case's lambdas, which capture the
    // test's locals by reference, stay installed.
    void TearDown() override { ScreenModeUseDisplay({}); }
};

TEST_F(CheckScreenTest, AsksBelow1024x768AndSaysSoWhenTheDisplayCannotSwitch)
{
    const Size k1024{1024, 768};
    // Each case gives the display's size, the modes it lists, what a switch returns and the answer
    // to the question. It also gives the pop-up titles and switch requests expected.
    struct Case {
        const char* name;
        int32_t language;
        Size current;
        std::vector<Size> modes;
        int switchResult;
        int answer;
        std::vector<std::string> titles;  // the pop-ups, in order
        std::vector<Size> switches;
    };
    // For example, 800x600 with 1024x768 listed and yes answered asks for one switch. Because that
    // switch returns -1, a second Tip follows. With 1280x720 and no 1024x768 mode, no switch is
    // asked for and a second Tip follows.
    const Case cases[] = {
        {"wide but low", LANGUAGE_ENGLISH, {1280, 720}, {{1280, 720}, k1024}, 0, 1, {"Tip"}, {k1024}},
        {"no 1024x768 mode", LANGUAGE_ENGLISH, {1280, 720}, {{1280, 720}}, 0, 1, {"Tip", "Tip"}, {}},
        {"no 1024x768 mode, Chinese", LANGUAGE_CHINESE, {1280, 720}, {}, 0, 1, {"提示", "提示"}, {}},
        {"the switch fails", LANGUAGE_ENGLISH, {800, 600}, {k1024}, -1, 1, {"Tip", "Tip"}, {k1024}},
        {"answered no", LANGUAGE_ENGLISH, {1280, 720}, {}, 0, 0, {"Tip"}, {}},
        {"1024x768 exactly", LANGUAGE_ENGLISH, k1024, {k1024}, 0, 1, {}, {}},
        {"larger", LANGUAGE_ENGLISH, {1280, 1024}, {k1024}, 0, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Size> switches;
        ScreenModeUseDisplay({.current = [&c] { return c.current; },
                              .sizes = [&c] { return c.modes; },
                              .switchTo =
                                  [&c, &switches](int width, int height) {
                                      switches.emplace_back(width, height);
                                      return c.switchResult;
                                  }});
        gPowerInfo.Language = c.language;
        PopupRecorder popups;
        popups.Answer(c.answer);
        CheckScreen();
        // Pending events are processed before the recorder is read.
        UiProcessEvents();
        std::vector<std::string> titles;
        for (const UiPopupRequest& request : popups.seen)
            titles.push_back(request.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(switches, c.switches);
        // The first pop-up is always the question (Confirm) and any later one is a message.
        for (size_t i = 0; i < popups.seen.size(); i++)
            EXPECT_EQ(popups.seen[i].kind, i == 0 ? UiPopupKind::Confirm : UiPopupKind::Message);
    }
}

TEST_F(CheckScreenTest, TheQuestionIsTheOneOfTheInterfaceLanguage)
{
    // Only the reported size matters here; the display lists no modes and every switch returns 0.
    ScreenModeUseDisplay({.current =
                              [] {
                                  return Size{1280, 720};
                              },
                          .sizes = [] { return std::vector<Size>{}; },
                          .switchTo = [](int, int) { return 0; }});
    const std::pair<int32_t, const char*> cases[] = {
        {LANGUAGE_ENGLISH,
         "Application run in the minimum resolution 1024 * 768,do you want change the screen resolution ?"},
        {LANGUAGE_CHINESE, "程序运行最小分辨率为1024 * 768,是否改变屏幕分辨率?"},
    };
    for (const auto& [language, text] : cases) {
        gPowerInfo.Language = language;
        PopupRecorder popups;
        CheckScreen();
        UiProcessEvents();
        // Exactly one pop-up is expected per language, and its text is compared whole.
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].text, text);
    }
}

}  // namespace
