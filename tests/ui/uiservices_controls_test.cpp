// Values and attributes of every kind of control, and the rule that code never calls back.
#include <cstring>

#include "UiServicesFixture.h"
#include "UiTestIds.h"

namespace {

// ControlsTest adds nothing to UiPanelTest. Each test uses the fixture's panel and its Fired()
// record, so ending with Fired().empty() checks that values and attributes set from code trigger
// no callback.
class ControlsTest : public UiPanelTest { };

// One case: the control, the value handed to SetCtrlVal, and what GetCtrlVal must return. The two
// differ only where the control coerces, as 5000 on the integer numeric reading back as 1000.
struct IntCase {
    int control;
    int set;
    int expected;
};

TEST_F(ControlsTest, IntValuesRoundTripPerKind)
{
    const IntCase cases[] = {
        {TEST_MAIN_NUM_INT, 250, 250}, {TEST_MAIN_NUM_INT, 5000, 1000},  // coerced to the maximum
        {TEST_MAIN_RING, 16, 16},      {TEST_MAIN_RING, 0, 0},          {TEST_MAIN_RING_PLAIN, 2, 2},
        {TEST_MAIN_TOGGLE, 1, 1},      {TEST_MAIN_TOGGLE, 0, 0},        {TEST_MAIN_CHECK, 1, 1},
        {TEST_MAIN_RADIO, 1, 1},       {TEST_MAIN_RADIO_2, 1, 1},  // radios hold their own values
        {TEST_MAIN_LED, 1, 1},         {TEST_MAIN_LED, 0, 0},
    };
    // Each case sets and then reads the same control. SCOPED_TRACE prints the control id so a
    // failure names its case, and the ASSERTs stop the test at the first nonzero status.
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_EQ(SetCtrlVal(panel, c.control, c.set), 0);
        int value = -1;
        ASSERT_EQ(GetCtrlVal(panel, c.control, &value), 0);
        EXPECT_EQ(value, c.expected);
    }
    // Read after TEST_MAIN_RADIO_2 was set to 1, so a 1 here shows that setting one radio leaves
    // the other unchanged.
    int radio = 0;
    GetCtrlVal(panel, TEST_MAIN_RADIO, &radio);
    EXPECT_EQ(radio, 1);
    EXPECT_TRUE(Fired().empty());
}

TEST_F(ControlsTest, DoubleAndTextValuesRoundTrip)
{
    ASSERT_EQ(SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 220.5), 0);
    double number = 0;
    ASSERT_EQ(GetCtrlVal(panel, TEST_MAIN_NUM_DBL, &number), 0);
    EXPECT_DOUBLE_EQ(number, 220.5);
    // The double numeric may also be read through an int pointer, which gives a rounded value
    // rather than an error.
    int rounded = 0;
    SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 2.5);
    ASSERT_EQ(GetCtrlVal(panel, TEST_MAIN_NUM_DBL, &rounded), 0);
    EXPECT_EQ(rounded, 3);  // half away from zero

    // The text message and the string control both keep UTF-8 text unchanged when it fits the
    // buffer.
    for (int control : {TEST_MAIN_TEXT, TEST_MAIN_STRING}) {
        ASSERT_EQ(SetCtrlVal(panel, control, "电源报警"), 0);
        char text[64] = "";
        ASSERT_EQ(GetCtrlVal(panel, control, text), 0);
        EXPECT_STREQ(text, "电源报警");
    }
    EXPECT_TRUE(Fired().empty());
}

TEST_F(ControlsTest, TextIsCutAtACharacterBoundary)
{
    SetCtrlVal(panel, TEST_MAIN_TEXT, "电压");  // two characters of three bytes each
    // Six bytes hold at most five bytes of text plus the terminator. Cutting after five bytes
    // would split the second three-byte character, so only the first character's three bytes come
    // back.
    char text[6];
    ASSERT_EQ(GetCtrlVal(panel, TEST_MAIN_TEXT, text), 0);
    EXPECT_STREQ(text, "电");
}

