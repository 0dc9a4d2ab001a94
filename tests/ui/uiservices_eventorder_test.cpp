// Operator callbacks run in the order the operator acted and never inside code: a value typed and not
// yet committed is committed after a service call that moves the focus has returned, and before a
// click on something that takes no focus; the wheel acts only on the focused control; a held arrow is
// one change; the tick runs in the wait of a callback's pop-up, never inside another tick, and never
// waits on a pop-up of its own.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include "UiServicesFixture.h"
#include "platform/ui/ExitSignals.h"
#include "UiTestIds.h"

namespace {

using Events = std::vector<FiredEvent>;

class EventOrderTest : public UiPanelTest {
protected:
    void SetUp() override
    {
        UiPanelTest::SetUp();
        DisplayPanel(panel);
        QWidget* window = UiPanelWidget(panel);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_EQ(GetPanelHandleFromTabPage(panel, TEST_MAIN_TAB_SET, 0, &page), 0);
        UiProcessEvents();
        Fired().clear();
    }

    // Types 12.5 into the page's numeric without committing it.
    void TypeHalfway()
    {
        QWidget* spin = UiControlWidget(page, TAB_ONE_NUM_A);
        spin->setFocus();
        ASSERT_TRUE(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, "12.5");
        ASSERT_TRUE(Fired().empty()) << "a keystroke committed the value";
    }

    Events Commit() const
    {
        return {{page, TAB_ONE_NUM_A, EVENT_VAL_CHANGED}, {page, TAB_ONE_NUM_A, EVENT_COMMIT}};
    }

    int page = 0;
};

struct ServiceCase {
    const char* name;
    std::function<int(int panel, int page, int dialog)> call;
    bool commits;  // the focus leaves the control and its panel remains: the commit arrives afterwards
};

TEST_F(EventOrderTest, AServiceCallThatMovesTheFocusCommitsTheTypedValueOnlyAfterItReturns)
{
    const ServiceCase cases[] = {
        {"switch the tab page", [](int p, int, int) { return SetActiveTabPage(p, TEST_MAIN_TAB_SET, 1); },
         true},
        {"hide the tab page",
         [](int p, int, int) { return SetTabPageAttribute(p, TEST_MAIN_TAB_SET, 0, ATTR_VISIBLE, 0); }, true},
        {"show another tab page",
         [](int p, int, int) {
             int other = 0;
             GetPanelHandleFromTabPage(p, TEST_MAIN_TAB_SET, 1, &other);
             return DisplayPanel(other);
         },
         true},
        {"dim the control",
         [](int, int pg, int) { return SetCtrlAttribute(pg, TAB_ONE_NUM_A, ATTR_DIMMED, 1); }, true},
        {"hide the control",
         [](int, int pg, int) { return SetCtrlAttribute(pg, TAB_ONE_NUM_A, ATTR_VISIBLE, 0); }, true},
        {"hide the panel", [](int p, int, int) { return HidePanel(p); }, true},
        {"install a pop-up", [](int, int, int d) { return InstallPopup(d); }, true},
        {"discard the panel", [](int p, int, int) { return DiscardPanel(p); }, false},
        {"dim another control",
         [](int p, int, int) { return SetCtrlAttribute(p, TEST_MAIN_NUM_INT, ATTR_DIMMED, 1); }, false},
        {"show the page already shown",
         [](int p, int, int) { return SetActiveTabPage(p, TEST_MAIN_TAB_SET, 0); }, false},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
        ASSERT_GT(dialog, 0);
        TypeHalfway();
        ASSERT_GE(c.call(panel, page, dialog), 0);
        EXPECT_TRUE(Fired().empty()) << "a callback ran inside the service call";
        UiProcessEvents();
        if (c.commits) {
            EXPECT_EQ(Fired(), Commit());
            double value = 0;
            GetCtrlVal(page, TAB_ONE_NUM_A, &value);
            EXPECT_DOUBLE_EQ(value, 12.5);
        } else {
            EXPECT_TRUE(Fired().empty());
        }
        RemovePopup(1);
        DiscardPanel(dialog);
        UiProcessEvents();
        Fired().clear();
    }
}

// A tick that hides the page the operator is typing on: the commit comes after the tick.
int gTickPanel = 0;
int SwitchPageInTick(int panel, int control, int event, void*, int, int)
{
    if (event != EVENT_TIMER_TICK || gTickPanel == 0)
        return 0;
    SetCtrlAttribute(panel, control, ATTR_ENABLED, 0);
    Fired().push_back({panel, control, event});
    SetActiveTabPage(gTickPanel, TEST_MAIN_TAB_SET, 1);
    Fired().push_back({panel, control, -1});  // the tick's last act
    gTickPanel = 0;
    return 0;
}

TEST_F(EventOrderTest, ACommitCausedByATickArrivesAfterTheTick)
{
    RegisterCallback("TIMER_CALLBACK", SwitchPageInTick);
    TypeHalfway();
    gTickPanel = panel;
    SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Fired().size() >= 4; }, 2000));
    const Events expected{{panel, TEST_MAIN_TIMER, EVENT_TIMER_TICK},
                          {panel, TEST_MAIN_TIMER, -1},
                          {page, TAB_ONE_NUM_A, EVENT_VAL_CHANGED},
                          {page, TAB_ONE_NUM_A, EVENT_COMMIT}};
    EXPECT_EQ(Fired(), expected);
}

