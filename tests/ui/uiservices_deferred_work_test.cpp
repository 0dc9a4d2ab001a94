// Work the services put off or leave out: panels built when first used, values and geometry of controls
// out of sight applied when they come into sight, and settings that would change nothing.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QSpinBox>
#include <QWidget>

#include "UiServicesFixture.h"
#include "platform/ui/UiDeferredPanels.h"

namespace {

class DeferredWorkTest : public UiPanelTest { };

int BuiltPanelsNamed(const char* name)
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1String(name) ? 1 : 0;
    return count;
}

TEST_F(DeferredWorkTest, APanelLoadedForLaterTakesWhatIsSetInOrderAndIsBuiltWhenRead)
{
    const int built = BuiltPanelsNamed("TEST_MAIN");
    const int later = LoadPanelWhenUsed("UiTest.uir", TEST_MAIN);
    ASSERT_GT(later, 0);
    EXPECT_EQ(LoadPanelWhenUsed("NoSuchFile.uir", TEST_MAIN), UIE_FILE_NOT_FOUND);
    // The value first, then a lower maximum: the value ends at the maximum, as on a built panel.
    EXPECT_EQ(SetCtrlVal(later, TEST_MAIN_NUM_DBL, 250.0), 0);
    EXPECT_EQ(SetCtrlAttribute(later, TEST_MAIN_NUM_DBL, ATTR_MAX_VALUE, 200.0), 0);
    EXPECT_EQ(SetCtrlVal(later, TEST_MAIN_TEXT, "电流"), 0);
    EXPECT_EQ(ClearStripChart(later, TEST_MAIN_CHART), 0);
    EXPECT_EQ(BuiltPanelsNamed("TEST_MAIN"), built);
    double value = 0.0;
    ASSERT_EQ(GetCtrlVal(later, TEST_MAIN_NUM_DBL, &value), 0);
    EXPECT_EQ(BuiltPanelsNamed("TEST_MAIN"), built + 1);
    EXPECT_DOUBLE_EQ(value, 200.0);
    char text[16];
    GetCtrlVal(later, TEST_MAIN_TEXT, text);
    EXPECT_STREQ(text, "电流");
    EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
    DiscardPanel(later);
}

TEST_F(DeferredWorkTest, WaitingPanelsAreBuiltTogetherWithTheirMenuBarsAndTabPages)
{
    const int built = BuiltPanelsNamed("TEST_MAIN");
    const int later = LoadPanelWhenUsed("UiTest.uir", TEST_MAIN);
    ASSERT_GT(later, 0);
    SetCtrlVal(later, TEST_MAIN_LED, 1);
    BuildWaitingPanels();
    EXPECT_EQ(BuiltPanelsNamed("TEST_MAIN"), built + 1);
    EXPECT_GT(LoadMenuBar(later, "UiTest.uir", TEST_MENU), 0);
    int page = 0;
    EXPECT_EQ(GetPanelHandleFromTabPage(later, TEST_MAIN_TAB_SET, 0, &page), 0);
    EXPECT_GT(page, 0);
    EXPECT_EQ(CtrlValInt(later, TEST_MAIN_LED), 1);
    DiscardPanel(later);
}

// Read back as set at once; on screen once the panel is shown, within the range set after the value.
TEST_F(DeferredWorkTest, ANumericOutOfSightShowsItsValueWhenItComesIntoSight)
{
    auto* number = static_cast<QDoubleSpinBox*>(UiControlWidget(panel, TEST_MAIN_NUM_DBL));
    auto* whole = static_cast<QSpinBox*>(UiControlWidget(panel, TEST_MAIN_NUM_INT));
    ASSERT_EQ(SetCtrlVal(panel, TEST_MAIN_NUM_DBL, 123.45), 0);
    ASSERT_EQ(SetCtrlVal(panel, TEST_MAIN_NUM_INT, 900), 0);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_NUM_INT, ATTR_MAX_VALUE, 500), 0);
    EXPECT_DOUBLE_EQ(CtrlValDouble(panel, TEST_MAIN_NUM_DBL), 123.45);
    EXPECT_EQ(CtrlValInt(panel, TEST_MAIN_NUM_INT), 500);
    DisplayPanel(panel);
    EXPECT_DOUBLE_EQ(number->value(), 123.45);
    EXPECT_EQ(number->text(), number->textFromValue(123.45));
    EXPECT_EQ(whole->value(), 500);
    EXPECT_DOUBLE_EQ(CtrlValDouble(panel, TEST_MAIN_NUM_DBL), 123.45);
    EXPECT_TRUE(Fired().empty());
}

