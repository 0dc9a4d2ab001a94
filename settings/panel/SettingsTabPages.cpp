/*
 * Keeps the Chinese and English copies of the settings pages in step. Tab-page visibility and the
 * active page are applied to both tab controls of the main panel, and control values and
 * attributes are written to both language copies. Reads go only to the copy of the language in
 * use, chosen through PageOfLanguage.
 */
#include "settings/panel/SettingsTabPages.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

// Each entry holds the addresses of the page-handle globals, not their values, so a handle
// assigned after these constants are built is still seen when it is dereferenced at call time.
const LanguagePages kNormalPages{&gTabNormalSet, &gTabNormalESet};
const LanguagePages kNormalWavePages{&gTabNormalWaveSet, &gTabNormalWaveESet};
const LanguagePages kNormalAnglePages{&gTabNormalAngleSet, &gTabNormalAngleESet};
const LanguagePages kSystemPages{&gTabSystemSet, &gTabSystemESet};
const LanguagePages kSeparatePages{&gTabSeparateSet, &gTabSeparateESet};
const LanguagePages kQZNormalPages{&gTabQZNormalSet, &gTabQZNormalESet};
const LanguagePages kQZSystemPages{&gTabQZSystemSet, &gTabQZSystemESet};

namespace {

constexpr int SETTINGS_TAB_PAGES = 7;
const int kTabControls[] = {MAIN_PANEL_TAB_SET, MAIN_PANEL_TAB_SET_E};

}  // namespace

void SetSettingsTabPagesShown(uint32_t show, uint32_t hide)
{
    for (int tab : kTabControls) {
        // Starts negative so that a tab control whose active page can't be read skips the
        // keep-in-front test and goes straight to the scan below.
        int front = -1;
        GetActiveTabPage(gMainPanel, tab, &front);
        for (int32_t page = 0; page < SETTINGS_TAB_PAGES; page++) {
            // A page set in both show and hide comes out shown, since the value written tests show
            // alone.
            if ((show | hide) & SettingsTabBit(page))
                SetTabPageAttribute(gMainPanel, tab, page, ATTR_VISIBLE,
                                    (show & SettingsTabBit(page)) ? 1 : 0);
        }
        int shown = 0;
        if (front >= 0 && GetTabPageAttribute(gMainPanel, tab, front, ATTR_VISIBLE, &shown) >= 0 && shown) {
            // Hiding the front page lets the tab control pick a neighbour; the page kept is the one before.
            SetActiveTabPage(gMainPanel, tab, front);
            continue;
        }
        // When no page is left visible, the active page stays as the tab control left it.
        for (int32_t page = 0; page < SETTINGS_TAB_PAGES; page++) {
            if (GetTabPageAttribute(gMainPanel, tab, page, ATTR_VISIBLE, &shown) >= 0 && shown) {
                SetActiveTabPage(gMainPanel, tab, page);
                break;
            }
        }
    }
}

void SetSettingsTabPageActive(int32_t page)
{
    for (int tab : kTabControls)
        SetActiveTabPage(gMainPanel, tab, page);
}

int PageOfLanguage(const LanguagePages& pages)
{
    // Any language value other than LANGUAGE_ENGLISH selects the Chinese copy.
    return gPowerInfo.Language == LANGUAGE_ENGLISH ? *pages.english : *pages.chinese;
}

void SetOnBothCopies(const LanguagePages& pages, int control, int attribute, int value)
{
    SetCtrlAttribute(*pages.chinese, control, attribute, value);
    SetCtrlAttribute(*pages.english, control, attribute, value);
}

void SetOnBothCopies(const LanguagePages& pages, int control, int attribute, double value)
{
    SetCtrlAttribute(*pages.chinese, control, attribute, value);
    SetCtrlAttribute(*pages.english, control, attribute, value);
}

void SetValOnBothCopies(const LanguagePages& pages, int control, int value)
{
    SetCtrlVal(*pages.chinese, control, value);
    SetCtrlVal(*pages.english, control, value);
}

void SetValOnBothCopies(const LanguagePages& pages, int control, double value)
{
    SetCtrlVal(*pages.chinese, control, value);
    SetCtrlVal(*pages.english, control, value);
}
