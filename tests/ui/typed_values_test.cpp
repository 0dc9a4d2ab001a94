// What the operator types into a numeric control is the value or nothing: a number outside the
// control's range, or a text that is no plain number, is refused whole on Enter, focus loss or a step
// over it (no callback, the stored value shown again, the range told in the interface language); a
// number within it commits exactly as typed.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QWindow>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

#include "MenuPagesFixture.h"
#include "support/RecordedEvents.h"
#include "support/SimulatedLink.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UiTestAccess.h"
#include "tests/sim/SimInstrument.h"
#include "ui/CallbackTable.h"
#include "ui/OutputCallbacks.h"
#include "ui/RefusedValueMessage.h"
#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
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

// The program's pages and pop-ups with every callback of their numeric controls recording.
class RecordingPages : public MenuPages {
protected:
    static void SetUpTestSuite()
    {
        MenuPages::SetUpTestSuite();
        if (gCommPanel > 0)
            return;
        gCommPanel = LoadPanel(0, "QorxPowerControlSoft.uir", COMM_PANEL);
        ASSERT_GE(gCommPanel, 0);
        ASSERT_GE(GetPanelHandleFromTabPage(gCommPanel, COMM_PANEL_TAB_COMM, 1, &gTabCommSetLAN), 0);
    }
    void SetUp() override
    {
        MenuPages::SetUp();
        // Every callback of these controls records instead of acting, so a refused value shows as no event.
        for (const char* name :
             {"ZJ_NORMAL_ONLINE_CHANGE_CALLBACK", "STEP_SETCHANGE_CALLBACK", "LISTLIST_SETCHANGE_CALLBACK",
              "QZ_NORMAL_SET_CHANGE_CALLBACK", "LIST_SETCHANGE_CALLBACK", "THD_SETCHANGE_CALLBACK",
              "CROSS_SETCHANGE_CALLBACK", "NUM_DATA_CHOOSE_CHANGE_CALLBACK"}) {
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

class TypedValues : public RecordingPages, public ::testing::WithParamInterface<TypedCase> { };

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

// What the operator does after typing: commits, steps the value from the field, or clicks the output
// switch (which takes no focus) or a button (which takes it) with the text still in the field.
enum class Act {
    Enter,
    FocusLoss,
    KeyUp,
    PageDown,
    Wheel,
    ArrowClick,
    ContextMenu,
    ClickOutput,
    ClickDisconnect
};

struct TextCase {
    const char* name;
    const int* page;   // the page or pop-up shown
    const int* panel;  // the page, or its tab page that holds the control
    int control;
    double stored;
    const char* typed;
    Act act;
    std::optional<double> held;  // the value afterwards; none: the text is refused
};

// The tab pages holding the control come to the front, so it can take the focus.
void BringIntoSight(QWidget* control)
{
    for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

// The control in the operator's hands: its tab pages in front, its window active, the focus in it.
void TakeInHand(QAbstractSpinBox* spin)
{
    BringIntoSight(spin);
    QWidget* window = spin->window();
    // The offscreen platform keeps a hidden window as the focus window; it becomes active again only
    // once another window has had the focus.
    UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U)->window()->activateWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, 2000));
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
}

class TypedTexts : public RecordingPages, public ::testing::WithParamInterface<TextCase> { };

void Wheel(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The spin box's own menu (Step up, Step down) must not open over a refused text; one that opens is
// closed again and noted.
bool ContextMenuOpens(QWidget* widget)
{
    bool opened = false;
    QObject guard;
    QTimer::singleShot(100, &guard, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &menu);
    return opened;
}

// The number is replaced by what the operator types; nothing typed leaves the field empty.
void Type(QAbstractSpinBox* spin, const char* text)
{
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, text);
}

void Perform(QAbstractSpinBox* spin, Act act)
{
    const QPoint upArrow(spin->width() - 4, 4);
    switch (act) {
    case Act::Enter:
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    case Act::FocusLoss: {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &leave);
        break;
    }
    case Act::KeyUp:
        QTest::keyClick(spin, Qt::Key_Up);
        break;
    case Act::PageDown:
        QTest::keyClick(spin, Qt::Key_PageDown);
        break;
    case Act::Wheel:
        Wheel(spin);
        break;
    case Act::ArrowClick:
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, upArrow);
        break;
    case Act::ContextMenu:
        EXPECT_FALSE(ContextMenuOpens(spin)) << "the step menu opened over a refused text";
        break;
    case Act::ClickOutput:
        QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_LED_OUTPUT), Qt::LeftButton);
        break;
    case Act::ClickDisconnect:
        QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_BT_DISCONNECT), Qt::LeftButton);
        break;
    }
    UiProcessEvents();
}

