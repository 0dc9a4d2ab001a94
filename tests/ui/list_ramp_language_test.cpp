// Every caption of the List and Ramp pages in both languages, written out control by control with
// the item it shows, so that a text lost, added or moved to another item shows up here.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/support/ShownLanguageText.h"

#include "platform/TextEncoding.h"
#include "storage/LanguageTexts.h"
#include "storage/panel/PanelLanguage.h"

namespace {

constexpr int kNone = -1;  // the page has no such caption

// One caption: where it is on the List page and on the Ramp page, and the item it shows.
struct CaptionRow {
    // Selects which attribute Put writes: the panel title, a menu name, a menu item name or a
    // control label.
    LanguageTarget target;
    int list, ramp;
    // The index of the text read by ReadItem from the language file. The same index can serve
    // several captions, as 109 does for the volt label and the table heading.
    int32_t item;
};

// Rows with kNone in one column exist on one page only. This is why the title rows and the List's
// single level and frequency labels are split from the Ramp's start and stop labels.
const CaptionRow kCaptions[] = {
    {LanguageTarget::PanelTitle, 0, kNone, 24},
    {LanguageTarget::PanelTitle, kNone, 0, 25},
    {LanguageTarget::Label, LIST_PANEL_TXT_TITLE, kNone, 24},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_TITLE, 25},
    {LanguageTarget::MenuName, LIST_MENU_FILE, RAMP_MENU_FILE, 2},
    {LanguageTarget::ItemName, LIST_MENU_FILE_SAVE_ALL, RAMP_MENU_FILE_SAVE_ALL, 189},
    {LanguageTarget::ItemName, LIST_MENU_FILE_LOAD_ALL, RAMP_MENU_FILE_LOAD_ALL, 190},
    {LanguageTarget::ItemName, LIST_MENU_FILE_SAVE_ONE, RAMP_MENU_FILE_SAVE_ONE, 193},
    {LanguageTarget::ItemName, LIST_MENU_FILE_LOAD_ONE, RAMP_MENU_FILE_LOAD_ONE, 194},
    {LanguageTarget::MenuName, LIST_MENU_DISPLAY, RAMP_MENU_DISPLAY, 205},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_ALL, RAMP_MENU_DISPLAY_ALL, 206},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_U, RAMP_MENU_DISPLAY_U, 207},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_V, RAMP_MENU_DISPLAY_V, 208},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_W, RAMP_MENU_DISPLAY_W, 209},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_WINDOW_U, RAMP_MENU_DISPLAY_WINDOW_U, 210},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_WINDOW_V, RAMP_MENU_DISPLAY_WINDOW_V, 211},
    {LanguageTarget::ItemName, LIST_MENU_DISPLAY_WINDOW_W, RAMP_MENU_DISPLAY_WINDOW_W, 212},
    {LanguageTarget::ItemName, LIST_MENU_HELP, RAMP_MENU_HELP, 31},
    {LanguageTarget::ItemName, LIST_MENU_EXIT, RAMP_MENU_EXIT, 5},
    {LanguageTarget::Label, LIST_PANEL_TXT_SETTINGS, RAMP_PANEL_TXT_SETTINGS, 120},
    {LanguageTarget::Label, LIST_PANEL_TXT_DISCONNECTED, RAMP_PANEL_TXT_DISCONNECTED, 33},
    {LanguageTarget::Label, LIST_PANEL_BT_CONNECT, RAMP_PANEL_BT_CONNECT, 34},
    {LanguageTarget::Label, LIST_PANEL_BT_DISCONNECT, RAMP_PANEL_BT_DISCONNECT, 35},
    {LanguageTarget::Label, LIST_PANEL_TXT_OUTPUT_OFF, RAMP_PANEL_TXT_OUTPUT_OFF, 37},
    {LanguageTarget::Label, LIST_PANEL_TXT_OUTPUT_ON, RAMP_PANEL_TXT_OUTPUT_ON, 38},
    {LanguageTarget::Label, LIST_PANEL_LED_DC_OUTPUT, RAMP_PANEL_LED_DC_OUTPUT, 195},
    {LanguageTarget::Label, LIST_PANEL_BT_CLEAR_ALARM, RAMP_PANEL_BT_CLEAR_ALARM, 176},
    {LanguageTarget::Label, LIST_PANEL_TXT_NOTE, RAMP_PANEL_TXT_NOTE, 217},
    {LanguageTarget::Label, LIST_PANEL_TXT_STEP_NO, RAMP_PANEL_TXT_STEP_NO, 136},
    {LanguageTarget::Label, LIST_PANEL_TXT_PHASE_U, RAMP_PANEL_TXT_PHASE_U, 121},
    {LanguageTarget::Label, LIST_PANEL_TXT_PHASE_V, RAMP_PANEL_TXT_PHASE_V, 122},
    {LanguageTarget::Label, LIST_PANEL_TXT_PHASE_W, RAMP_PANEL_TXT_PHASE_W, 123},
    {LanguageTarget::Label, LIST_PANEL_TXT_VOL, kNone, 109},
    {LanguageTarget::Label, LIST_PANEL_TXT_FREQ, kNone, 111},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_VOL_START, 124},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_VOL_STOP, 126},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_FREQ_START, 127},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_FREQ_STOP, 129},
    {LanguageTarget::Label, LIST_PANEL_TXT_TIME, RAMP_PANEL_TXT_TIME, 180},
    {LanguageTarget::Label, LIST_PANEL_TXT_TIME_MIN, RAMP_PANEL_TXT_TIME_MIN, 164},
    {LanguageTarget::Label, LIST_PANEL_TXT_TIME_S, RAMP_PANEL_TXT_TIME_S, 165},
    {LanguageTarget::Label, LIST_PANEL_TXT_VOL_LINE, kNone, 188},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_VOL_LINE_START, 185},
    {LanguageTarget::Label, kNone, RAMP_PANEL_TXT_VOL_LINE_STOP, 187},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_VOL, RAMP_PANEL_TXT_TABLE_VOL, 109},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_CURR, RAMP_PANEL_TXT_TABLE_CURR, 110},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_FREQ, RAMP_PANEL_TXT_TABLE_FREQ, 111},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_POWER, RAMP_PANEL_TXT_TABLE_POWER, 112},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_VA, RAMP_PANEL_TXT_TABLE_VA, 113},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_PF, RAMP_PANEL_TXT_TABLE_PF, 114},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_CF, RAMP_PANEL_TXT_TABLE_CF, 115},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_IPK, RAMP_PANEL_TXT_TABLE_IPK, 116},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_U, RAMP_PANEL_TXT_TABLE_U, 117},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_V, RAMP_PANEL_TXT_TABLE_V, 118},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_W, RAMP_PANEL_TXT_TABLE_W, 119},
    {LanguageTarget::Label, LIST_PANEL_TXT_TABLE_TITLE, RAMP_PANEL_TXT_TABLE_TITLE, 177},
};

