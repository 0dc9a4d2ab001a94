#include "ui/CheckScreen.h"

#include "common/Records.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UserInterface.h"

namespace {

constexpr int MIN_SCREEN_WIDTH = 1024;
constexpr int MIN_SCREEN_HEIGHT = 768;

}  // namespace

void CheckScreen()
{
    int height = 0, width = 0;
    if (GetScreenSize(&height, &width) < 0)
        return;
    if (width >= MIN_SCREEN_WIDTH && height >= MIN_SCREEN_HEIGHT)
        return;
    // A display that cannot be switched is not asked about.
    if (!ScreenModeCanSwitch(MIN_SCREEN_WIDTH, MIN_SCREEN_HEIGHT))
        return;
    const bool english = gPowerInfo.Language == LANGUAGE_ENGLISH;
    const int yes = english
        ? ConfirmPopup("Tip",
                       "Application run in the minimum resolution 1024 * 768,do you want change "
                       "the screen resolution ?")
        : ConfirmPopup("提示", "程序运行最小分辨率为1024 * 768,是否改变屏幕分辨率?");
    if (yes == 1)
        ScreenModeSwitch(MIN_SCREEN_WIDTH, MIN_SCREEN_HEIGHT);
}