struct OperatorCase {
    const char* name;
    std::function<void(int panel)> act;
    FiredEvent last;  // what the act itself reports, after the typed value's commit
};

TEST_F(EventOrderTest, AClickOnSomethingThatTakesNoFocusCommitsTheTypedValueFirst)
{
    const int bar = LoadMenuBar(panel, "UiTest.uir", TEST_MENU);
    ASSERT_GT(bar, 0);
    const OperatorCase cases[] = {
        {"LED",
         [](int p) { QTest::mouseClick(UiControlWidget(p, TEST_MAIN_LED), Qt::LeftButton); },
         {panel, TEST_MAIN_LED, EVENT_LEFT_CLICK}},
        {"picture",
         [](int p) { QTest::mouseClick(UiControlWidget(p, TEST_MAIN_LOGO), Qt::LeftButton); },
         {panel, TEST_MAIN_LOGO, EVENT_LEFT_CLICK}},
        {"menu item",
         [bar](int) { UiMenuItemAction(bar, TEST_MENU_FILE_OPEN)->trigger(); },
         {bar, TEST_MENU_FILE_OPEN, panel}},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypeHalfway();
        c.act(panel);
        UiProcessEvents();
        Events expected = Commit();
        expected.push_back(c.last);
        EXPECT_EQ(Fired(), expected);
        SetCtrlVal(page, TAB_ONE_NUM_A, 0.0);
        Fired().clear();
    }
}

void Wheel(QWidget* widget, int notches)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(EventOrderTest, TheWheelChangesANumericOrRingOnlyWithTheFocus)
{
    const struct {
        const char* name;
        int control;
        bool focused;
        int expected;
    } cases[] = {
        {"numeric without the focus", TEST_MAIN_NUM_INT, false, 0},
        {"ring without the focus", TEST_MAIN_RING, false, 0},
        {"numeric with the focus", TEST_MAIN_NUM_INT, true, 1},
        {"ring with the focus", TEST_MAIN_RING, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCtrlIndex(panel, TEST_MAIN_RING, 0);
        SetCtrlVal(panel, TEST_MAIN_NUM_INT, 0);
        QWidget* widget = UiControlWidget(panel, c.control);
        if (c.focused)
            widget->setFocus();
        else
            UiControlWidget(panel, TEST_MAIN_STRING)->setFocus();
        Wheel(widget, c.control == TEST_MAIN_RING ? -1 : 1);  // towards the next item, the larger number
        UiProcessEvents();
        int index = 0;
        if (c.control == TEST_MAIN_RING)
            GetCtrlIndex(panel, TEST_MAIN_RING, &index);
        else
            GetCtrlVal(panel, TEST_MAIN_NUM_INT, &index);
        EXPECT_EQ(index, c.expected);
        EXPECT_EQ(Fired().size(), c.focused ? 2u : 0u);
        EXPECT_FALSE(!c.focused && widget->hasFocus()) << "the wheel took the focus";
        Fired().clear();
    }
}

TEST_F(EventOrderTest, AnArrowHeldDownIsOneChangeReportedOnRelease)
{
    auto* spin = static_cast<QSpinBox*>(UiControlWidget(panel, TEST_MAIN_NUM_INT));
    const QPoint upArrow(spin->width() - 4, 4);
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, upArrow);
    EXPECT_TRUE(QTest::qWaitFor([spin] { return spin->value() > 1; }, 5000)) << "the arrow did not repeat";
    EXPECT_TRUE(Fired().empty()) << "a step was reported while the arrow was held";
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, upArrow);
    EXPECT_EQ(
        Fired(),
        (Events{{panel, TEST_MAIN_NUM_INT, EVENT_VAL_CHANGED}, {panel, TEST_MAIN_NUM_INT, EVENT_COMMIT}}));
    Fired().clear();
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(Fired().size(), 4u) << "each key step is reported";
}

// ---- ticks and pop-ups

int gTicks = 0;
int gTickDepth = 0;
int gDeepestTick = 0;
std::function<void()> gInTick;  // what each tick does besides counting

