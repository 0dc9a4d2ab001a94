// What the operator types into a numeric control is the value or nothing: a number outside the
// control's range, or a text that is no plain number, is refused whole on Enter, focus loss or a step
// over it (no callback, the stored value shown again, the range told in the interface language); a
// number within it commits rounded half away from zero to the control's decimals, which are its unit's,
// and is stored and sent in that unit. Numbers read and show one way whatever the desktop's locale.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QWindow>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "MenuPagesFixture.h"
#include "support/OperatorInput.h"
#include "support/RecordedEvents.h"
#include "support/SimulatedLink.h"
#include "link/CommConnect.h"
#include "link/CommScheduler.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UiTestAccess.h"
#include "settings/Defaults.h"
#include "settings/panel/ModelProfiles.h"
#include "tests/sim/SimInstrument.h"
#include "ui/CallbackTable.h"
#include "ui/OutputCallbacks.h"
#include "ui/RefusedValueMessage.h"
#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"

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

double DoubleVal(int panel, int control)
{
    double value = -1.0;
    EXPECT_EQ(GetCtrlVal(panel, control, &value), 0);
    return value;
}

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
        // A number that rounds to the control's decimals past an end of its range.
        TypedCase{"VoltsRoundPastTheTop", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "300.05",
                  Commit::Enter, EN, kVolts},
        TypedCase{"VoltStepRoundsPastTheBottom", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_VOL_STEP_U, 1.0,
                  "-300.05", Commit::FocusLoss, EN, "Enter a value from -300.0 to 300.0."},
        TypedCase{"FrequencyStepRoundsPastTheTop", &gStepPanel, &gStepPanel, STEP_PANEL_NUM_FREQ_STEP_U, 1.0,
                  "195.005", Commit::Enter, EN, "Enter a value from -195.00 to 195.00."},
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

// What the operator does after typing: commits, steps the value from the field, or clicks a switch or
// a button (which take no focus) with the text still in the field.
enum class Act {
    Enter,
    FocusLoss,
    KeyUp,
    PageDown,
    Wheel,
    ArrowClick,
    ContextMenu,
    ClickOutput,
    ClickDcOutput,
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
    case Act::ClickDcOutput:
        QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT), Qt::LeftButton);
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
        TextCase{"VoltsDecimalsRounded", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, "250.59",
                 Act::Enter, 250.6},
        TextCase{"VoltsAroundSpaces", &gMainPanel, &gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0, " 250.5 ",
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

// ---- the typed number in its unit

struct UnitCase {
    const char* name;
    int32_t model;
    int opens;  // the main menu item that opens the page; 0: the main window
    const int* panel;
    int control;
    const char* typed;
    const char* shown;     // the field afterwards: the value stored
    const int32_t* field;  // where the program keeps the value, in its unit
    int32_t units;
};

// The program's own callbacks behind the controls, the records at their defaults.
class TypedUnits : public MenuPages, public ::testing::WithParamInterface<UnitCase> {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        RegisterProgramCallbacks();
        SetRefusedValueNotice(ShowRefusedValue);
        DataQZInitAll();
        DataZJInitNormalAll();
        DataZJInitStepAll();
        DataZJInitListAll();
        DataZJInitCrossAll();
        DataZJInitTHDAll();
    }
    void TearDown() override
    {
        BackToMainWindow();
        ApplyModelProfile(POWER_MODEL_ZJW);
        UiClearCallbacks();
        SetRefusedValueNotice(nullptr);
        MenuPages::TearDown();
    }
};

TEST_P(TypedUnits, ATypedNumberIsStoredInItsUnitRoundedHalfAwayFromZeroAsTyped)
{
    const UnitCase& c = GetParam();
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    ApplyModelProfile(c.model);
    if (c.opens != 0)
        Menu(c.opens);
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(*c.panel, c.control));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));

    Type(spin, c.typed);
    Perform(spin, Act::Enter);

    EXPECT_EQ(*c.field, c.units);
    EXPECT_EQ(spin->text().toStdString(), c.shown);
    EXPECT_TRUE(popups.seen.empty()) << popups.seen[0].text;
}

const int32_t& QZVolts = gNormalQZSet[0].Vol;
const int32_t& QZFrequency = gNormalQZSet[0].Freq;
const int32_t& ZJVolts = gNormalZJSet[0].VolU;
const int32_t& ZJFrequency = gNormalZJSet[0].FreqU;
constexpr int32_t QZK = POWER_MODEL_QZK;
constexpr int32_t ZJW = POWER_MODEL_ZJW;
constexpr int STEP = MAIN_MENU_PROGRAM_STEP;
constexpr int THD = MAIN_MENU_THD_SET;

