// Every panel's texts in both languages: each text from its language item, none empty, none wider
// than its control, the right copy of the twin controls shown; the alarm texts on the measuring panels.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "QZGroupPanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "ZJGroupPanelIds.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/support/ShownLanguageText.h"

#include "link/panel/CommSetPanel.h"
#include "platform/TextEncoding.h"
#include "platform/ui/UiTestAccess.h"
#include "storage/LanguageTexts.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/OutputStateDisplay.h"
#include "ui/Popups.h"

namespace {

// The text of an item as the panels show it (UTF-8).
std::string ItemText(int32_t language, int32_t item)
{
    // Opens the language file, reads one item into a fixed buffer and closes the file again.
    // English text is returned as read; text in any other language is converted from GBK to UTF-8,
    // so it compares equal with what the Qt widgets hold.
    OpenLanguage(language);
    char text[LANGUAGE_BUFFER_SIZE] = "";
    ReadItem(item, text);
    CloseLanguage();
    return language == LANGUAGE_ENGLISH ? std::string(text) : GbkToUtf8(text);
}

// Shows a control and every hidden widget above it for as long as it lives, so the layout gives the
// control the room it has when the operator sees it.
class ShownForMeasure {
public:
    // Walks from the control up to its window and shows each hidden ancestor. Pages of a
    // QStackedWidget are left alone because the stack decides which page is visible. The loop
    // stops at the window, so the window itself is never shown here.
    explicit ShownForMeasure(QWidget* widget)
    {
        for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
            if (w->isHidden() && !w->parentWidget()->inherits("QStackedWidget")) {
                hidden_.push_back(w);
                w->show();
            }
        // Lets the layouts run, so the widths and heights read by Overflow are those of the shown
        // layout rather than of a hidden widget.
        UiProcessEvents();
    }
    // Hides only the widgets this object showed, so widgets that were visible before stay visible.
    ~ShownForMeasure()
    {
        for (QWidget* w : hidden_)
            w->hide();
    }

private:
    std::vector<QWidget*> hidden_;
};

// The width the text needs beyond what the control has; 0 or less when it fits.
int Overflow(QWidget* widget)
{
    ShownForMeasure shown(widget);
    // Word-wrapped labels are measured by height: the text is wrapped inside the label's width
    // with almost unlimited height, and the excess over the label's height is returned.
    // Single-line labels compare the text's width with the label's content width.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                                 Qt::TextWordWrap, label->text());
            return need.height() - room.height();
        }
        return label->fontMetrics().horizontalAdvance(label->text()) - room.width();
    }
    // For check boxes and radio buttons the size hint includes the indicator, so it is compared
    // with the whole widget width.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        return widget->sizeHint().width() - widget->width();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->fontMetrics().horizontalAdvance(button->text()) + 6 - button->contentsRect().width();
    return 0;
}

// The text applier runs after the page is shown, and the hide function runs after the texts are
// checked.
struct PanelCase {
    const char* name;
    LanguagePanel panel;
    void (*apply)();
    void (*show)();
    void (*hide)();
};

void ShowPage(int panel)
{
    DisplayPanel(panel);
    UiProcessEvents();
}

// The main panel's hide does nothing, so the main window stays up for the later cases.
const PanelCase kPanels[] = {
    {"main", LanguagePanel::Main, PanelMainLanguageSet, [] { ShowPage(gMainPanel); }, [] {}},
    {"step", LanguagePanel::Step, PanelStepLanguageSet, [] { ShowPage(gStepPanel); },
     [] { HidePanel(gStepPanel); }},
    {"list", LanguagePanel::List, PanelListLanguageSet, [] { ShowPage(gListPanel); },
     [] { HidePanel(gListPanel); }},
    {"ramp", LanguagePanel::Ramp, PanelRampLanguageSet, [] { ShowPage(gRampPanel); },
     [] { HidePanel(gRampPanel); }},
    {"cross", LanguagePanel::Cross, PanelCrossLanguageSet, [] { ShowPage(gCrossPanel); },
     [] { HidePanel(gCrossPanel); }},
    {"thd", LanguagePanel::THD, PanelTHDLanguageSet, [] { ShowPage(gTHDPanel); },
     [] { HidePanel(gTHDPanel); }},
    {"qz group", LanguagePanel::QZGroup, PanelGroupLanguageSet, [] { ShowPage(gQZGroupPanel); },
     [] { HidePanel(gQZGroupPanel); }},
    {"zj group", LanguagePanel::ZJGroup, PanelZJGroupLanguageSet, [] { ShowPage(gZJGroupPanel); },
     [] { HidePanel(gZJGroupPanel); }},
    {"record", LanguagePanel::MeasureDisplay, PanelDisplayLanguageSet, [] { ShowPage(gMeasureDisplayPanel); },
     [] { HidePanel(gMeasureDisplayPanel); }},
    // The three small pop-ups take their texts when they are shown.
    {"communication", LanguagePanel::CommSet, [] {}, [] { DisplayPanelCommSet(1); },
     [] { DisplayPanelCommSet(0); }},
    {"about", LanguagePanel::About, [] {}, [] { DisplayPanelAbout(1); }, [] { DisplayPanelAbout(0); }},
    {"wait", LanguagePanel::Wait, [] {}, [] { DisplayPanelWait(1); }, [] { DisplayPanelWait(0); }},
};

