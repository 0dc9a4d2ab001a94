/*
 * Animates the logo picture shared by seven panels by changing its width. TavexLogoOrvinate
 * advances the shared frame counter by one per call and applies it to every logo.
 * TavexLogoOrvinateChange toggles gPowerInfo.logoAnimation, and a left click on any logo calls it.
 */
#include "ui/LogoAnimation.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

// The current logo width, starting at the rest width of 150.
int32_t gLogoFrame = 150;

namespace {

constexpr int32_t LOGO_REST_WIDTH = 150;
constexpr int32_t LOGO_MIN_WIDTH = 5;

void SetLogoWidth(int32_t width)
{
    const struct {
        int panel;
        int control;
    } logos[] = {
        {gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO},
        {gStepPanel, STEP_PANEL_PIC_TAVEX_LOGO},
        {gListPanel, LIST_PANEL_PIC_TAVEX_LOGO},
        {gRampPanel, RAMP_PANEL_PIC_TAVEX_LOGO},
        {gCrossPanel, CROSS_PANEL_PIC_TAVEX_LOGO},
        {gTHDPanel, THD_PANEL_PIC_TAVEX_LOGO},
        {gMeasureDisplayPanel, MEASURE_PANEL_PIC_TAVEX_LOGO},
    };
    for (const auto& logo : logos)
        SetCtrlAttribute(logo.panel, logo.control, ATTR_WIDTH, width);
}

}  // namespace

void TavexLogoOrvinate()
{
    gLogoFrame += 1;
    // Widths cycle from 5 to 150: a frame of 150 becomes 151 and wraps to 5.
    if (gLogoFrame > LOGO_REST_WIDTH)
        gLogoFrame = LOGO_MIN_WIDTH;
    SetLogoWidth(gLogoFrame);
}

void TavexLogoOrvinateChange()
{
    // Turning the animation on restarts the cycle at 5, so the next frame draws 6. Turning it off
    // puts every logo back at full width at once.
    if (gPowerInfo.logoAnimation != 1) {
        gPowerInfo.logoAnimation = 1;
        gLogoFrame = LOGO_MIN_WIDTH;
        return;
    }
    gPowerInfo.logoAnimation = 0;
    SetLogoWidth(LOGO_REST_WIDTH);
}

int PIC_TAVEX_LOGO_CALLBACK(int, int, int event, void*, int, int)
{
    if (event == EVENT_LEFT_CLICK)
        TavexLogoOrvinateChange();
    return 0;
}