INSTANTIATE_TEST_SUITE_P(
    Controls, TypedUnits,
    ::testing::Values(
        // The main window's knobs: 0.1 V; 0.01 Hz, and 0.1 Hz on the QZ family.
        UnitCase{"Volts", ZJW, 0, &gMainPanel, MAIN_PANEL_NUM_VOL_U, "123.45", "123.5", &ZJVolts, 1235},
        UnitCase{"VoltsBelowTheHalf", ZJW, 0, &gMainPanel, MAIN_PANEL_NUM_VOL_U, "123.449", "123.4", &ZJVolts,
                 1234},
        UnitCase{"VoltsCarried", ZJW, 0, &gMainPanel, MAIN_PANEL_NUM_VOL_U, "99.95", "100.0", &ZJVolts, 1000},
        UnitCase{"VoltsOntoTheTop", ZJW, 0, &gMainPanel, MAIN_PANEL_NUM_VOL_U, "299.95", "300.0", &ZJVolts,
                 3000},
        UnitCase{"Frequency", ZJW, 0, &gMainPanel, MAIN_PANEL_NUM_FREQ_U, "50.119", "50.12", &ZJFrequency,
                 5012},
        UnitCase{"QZVolts", QZK, 0, &gMainPanel, MAIN_PANEL_NUM_VOL_U, "220.06", "220.1", &QZVolts, 2201},
        UnitCase{"QZFrequency", QZK, 0, &gMainPanel, MAIN_PANEL_NUM_FREQ_U, "50.05", "50.1", &QZFrequency,
                 501},
        // The Step page's signed steps round away from zero; 1.005 x 100 in binary is 100.4999...
        UnitCase{"VoltStep", ZJW, STEP, &gStepPanel, STEP_PANEL_NUM_VOL_STEP_U, "-2.35", "-2.4",
                 &gStepSet.VolStepU, -24},
        UnitCase{"VoltStepSmallest", ZJW, STEP, &gStepPanel, STEP_PANEL_NUM_VOL_STEP_U, "-0.05", "-0.1",
                 &gStepSet.VolStepU, -1},
        UnitCase{"FrequencyStep", ZJW, STEP, &gStepPanel, STEP_PANEL_NUM_FREQ_STEP_U, "1.005", "1.01",
                 &gStepSet.FreqStepU, 101},
        UnitCase{"FrequencyStepCarried", ZJW, STEP, &gStepPanel, STEP_PANEL_NUM_FREQ_STEP_U, "-9.995",
                 "-10.00", &gStepSet.FreqStepU, -1000},
        // A List step's seconds keep their 0.02 s grain after rounding: 12.345 s is 12.35 s, kept as 12.34.
        UnitCase{"ListSeconds", ZJW, MAIN_MENU_PROGRAM_LIST, &gListPanel, LIST_PANEL_NUM_TIME_S_U, "12.345",
                 "12.34", &gListListSet[0].phase[0].TimeS2P, 1234},
        // The Cross page: ms and 0.1 degree.
        UnitCase{"CrossTime", ZJW, MAIN_MENU_PROGRAM_CROSS, &gCrossPanel, CROSS_PANEL_NUM_KEEP_TIME, "1.2345",
                 "1.235", &gCrossSet[0].KeepTime, 1235},
        UnitCase{"CrossAngle", ZJW, MAIN_MENU_PROGRAM_CROSS, &gCrossPanel, CROSS_PANEL_NUM_CROSS_ANGLE,
                 "-12.35", "-12.4", &gCrossSet[0].CrossAngle, -124},
        // The harmonic table cuts: 12.09 % is 12.0 %, within a range that 12.1 % would leave.
        UnitCase{"HarmonicAmplitude", ZJW, THD, &gTHDPanel, THD_PANEL_NUM_PERCENT_02_E, "2.35", "2.3",
                 &gTHDSet[0].Percent[1], 23},
        UnitCase{"HarmonicAmplitudeAtTheTop", ZJW, THD, &gTHDPanel, THD_PANEL_NUM_PERCENT_02_E, "12.09",
                 "12.0", &gTHDSet[0].Percent[1], 120},
        UnitCase{"HarmonicPhase", ZJW, THD, &gTHDPanel, THD_PANEL_NUM_ANGLE_40_E, "123.45", "123.4",
                 &gTHDSet[0].Angle[39], 1234}),
    [](const ::testing::TestParamInfo<UnitCase>& p) { return p.param.name; });

