// A value the operator types into a program page reaches the program once: one write to the
// instrument, and while the alarm is set one refusal, although the platform reports the change and
// then its commit.
#include <QAbstractSpinBox>
#include <QTest>

#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "MenuPagesFixture.h"
#include "support/OperatorInput.h"
#include "platform/ui/UiTestAccess.h"

namespace {

struct PageEdit {
    const char* name;
    int menuItem;
    int32_t page;
    const int* panel;
    int control;
    QueuedRequest write;
};

class ProgramPageOperatorEdits : public MenuPages, public ::testing::WithParamInterface<PageEdit> {
protected:
    // Bound before the panels load, so that the operator's own edits reach the page.
    static void SetUpTestSuite()
    {
        RegisterProgramCallbacks();
        MenuPages::SetUpTestSuite();
    }
};

TEST_P(ProgramPageOperatorEdits, OneTypedValueSendsOneWriteAndInAlarmShowsOneMessage)
{
    const PageEdit& edit = GetParam();
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    Menu(edit.menuItem);
    ASSERT_EQ(gCurrentPage, edit.page);
    gPowerInfo.connected = 1;
    gCommNewCmd = {};
    OperatorTypes(*edit.panel, edit.control, "150");
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{edit.write});
    gPowerInfo.alarmOn = 1;
    OperatorTypes(*edit.panel, edit.control, "100");
    EXPECT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(Queued().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pages, ProgramPageOperatorEdits,
                         ::testing::Values(PageEdit{.name = "Step",
                                                    .menuItem = MAIN_MENU_PROGRAM_STEP,
                                                    .page = PAGE_STEP,
                                                    .panel = &gStepPanel,
                                                    .control = STEP_PANEL_NUM_VOL_START_U,
                                                    .write = {CMD_WRITE, SEL_STEP, 0}},
                                           PageEdit{.name = "List",
                                                    .menuItem = MAIN_MENU_PROGRAM_LIST,
                                                    .page = PAGE_LIST,
                                                    .panel = &gListPanel,
                                                    .control = LIST_PANEL_NUM_VOL_U,
                                                    .write = {CMD_WRITE, SEL_LIST_ITEM, 0}},
                                           PageEdit{.name = "Ramp",
                                                    .menuItem = MAIN_MENU_PROGRAM_RAMP,
                                                    .page = PAGE_RAMP,
                                                    .panel = &gRampPanel,
                                                    .control = RAMP_PANEL_NUM_VOL_START_U,
                                                    .write = {CMD_WRITE, SEL_RAMP_ITEM, 0}}),
                         [](const ::testing::TestParamInfo<PageEdit>& p) { return p.param.name; });

}  // namespace