TEST_P(TypedTexts, ATextIsTheNumberItReadsAsOrRefusedWhole)
{
    const TextCase& c = GetParam();
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    if (*c.page != gMainPanel) {
        ASSERT_EQ(InstallPopup(*c.page), 0);
    }
    ASSERT_EQ(SetCtrlVal(*c.panel, c.control, c.stored), 0);
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(*c.panel, c.control));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    const QString storedText = spin->text();
    Type(spin, c.typed);
    EXPECT_TRUE(spin->text().contains(QString::fromUtf8(c.typed))) << "a keystroke was dropped";

    Perform(spin, c.act);

    double value = -1.0;
    GetCtrlVal(*c.panel, c.control, &value);
    if (c.held) {
        EXPECT_DOUBLE_EQ(value, *c.held);
        EXPECT_TRUE(popups.seen.empty());
        // The change reaches the control's callback: a commit once, a step after the typed value.
        const bool bound = spin->property("callback").isValid();
        if (!bound || *c.held == c.stored) {
            EXPECT_TRUE(RecordedEvents().empty());
            return;
        }
        const bool stepped = c.act != Act::Enter && c.act != Act::FocusLoss;
        EXPECT_TRUE(stepped ? RecordedEvents().size() >= 2 : RecordedEvents().size() == 2);
        EXPECT_EQ(RecordedEvents().back(), std::make_pair(c.control, int{EVENT_COMMIT}));
        return;
    }
    EXPECT_DOUBLE_EQ(value, c.stored);
    EXPECT_EQ(spin->text(), storedText);
    EXPECT_TRUE(RecordedEvents().empty()) << "a callback fired for a refused text";
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_NE(popups.seen[0].text.find(std::string("\"") + c.typed + "\" is not accepted"), std::string::npos)
        << popups.seen[0].text;
}

constexpr double kOff = 0.0;