// The operator's own text is judged, not the field's picture of it, where a control character shows as
// a space; only plain spaces around the number are passed over. The message marks such a character.
TEST_F(RecordingPages, ACharacterThatIsNoDigitIsRefusedEvenWhereItShowsAsASpace)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U));
    ASSERT_NE(spin, nullptr);
    auto* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // A control character, DEL, a tab, a no-break space and line ends, as a line pasted from an editor
    // or a spreadsheet cell brings them.
    for (const char* typed : {"250\x01", "2\17750", "\t250", "250\xc2\xa0", "250\n", "250\r\n", "\n250"}) {
        SCOPED_TRACE(::testing::PrintToString(typed));
        ASSERT_EQ(SetCtrlVal(gMainPanel, MAIN_PANEL_NUM_VOL_U, 220.0), 0);
        ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        edit->insert(QString::fromUtf8(typed));  // pasted: no key makes these characters
        Perform(spin, Act::Enter);

        EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_VOL_U), 220.0);
        EXPECT_EQ(spin->text(), u"220.0");
        EXPECT_TRUE(RecordedEvents().empty());
        ASSERT_EQ(popups.seen.size(), 1u);
        const std::string& told = popups.seen[0].text;
        const std::string quoted = told.substr(0, told.find(" is not accepted"));
        EXPECT_EQ(quoted.find_first_of("\x01\t\x7f\r\n"), std::string::npos)
            << "a control character acts inside the message: " << told;
        popups.seen.clear();
        RecordedEvents().clear();
    }
}

// ---- one form of number whatever the desktop's locale

struct LocaleCase {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
};

class DesktopLocale : public RecordingPages, public ::testing::WithParamInterface<LocaleCase> {
protected:
    // A copy of the main window made under the desktop's locale, as the program makes it at start-up.
    void SetUp() override
    {
        RegisterProgramCallbacks();  // every name the copy binds; its numerics' callbacks then record
        RecordingPages::SetUp();
        QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
        panel_ = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
        ASSERT_GT(panel_, 0);
        ASSERT_EQ(DisplayPanel(panel_), 0);
    }
    void TearDown() override
    {
        DiscardPanel(panel_);
        QLocale::setDefault(before_);
        RecordingPages::TearDown();
    }
    const QLocale before_;
    int panel_ = 0;
};

TEST_P(DesktopLocale, AFieldShowsAndTakesASCIIDigitsAndAPoint)
{
    ASSERT_NE(QLocale().toString(0.5), u"0.5") << "the locale under test writes numbers as C does";
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(panel_, MAIN_PANEL_NUM_VOL_U));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    ASSERT_EQ(SetCtrlVal(panel_, MAIN_PANEL_NUM_VOL_U, 220.5), 0);
    EXPECT_EQ(spin->text(), u"220.5");

    for (const auto& [typed, value] : {std::pair{"2.5", 2.5}, std::pair{"300.0", 300.0}}) {
        Type(spin, typed);
        Perform(spin, Act::Enter);
        EXPECT_DOUBLE_EQ(DoubleVal(panel_, MAIN_PANEL_NUM_VOL_U), value) << typed;
        EXPECT_EQ(spin->text().toStdString(), typed);
    }
    EXPECT_TRUE(popups.seen.empty());

    Type(spin, "2,5");
    Perform(spin, Act::Enter);
    EXPECT_DOUBLE_EQ(DoubleVal(panel_, MAIN_PANEL_NUM_VOL_U), 300.0);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_NE(popups.seen[0].text.find("\"2,5\" is not accepted"), std::string::npos) << popups.seen[0].text;
    EXPECT_NE(popups.seen[0].text.find(kVolts), std::string::npos) << popups.seen[0].text;
}

TEST_P(DesktopLocale, AGraphTicksWithAPoint)
{
    auto* plot = qobject_cast<QCustomPlot*>(UiControlWidget(panel_, MAIN_PANEL_GRAPH_NORMAL));
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(SetAxisScalingMode(panel_, MAIN_PANEL_GRAPH_NORMAL, VAL_LEFT_YAXIS, VAL_MANUAL, 0.0, 1.0), 0);
    UiProcessEvents();
    const QVector<QString> ticks = plot->yAxis->tickVectorLabels();
    const QStringList labels(ticks.begin(), ticks.end());
    const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    EXPECT_TRUE(std::all_of(labels.begin(), labels.end(), [&](const QString& l) {
        return plain.match(l).hasMatch();
    })) << labels.join(u' ').toStdString();
    EXPECT_TRUE(labels.contains(u"0.2") || labels.contains(u"0.5")) << labels.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, DesktopLocale,
                         ::testing::Values(LocaleCase{"German", QLocale::German, QLocale::Germany},
                                           LocaleCase{"Arabic", QLocale::Arabic, QLocale::Egypt}),
                         [](const ::testing::TestParamInfo<LocaleCase>& p) { return p.param.name; });