// A value held out of sight reads back as the spin box itself would have kept it, also on the edges of
// its rounding and range.
TEST_F(DeferredWorkTest, ANumericOutOfSightReadsBackAsTheSpinBoxWouldKeepIt)
{
    const auto* number = static_cast<const QDoubleSpinBox*>(UiControlWidget(panel, TEST_MAIN_NUM_DBL));
    QDoubleSpinBox reference;
    reference.setDecimals(number->decimals());
    reference.setRange(number->minimum(), number->maximum());
    for (const double value : {2.675, 1.005, 0.125, 0.285, 123.4549999, 299.996, 1e9, -0.004, -7.5}) {
        SCOPED_TRACE(value);
        reference.setValue(value);
        ASSERT_EQ(SetCtrlVal(panel, TEST_MAIN_NUM_DBL, value), 0);
        EXPECT_EQ(CtrlValDouble(panel, TEST_MAIN_NUM_DBL), reference.value());
    }
}

struct GeometryCase {
    int control;
    int attribute;
    int pixels;
};

int GeometryPart(const QWidget* widget, int attribute)
{
    const QRect geometry = widget->geometry();
    return attribute == ATTR_WIDTH ? geometry.width()
        : attribute == ATTR_HEIGHT ? geometry.height()
        : attribute == ATTR_TOP    ? geometry.top()
                                   : geometry.left();
}

// Where and how large code makes a control out of sight reads back at once, and the control stands so
// once it comes into sight: a control its panel places, one a layout places, and one hidden by itself.
TEST_F(DeferredWorkTest, AControlOutOfSightTakesItsGeometryWhenItComesIntoSight)
{
    const GeometryCase onHiddenPanel[] = {
        {TEST_MAIN_LOGO, ATTR_WIDTH, 90},    {TEST_MAIN_LOGO, ATTR_LEFT, 20},
        {TEST_MAIN_LOGO, ATTR_HEIGHT, 30},   {TEST_MAIN_LOGO, ATTR_TOP, 15},
        {TEST_MAIN_CHART, ATTR_HEIGHT, 150},
    };
    for (const GeometryCase& c : onHiddenPanel)
        ASSERT_EQ(SetCtrlAttribute(panel, c.control, c.attribute, c.pixels), 0);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_LOGO, ATTR_DIMMED, 1), 0);
    const auto expect = [this](const GeometryCase& c) {
        SCOPED_TRACE(c.control * 100 + c.attribute);
        int read = 0;
        ASSERT_EQ(GetCtrlAttribute(panel, c.control, c.attribute, &read), 0);
        EXPECT_EQ(read, c.pixels);
        const QWidget* widget = UiControlWidget(panel, c.control);
        if (widget->isVisible()) {
            EXPECT_EQ(GeometryPart(widget, c.attribute), c.pixels);
        }
    };
    for (const GeometryCase& c : onHiddenPanel)
        expect(c);
    DisplayPanel(panel);
    UiProcessEvents();
    for (const GeometryCase& c : onHiddenPanel)
        expect(c);

    const GeometryCase hiddenByItself{TEST_MAIN_LOGO, ATTR_WIDTH, 60};
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_LOGO, ATTR_VISIBLE, 0), 0);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_LOGO, ATTR_WIDTH, hiddenByItself.pixels), 0);
    expect(hiddenByItself);
    ASSERT_EQ(SetCtrlAttribute(panel, TEST_MAIN_LOGO, ATTR_VISIBLE, 1), 0);
    expect(hiddenByItself);
    EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
}

class CountPaints : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// Setting what a control shows already neither changes nor repaints it.
TEST_F(DeferredWorkTest, SettingThePresentValueOrAttributeRepaintsNothing)
{
    struct Case {
        int control;
        int attribute;
        double value;
    };
    const Case cases[] = {
        {TEST_MAIN_NUM_DBL, ATTR_CTRL_VAL, 12.5}, {TEST_MAIN_NUM_INT, ATTR_CTRL_VAL, 7},
        {TEST_MAIN_NUM_DBL, ATTR_PRECISION, 1},   {TEST_MAIN_NUM_DBL, ATTR_MAX_VALUE, 250.0},
        {TEST_MAIN_NUM_INT, ATTR_DIMMED, 1},      {TEST_MAIN_LED, ATTR_CTRL_VAL, 1},
        {TEST_MAIN_LOGO, ATTR_WIDTH, 120},        {TEST_MAIN_CHART, ATTR_POINTS_PER_SCREEN, 8},
    };
    DisplayPanel(panel);
    UiProcessEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control * 100 + c.attribute);
        ASSERT_EQ(SetCtrlAttribute(panel, c.control, c.attribute, c.value), 0);
        UiProcessEvents();
        CountPaints counter;
        UiControlWidget(panel, c.control)->installEventFilter(&counter);
        const int redraws = UiReplotCount(panel, TEST_MAIN_CHART);
        EXPECT_EQ(SetCtrlAttribute(panel, c.control, c.attribute, c.value), 0);
        UiProcessEvents();
        EXPECT_EQ(counter.paints, 0);
        EXPECT_EQ(UiReplotCount(panel, TEST_MAIN_CHART), redraws);
        double now = 0.0;
        GetCtrlAttribute(panel, c.control, c.attribute, &now);
        EXPECT_DOUBLE_EQ(now, c.value);
    }
    EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
    EXPECT_TRUE(Fired().empty());
}

}  // namespace