// The English and the Chinese copy of a control on each page.
struct TwinRow {
    // Each page has two copies of these controls. Switching the language shows one copy and hides
    // the other.
    int listEnglish, listChinese, rampEnglish, rampChinese;
};

const TwinRow kTwins[] = {
    {LIST_PANEL_RING_WAVE_U_E, LIST_PANEL_RING_WAVE_U, RAMP_PANEL_RING_WAVE_U_E, RAMP_PANEL_RING_WAVE_U},
    {LIST_PANEL_RING_WAVE_V_E, LIST_PANEL_RING_WAVE_V, RAMP_PANEL_RING_WAVE_V_E, RAMP_PANEL_RING_WAVE_V},
    {LIST_PANEL_RING_WAVE_W_E, LIST_PANEL_RING_WAVE_W, RAMP_PANEL_RING_WAVE_W_E, RAMP_PANEL_RING_WAVE_W},
    {LIST_PANEL_TXT_WAVE_E, LIST_PANEL_TXT_WAVE, RAMP_PANEL_TXT_WAVE_E, RAMP_PANEL_TXT_WAVE},
    {LIST_PANEL_TAB_SET_E, LIST_PANEL_TAB_SET, RAMP_PANEL_TAB_SET_E, RAMP_PANEL_TAB_SET},
};

// The pointer-to-member fields pick the List or the Ramp column of each CaptionRow and TwinRow, so
// one loop serves both pages. handle and menuBar point at the globals, so they are read after the
// fixture has created the panels.
struct PageCase {
    const char* name;
    LanguagePanel panel;
    void (*apply)();
    int* handle;
    int* menuBar;
    int CaptionRow::*element;
    int TwinRow::*english;
    int TwinRow::*chinese;
};

const PageCase kPages[] = {
    {"list", LanguagePanel::List, PanelListLanguageSet, &gListPanel, &gListMenu, &CaptionRow::list,
     &TwinRow::listEnglish, &TwinRow::listChinese},
    {"ramp", LanguagePanel::Ramp, PanelRampLanguageSet, &gRampPanel, &gRampMenu, &CaptionRow::ramp,
     &TwinRow::rampEnglish, &TwinRow::rampChinese},
};

// Builds the captions the page must set from its own column, skipping kNone. Menu names and items
// are addressed through the menu bar handle and everything else through the panel handle.
std::vector<LanguageEntry> Expected(const PageCase& page)
{
    std::vector<LanguageEntry> entries;
    for (const CaptionRow& row : kCaptions) {
        const int element = row.*page.element;
        if (element == kNone)
            continue;
        const bool onMenuBar =
            row.target == LanguageTarget::MenuName || row.target == LanguageTarget::ItemName;
        entries.push_back({.handle = onMenuBar ? page.menuBar : page.handle,
                           .target = row.target,
                           .element = element,
                           .item = row.item});
    }
    return entries;
}