// The communication pop-up left with "2,5" typed into its port field: Cancel, Escape and the close box
// each close it at once and drop the text, with no message and nothing stored; offline, each turns off
// the output and alarm indicators set by hand, as Cancel always did.
enum class Leave { Cancel, Escape, CloseBox };

class LeavingThePopup : public RecordingPages, public ::testing::WithParamInterface<Leave> { };

TEST_P(LeavingThePopup, GoesAtOnceAndDropsTheTypedText)
{
    RegisterProgramCallbacks();
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeLAN_Port = 5025;
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    Menu(MAIN_MENU_SET_COMM);
    ASSERT_GT(gCommPanel, 0);
    QWidget* popup = UiPanelWidget(gCommPanel);
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    Type(spin, "2,5");

    switch (GetParam()) {
    case Leave::Cancel:
        QTest::mouseClick(UiControlWidget(gCommPanel, COMM_PANEL_BT_CANCEL), Qt::LeftButton);
        break;
    case Leave::Escape:
        QTest::keyClick(spin, Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        popup->close();
        break;
    }
    UiProcessEvents();

    EXPECT_EQ(gCommPanel, 0) << "the pop-up stayed open";
    EXPECT_TRUE(popups.seen.empty()) << popups.seen.front().text;
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, 5025);
    EXPECT_FALSE(std::filesystem::exists("Set.Dat"));
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
}