INSTANTIATE_TEST_SUITE_P(
    Controls, TypedTexts,
    ::testing::Values(
        // The main panel's voltage knob: one decimal, 0..300 V.
        TextCase{
            "VoltsExponent", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "1e3", Act::Enter, {}},
        TextCase{"VoltsComma", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "2,5", Act::Enter, {}},
        TextCase{"VoltsCommaOnFocusLoss",
                 &gMainPanel,
                 &gMainPanel,
                 MAIN_PANEL_NUM_VOL_U,
                 220.0,
                 "2,5",
                 Act::FocusLoss,
                 {}},
        TextCase{"VoltsSigned", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "+5", Act::Enter, {}},
        TextCase{
            "VoltsTwoPoints", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "2.5.1", Act::Enter, {}},
        TextCase{"VoltsWords", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "abc", Act::Enter, {}},
        TextCase{"VoltsEmptied", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "", Act::Enter, {}},
        TextCase{
            "Volts301ThenUp", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "301", Act::KeyUp, {}},
        TextCase{"Volts301ThenPageDown",
                 &gMainPanel,
                 &gMainPanel,
                 MAIN_PANEL_NUM_VOL_U,
                 220.0,
                 "301",
                 Act::PageDown,
                 {}},
        TextCase{"Volts301ThenWheel",
                 &gMainPanel,
                 &gMainPanel,
                 MAIN_PANEL_NUM_VOL_U,
                 220.0,
                 "301",
                 Act::Wheel,
                 {}},
        TextCase{"VoltsExponentThenArrow",
                 &gMainPanel,
                 &gMainPanel,
                 MAIN_PANEL_NUM_VOL_U,
                 220.0,
                 "1e3",
                 Act::ArrowClick,
                 {}},
        TextCase{"Volts301ThenMenu",
                 &gMainPanel,
                 &gMainPanel,
                 MAIN_PANEL_NUM_VOL_U,
                 220.0,
                 "301",
                 Act::ContextMenu,
                 {}},
        TextCase{"Volts250_5", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250.5", Act::Enter,
                 250.5},
        TextCase{"VoltsDecimalsCut", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250.59",
                 Act::Enter, 250.5},
        TextCase{"VoltsNoWholePart", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, ".5", Act::Enter,
                 0.5},
        TextCase{"Volts250ThenUp", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250", Act::KeyUp,
                 250.1},
        TextCase{"Volts250ThenWheel", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250",
                 Act::Wheel, 250.1},
        TextCase{"Volts250ThenArrow", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250",
                 Act::ArrowClick, 250.1},
        // A List step's voltage, and the Cross page's voltages and times (three decimals).
        TextCase{"ListStepVoltsComma",
                 &gListPanel,
                 &gListPanel,
                 LIST_PANEL_NUM_VOL_U,
                 220.0,
                 "2,5",
                 Act::FocusLoss,
                 {}},
        TextCase{"CrossVoltsComma",
                 &gCrossPanel,
                 &gCrossPanel,
                 CROSS_PANEL_NUM_DROP_VOL,
                 100.0,
                 "2,2",
                 Act::Enter,
                 {}},
        TextCase{"CrossTimeComma",
                 &gCrossPanel,
                 &gCrossPanel,
                 CROSS_PANEL_NUM_KEEP_TIME,
                 1.0,
                 "1,5",
                 Act::Enter,
                 {}},
        TextCase{"CrossTime1_5", &gCrossPanel, &gCrossPanel, CROSS_PANEL_NUM_KEEP_TIME, 1.0, "1.5",
                 Act::Enter, 1.5},
        // Whole numbers up to 1000 and more, where Qt took a comma for a group separator.
        TextCase{"CyclesComma", &gListPanel, &gTabListSet, TAB_LIST_NUM_CIRCLE, 5, "2,5", Act::Enter, {}},
        TextCase{"Cycles25", &gListPanel, &gTabListSet, TAB_LIST_NUM_CIRCLE, 5, "25", Act::Enter, 25},
        TextCase{"YearComma",
                 &gMeasureDisplayPanel,
                 &gMeasureDisplayPanel,
                 MEASURE_PANEL_NUM_YEAR,
                 2024,
                 "20,26",
                 Act::Enter,
                 {}},
        TextCase{"Year2026", &gMeasureDisplayPanel, &gMeasureDisplayPanel, MEASURE_PANEL_NUM_YEAR, 2024,
                 "2026", Act::FocusLoss, 2026},
        TextCase{
            "PortComma", &gCommPanel, &gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, 0, "50,25", Act::Enter, {}},
        TextCase{"Port5025", &gCommPanel, &gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, 0, "5025", Act::Enter,
                 5025},
        // No sign where the range has no negatives; no decimal point in a whole number.
        TextCase{
            "OctetNegative", &gCommPanel, &gTabCommSetLAN, TAB_COMM_LAN_NUM_IP2, 168, "-1", Act::Enter, {}},
        TextCase{"OctetNegativeZero",
                 &gCommPanel,
                 &gTabCommSetLAN,
                 TAB_COMM_LAN_NUM_IP2,
                 168,
                 "-0",
                 Act::FocusLoss,
                 {}},
        TextCase{"MinutesWithDecimals",
                 &gListPanel,
                 &gListPanel,
                 LIST_PANEL_NUM_TIME_M_U,
                 10,
                 "12.5",
                 Act::Enter,
                 {}},
        TextCase{
            "MinutesPointOnly", &gListPanel, &gListPanel, LIST_PANEL_NUM_TIME_M_U, 10, "12.", Act::Enter, {}},
        TextCase{"Minutes12ThenArrow", &gListPanel, &gListPanel, LIST_PANEL_NUM_TIME_M_U, 10, "12",
                 Act::ArrowClick, 13},
        // A signed range takes its sign: the Step page's voltage step, -300..300 V.
        TextCase{"VoltStepNegative", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_VOL_STEP_U, 1.0, "-2.5",
                 Act::Enter, -2.5},
        TextCase{"VoltStepNegativeZero", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_VOL_STEP_U, 1.0, "-0",
                 Act::Enter, kOff},
        TextCase{"VoltStepTwoSigns",
                 &gStepPanel,
                 &gStepPanel,
                 STEP_PANEL_NUM_VOL_STEP_U,
                 1.0,
                 "--2",
                 Act::Enter,
                 {}},
        TextCase{"VoltStepNegativeComma",
                 &gStepPanel,
                 &gStepPanel,
                 STEP_PANEL_NUM_VOL_STEP_U,
                 1.0,
                 "-2,5",
                 Act::Enter,
                 {}}),
    [](const ::testing::TestParamInfo<TextCase>& p) { return p.param.name; });