// The target is cast to int so that the tuple can be ordered by std::sort.
auto Key(const LanguageEntry& e)
{
    return std::make_tuple(e.handle, static_cast<int>(e.target), e.element, e.item);
}

// Sorting makes the comparison ignore the order of the page's table. A duplicated or missing entry
// still changes the sorted list and fails the check.
std::vector<std::tuple<int*, int, int, int32_t>> Sorted(const std::vector<LanguageEntry>& entries)
{
    std::vector<std::tuple<int*, int, int, int32_t>> keys;
    for (const LanguageEntry& e : entries)
        keys.push_back(Key(e));
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::tuple<int*, int, int>> SortedTwins(const std::vector<LanguageTwin>& twins)
{
    std::vector<std::tuple<int*, int, int>> keys;
    for (const LanguageTwin& t : twins)
        keys.emplace_back(t.handle, t.english, t.chinese);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<LanguageTwin> ExpectedTwins(const PageCase& page)
{
    std::vector<LanguageTwin> twins;
    for (const TwinRow& row : kTwins)
        twins.push_back({.handle = page.handle, .english = row.*page.english, .chinese = row.*page.chinese});
    return twins;
}

// Opens the language file, reads one item and closes it again. Chinese text is converted from GBK
// to UTF-8 and English is kept as read.
std::string ItemText(int32_t language, int32_t item)
{
    OpenLanguage(language);
    char text[LANGUAGE_BUFFER_SIZE] = "";
    ReadItem(item, text);
    CloseLanguage();
    return language == LANGUAGE_ENGLISH ? std::string(text) : GbkToUtf8(text);
}

// Used to seed each caption with "?". A caption that the language function fails to set keeps "?"
// and fails its comparison.
void Put(const LanguageEntry& e, const char* text)
{
    switch (e.target) {
    case LanguageTarget::PanelTitle:
        SetPanelAttribute(*e.handle, ATTR_TITLE, text);
        break;
    case LanguageTarget::MenuName:
        SetMenuBarAttribute(*e.handle, e.element, ATTR_MENU_NAME, text);
        break;
    case LanguageTarget::ItemName:
        SetMenuBarAttribute(*e.handle, e.element, ATTR_ITEM_NAME, text);
        break;
    case LanguageTarget::Label:
        SetCtrlAttribute(*e.handle, e.element, ATTR_LABEL_TEXT, text);
        break;
    }
}

class ListRampLanguageTest : public MainWindowTest { };

// For each page, the table is checked against the expected captions and twins, and then each
// language is applied to a page seeded with wrong text.
TEST_F(ListRampLanguageTest, EveryCaptionOfBothPagesInBothLanguages)
{
    for (const PageCase& page : kPages) {
        const std::vector<LanguageEntry> expected = Expected(page);
        SCOPED_TRACE(page.name);
        const LanguageTable table = PanelLanguageTable(page.panel);
        // Both sides are sorted, so the table must hold exactly the expected entries with their
        // handles and items, whatever their order.
        EXPECT_EQ(Sorted(table.entries), Sorted(expected));
        EXPECT_EQ(SortedTwins(table.twins), SortedTwins(ExpectedTwins(page)));
        // Chinese after English, so that each language has to replace what the other put there.
        for (int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
            SCOPED_TRACE(language == LANGUAGE_ENGLISH ? "English" : "Chinese");
            // Set to 1 for English. The English copy of each twin must end up visible and the
            // other copy hidden.
            const int english = language == LANGUAGE_ENGLISH ? 1 : 0;
            for (const LanguageEntry& e : expected)
                Put(e, "?");
            // The twins start with the visibility opposite to what the language needs, so the
            // check below proves that apply switched them.
            for (const TwinRow& twin : kTwins) {
                SetCtrlAttribute(*page.handle, twin.*page.english, ATTR_VISIBLE, 1 - english);
                SetCtrlAttribute(*page.handle, twin.*page.chinese, ATTR_VISIBLE, english);
            }
            // Set before apply, since the page takes the language from gPowerInfo.
            gPowerInfo.Language = language;
            page.apply();
            for (const LanguageEntry& e : expected) {
                const std::string text = ItemText(language, e.item);
                // Guards against a caption and an empty item text comparing equal.
                EXPECT_FALSE(text.empty()) << "item " << e.item;
                EXPECT_EQ(Shown(e), text) << "element " << e.element << " item " << e.item;
            }
            for (const TwinRow& twin : kTwins) {
                EXPECT_EQ(Attr(*page.handle, twin.*page.english, ATTR_VISIBLE), english)
                    << twin.*page.english;
                EXPECT_EQ(Attr(*page.handle, twin.*page.chinese, ATTR_VISIBLE), 1 - english)
                    << twin.*page.chinese;
            }
        }
    }
}

}  // namespace