int CountTicks(int, int, int event, void*, int, int)
{
    if (event != EVENT_TIMER_TICK)
        return 0;
    ++gTicks;
    ++gTickDepth;
    gDeepestTick = std::max(gDeepestTick, gTickDepth);
    if (const std::function<void()> inTick = gInTick)  // a copy: the tick's work may replace its own
        inTick();
    --gTickDepth;
    return 0;
}

bool TicksPass(int count)
{
    const int until = gTicks + count;
    return QTest::qWaitFor([until] { return gTicks >= until; }, 2000);
}

int gAnswer = -1;

// A button whose callback asks a question, and goes on only with the answer.
int AskAQuestion(int panel, int control, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    gAnswer = ConfirmPopup("Tip", "Go on?");
    Fired().push_back({panel, control, -1});  // the callback's last act
    return 0;
}

// A button whose callback shows a message: the real dialog when no responder is installed.
int ShowAMessage(int panel, int control, int event, void*, int, int)
{
    if (event != EVENT_COMMIT)
        return 0;
    MessagePopup("Tip", "Wait");
    Fired().push_back({panel, control, -1});
    return 0;
}

// The real dialogs instead of the failure the tests' guard reports for a pop-up nobody answers.
struct RealDialogs {
    RealDialogs() { UiSetUnansweredPopupHandler({}); }
    ~RealDialogs()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->reject();
        UiProcessEvents();
        UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
            ADD_FAILURE() << "pop-up with no responder: " << request.title;
        });
    }
};

QMessageBox* ShownMessage(const char* text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

// Rejects the message showing text each time the period passes: should it block the test after all,
// the test fails instead of hanging.
class MessageBackstop {
public:
    MessageBackstop(const char* text, int periodMs)
    {
        QObject::connect(&timer_, &QTimer::timeout, [text] {
            if (QMessageBox* box = ShownMessage(text))
                box->reject();
        });
        timer_.start(periodMs);
    }

private:
    QTimer timer_;
};

class PopupTickTest : public EventOrderTest {
protected:
    void SetUp() override
    {
        EventOrderTest::SetUp();
        gTicks = 0;
        gTickDepth = 0;
        gDeepestTick = 0;
        gInTick = nullptr;
        RegisterCallback("TIMER_CALLBACK", CountTicks);
        SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 1);
        ASSERT_TRUE(TicksPass(2));
    }
    void TearDown() override
    {
        SetCtrlAttribute(panel, TEST_MAIN_TIMER, ATTR_ENABLED, 0);
        gInTick = nullptr;
        EventOrderTest::TearDown();
    }
};

// The operator leaves a callback's question open: the ticks go on in its wait, a click meanwhile is
// run after the callback, which goes on only with the answer, and no tick runs inside another.
TEST_F(PopupTickTest, TicksGoOnWhileACallbacksPopupWaitsAndTheOperatorsNextActWaitsItsTurn)
{
    RegisterCallback("BT_CALLBACK", AskAQuestion);
    PopupRecorder popups;
    popups.Answer(1);
    int ticksWhileOpen = 0;
    size_t firedWhileOpen = 0;
    popups.whileOpen = [&](const UiPopupRequest&) {
        const int before = gTicks;
        QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_LED), Qt::LeftButton);
        EXPECT_TRUE(TicksPass(4)) << "no tick ran while the question was open";
        ticksWhileOpen = gTicks - before;
        firedWhileOpen = Fired().size();
    };
    gAnswer = -1;
    QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_BT), Qt::LeftButton);
    UiProcessEvents();
    EXPECT_GE(ticksWhileOpen, 4);
    EXPECT_EQ(firedWhileOpen, 0u) << "the click ran inside the callback waiting on its question";
    EXPECT_EQ(gAnswer, 1);
    ASSERT_FALSE(Fired().empty());
    EXPECT_EQ(Fired().front(), (FiredEvent{panel, TEST_MAIN_BT, -1}));
    EXPECT_EQ(Fired().back(), (FiredEvent{panel, TEST_MAIN_LED, EVENT_LEFT_CLICK}));
    EXPECT_EQ(gDeepestTick, 1);
}

// A tick never waits on the operator: its message is shown while the ticks go on, and a question or
// file selection asked inside it is refused at once.
TEST_F(PopupTickTest, APopupRaisedInATickNeverHoldsTheTick)
{
    RealDialogs real;
    const MessageBackstop backstop("From the tick", 1500);
    int question = 0;
    int file = 0;
    bool messageReturned = false;
    gInTick = [&] {
        gInTick = nullptr;
        MessagePopup("Tip", "From the tick");
        messageReturned = ShownMessage("From the tick") != nullptr;
        question = ConfirmPopup("Tip", "Go on?");
        std::string path;
        file = FileSelectPopup("", "*.x", "*.x", "Load", VAL_LOAD_BUTTON, 0, 0, 1, 0, &path);
    };
    ASSERT_TRUE(TicksPass(4));
    EXPECT_TRUE(messageReturned) << "the message was not shown, or not until it closed";
    EXPECT_NE(ShownMessage("From the tick"), nullptr);
    EXPECT_EQ(question, UIE_IN_TICK);
    EXPECT_EQ(file, UIE_IN_TICK);
    EXPECT_EQ(gDeepestTick, 1);
}

