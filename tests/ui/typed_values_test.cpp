// What the operator types into a numeric control is the value or nothing: a number outside the
// control's range is refused whole on Enter or focus loss (no callback, the stored value shown again,
// the range told in the interface language); a number within it commits exactly as typed.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "MenuPagesFixture.h"
#include "support/RecordedEvents.h"
#include "platform/ui/UiTestAccess.h"
#include "ui/RefusedValueMessage.h"
#include "ListPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"

namespace {

enum class Commit { Enter, FocusLoss };

struct TypedCase {
    const char* name;
    const int* page;   // the page shown
    const int* panel;  // the page, or its tab page that holds the control
    int control;
    double stored;
    const char* typed;
    Commit commit;
    int32_t language;
    const char* told;  // a part of the message; nullptr: the value commits as typed
};

class TypedValues : public MenuPages, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        // Every callback of these controls records instead of acting, so a refused value shows as no event.
        for (const char* name :
             {"ZJ_NORMAL_ONLINE_CHANGE_CALLBACK", "STEP_SETCHANGE_CALLBACK", "LISTLIST_SETCHANGE_CALLBACK",
              "QZ_NORMAL_SET_CHANGE_CALLBACK", "LIST_SETCHANGE_CALLBACK", "THD_SETCHANGE_CALLBACK"}) {
            RegisterCallback(name, RecordEvent);
        }
        SetRefusedValueNotice(ShowRefusedValue);
        RecordedEvents().clear();
    }
    void TearDown() override
    {
        UiClearCallbacks();
        SetRefusedValueNotice(nullptr);
        MenuPages::TearDown();
    }
};

void TypeAndCommit(QAbstractSpinBox* spin, const char* text, Commit commit)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
    if (commit == Commit::Enter) {
        QTest::keyClick(spin, Qt::Key_Return);
    } else {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &leave);
    }
    UiProcessEvents();
}

TEST_P(TypedValues, ANumberTheControlCannotHoldIsRefusedWholeAndTheRangeTold)
{
    const TypedCase& c = GetParam();
    gPowerInfo.Language = c.language;
    if (*c.page != gMainPanel) {
        ASSERT_EQ(InstallPopup(*c.page), 0);
    }
    ASSERT_EQ(SetCtrlVal(*c.panel, c.control, c.stored), 0);
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(*c.panel, c.control));
    ASSERT_NE(spin, nullptr);
    const QString storedText = spin->text();

    TypeAndCommit(spin, c.typed, c.commit);

    double value = -1.0;
    GetCtrlVal(*c.panel, c.control, &value);
    if (!c.told) {
        EXPECT_DOUBLE_EQ(value, QString::fromUtf8(c.typed).toDouble());
        EXPECT_FALSE(RecordedEvents().empty());
        EXPECT_TRUE(popups.seen.empty());
        return;
    }
    EXPECT_DOUBLE_EQ(value, c.stored);
    EXPECT_EQ(spin->text(), storedText);
    EXPECT_TRUE(RecordedEvents().empty()) << "a callback fired for a refused value";
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_NE(popups.seen[0].text.find(std::string("\"") + c.typed + "\""), std::string::npos)
        << popups.seen[0].text;
    EXPECT_NE(popups.seen[0].text.find(c.told), std::string::npos) << popups.seen[0].text;
}

constexpr int32_t EN = LANGUAGE_ENGLISH;
constexpr int32_t CN = LANGUAGE_CHINESE;
constexpr const char* kVolts = "Enter a value from 0.0 to 300.0.";

INSTANTIATE_TEST_SUITE_P(
    Controls, TypedValues,
    ::testing::Values(
        // The on-line voltage knob of the main panel: a double with one decimal, 0..300 V.
        TypedCase{"Volts301", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "301", Commit::Enter, EN,
                  kVolts},
        TypedCase{"Volts350", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "350", Commit::Enter, EN,
                  kVolts},
        TypedCase{"Volts999999", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "999999",
                  Commit::Enter, EN, kVolts},
        TypedCase{"Volts2505", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "2505", Commit::Enter,
                  EN, kVolts},
        TypedCase{"Volts2505OnFocusLoss", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "2505",
                  Commit::FocusLoss, EN, kVolts},
        TypedCase{"VoltsChinese", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "301", Commit::Enter,
                  CN, "请输入 0.0 至 300.0 之间的数值。"},
        TypedCase{"Volts250_5", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250.5", Commit::Enter,
                  EN, nullptr},
        // The Step page's start frequency: two decimals, 45..240 Hz; below the minimum.
        TypedCase{"StartFrequency5", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_FREQ_START_U, 50.0, "5",
                  Commit::Enter, EN, "Enter a value from 45.00 to 240.00."},
        TypedCase{"StartFrequency5OnFocusLoss", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_FREQ_START_U, 50.0,
                  "5", Commit::FocusLoss, CN, "请输入 45.00 至 240.00 之间的数值。"},
        TypedCase{"StartFrequency45_5", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_FREQ_START_U, 50.0, "45.5",
                  Commit::Enter, EN, nullptr},
        // Whole numbers: a List step's minutes, 0..59, and the QZ step-down percentage, -30..-5.
        TypedCase{"Minutes60", &gListPanel, &gListPanel, LIST_PANEL_NUM_TIME_M_U, 10, "60", Commit::Enter, EN,
                  "Enter a whole number from 0 to 59."},
        TypedCase{"MinutesWithDecimals", &gListPanel, &gListPanel, LIST_PANEL_NUM_TIME_M_U, 10, "12.5",
                  Commit::Enter, EN, "Enter a whole number from 0 to 59."},
        TypedCase{"Minutes7", &gListPanel, &gListPanel, LIST_PANEL_NUM_TIME_M_U, 10, "7", Commit::Enter, EN,
                  nullptr},
        TypedCase{"CyclesZero", &gListPanel, &gTabListSet, TAB_LIST_NUM_CIRCLE, 5, "0", Commit::Enter, CN,
                  "请输入 1 至 999999 之间的整数"},
        TypedCase{"StepDownAboveTheTop", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER, -10, "-3",
                  Commit::Enter, EN, "Enter a whole number from -30 to -5."},
        TypedCase{"StepDownBelowTheBottom", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER, -10, "-31",
                  Commit::Enter, EN, "Enter a whole number from -30 to -5."},
        TypedCase{"StepDown12", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_QZ_UDOWN_PER, -10, "-12",
                  Commit::Enter, EN, nullptr}),
    [](const ::testing::TestParamInfo<TypedCase>& p) { return p.param.name; });

}  // namespace
