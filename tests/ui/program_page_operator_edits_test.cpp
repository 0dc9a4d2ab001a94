// A value the operator types into a program page reaches the program once: one write to the
// instrument, and while the alarm is set one refusal, although the platform reports the change and
// then its commit, and a typed text committed by the wheel or a spin arrow changes the value twice.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "MenuPagesFixture.h"
#include "support/OperatorInput.h"
#include "support/SimulatedLink.h"
#include "platform/ui/UiTestAccess.h"

namespace {

struct PageEdit {
    const char* name;
    int32_t model;
    int menuItem;
    int32_t page;
    // Read through the pointer only after Menu() has opened the page, so the test uses the handle
    // as it stands then, not as it stood when this table was built.
    const int* panel;
    int control;
    // The one request the typed value must leave in the program's queue; its selector also picks
    // out the writes that WritesOf counts on the wire.
    QueuedRequest write;
    int32_t (*stored)(const sim::SimSettings&);  // the edited value as the instrument holds it, 0.1 V
};

// Each page is one case of both suites below; the model is set before the page opens.
const PageEdit kPageEdits[] = {
    {.name = "Step",
     .model = POWER_MODEL_ZJW,
     .menuItem = MAIN_MENU_PROGRAM_STEP,
     .page = PAGE_STEP,
     .panel = &gStepPanel,
     .control = STEP_PANEL_NUM_VOL_START_U,
     .write = {CMD_WRITE, SEL_STEP, 0},
     .stored = [](const sim::SimSettings& s) { return s.step.VolStartU; }},
    {.name = "List",
     .model = POWER_MODEL_ZJW,
     .menuItem = MAIN_MENU_PROGRAM_LIST,
     .page = PAGE_LIST,
     .panel = &gListPanel,
     .control = LIST_PANEL_NUM_VOL_U,
     .write = {CMD_WRITE, SEL_LIST_ITEM, 0},
     .stored = [](const sim::SimSettings& s) { return s.list[0].phase[0].Vol; }},
    {.name = "Ramp",
     .model = POWER_MODEL_ZJW,
     .menuItem = MAIN_MENU_PROGRAM_RAMP,
     .page = PAGE_RAMP,
     .panel = &gRampPanel,
     .control = RAMP_PANEL_NUM_VOL_START_U,
     .write = {CMD_WRITE, SEL_RAMP_ITEM, 0},
     .stored = [](const sim::SimSettings& s) { return s.ramp[0].phase[0].VolStart; }},
    {.name = "Cross",
     .model = POWER_MODEL_YQ,
     .menuItem = MAIN_MENU_PROGRAM_CROSS,
     .page = PAGE_CROSS,
     .panel = &gCrossPanel,
     .control = CROSS_PANEL_NUM_RATING_VOL,
     .write = {CMD_WRITE, SEL_CROSS_ITEM, 0},
     .stored = [](const sim::SimSettings& s) { return s.cross[0].RatingVol; }},
};

class ProgramPageOperatorEdits : public BoundMenuPages, public ::testing::WithParamInterface<PageEdit> { };

TEST_P(ProgramPageOperatorEdits, OneTypedValueSendsOneWriteAndInAlarmShowsOneMessage)
{
    const PageEdit& edit = GetParam();
    gPowerInfo.LastPowerModel = edit.model;
    Menu(edit.menuItem);
    ASSERT_EQ(gCurrentPage, edit.page);
    gPowerInfo.connected = 1;
    // Emptying the queue first leaves only this edit's requests for Queued() to report.
    gCommNewCmd = {};
    OperatorTypes(*edit.panel, edit.control, "150");
    EXPECT_EQ(Queued(), std::vector<QueuedRequest>{edit.write});
    // With the alarm on, a second typed value must raise exactly one pop-up and queue nothing, so
    // the queue still holds only the first write.
    gPowerInfo.alarmOn = 1;
    OperatorTypes(*edit.panel, edit.control, "100");
    EXPECT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(Queued().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pages, ProgramPageOperatorEdits, ::testing::ValuesIn(kPageEdits),
                         [](const ::testing::TestParamInfo<PageEdit>& p) { return p.param.name; });

// The three ways a typed text is committed in a spin box.
enum class Commit { Enter, Wheel, Arrow };

struct CommitCase {
    const char* name;
    Commit commit;
    int32_t stored;  // 150 typed, then the step the commit makes
};

// With 150 typed, the value is 1500 in 0.1 V; the wheel and the arrow commit it and step it once
// more, 1500 + 1 = 1501, while Enter leaves it at 1500.
const CommitCase kCommits[] = {
    {"Enter", Commit::Enter, 1500},
    {"Wheel", Commit::Wheel, 1501},
    {"Arrow", Commit::Arrow, 1501},
};

class TypedValueOnTheWire : public BoundMenuPages,
                            public ::testing::WithParamInterface<std::tuple<PageEdit, CommitCase>> {
protected:
    // Closes the program's link before stopping the simulated instrument it talks to, then runs
    // the base teardown.
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        MenuPages::TearDown();
    }
    // Counts only requests from index `from` on, so the reads made at connect and on opening the
    // page are left out.
    size_t WritesOf(int selector, size_t from) const
    {
        const std::vector<sim::SimRequest> requests = instrument_.Requests();
        size_t n = 0;
        for (size_t i = from; i < requests.size(); ++i)
            n += requests[i].kind == CMD_WRITE && requests[i].selector == selector;
        return n;
    }

    // edit_ is declared before instrument_, so it is set from the parameter before instrument_ is
    // built with its model.
    const PageEdit& edit_ = std::get<0>(GetParam());
    sim::SimInstrument instrument_{edit_.model};
};

// After the commit, UiProcessEvents delivers what it queued before the test ticks the link.
void CommitBy(QAbstractSpinBox* spin, Commit commit)
{
    switch (commit) {
    case Commit::Enter:
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    case Commit::Wheel: {
        const QPoint centre = spin->rect().center();
        // An angle delta of (0, 120) is one wheel notch upward, one step up.
        QWheelEvent wheel(centre, spin->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
        break;
    }
    case Commit::Arrow:
        // Clicks 4 px in from the top-right corner, where the spin box's up arrow sits.
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, QPoint(spin->width() - 4, 4));
        break;
    }
    UiProcessEvents();
}

// The write queued for the typed value goes out holding the step as well: a second would repeat it.
TEST_P(TypedValueOnTheWire, ReachesTheInstrumentAsOneWrite)
{
    const CommitCase& c = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_));
    Menu(edit_.menuItem);
    ASSERT_EQ(gCurrentPage, edit_.page);
    // Waiting for an idle link lets the initial reads finish, so the count taken next marks where
    // the edit's own requests begin.
    ASSERT_TRUE(simulatedlink::TickUntil(simulatedlink::LinkIdle, simulatedlink::kInitialReadTicks));
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(*edit_.panel, edit_.control));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    const size_t before = instrument_.Requests().size();
    // Ctrl+A selects the shown value so the typed 150 replaces it rather than joining it.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "150");
    CommitBy(spin, c.commit);
    // Up to 100 ticks for the queued write to go out and be answered.
    ASSERT_TRUE(simulatedlink::TickUntil(simulatedlink::LinkIdle, 100));
    EXPECT_EQ(WritesOf(edit_.write.selector, before), 1u);
    EXPECT_EQ(edit_.stored(instrument_.State().settings), c.stored);
    EXPECT_EQ(gPowerInfo.connected, 1);
}

// 4 pages by 3 commits give 12 cases, named by joining the two, as StepWheel.
INSTANTIATE_TEST_SUITE_P(PagesAndCommits, TypedValueOnTheWire,
                         ::testing::Combine(::testing::ValuesIn(kPageEdits), ::testing::ValuesIn(kCommits)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
                         });

}  // namespace