std::string WayName(const ::testing::TestParamInfo<Leave>& way)
{
    const char* const names[] = {"Cancel", "Escape", "CloseBox"};
    return names[static_cast<int>(way.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingThePopup,
                         ::testing::Values(Leave::Cancel, Leave::Escape, Leave::CloseBox), WayName);

// ---- what reaches the instrument

using simulatedlink::LinkIdle;
using simulatedlink::TickUntil;

constexpr int kStatePollTicks = 3 * STATUS_POLL_TICKS;

// The program's own callbacks, connected to a simulated ZJW (unless told another model) with its
// output on.
class TypedValuesOnTheWire : public RecordingPages {
protected:
    explicit TypedValuesOnTheWire(int32_t model = POWER_MODEL_ZJW)
        : model_(model)
        , instrument_(model)
    {
    }
    void SetUp() override
    {
        RecordingPages::SetUp();
        RegisterProgramCallbacks();
        gPowerInfo.LastPowerModel = model_;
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

    const int32_t model_;
    sim::SimInstrument instrument_;
};

TEST_F(TypedValuesOnTheWire, ARefusedTextSendsNothingAndANumberGoesAsTyped)
{
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    const int32_t volts = InstrumentVolts();
    const size_t before = instrument_.Requests().size();
    const std::pair<const char*, Act> refused[] = {
        {"1e3", Act::Enter}, {"2,5", Act::Enter},      {"301", Act::KeyUp},
        {"301", Act::Wheel}, {"301", Act::ArrowClick}, {"2,5", Act::FocusLoss},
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

// The instrument gets the typed number in its unit, rounded half away from zero as the field then shows it.
TEST_F(TypedValuesOnTheWire, ATypedNumberReachesTheInstrumentRoundedToItsUnit)
{
    const struct {
        int control;
        const char* typed;
        const char* shown;
        int32_t NormalZJSet::*field;
        int32_t units;
    } cases[] = {
        {MAIN_PANEL_NUM_VOL_U, "123.45", "123.5", &NormalZJSet::VolU, 1235},
        {MAIN_PANEL_NUM_FREQ_U, "50.119", "50.12", &NormalZJSet::FreqU, 5012},
        {MAIN_PANEL_NUM_VOL_U, "220.06", "220.1", &NormalZJSet::VolU, 2201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gMainPanel, c.control));
        ASSERT_NE(spin, nullptr);
        ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
        Type(spin, c.typed);
        Perform(spin, Act::Enter);
        EXPECT_EQ(spin->text().toStdString(), c.shown);
        EXPECT_TRUE(TickUntil(
            [this, &c] {
                const sim::SimState state = instrument_.State();
                return state.settings.normal[state.settings.currentGroup].*c.field == c.units;
            },
            kStatePollTicks));
    }
    EXPECT_TRUE(popups.seen.empty());
}

// A switch or Disconnect clicked with "3O" left in the voltage field: switching off and Disconnect act
// at once and switching on is dropped with the text, which is refused either way: no write reaches the
// instrument and the refusal's message follows.
struct ClickCase {
    const char* name;
    int32_t model;
    void (*before)();  // brings the switch into the state the click finds
    Act act;
    std::vector<int32_t> sent;  // the output commands the click sends
    int32_t connected;          // afterwards
};

void AsSetUp() { }

void ACOutputOff()
{
    LED_OUTPUT_CALLBACK(gMainPanel, MAIN_PANEL_LED_OUTPUT, EVENT_LEFT_CLICK, nullptr, 0, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 0 && LinkIdle(); }, kStatePollTicks));
}

void DCOutputOn()
{
    LED_DC_OUTPUT_CALLBACK(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT, EVENT_LEFT_CLICK, nullptr, 0, 0);
    ASSERT_TRUE(TickUntil([] { return gPowerState.dcOutputOn == 1 && LinkIdle(); }, kStatePollTicks));
}

class ClicksOverARefusedText : public TypedValuesOnTheWire, public ::testing::WithParamInterface<ClickCase> {
protected:
    ClicksOverARefusedText()
        : TypedValuesOnTheWire(GetParam().model)
    {
    }
};

TEST_P(ClicksOverARefusedText, SwitchingOffAndDisconnectActSwitchingOnIsDropped)
{
    const ClickCase& c = GetParam();
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    ASSERT_NO_FATAL_FAILURE(c.before());
    auto* spin = qobject_cast<QAbstractSpinBox*>(UiControlWidget(gMainPanel, MAIN_PANEL_NUM_VOL_U));
    ASSERT_NE(spin, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeInHand(spin));
    const int32_t volts = InstrumentVolts();
    const size_t before = instrument_.Requests().size();
    // What the click has done by the time its message is shown.
    std::vector<int32_t> queuedAtMessage;
    int32_t connectedAtMessage = -1;
    popups.whileOpen = [&](const UiPopupRequest&) {
        for (const QueuedRequest& r : Queued())
            if (r.kind == CMD_OUTPUT)
                queuedAtMessage.push_back(r.selector);
        connectedAtMessage = gPowerInfo.connected;
    };
    Type(spin, "3O");

    Perform(spin, c.act);
    EXPECT_EQ(queuedAtMessage, c.sent) << "the message came before the click acted";
    EXPECT_EQ(connectedAtMessage, c.connected) << "the message came before the click acted";
    TickUntil(LinkIdle, kStatePollTicks);

    EXPECT_EQ(gPowerInfo.connected, c.connected);
    std::vector<int32_t> sent;
    const std::vector<sim::SimRequest> requests = instrument_.Requests();
    for (size_t i = before; i < requests.size(); ++i) {
        EXPECT_NE(requests[i].kind, CMD_WRITE) << "request " << i << " wrote to the instrument";
        if (requests[i].kind == CMD_OUTPUT)
            sent.push_back(requests[i].selector);
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(InstrumentVolts(), volts);
    EXPECT_DOUBLE_EQ(CtrlValDouble(gMainPanel, MAIN_PANEL_NUM_VOL_U), volts / 10.0);
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_NE(popups.seen[0].text.find("\"3O\" is not accepted"), std::string::npos) << popups.seen[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ClicksOverARefusedText,
    ::testing::Values(ClickCase{"OutputOff", POWER_MODEL_ZJW, AsSetUp, Act::ClickOutput, {OUTPUT_OFF}, 1},
                      ClickCase{"OutputOn", POWER_MODEL_ZJW, ACOutputOff, Act::ClickOutput, {}, 1},
                      ClickCase{"Disconnect", POWER_MODEL_ZJW, AsSetUp, Act::ClickDisconnect, {}, 0},
                      ClickCase{
                          "DcOutputOff", POWER_MODEL_YQ, DCOutputOn, Act::ClickDcOutput, {OUTPUT_DC_OFF}, 1},
                      ClickCase{"DcOutputOn", POWER_MODEL_YQ, AsSetUp, Act::ClickDcOutput, {}, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return p.param.name; });

}  // namespace