// ---- what reaches the instrument

using simulatedlink::LinkIdle;
using simulatedlink::TickUntil;

constexpr int kStatePollTicks = 3 * STATUS_POLL_TICKS;

// The program's own callbacks, connected to a simulated ZJW with its output on.
class TypedValuesOnTheWire : public RecordingPages {
protected:
    void SetUp() override
    {
        RecordingPages::SetUp();
        RegisterProgramCallbacks();
        ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_));
        LED_OUTPUT_CALLBACK(gMainPanel, MAIN_PANEL_LED_OUTPUT, EVENT_LEFT_CLICK, nullptr, 0, 0);
        ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1 && LinkIdle(); }, kStatePollTicks));
    }
    void TearDown() override
    {
        CommConnectDeal(0);
        instrument_.Stop();
        RecordingPages::TearDown();
    }
    int32_t InstrumentVolts() const
    {
        const sim::SimState state = instrument_.State();
        return state.settings.normal[state.settings.currentGroup].VolU;
    }

    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
};

TEST_F(TypedValuesOnTheWire, ARefusedTextSendsNothingAndANumberGoesAsTyped)
{
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    const int32_t volts = InstrumentVolts();
    const size_t before = instrument_.Requests().size();
    // A click with a refused text in the field is dropped with it: the operator meant "3O" as 30 V.
    const std::pair<const char*, Act> refused[] = {
        {"1e3", Act::Enter},      {"2,5", Act::Enter},          {"301", Act::KeyUp},
        {"301", Act::Wheel},      {"301", Act::ArrowClick},     {"2,5", Act::FocusLoss},
        {"3O", Act::ClickOutput}, {"3O", Act::ClickDisconnect},
    };
    for (const auto& [typed, act] : refused) {
        SCOPED_TRACE(typed);
        Type(spin, typed);
        Perform(spin, act);
        spin->setFocus();
        simulatedlink::Ticks(kStatePollTicks);
    }
    const std::vector<sim::SimRequest> requests = instrument_.Requests();
    ASSERT_GT(requests.size(), before) << "the instrument was not polled meanwhile";
    for (size_t i = before; i < requests.size(); ++i)
        EXPECT_NE(requests[i].kind, CMD_WRITE) << "request " << i << " wrote to the instrument";
    EXPECT_EQ(InstrumentVolts(), volts);
    EXPECT_EQ(popups.seen.size(), std::size(refused));
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gPowerInfo.connected, 1);

    Type(spin, "250.5");
    Perform(spin, Act::Enter);
    EXPECT_TRUE(TickUntil([this] { return InstrumentVolts() == 2505; }, kStatePollTicks));
}

}  // namespace