class LanguagePanelsTest : public MainWindowTest { };

TEST_F(LanguagePanelsTest, EveryTextFromItsItemNoneEmptyNoneWiderThanItsControl)
{
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        for (const PanelCase& c : kPanels) {
            SCOPED_TRACE(std::string(c.name) +
                         (language == LANGUAGE_ENGLISH ? " in English" : " in Chinese"));
            // The panel is shown first so that the three pop-ups, whose apply does nothing, get
            // their texts here.
            c.show();
            c.apply();
            UiProcessEvents();
            // Each entry names a language item and the panel handle and element it is written to.
            // Every entry is checked for text, but only label entries are measured.
            const LanguageTable table = PanelLanguageTable(c.panel);
            ASSERT_FALSE(table.entries.empty());
            for (const LanguageEntry& entry : table.entries) {
                const std::string expected = ItemText(language, entry.item);
                EXPECT_FALSE(expected.empty()) << "item " << entry.item;
                EXPECT_EQ(Shown(entry), expected) << "item " << entry.item;
                if (entry.target != LanguageTarget::Label)
                    continue;
                // Tab page 0 is used unless the entry lies on the LAN tab (page 1) or the GPIB tab
                // (page 2). The tab is switched only for the communication pop-up, so the measured
                // control is on the tab page being displayed.
                int page = 0;
                if (*entry.handle == gTabCommSetLAN)
                    page = 1;
                else if (*entry.handle == gTabCommSetGPIB)
                    page = 2;
                if (*entry.handle != gCommPanel && c.panel == LanguagePanel::CommSet)
                    SetActiveTabPage(gCommPanel, COMM_PANEL_TAB_COMM, page);
                QWidget* widget = UiControlWidget(*entry.handle, entry.element);
                ASSERT_NE(widget, nullptr) << "item " << entry.item;
                EXPECT_LE(Overflow(widget), 0)
                    << "item " << entry.item << " \"" << expected << "\" on "
                    << widget->objectName().toStdString() << " " << widget->width() << " px";
            }
            // Each twin pair has an English copy and a Chinese copy of a control. Exactly one copy
            // is visible: in English the English copy shows 1 and the Chinese copy 0, and in
            // Chinese the reverse.
            const int english = language == LANGUAGE_ENGLISH ? 1 : 0;
            for (const LanguageTwin& twin : table.twins) {
                EXPECT_EQ(Attr(*twin.handle, twin.english, ATTR_VISIBLE), english) << twin.english;
                EXPECT_EQ(Attr(*twin.handle, twin.chinese, ATTR_VISIBLE), 1 - english) << twin.chinese;
            }
            c.hide();
        }
    }
}

// A heading over a column of twin rings stays when either copy is hidden.
TEST_F(LanguagePanelsTest, GroupPopUpHeadingsStayInBothLanguages)
{
    // These text controls head columns whose controls come as twins. Both group appliers run for
    // each language, and every heading must stay visible.
    const std::pair<int*, int> headings[] = {{&gQZGroupPanel, QZ_G_PANEL_TXT_MODE},
                                             {&gQZGroupPanel, QZ_G_PANEL_TXT_LEVEL},
                                             {&gZJGroupPanel, ZJ_G_PANEL_TXT_MODE},
                                             {&gZJGroupPanel, ZJ_G_PANEL_TXT_LEVEL},
                                             {&gZJGroupPanel, ZJ_G_PANEL_TXT_WAVE}};
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        PanelGroupLanguageSet();
        PanelZJGroupLanguageSet();
        for (const auto& [panel, heading] : headings)
            EXPECT_EQ(Attr(*panel, heading, ATTR_VISIBLE), 1) << heading << " language " << language;
    }
}