// The operator takes a while with a message that a tick raised: no tick runs inside that tick.
TEST_F(PopupTickTest, AMessageOfATickHeldOpenLetsNoTickRunInsideIt)
{
    PopupRecorder popups;
    int ticksWhileOpen = -1;
    popups.whileOpen = [&](const UiPopupRequest&) {
        const int before = gTicks;
        QTest::qWait(100);
        ticksWhileOpen = gTicks - before;
    };
    gInTick = [] {
        gInTick = nullptr;
        MessagePopup("Tip", "From the tick");
    };
    ASSERT_TRUE(TicksPass(2));
    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(ticksWhileOpen, 0);
    EXPECT_EQ(gDeepestTick, 1);
}

// A tick's message comes while a callback's message is open: it stays once that one is answered.
TEST_F(PopupTickTest, AMessageOfATickOutlivesTheMessageOpenWhenItCame)
{
    RealDialogs real;
    RegisterCallback("BT_CALLBACK", ShowAMessage);
    gInTick = [] {
        QMessageBox* box = ShownMessage("Wait");
        if (!box)
            return;
        if (!ShownMessage("From the tick")) {
            MessagePopup("Tip", "From the tick");
            return;
        }
        gInTick = nullptr;
        box->accept();
    };
    const MessageBackstop backstop("Wait", 3000);
    QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_BT), Qt::LeftButton);
    UiProcessEvents();
    EXPECT_EQ(Fired(), (Events{{panel, TEST_MAIN_BT, -1}}));
    EXPECT_NE(ShownMessage("From the tick"), nullptr) << "the tick's message went with the other";
}

int gExits = 0;
bool gExitAfterCallback = false;

// A signal while the ticks run behind a callback's message: the message closes, the callback goes on,
// and the exit runs once, after it.
TEST_F(PopupTickTest, ASignalWhileTicksRunBehindAMessageClosesItAndExitsAfterTheCallback)
{
    RealDialogs real;
    RegisterCallback("BT_CALLBACK", ShowAMessage);
    gExits = 0;
    gExitAfterCallback = false;
    UiHandleExitSignals([] {
        ++gExits;
        gExitAfterCallback = !Fired().empty();
    });
    int ticksWhileOpen = 0;
    gInTick = [&ticksWhileOpen] {
        if (!ShownMessage("Wait") || ++ticksWhileOpen < 3)
            return;
        gInTick = nullptr;
        raise(SIGTERM);
    };
    const MessageBackstop backstop("Wait", 3000);
    QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_BT), Qt::LeftButton);
    EXPECT_EQ(gExits, 0) << "the exit ran inside the callback waiting on its message";
    EXPECT_TRUE(QTest::qWaitFor([] { return gExits > 0; }, 2000));
    EXPECT_EQ(gExits, 1);
    EXPECT_TRUE(gExitAfterCallback);
    EXPECT_EQ(ticksWhileOpen, 3);
    UiHandleExitSignals(nullptr);
}

// The tick discards the pop-up panel that a callback's message stands over while the message waits:
// the message stays until it is answered, and the panel goes after it.
TEST_F(PopupTickTest, APanelDiscardedByATickInAMessagesWaitGoesOnlyAfterTheMessage)
{
    RealDialogs real;
    RegisterCallback("BT_CALLBACK", ShowAMessage);
    const int dialog = LoadPanel(0, "UiTest.uir", TEST_DIALOG);
    ASSERT_GT(dialog, 0);
    ASSERT_EQ(InstallPopup(dialog), 0);
    const QPointer<QWidget> dialogWidget = UiPanelWidget(dialog);
    int discardedAt = 0;
    gInTick = [&] {
        QMessageBox* box = ShownMessage("Wait");
        if (!box)
            return;
        if (discardedAt == 0) {
            DiscardPanel(dialog);
            discardedAt = gTicks;
        } else if (gTicks >= discardedAt + 3) {
            gInTick = nullptr;
            box->accept();
        }
    };
    const MessageBackstop backstop("Wait", 3000);
    QTest::mouseClick(UiControlWidget(panel, TEST_MAIN_BT), Qt::LeftButton);
    EXPECT_GT(discardedAt, 0) << "no tick ran while the message was open";
    EXPECT_EQ(Fired(), (Events{{panel, TEST_MAIN_BT, -1}}));
    UiProcessEvents();
    EXPECT_TRUE(dialogWidget.isNull()) << "the discarded panel was kept";
}

}  // namespace