TEST_F(ControlsTest, WrongValuesAreRefused)
{
    // Each line provokes a different refusal: a ring value outside its list, a string to a
    // numeric, an int to text, a value to a button, an unknown control id, and an unissued panel
    // handle.
    EXPECT_EQ(SetCtrlVal(panel, TEST_MAIN_RING, 2), UIE_BAD_VALUE);  // not among 0,1,5,16
    EXPECT_EQ(SetCtrlVal(panel, TEST_MAIN_NUM_INT, "12"), UIE_BAD_VALUE);
    EXPECT_EQ(SetCtrlVal(panel, TEST_MAIN_TEXT, 3), UIE_BAD_VALUE);
    EXPECT_EQ(SetCtrlVal(panel, TEST_MAIN_BT, 1), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetCtrlVal(panel, 99999, 1), UIE_BAD_CONTROL);
    EXPECT_EQ(SetCtrlVal(panel + 1000, TEST_MAIN_NUM_INT, 1), UIE_BAD_HANDLE);
    char text[8];
    // Reading an integer numeric into a char buffer is refused as well as writing one.
    EXPECT_EQ(GetCtrlVal(panel, TEST_MAIN_NUM_INT, text), UIE_BAD_VALUE);
    EXPECT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, ATTR_PRECISION, 2), UIE_BAD_ATTRIBUTE);
    EXPECT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, ATTR_POINTS_PER_SCREEN, 10), UIE_BAD_ATTRIBUTE);
}

TEST_F(ControlsTest, FailedServiceCallsAreRecordedInOrder)
{
    // The record is emptied first so failures from earlier tests don't count. The next two calls
    // are valid and must add nothing.
    UiClearFailedCalls();
    SetCtrlVal(panel, TEST_MAIN_NUM_INT, 5);
    SetActiveTabPage(panel, TEST_MAIN_TAB_SET, 1);
    EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
    SetCtrlVal(panel, 99999, 1);
    SetActiveTabPage(panel, TEST_MAIN_TAB_SET, 7);
    HidePanel(panel + 1000);
    int value = 0;
    // The return status is ignored here. The failure shows only in the record, which keeps calls
    // in the order they failed.
    GetCtrlAttribute(panel, TEST_MAIN_NUM_INT, ATTR_POINTS_PER_SCREEN, &value);
    const std::vector<UiFailedCall> failed = UiFailedCalls();
    ASSERT_EQ(failed.size(), 4u) << UiFailedCallsText();
    EXPECT_EQ(failed[0].call, "SetCtrlVal");
    EXPECT_EQ(failed[0].control, 99999);
    EXPECT_EQ(failed[0].status, UIE_BAD_CONTROL);
    EXPECT_EQ(failed[1].call, "SetActiveTabPage");
    EXPECT_EQ(failed[1].status, UIE_BAD_INDEX);
    EXPECT_EQ(failed[2].call, "HidePanel");
    EXPECT_EQ(failed[2].status, UIE_BAD_HANDLE);
    EXPECT_EQ(failed[3].call, "GetCtrlAttribute");
    EXPECT_EQ(failed[3].status, UIE_BAD_ATTRIBUTE);
    // Emptied again so later tests start with a clean record.
    UiClearFailedCalls();
}

TEST_F(ControlsTest, RangeSetFromCodeKeepsTheValueInsideAndFiresNothing)
{
    // Value 250 is set before the range. Lowering the maximum to 65 pulls the value down to 65,
    // and with minimum 45 a later 10 is raised to 45.
    SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 250.0);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_DBL, ATTR_MAX_VALUE, 65.0), 0);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_DBL, ATTR_MIN_VALUE, 45.0), 0);
    double value = 0;
    GetCtrlVal(panel, TEST_MAIN_NUM_DBL, &value);
    EXPECT_DOUBLE_EQ(value, 65.0);
    SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 10.0);
    GetCtrlVal(panel, TEST_MAIN_NUM_DBL, &value);
    EXPECT_DOUBLE_EQ(value, 45.0);
    EXPECT_TRUE(Fired().empty());
}

// The value is held as a double even for whole-number attributes such as ATTR_WIDTH, and it is
// read back into a double as well.
struct AttributeCase {
    int control;
    int attribute;
    double set;
};

