// The YQ's header: on the main window and on every program page the title stands beside the DC
// switch and readout, all three whole and none over another, in both languages.
#include <QLabel>
#include <QWidget>
#include <string>

#include "tests/ui/MainWindowFixture.h"

#include "platform/ui/UiTestAccess.h"
#include "programs/panel/CrossPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "settings/ModelChoice.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/DisplayInstall.h"
#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"

namespace {

// One row per page checked: the name for the trace, a pointer to the global panel handle (read
// only after setUp has run, so a page its init loads is found), the ids of the three header
// controls, the page's init and the page code handed to PanelAllLanguageSet.
struct Header {
    const char* name;
    int* panel;
    int title, dcSwitch, dcValue;
    void (*setUp)();
    int32_t page;
};

// The main row's setUp does nothing because the fixture already holds the main window; each
// program page runs its own init on every pass, once per language.
const Header kHeaders[] = {
    {"main", &gMainPanel, MAIN_PANEL_TXT_TITLE, MAIN_PANEL_LED_DC_OUTPUT, MAIN_PANEL_NUM_DC_MEASURE, [] {},
     PAGE_NORMAL},
    {"step", &gStepPanel, STEP_PANEL_TXT_TITLE, STEP_PANEL_LED_DC_OUTPUT, STEP_PANEL_NUM_DC_MEASURE,
     StepPanelInit, PAGE_STEP},
    {"list", &gListPanel, LIST_PANEL_TXT_TITLE, LIST_PANEL_LED_DC_OUTPUT, LIST_PANEL_NUM_DC_MEASURE,
     ListPanelInit, PAGE_LIST},
    {"ramp", &gRampPanel, RAMP_PANEL_TXT_TITLE, RAMP_PANEL_LED_DC_OUTPUT, RAMP_PANEL_NUM_DC_MEASURE,
     RampPanelInit, PAGE_RAMP},
    {"cross", &gCrossPanel, CROSS_PANEL_TXT_TITLE, CROSS_PANEL_LED_DC_OUTPUT, CROSS_PANEL_NUM_DC_MEASURE,
     CrossPanelInit, PAGE_CROSS},
};

// Where a control lies in its window.
QRect InWindow(const QWidget* widget)
{
    // Maps the control's top-left corner into its window's coordinates, so controls held in
    // different containers compare in one frame; a label at (10, 4) inside a box at (200, 30)
    // gives (210, 34).
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

class YQHeader : public MainWindowTest { };

TEST_F(YQHeader, TitleAndDCControlsAreAllShownSideBySide)
{
    InstallDisplayOps();
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    // The header is laid out for the YQ model, so the model is set and chosen before any page is
    // shown; choosing is expected to answer 1.
    ASSERT_EQ(ModelTypeChoose(1), 1);
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        for (const Header& h : kHeaders) {
            SCOPED_TRACE(std::string(h.name) +
                         (language == LANGUAGE_ENGLISH ? " in English" : " in Chinese"));
            h.setUp();
            PanelAllLanguageSet(h.page);
            DisplayPanel(*h.panel);
            UiProcessEvents();
            // The cast to QLabel is needed for the text-width check below; a control of another
            // type gives null and fails the ASSERT.
            const auto* title = qobject_cast<const QLabel*>(UiControlWidget(*h.panel, h.title));
            const QWidget* dcSwitch = UiControlWidget(*h.panel, h.dcSwitch);
            const QWidget* dcValue = UiControlWidget(*h.panel, h.dcValue);
            ASSERT_TRUE(title && dcSwitch && dcValue);
            for (const QWidget* shown : {static_cast<const QWidget*>(title), dcSwitch, dcValue}) {
                EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
                // The window's rect starts at (0, 0), the same frame InWindow gives, so
                // containment means no part lies outside the window.
                EXPECT_TRUE(shown->window()->rect().contains(InWindow(shown)))
                    << shown->objectName().toStdString() << " runs off the window";
            }
            EXPECT_FALSE(InWindow(title).intersects(InWindow(dcSwitch)));
            EXPECT_FALSE(InWindow(title).intersects(InWindow(dcValue)));
            EXPECT_FALSE(InWindow(dcSwitch).intersects(InWindow(dcValue)));
            // The text's width in the label's own font must fit the label's contents, otherwise
            // the operator sees a clipped title.
            EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
                << "the title \"" << title->text().toStdString() << "\" is cut";
            // Program pages are hidden again so the next page is checked alone; the main panel
            // stays up as the window they return to.
            if (*h.panel != gMainPanel)
                HidePanel(*h.panel);
        }
    }
}

}  // namespace
