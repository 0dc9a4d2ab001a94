// Every pop-up opens centred over the window that opened it, moved only as far as the screen's edge
// asks, and lies wholly on the screen. Run on a 1280x1024 and on a 1024x768 screen.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "MenuPagesFixture.h"
#include "platform/ui/UiTestAccess.h"
#include "settings/panel/GroupPopups.h"
#include "ui/Pages.h"
#include "ui/Popups.h"

namespace {

// The model and language are set before open() runs. opener and popup point at the handle globals,
// so the handles are read only after open() has loaded the panels.
struct PopupCase {
    const char* name;
    int32_t model;
    int32_t language;
    const int* opener;  // the window the pop-up opens over
    void (*open)();
    const int* popup;
};

void OpenStep()
{
    DisplayStepPanel();
}
void OpenGroup()
{
    // Commits the main window's group button; the model picks the page, as ZJW opens the ZJ group
    // panel and QZK the QZ one.
    BT_GROUP_CHOOSE_CALLBACK(gMainPanel, 0, EVENT_COMMIT, nullptr, 0, 0);
}
void OpenAbout()
{
    DisplayPanelAbout(1);
}
void OpenCommSet()
{
    DisplayPanelCommSet(1);
}
// The wait pop-up is opened over an open page, so that page and not the main window is its opener.
void WaitOverList()
{
    DisplayListPanel();
    DisplayPanelWait(1);
}
void WaitOverTHD()
{
    DisplayTHDPanel();
    DisplayPanelWait(1);
}
void WaitOverCross()
{
    DisplayCrossPanel();
    DisplayPanelWait(1);
}

QRect Screen()
{
    // Available geometry leaves out the areas the window system reserves, such as a task bar.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where a window of that size belongs: centred over the opener, then moved onto the screen.
QRect Expected(const QSize& size, const QRect& opener)
{
    // Centres the area over the opener, then clamps it; QRect's right() is left + width - 1, hence
    // the +1. For example, on a 1024-wide screen a 400-wide area centred at x 1000 would start at
    // 800, past the largest left of 1024 - 400 = 624, so it starts at 624.
    QRect area(QPoint(0, 0), size);
    area.moveCenter(opener.center());
    const QRect screen = Screen();
    area.moveLeft(std::max(screen.left(), std::min(area.left(), screen.right() + 1 - area.width())));
    area.moveTop(std::max(screen.top(), std::min(area.top(), screen.bottom() + 1 - area.height())));
    return area;
}

class PopupGeometry : public MenuPages {
protected:
    void SetUp() override
    {
        MenuPages::SetUp();
        // The main window sits at the top-left position, so centring over it runs into the
        // screen's left and top edges.
        SetPanelPos(gMainPanel, PANEL_POS_TOP, PANEL_POS_LEFT);
    }
    void TearDown() override
    {
        // Closes the wait, About and settings pop-ups, so a case that fails leaves none open for
        // the next one.
        DisplayPanelWait(0);
        DisplayPanelAbout(0);
        DisplayPanelCommSet(0);
        MenuPages::TearDown();
    }
};

class PanelPopups : public PopupGeometry, public ::testing::WithParamInterface<PopupCase> { };

TEST_P(PanelPopups, OpensCentredOverItsOpenerAndOnTheScreen)
{
    const PopupCase& c = GetParam();
    gPowerInfo.LastPowerModel = c.model;
    gPowerInfo.Language = c.language;
    c.open();
    // A handle above zero means the pop-up's panel was loaded.
    ASSERT_GT(*c.popup, 0);
    const QWidget* popup = UiPanelWidget(*c.popup);
    const QWidget* opener = UiPanelWidget(*c.opener);
    ASSERT_TRUE(popup->isVisible());
    // The frame, with its decorations, must lie on the screen. The client geometry must equal the
    // expected place computed from the pop-up's size and the opener's geometry.
    EXPECT_TRUE(Screen().contains(popup->frameGeometry()))
        << c.name << " at " << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " size "
        << popup->frameGeometry().width() << "x" << popup->frameGeometry().height();
    EXPECT_EQ(popup->geometry(), Expected(popup->size(), opener->geometry()));
}

constexpr int32_t EN = LANGUAGE_ENGLISH;
constexpr int32_t CN = LANGUAGE_CHINESE;

INSTANTIATE_TEST_SUITE_P(
    Popups, PanelPopups,
    ::testing::Values(
        PopupCase{"StepPage", POWER_MODEL_YQ, EN, &gMainPanel, OpenStep, &gStepPanel},
        PopupCase{"ZJGroupEnglish", POWER_MODEL_ZJW, EN, &gMainPanel, OpenGroup, &gZJGroupPanel},
        PopupCase{"ZJGroupChinese", POWER_MODEL_ZJW, CN, &gMainPanel, OpenGroup, &gZJGroupPanel},
        PopupCase{"QZGroup", POWER_MODEL_QZK, EN, &gMainPanel, OpenGroup, &gQZGroupPanel},
        PopupCase{"About", POWER_MODEL_ZJW, EN, &gMainPanel, OpenAbout, &gAboutPanel},
        PopupCase{"CommSettings", POWER_MODEL_ZJW, CN, &gMainPanel, OpenCommSet, &gCommPanel},
        PopupCase{"WaitOverList", POWER_MODEL_ZJW, EN, &gListPanel, WaitOverList, &gWaitPanel},
        PopupCase{"WaitOverTHD", POWER_MODEL_ZJW, CN, &gTHDPanel, WaitOverTHD, &gWaitPanel},
        PopupCase{"WaitOverCross", POWER_MODEL_YQ, EN, &gCrossPanel, WaitOverCross, &gWaitPanel}),
    [](const ::testing::TestParamInfo<PopupCase>& p) { return p.param.name; });

// The message and yes/no pop-ups are the real dialogs here: each is measured once it is up, then closed.
TEST_F(PopupGeometry, MessageAndQuestionOpenCentredOverTheOpenPage)
{
    DisplayListPanel();
    const QRect page = UiPanelWidget(gListPanel)->geometry();
    // Clears the test responder and the unanswered handler so the real dialogs come up.
    SetPopupResponder({});
    UiSetUnansweredPopupHandler({});
    for (const bool question : {false, true}) {
        QRect shown;
        // A zero timer fires inside the dialog's own event loop once it is up; it records the
        // frame and closes the box so the call returns.
        QTimer::singleShot(0, [&shown] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            shown = box->frameGeometry();
            box->close();
        });
        if (question)
            ConfirmPopup("Question", "Go on?");
        else
            MessagePopup("Note", "Done.");
        // A null rectangle means no modal widget was up when the timer fired.
        ASSERT_FALSE(shown.isNull()) << (question ? "question" : "message") << " never came up";
        EXPECT_TRUE(Screen().contains(shown));
        const QRect expected = Expected(shown.size(), page);
        // The centres may differ by up to two pixels, summed over x and y.
        EXPECT_LE((shown.center() - expected.center()).manhattanLength(), 2)
            << "centre " << shown.center().x() << "," << shown.center().y() << ", expected "
            << expected.center().x() << "," << expected.center().y();
    }
    // Restores a handler that fails the test on any pop-up no responder answers.
    UiSetUnansweredPopupHandler(
        [](const UiPopupRequest& request) { ADD_FAILURE() << "unanswered pop-up " << request.title; });
}

}  // namespace