TEST_F(ControlsTest, NumericAttributesRoundTrip)
{
    const AttributeCase cases[] = {
        {TEST_MAIN_NUM_DBL, ATTR_MIN_VALUE, -195.0},
        {TEST_MAIN_NUM_DBL, ATTR_MAX_VALUE, 240.0},
        {TEST_MAIN_NUM_DBL, ATTR_INCR_VALUE, 0.01},
        {TEST_MAIN_NUM_DBL, ATTR_PRECISION, 3},
        {TEST_MAIN_NUM_INT, ATTR_MIN_VALUE, 1},
        {TEST_MAIN_NUM_INT, ATTR_MAX_VALUE, 99},
        {TEST_MAIN_NUM_INT, ATTR_INCR_VALUE, 5},
        {TEST_MAIN_LOGO, ATTR_WIDTH, 37},
        {TEST_MAIN_GRAPH, ATTR_HEIGHT, 158},
        {TEST_MAIN_CHART, ATTR_POINTS_PER_SCREEN, 600},
        {TEST_MAIN_TIMER, ATTR_INTERVAL, 0.05},
        {TEST_MAIN_BT, ATTR_DIMMED, 1},
        {TEST_MAIN_BT, ATTR_DIMMED, 0},
        {TEST_MAIN_LED, ATTR_VISIBLE, 0},
        {TEST_MAIN_LED, ATTR_VISIBLE, 1},
        {TEST_MAIN_BT, ATTR_TOP, 77},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.control << " attribute " << c.attribute);
        ASSERT_EQ(SetCtrlAttribute(panel, c.control, c.attribute, c.set), 0);
        double value = -1;
        ASSERT_EQ(GetCtrlAttribute(panel, c.control, c.attribute, &value), 0);
        EXPECT_DOUBLE_EQ(value, c.set);
    }
    EXPECT_TRUE(Fired().empty());
}

TEST_F(ControlsTest, VisibleIsTheControlsOwnStateWhileThePanelIsHidden)
{
    int visible = 0;
    // The panel has not been displayed in this test, yet the button still reads as visible.
    ASSERT_EQ(GetCtrlAttribute(panel, TEST_MAIN_BT, ATTR_VISIBLE, &visible), 0);
    EXPECT_EQ(visible, 1);
}

TEST_F(ControlsTest, LabelTextOfCaptionsAndBuddyLabels)
{
    // The button and the checkbox carry their own captions; the numeric's caption comes from the
    // label naming it as buddy.
    for (int control : {TEST_MAIN_BT, TEST_MAIN_CHECK, TEST_MAIN_NUM_INT, TEST_MAIN_TEXT}) {
        SCOPED_TRACE(control);
        ASSERT_EQ(SetCtrlAttribute(panel, control, ATTR_LABEL_TEXT, "输出"), 0);
        char text[32];
        ASSERT_EQ(GetCtrlAttribute(panel, control, ATTR_LABEL_TEXT, text), 0);
        EXPECT_STREQ(text, "输出");
    }
    // The numeric's caption is the label that names it as buddy.
    char label[32];
    // A label's value is its text, so reading it shows the caption was written into the label
    // itself.
    GetCtrlVal(panel, TEST_MAIN_LBL_INT, label);
    EXPECT_STREQ(label, "输出");
    // The double numeric has no buddy label, so there is nowhere to put the text.
    EXPECT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_DBL, ATTR_LABEL_TEXT, "x"),
              UIE_BAD_ATTRIBUTE);  // no buddy
}

TEST_F(ControlsTest, ACaptionHidesAndDimsWithItsControl)
{
    // 1 - before turns 0 into 1 and 1 into 0, so each attribute is flipped from the caption's
    // current state and then restored. This leaves the fixture panel as it was for later
    // attributes.
    for (int attribute : {ATTR_VISIBLE, ATTR_DIMMED}) {
        SCOPED_TRACE(attribute);
        int before = -1;
        GetCtrlAttribute(panel, TEST_MAIN_LBL_INT, attribute, &before);
        ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, attribute, 1 - before), 0);
        int caption = -1;
        GetCtrlAttribute(panel, TEST_MAIN_LBL_INT, attribute, &caption);
        EXPECT_EQ(caption, 1 - before);
        SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, attribute, before);
        GetCtrlAttribute(panel, TEST_MAIN_LBL_INT, attribute, &caption);
        EXPECT_EQ(caption, before);
    }
    // A control without a caption changes alone.
    EXPECT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_DBL, ATTR_VISIBLE, 0), 0);
}

TEST_F(ControlsTest, RingIndex)
{
    // The ring's values are 0, 1, 5 and 16, so index 2 selects 5. Index 4 is past the last entry
    // and is refused.
    ASSERT_EQ(SetCtrlIndex(panel, TEST_MAIN_RING, 2), 0);
    int value = 0;
    GetCtrlVal(panel, TEST_MAIN_RING, &value);
    EXPECT_EQ(value, 5);
    int index = 0;
    ASSERT_EQ(GetCtrlIndex(panel, TEST_MAIN_RING, &index), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(SetCtrlIndex(panel, TEST_MAIN_RING, 4), UIE_BAD_INDEX);
    EXPECT_TRUE(Fired().empty());
}

}  // namespace