// Captions that once kept the panel file's English in Chinese: the QZ front panel's lamps and
// buttons and the step-time units of the program pages. Units and phase letters elsewhere may stay.
TEST_F(LanguagePanelsTest, TheQZFrontAndTheStepTimeCaptionsFollowTheLanguage)
{
    struct Case {
        int* panel;
        int control;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {&gMainPanel, MAIN_PANEL_TXT_QZ_PHASE, "相电压", "L-N"},
        {&gMainPanel, MAIN_PANEL_TXT_QZ_LINE, "线电压", "L-L"},
        {&gMainPanel, MAIN_PANEL_BT_QZ_PL, "相/线电压", "L-N / L-L"},
        {&gMainPanel, MAIN_PANEL_TXT_QZ_AUTO, "自动", "Auto"},
        {&gMainPanel, MAIN_PANEL_TXT_QZ_HIGH, "高档", "High"},
        {&gMainPanel, MAIN_PANEL_BT_QZ_AUTO_HIGH, "档位", "Range"},
        {&gStepPanel, STEP_PANEL_TXT_TIME, "时间(时)", "Time h"},
        {&gStepPanel, STEP_PANEL_TXT_TIME_MIN, "分", "min"},
        {&gStepPanel, STEP_PANEL_TXT_TIME_S, "秒", "s"},
        {&gListPanel, LIST_PANEL_TXT_TIME_MIN, "分", "min"},
        {&gListPanel, LIST_PANEL_TXT_TIME_S, "秒", "s"},
        {&gRampPanel, RAMP_PANEL_TXT_TIME_MIN, "分", "min"},
        {&gRampPanel, RAMP_PANEL_TXT_TIME_S, "秒", "s"},
    };
    // A QZ model is set so that the QZ captions on the main panel are the ones in use while the
    // texts are applied.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    // English first, so that Chinese has to replace what English put there.
    for (int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        PanelMainLanguageSet();
        for (int32_t page : {PAGE_STEP, PAGE_LIST, PAGE_RAMP})
            PanelAllLanguageSet(page);
        // Each caption is read back after the step, list and ramp pages have been applied, and
        // must match the current language exactly.
        for (const Case& c : cases) {
            char text[64] = "";
            GetCtrlAttribute(*c.panel, c.control, ATTR_LABEL_TEXT, text);
            EXPECT_STREQ(text, language == LANGUAGE_ENGLISH ? c.english : c.chinese) << c.control;
        }
    }
}

TEST_F(LanguagePanelsTest, AnyLanguageButEnglishReadsTheChineseFile)
{
    // Seven matches neither language constant. The expected title and tab visibility are those of
    // Chinese.
    gPowerInfo.Language = 7;
    PanelMainLanguageSet();
    char title[256] = "";
    GetPanelAttribute(gMainPanel, ATTR_TITLE, title);
    EXPECT_EQ(title, ItemText(LANGUAGE_CHINESE, 1));
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TAB_SET, ATTR_VISIBLE), 1);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_TAB_SET_E, ATTR_VISIBLE), 0);
}

TEST_F(LanguagePanelsTest, WithoutLanguageFilesTheTextsAreEmptyAndNothingFails)
{
    // With an unreadable language folder, the appliers must leave the texts empty rather than
    // fail.
    LanguageSetDirectory("/nonexistent-language-folder");
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    PanelMainLanguageSet();
    StrAlarmLanguageSet(311);
    // The folder is reset before the checks, so the last PanelMainLanguageSet reads the files
    // again and restores the English title.
    LanguageSetDirectory("");
    // The buffer is primed with "x", so a read that writes nothing fails the empty-string check.
    char text[256] = "x";
    GetPanelAttribute(gMainPanel, ATTR_TITLE, text);
    EXPECT_STREQ(text, "");
    GetCtrlVal(gMainPanel, MAIN_PANEL_TXT_ALARM, text);
    EXPECT_STREQ(text, "");
    PanelMainLanguageSet();
    GetPanelAttribute(gMainPanel, ATTR_TITLE, text);
    EXPECT_EQ(text, ItemText(LANGUAGE_ENGLISH, 1));
}

// Switching the language changes gPowerInfo.Language and the two menu check marks. The title is
// captured first to show that no text is reapplied.
TEST_F(LanguagePanelsTest, LanguageChoiceSetsTheFlagAndTheCheckMarksOnly)
{
    char title[256] = "";
    GetPanelAttribute(gMainPanel, ATTR_TITLE, title);
    SetLanguageEnglish();
    EXPECT_EQ(gPowerInfo.Language, LANGUAGE_ENGLISH);
    int chinese = -1, english = -1;
    GetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_CHINESE, ATTR_CHECKED, &chinese);
    GetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_ENGLISH, ATTR_CHECKED, &english);
    EXPECT_EQ(chinese, 0);
    EXPECT_EQ(english, 1);
    SetLanguageChinese();
    EXPECT_EQ(gPowerInfo.Language, LANGUAGE_CHINESE);
    GetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_CHINESE, ATTR_CHECKED, &chinese);
    GetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_ENGLISH, ATTR_CHECKED, &english);
    EXPECT_EQ(chinese, 1);
    EXPECT_EQ(english, 0);
    char after[256] = "";
    GetPanelAttribute(gMainPanel, ATTR_TITLE, after);
    EXPECT_STREQ(after, title);
}

