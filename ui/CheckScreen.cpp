/*
 * Checks the display size at start-up and, when it is below 1024x768, posts a yes/no question; a
 * yes tries to switch the display and posts a tip when the switch fails.
 */
#include "ui/CheckScreen.h"

#include "common/Records.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UserInterface.h"

namespace {

constexpr int MIN_SCREEN_WIDTH = 1024;
constexpr int MIN_SCREEN_HEIGHT = 768;

bool English()
{
    return gPowerInfo.Language == LANGUAGE_ENGLISH;
}

void SwitchScreenOnYes(int yes)
{
    // Nothing is shown on a no, or on a yes whose switch returns a non-negative result; only a
    // failed switch gets the tip.
    if (yes != 1 || ScreenModeSwitch(MIN_SCREEN_WIDTH, MIN_SCREEN_HEIGHT) >= 0)
        return;
    if (English())
        PostMessagePopup("Tip",
                         "The display cannot be switched to 1024 * 768; the program runs at the present "
                         "resolution.");
    else
        PostMessagePopup("提示", "显示器无法切换到1024 * 768，程序以当前分辨率运行。");
}

}  // namespace

void CheckScreen()
{
    int width = 0, height = 0;
    if (ScreenModeCurrentSize(&width, &height) < 0)
        return;
    // Both sides must reach the minimum: 1280x720 still asks, since 720 is below 768.
    if (width >= MIN_SCREEN_WIDTH && height >= MIN_SCREEN_HEIGHT)
        return;
    // Nothing waits for the answer: the start-up goes on, and the question comes once the main window
    // is painted.
    if (English())
        PostConfirmPopup("Tip",
                         "Application run in the minimum resolution 1024 * 768,do you want change the screen "
                         "resolution ?",
                         SwitchScreenOnYes);
    else
        PostConfirmPopup("提示", "程序运行最小分辨率为1024 * 768,是否改变屏幕分辨率?", SwitchScreenOnYes);
}
