/*
 * Tests the program's small pop-ups: the wait pop-up, the communication settings, the About box,
 * and the message and question boxes. The Popups fixture starts Qt once per suite and, for each
 * test, moves into a new temporary directory, resets the global records and fills in LAN settings.
 * Its TearDown closes the wait and settings pop-ups, then restores the directory and removes the
 * temporary one. RealBoxes builds on it with the unanswered-pop-up handler cleared so that real
 * QMessageBox dialogs appear. It answers each box with its first button, from a polling timer for
 * blocking boxes or right after posting for posted ones.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/CommCallbacks.h"
#include "ui/PanelHandles.h"
#include "ui/Popups.h"

namespace fs = std::filesystem;

namespace {

class Popups : public ::testing::Test {
protected:
    // Static, since QApplication keeps references to argc and argv for its whole life.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "popups_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
    }
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so the pattern must be a writable array; files such
        // as Set.Dat land in this directory.
        char pattern[] = "/tmp/qorx-popups-XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = fs::current_path();
        fs::current_path(dir_);
        ResetGlobalRecords();
        // These LAN values are read back by the tests, e.g. IP4 20 in the settings pop-up.
        gPowerInfo.SoftwareAddress = 1;
        gPowerInfo.CommType = COMM_TYPE_LAN;
        gPowerInfo.CommTypeRS232Port = 1;
        gPowerInfo.CommTypeRS232Baudrate = 38400;
        gPowerInfo.CommTypeLAN_IP1 = 192;
        gPowerInfo.CommTypeLAN_IP2 = 168;
        gPowerInfo.CommTypeLAN_IP3 = 1;
        gPowerInfo.CommTypeLAN_IP4 = 20;
        gPowerInfo.CommTypeLAN_Port = 5025;
    }
    void TearDown() override
    {
        DisplayPanelWait(0);
        DisplayPanelCommSet(0);
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    std::string dir_;
    fs::path old_;
};

// Gives -1 if ATTR_DIMMED is never written.
int Dimmed(int panel, int control)
{
    int dimmed = -1;
    GetCtrlAttribute(panel, control, ATTR_DIMMED, &dimmed);
    return dimmed;
}

}  // namespace

// A second showing reuses the loaded panel, a single close clears the flag, and closing again
// leaves it at 0.
TEST_F(Popups, WaitShownTwiceAndClosedOnceIsClosed)
{
    DisplayPanelWait(1);
    const int first = gWaitPanel;
    EXPECT_GT(first, 0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 1);
    DisplayPanelWait(1);
    EXPECT_EQ(gWaitPanel, first) << "a second showing must not load another copy";
    DisplayPanelWait(0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    EXPECT_EQ(UiInstalledPopup(), 0);
    DisplayPanelWait(0);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
}

TEST_F(Popups, CommSettingsWhileConnectedCanOnlyBeLookedAt)
{
    // While connected, OK, the port and the port type are dimmed and only Cancel works; Cancel
    // discards the panel and zeroes its handle.
    gPowerInfo.connected = 1;
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    int ip4 = 0;
    GetCtrlVal(gTabCommSetLAN, TAB_COMM_LAN_NUM_IP4, &ip4);
    EXPECT_EQ(ip4, 20);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 1);
    EXPECT_EQ(Dimmed(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT), 1);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_RING_COMM_TYPE), 1);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_CANCEL), 0);
    BT_COMMSET_CANCEL_CALLBACK(gCommPanel, COMM_PANEL_BT_CANCEL, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gCommPanel, 0);
    EXPECT_EQ(UiInstalledPopup(), 0);
}

// OK is dimmed by hand before closing; undimmed after reopening, it shows that each showing loads
// a new panel.
TEST_F(Popups, EachShowingStartsFromAFreshCopy)
{
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 0);
    SetCtrlAttribute(gCommPanel, COMM_PANEL_BT_OK, ATTR_DIMMED, 1);
    COMM_PANEL_CALLBACK(gCommPanel, EVENT_CLOSE, nullptr, 0, 0);
    EXPECT_EQ(gCommPanel, 0);
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    EXPECT_EQ(Dimmed(gCommPanel, COMM_PANEL_BT_OK), 0);
}

// OK copies port 6000 into gPowerInfo, closes the panel and writes Set.Dat in the temporary
// directory.
TEST_F(Popups, OkTakesTheSettingsAndWritesSetDat)
{
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    SetCtrlVal(gTabCommSetLAN, TAB_COMM_LAN_NUM_PORT, 6000);
    BT_COMMSET_OK_CALLBACK(gCommPanel, COMM_PANEL_BT_OK, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, 6000);
    EXPECT_EQ(gCommPanel, 0);
    std::ifstream file("Set.Dat");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("6000"), std::string::npos) << text.str();
}

TEST_F(Popups, CommSettingsOpenOnTheTabOfThePortInUse)
{
    // The tab index follows the port type: RS232 0, LAN 1, GPIB 2.
    const struct {
        int32_t commType;
        int page;
    } cases[] = {{COMM_TYPE_RS232, 0}, {COMM_TYPE_LAN, 1}, {COMM_TYPE_GPIB, 2}};
    for (const auto& c : cases) {
        gPowerInfo.CommType = c.commType;
        ASSERT_GE(DisplayPanelCommSet(1), 0);
        int page = -1;
        GetActiveTabPage(gCommPanel, COMM_PANEL_TAB_COMM, &page);
        EXPECT_EQ(page, c.page) << c.commType;
        DisplayPanelCommSet(0);
    }
}

TEST_F(Popups, CancelWhileDisconnectedClearsTheHandSetFlags)
{
    // Connected is left at its reset value here, and Cancel then clears outputOn and alarmOn.
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    ASSERT_GE(DisplayPanelCommSet(1), 0);
    BT_COMMSET_CANCEL_CALLBACK(gCommPanel, COMM_PANEL_BT_CANCEL, EVENT_COMMIT, nullptr, 0, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
}

TEST_F(Popups, AboutShowsTheVersion)
{
    ASSERT_GE(DisplayPanelAbout(1), 0);
    double version = 0;
    GetCtrlVal(gAboutPanel, ABOUT_PANEL_NUM_VERSION, &version);
    EXPECT_DOUBLE_EQ(version, 1.6);
    DisplayPanelAbout(0);
    EXPECT_EQ(gAboutPanel, 0);
}

TEST_F(Popups, EachPopupOpensCentredOverTheMainWindow)
{
    // This fixture has no main window of its own, so one is loaded, placed and shown here, then
    // discarded and its handle zeroed at the end.
    gMainPanel = LoadPanel(0, "QorxPowerControlSoft.uir", MAIN_PANEL);
    ASSERT_GT(gMainPanel, 0);
    SetPanelPos(gMainPanel, 30, 5);
    DisplayPanel(gMainPanel);
    const QPoint mainCentre = UiPanelWidget(gMainPanel)->geometry().center();
    const struct {
        const char* name;
        int (*show)(int32_t);
        const int* handle;
    } popups[] = {
        {"wait", [](int32_t on) { return (DisplayPanelWait(on), 0); }, &gWaitPanel},
        {"About", DisplayPanelAbout, &gAboutPanel},
        {"communication settings", DisplayPanelCommSet, &gCommPanel},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.name);
        ASSERT_GE(popup.show(1), 0);
        const QPoint offset = UiPanelWidget(*popup.handle)->geometry().center() - mainCentre;
        EXPECT_LE(offset.manhattanLength(), 2);
        popup.show(0);
    }
    DiscardPanel(gMainPanel);
    gMainPanel = 0;
}

namespace {

// What the operator sees of a message or a question box.
struct BoxLook {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<std::string> buttons;
};

// Button texts are sorted so the comparison does not depend on layout order; English Yes and No
// become {"No", "Yes"}.
BoxLook LookOf(const QMessageBox& box)
{
    BoxLook look{box.icon(), {}};
    for (const QAbstractButton* button : box.buttons())
        look.buttons.push_back(button->text().toStdString());
    std::sort(look.buttons.begin(), look.buttons.end());
    return look;
}

QMessageBox* OpenBox()
{
    // Returns the first visible message box among the top-level widgets, or null when none is up.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// The real boxes, not the test responder: each is looked at once it is up, then answered by its first
// button.
class RealBoxes : public Popups {
protected:
    void SetUp() override
    {
        Popups::SetUp();
        UiSetUnansweredPopupHandler({});
    }
    void TearDown() override
    {
        UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
            ADD_FAILURE() << "pop-up with no responder: " << request.title;
        });
        // Puts the Chinese interface language back, as the tests switch to English.
        SetLanguageChinese();
        Popups::TearDown();
    }

    // A 5 ms timer polls until a box is up, records it and clicks its first button, which ends the
    // box's own loop so the blocking call returns.
    BoxLook Blocking(bool question, const char* title)
    {
        BoxLook look;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QMessageBox* box = OpenBox()) {
                answer.stop();
                look = LookOf(*box);
                box->buttons().front()->click();
            }
        });
        answer.start(5);
        if (question)
            ConfirmPopup(title, "text");
        else
            MessagePopup(title, "text");
        return look;
    }

    // Posting returns with the box already up, so it is read at once. With no box the empty look's
    // NoIcon and empty buttons fail the checks. UiProcessEvents delivers the click.
    BoxLook Posted(bool question, const char* title)
    {
        if (question)
            PostConfirmPopup(title, "text", [](int) {});
        else
            PostMessagePopup(title, "text");
        QMessageBox* box = OpenBox();
        if (!box)
            return {};
        const BoxLook look = LookOf(*box);
        box->buttons().front()->click();
        UiProcessEvents();
        return look;
    }
};

}  // namespace

// Every message and question, blocking or posted, has its buttons in the interface language, and a
// warning or an error shows its own icon.
TEST_F(RealBoxes, ButtonsSpeakTheInterfaceLanguageAndIconsFollowTheKind)
{
    using Icon = QMessageBox::Icon;
    // Expected button lists are sorted the same way LookOf sorts them.
    const std::vector<std::string> okEn{"OK"}, okCn{"确定"}, yesNoEn{"No", "Yes"}, yesNoCn{"否", "是"};
    const struct {
        int32_t language;
        bool question;
        const char* title;
        Icon icon;
        const std::vector<std::string>& buttons;
    } cases[] = {
        {LANGUAGE_ENGLISH, false, "Error", Icon::Critical, okEn},
        {LANGUAGE_ENGLISH, false, "Warning", Icon::Warning, okEn},
        {LANGUAGE_ENGLISH, false, "Tip", Icon::Information, okEn},
        {LANGUAGE_ENGLISH, true, "Tip", Icon::Question, yesNoEn},
        {LANGUAGE_CHINESE, false, "错误", Icon::Critical, okCn},
        {LANGUAGE_CHINESE, false, "出错", Icon::Critical, okCn},
        {LANGUAGE_CHINESE, false, "警告", Icon::Warning, okCn},
        {LANGUAGE_CHINESE, false, "提示", Icon::Information, okCn},
        {LANGUAGE_CHINESE, true, "提示", Icon::Question, yesNoCn},
    };
    // Each case runs twice, once blocking and once posted, in its own language.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.language == LANGUAGE_ENGLISH)
            SetLanguageEnglish();
        else
            SetLanguageChinese();
        for (const bool posted : {false, true}) {
            SCOPED_TRACE(posted ? "posted" : "blocking");
            const BoxLook look = posted ? Posted(c.question, c.title) : Blocking(c.question, c.title);
            EXPECT_EQ(look.icon, c.icon);
            EXPECT_EQ(look.buttons, c.buttons);
        }
    }
}

// A question that is up when the wait pop-up comes (the start-up screen question while the start-up
// connect reads the instrument) stays over it and keeps taking the operator's answer.
TEST_F(RealBoxes, AQuestionStaysAboveTheWaitPopUpAndIsAnswered)
{
    SetLanguageEnglish();
    int answered = -1;
    // The question is posted first, then the wait pop-up is shown while it is still up.
    PostConfirmPopup("Tip", "Change the resolution?", [&answered](int yes) { answered = yes; });
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    DisplayPanelWait(1);
    UiProcessEvents();
    ASSERT_EQ(gPowerInfo.waitPopupShown, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(box)) << "the wait pop-up took the question's place";
    // A click through the window system, which drops it on a window a modal pop-up blocks.
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    // The click goes through the window handle rather than click(), so it is delivered the way a
    // blocking modal pop-up would stop.
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, yes->mapTo(box, yes->rect().center()));
    UiProcessEvents();
    // The answer reaches the callback as 1, and the wait pop-up stays shown.
    EXPECT_EQ(answered, 1) << "the question could not be answered under the wait pop-up";
    EXPECT_EQ(gPowerInfo.waitPopupShown, 1);
}