TEST_F(LanguagePanelsTest, PageNumbersChooseTheirPanelOthersDoNothing)
{
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    SetPanelAttribute(gStepPanel, ATTR_TITLE, "before");
    PanelAllLanguageSet(PAGE_STEP);
    char title[256] = "";
    GetPanelAttribute(gStepPanel, ATTR_TITLE, title);
    // Each page number applies its own panel's texts, replacing the "before" title.
    EXPECT_EQ(title, ItemText(LANGUAGE_ENGLISH, 23));
    SetPanelAttribute(gZJGroupPanel, ATTR_TITLE, "before");
    PanelAllLanguageSet(PAGE_ZJ_GROUP);
    GetPanelAttribute(gZJGroupPanel, ATTR_TITLE, title);
    EXPECT_EQ(title, ItemText(LANGUAGE_ENGLISH, 62));
    SetPanelAttribute(gMainPanel, ATTR_TITLE, "kept");
    // Out-of-range page numbers must not touch any panel, including the main one.
    for (int32_t page : {-1, 9, 100})
        PanelAllLanguageSet(page);
    GetPanelAttribute(gMainPanel, ATTR_TITLE, title);
    EXPECT_STREQ(title, "kept");
}

// The controls follow the index order of MeasuringPanel(i), so kAlarmControls[i] is the alarm text
// on panel i.
constexpr int kAlarmControls[MEASURING_PANELS] = {MAIN_PANEL_TXT_ALARM, STEP_PANEL_TXT_ALARM,
                                                  LIST_PANEL_TXT_ALARM, RAMP_PANEL_TXT_ALARM,
                                                  CROSS_PANEL_TXT_ALARM};

// Replaces three characters starting at the offset. The unknown-alarm text takes its three digits
// at offset 1.
std::string WithDigits(std::string text, int at, const char* digits)
{
    return text.replace(static_cast<std::size_t>(at), 3, digits);
}

// What the state display shows for an alarm reply.
TEST_F(LanguagePanelsTest, AlarmTextsOnAllFiveMeasuringPanels)
{
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        gPowerInfo.alarmOn = 1;
        const std::string unknown = ItemText(language, ALARM_ITEM_UNKNOWN);
        // The cases show how a code is split: code % 1000 picks the text, and the thousands digit
        // is put in front when it is not zero. For example, 12345 gives 345 and "2", and 65535
        // gives 535 and "5". A code with no known text shows the unknown text with its last three
        // digits, so 0 shows "000".
        const std::pair<int32_t, std::string> cases[] = {
            {311, ItemText(language, 313)},
            {1311, "1" + ItemText(language, 313)},
            {12345, "2" + ItemText(language, 326)},
            {316, WithDigits(unknown, 1, "316")},
            {ALARM_EMERGENCY_STOP, WithDigits(unknown, 1, "900")},
            {0, WithDigits(unknown, 1, "000")},
            {65535, "5" + WithDigits(unknown, 1, "535")},
        };
        for (const auto& [code, expected] : cases) {
            gPowerState.alarmCode = code;
            // One refresh with the alarm on must write the same text to all five measuring panels
            // and make each alarm control visible.
            RefreshOutputState();
            for (int i = 0; i < MEASURING_PANELS; ++i) {
                char shown[512] = "";
                GetCtrlVal(MeasuringPanel(i), kAlarmControls[i], shown);
                EXPECT_EQ(shown, expected) << "code " << code << " panel " << i << " language " << language;
                EXPECT_EQ(Attr(MeasuringPanel(i), kAlarmControls[i], ATTR_VISIBLE), 1);
            }
        }
    }
}

TEST_F(LanguagePanelsTest, EveryAlarmTextFitsItsControlWithAModuleDigit)
{
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        gPowerInfo.Language = language;
        for (int i = 0; i < MEASURING_PANELS; ++i) {
            DisplayPanel(MeasuringPanel(i));
            // Codes 9100 to 9999 put the digit 9 in front of every three-digit ending. Endings
            // with no text of their own are skipped, except 999, which checks the unknown text
            // once per panel and language.
            for (int32_t code = 9100; code <= 9999; ++code) {
                if (AlarmTextItems(code % 1000) == ALARM_ITEM_UNKNOWN && code % 1000 != 999)
                    continue;
                StrAlarmLanguageSet(code);
                QWidget* widget = UiControlWidget(MeasuringPanel(i), kAlarmControls[i]);
                EXPECT_LE(Overflow(widget), 0)
                    << "code " << code << " panel " << i << " language " << language;
            }
            // The main panel stays shown, and each other measuring panel is hidden again after its
            // codes are checked.
            if (i != 0)
                HidePanel(MeasuringPanel(i));
        }
    }
}

}  // namespace
