/*
 * Builds, for each panel of the program, a table that links a panel title, menu, menu item or
 * control label to a numbered text item of the language file, and a list of twins: English and
 * Chinese copies of one control, of which only one is shown. ApplyLanguageTable opens the file of
 * gPowerInfo.Language, reads each item and converts it from GBK to UTF-8 when the open file is
 * GBK. It then writes the text through the handle variable the entry points to, and shows the twin
 * copy of the chosen language. Entries keep pointers to the global handle variables, so a handle
 * is read only when a table is applied, and panels whose handle is not above 0 are skipped. The
 * Panel*LanguageSet functions each apply one table, PanelLanguageTable returns one, and
 * StrAlarmLanguageSet keeps the alarm text and writes it to every loaded measuring panel.
 */
#include "storage/panel/PanelLanguage.h"

#include <string>

#include "PanelIds.h"
#include "common/Codes.h"
#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/panel/CommSetPanel.h"
#include "platform/TextEncoding.h"
#include "platform/ui/UserInterface.h"
#include "storage/LanguageTexts.h"
#include "ui/PanelHandles.h"

namespace {

using Entries = std::vector<LanguageEntry>;
using Twins = std::vector<LanguageTwin>;

// A panel title has no control, so its element is 0, and PutText does not read it for this target.
LanguageEntry Title(int* panel, int32_t item)
{
    return {.handle = panel, .target = LanguageTarget::PanelTitle, .element = 0, .item = item};
}

// The element is a menu ID on the menu bar whose handle the entry points to; Item below uses a
// menu item ID in the same place.
LanguageEntry Menu(int* menuBar, int menu, int32_t item)
{
    return {.handle = menuBar, .target = LanguageTarget::MenuName, .element = menu, .item = item};
}

LanguageEntry Item(int* menuBar, int menuItem, int32_t item)
{
    return {.handle = menuBar, .target = LanguageTarget::ItemName, .element = menuItem, .item = item};
}

// The element is a control ID on the panel the handle points to; labels, buttons and check boxes
// all take their text through ATTR_LABEL_TEXT.
LanguageEntry Label(int* panel, int control, int32_t item)
{
    return {.handle = panel, .target = LanguageTarget::Label, .element = control, .item = item};
}

// Items of the texts every measuring panel shares.
constexpr int32_t ITEM_NOT_CONNECTED = 33;
constexpr int32_t ITEM_CONNECT = 34;
constexpr int32_t ITEM_DISCONNECT = 35;
constexpr int32_t ITEM_OUTPUT_OFF = 37;
constexpr int32_t ITEM_OUTPUT_ON = 38;
constexpr int32_t ITEM_DC_OUTPUT = 195;
constexpr int32_t ITEM_CLEAR_ALARM = 176;
// AddMeasureTable puts these eight on the table rows in the order of tableRows, and DisplayTable
// puts them on the eight export check boxes in the same order.
constexpr int32_t ITEM_MEASURE_FIRST = 109;  // voltage .. peak current: 109 .. 116
// The U, V and W columns of the measurement table take 117, 118 and 119.
constexpr int32_t ITEM_PHASE_COLUMN_FIRST = 117;
constexpr int32_t ITEM_TABLE_TITLE = 177;
// AddPhaseHeadings gives the three phase headings of a program page 121, 122 and 123.
constexpr int32_t ITEM_PHASE_HEADING_FIRST = 121;
constexpr int32_t ITEM_FILE = 2;
constexpr int32_t ITEM_EXIT = 5;
constexpr int32_t ITEM_HELP = 31;
constexpr int32_t ITEM_SAVE_ALL = 189;
constexpr int32_t ITEM_LOAD_ALL = 190;
constexpr int32_t ITEM_SAVE_GROUP = 191;
constexpr int32_t ITEM_LOAD_GROUP = 192;
constexpr int32_t ITEM_SAVE_STEP = 193;
constexpr int32_t ITEM_LOAD_STEP = 194;
constexpr int32_t ITEM_DISPLAY_MENU = 205;
constexpr int32_t ITEM_DISPLAY_SEVEN_FIRST = 206;  // all, U, V, W, step windows U, V, W
constexpr int32_t ITEM_DISPLAY_FOUR_FIRST = 213;   // all, U, V, W
constexpr int32_t ITEM_SETTINGS_TEXT = 120;
constexpr int32_t ITEM_OK = 178;
constexpr int32_t ITEM_CANCEL = 179;
constexpr int32_t ITEM_GROUP_TITLE = 62;
constexpr int32_t ITEM_GROUP_FIRST = 63;
// The same item as the first row of the measurement table, as ITEM_FREQUENCY is its third, so the
// group pop-ups head their columns with the table's texts.
constexpr int32_t ITEM_VOLTAGE = 109;
constexpr int32_t ITEM_FREQUENCY = 111;
constexpr int32_t ITEM_TIME = 180;
constexpr int32_t ITEM_STEP_NUMBER = 136;
constexpr int32_t ITEM_TIME_GRAIN = 217;
// Column headings of the group pop-ups that the texts of the pages name no item for.
constexpr int32_t ITEM_OUTPUT_MODE = 58;
constexpr int32_t ITEM_RANGE = 59;
constexpr int32_t ITEM_WAVEFORM = 61;
// The captions of the QZ front panel's lamps and buttons.
constexpr int32_t ITEM_PHASE_VOLTAGE = 54;
constexpr int32_t ITEM_LINE_VOLTAGE = 55;
constexpr int32_t ITEM_HIGH = 45;
constexpr int32_t ITEM_AUTO = 218;
constexpr int32_t ITEM_PHASE_OR_LINE = 219;
// The minute and second captions of a step time.
constexpr int32_t ITEM_MINUTE_UNIT = 164;
constexpr int32_t ITEM_SECOND_UNIT = 165;

// The controls every measuring panel has, by the panel file's prefix.
struct MeasuringIds {
    // Points to the global handle variable, not its value, so the panel may be loaded after the
    // array is built.
    int* panel;
    int alarmText;
    int disconnected, connect, disconnect;
    int outputOff, outputOn, dcOutput, clearAlarm;
    // Control IDs of the row headings, in the order of items 109 to 116.
    int tableRows[8];
    int tableColumns[3];
    int tableTitle;
};

// Token pasting builds every control name from the panel prefix, so each measuring panel must
// define all fifteen names with the same suffixes.
#define QORX_MEASURING_IDS(P, handle)                                                                        \
    MeasuringIds                                                                                             \
    {                                                                                                        \
        .panel = &(handle), .alarmText = P##_TXT_ALARM, .disconnected = P##_TXT_DISCONNECTED,                \
        .connect = P##_BT_CONNECT, .disconnect = P##_BT_DISCONNECT, .outputOff = P##_TXT_OUTPUT_OFF,         \
        .outputOn = P##_TXT_OUTPUT_ON, .dcOutput = P##_LED_DC_OUTPUT, .clearAlarm = P##_BT_CLEAR_ALARM,      \
        .tableRows = {P##_TXT_TABLE_VOL, P##_TXT_TABLE_CURR, P##_TXT_TABLE_FREQ, P##_TXT_TABLE_POWER,        \
                      P##_TXT_TABLE_VA,  P##_TXT_TABLE_PF,   P##_TXT_TABLE_CF,   P##_TXT_TABLE_IPK},         \
        .tableColumns = {P##_TXT_TABLE_U, P##_TXT_TABLE_V, P##_TXT_TABLE_W},                                 \
        .tableTitle = P##_TXT_TABLE_TITLE                                                                    \
    }

const MeasuringIds& MeasuringIdsOf(int index)
{
    // Built on the first call and kept; its order must match MeasuringIndex, since callers pass an
    // enumerator as the index.
    static const MeasuringIds ids[MEASURING_PANELS] = {
        QORX_MEASURING_IDS(MAIN_PANEL, gMainPanel), QORX_MEASURING_IDS(STEP_PANEL, gStepPanel),
        QORX_MEASURING_IDS(LIST_PANEL, gListPanel), QORX_MEASURING_IDS(RAMP_PANEL, gRampPanel),
        QORX_MEASURING_IDS(CROSS_PANEL, gCrossPanel)};
    // The index is used as is, so it must be below MEASURING_PANELS.
    return ids[index];
}
#undef QORX_MEASURING_IDS

// The enumerators index the array in MeasuringIdsOf, so both must list the panels in the same
// order.
enum MeasuringIndex { MEASURING_MAIN, MEASURING_STEP, MEASURING_LIST, MEASURING_RAMP, MEASURING_CROSS };

// The THD page uses this alone, as it has no output, DC or alarm texts.
void AddLinkTexts(Entries& e, int* panel, int disconnected, int connect, int disconnect)
{
    e.push_back(Label(panel, disconnected, ITEM_NOT_CONNECTED));
    e.push_back(Label(panel, connect, ITEM_CONNECT));
    e.push_back(Label(panel, disconnect, ITEM_DISCONNECT));
}

// Link texts first, then the output off and on texts, the DC output lamp and the clear alarm
// button.
void AddStateTexts(Entries& e, const MeasuringIds& ids)
{
    AddLinkTexts(e, ids.panel, ids.disconnected, ids.connect, ids.disconnect);
    e.push_back(Label(ids.panel, ids.outputOff, ITEM_OUTPUT_OFF));
    e.push_back(Label(ids.panel, ids.outputOn, ITEM_OUTPUT_ON));
    e.push_back(Label(ids.panel, ids.dcOutput, ITEM_DC_OUTPUT));
    e.push_back(Label(ids.panel, ids.clearAlarm, ITEM_CLEAR_ALARM));
}

void AddMeasureTable(Entries& e, const MeasuringIds& ids)
{
    // Row r takes item 109 + r: row 2, the frequency row, takes 111.
    for (int row = 0; row < 8; ++row)
        e.push_back(Label(ids.panel, ids.tableRows[row], ITEM_MEASURE_FIRST + row));
    for (int phase = 0; phase < 3; ++phase)
        e.push_back(Label(ids.panel, ids.tableColumns[phase], ITEM_PHASE_COLUMN_FIRST + phase));
    e.push_back(Label(ids.panel, ids.tableTitle, ITEM_TABLE_TITLE));
}

// Consecutive items on consecutive elements: item first, first + 1, ...
void AddRun(Entries& e, LanguageEntry (*make)(int*, int, int32_t), int* handle,
            std::initializer_list<int> elements, int32_t first)
{
    // The item grows by one per element: first 46 with two labels gives 46 and 47.
    for (int element : elements)
        e.push_back(make(handle, element, first++));
}

// Entries that use the same item one after another are read from the file only once, as
// ApplyLanguageTable keeps the last text read.
LanguageTable MainTable()
{
    Entries e;
    // Item 1 also names the About panel's name label.
    e.push_back(Title(&gMainPanel, 1));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_FILE, ITEM_FILE));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_SET, 175));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_MODEL, 13));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_PROGRAM, 21));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_THD, 27));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_RECORD, 29));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_HELP, ITEM_HELP));
    // The two save and load one entries take 191 and 192, the group items, where the other pages'
    // one entries take the step items 193 and 194.
    AddRun(
        e, Item, &gMainMenu,
        {MAIN_MENU_FILE_SAVE_ALL, MAIN_MENU_FILE_LOAD_ALL, MAIN_MENU_FILE_SAVE_ONE, MAIN_MENU_FILE_LOAD_ONE},
        ITEM_SAVE_ALL);
    e.push_back(Item(&gMainMenu, MAIN_MENU_FILE_EXIT, ITEM_EXIT));
    // Item 6 is also the title of the communication panel, so the menu item and the panel it opens
    // read alike.
    e.push_back(Item(&gMainMenu, MAIN_MENU_SET_COMM, 6));
    e.push_back(Menu(&gMainMenu, MAIN_MENU_SET_LANGUAGE, 7));
    // Chinese takes item 8 and English item 9.
    AddRun(e, Item, &gMainMenu, {MAIN_MENU_SET_CHINESE, MAIN_MENU_SET_ENGLISH}, 8);
    e.push_back(Menu(&gMainMenu, MAIN_MENU_SET_MEASURE_VIEW, 10));
    AddRun(e, Item, &gMainMenu, {MAIN_MENU_SET_MEASURE_GRAPH, MAIN_MENU_SET_MEASURE_TEXT}, 11);
    // The seven models take items 14 to 20; the JX model's item 348 stands outside this run.
    AddRun(e, Item, &gMainMenu,
           {MAIN_MENU_MODEL_QZK, MAIN_MENU_MODEL_QZY, MAIN_MENU_MODEL_XVW, MAIN_MENU_MODEL_XVH,
            MAIN_MENU_MODEL_ZJW, MAIN_MENU_MODEL_ZJH, MAIN_MENU_MODEL_YQ},
           14);
    e.push_back(Item(&gMainMenu, MAIN_MENU_MODEL_JX, 348));
    // Items 23 to 26 are also the titles of the Step, List, Ramp and Cross pages.
    AddRun(e, Item, &gMainMenu,
           {MAIN_MENU_PROGRAM_STEP, MAIN_MENU_PROGRAM_LIST, MAIN_MENU_PROGRAM_RAMP, MAIN_MENU_PROGRAM_CROSS},
           23);
    // Items 28, 30 and 32 below are also the titles of the THD, measurement-record and About
    // panels.
    e.push_back(Item(&gMainMenu, MAIN_MENU_THD_SET, 28));
    e.push_back(Item(&gMainMenu, MAIN_MENU_RECORD_DISPLAY, 30));
    e.push_back(Item(&gMainMenu, MAIN_MENU_HELP_FILE, ITEM_HELP));
    e.push_back(Item(&gMainMenu, MAIN_MENU_HELP_ABOUT, 32));
    e.push_back(Label(&gMainPanel, MAIN_PANEL_TXT_TITLE, 22));
    AddStateTexts(e, MeasuringIdsOf(MEASURING_MAIN));
    AddRun(e, Label, &gMainPanel,
           {MAIN_PANEL_TXT_VOL_U, MAIN_PANEL_TXT_VOL_V, MAIN_PANEL_TXT_VOL_W, MAIN_PANEL_TXT_FREQ_U,
            MAIN_PANEL_TXT_FREQ_V, MAIN_PANEL_TXT_FREQ_W},
           48);
    AddRun(e, Label, &gMainPanel, {MAIN_PANEL_TXT_VOL, MAIN_PANEL_TXT_FREQ}, 46);
    // Items 56 and 57, also read by the QZ group pop-up for its UUP and UDOWN headings.
    AddRun(e, Label, &gMainPanel, {MAIN_PANEL_TXT_QZ_UUP_PER, MAIN_PANEL_TXT_QZ_UDOWN_PER}, 56);
    // Phase voltage takes 54 and line voltage 55.
    AddRun(e, Label, &gMainPanel, {MAIN_PANEL_TXT_QZ_PHASE, MAIN_PANEL_TXT_QZ_LINE}, ITEM_PHASE_VOLTAGE);
    e.push_back(Label(&gMainPanel, MAIN_PANEL_BT_QZ_PL, ITEM_PHASE_OR_LINE));
    e.push_back(Label(&gMainPanel, MAIN_PANEL_TXT_QZ_AUTO, ITEM_AUTO));
    e.push_back(Label(&gMainPanel, MAIN_PANEL_TXT_QZ_HIGH, ITEM_HIGH));
    // The auto/high button shows the range heading, item 59, not the auto or high text.
    e.push_back(Label(&gMainPanel, MAIN_PANEL_BT_QZ_AUTO_HIGH, ITEM_RANGE));
    AddMeasureTable(e, MeasuringIdsOf(MEASURING_MAIN));
    // The settings tab has an English and a Chinese copy; only the one for the current language is
    // shown.
    return {
        .entries = e,
        .twins = {{.handle = &gMainPanel, .english = MAIN_PANEL_TAB_SET_E, .chinese = MAIN_PANEL_TAB_SET}}};
}

// What the program pages share: title and heading, the menus Help and Exit, the link and state
// texts, the measurement table and the settings tab control.
struct ProgramPage {
    // The title item also labels the heading control, so the window title and the heading on the
    // page read alike.
    int* panel;
    int* menuBar;
    int32_t titleItem;
    int heading;
    int help, exit;
};

// Two entries with one item in a row, so ApplyLanguageTable reads that item once.
void AddPageTitle(Entries& e, const ProgramPage& page)
{
    e.push_back(Title(page.panel, page.titleItem));
    e.push_back(Label(page.panel, page.heading, page.titleItem));
}

void AddHelpExit(Entries& e, const ProgramPage& page)
{
    e.push_back(Item(page.menuBar, page.help, ITEM_HELP));
    e.push_back(Item(page.menuBar, page.exit, ITEM_EXIT));
}

void AddTimeUnits(Entries& e, int* panel, int minutes, int seconds)
{
    e.push_back(Label(panel, minutes, ITEM_MINUTE_UNIT));
    e.push_back(Label(panel, seconds, ITEM_SECOND_UNIT));
}

// Three headings take 121, 122 and 123; a list of another length would run into other items.
void AddPhaseHeadings(Entries& e, int* panel, std::initializer_list<int> headings)
{
    AddRun(e, Label, panel, headings, ITEM_PHASE_HEADING_FIRST);
}

// The file menu of the List, Ramp and Cross pages: all steps and the current step.
void AddStepFileMenu(Entries& e, int* menuBar, int file, int saveAll, int loadAll, int saveOne, int loadOne)
{
    e.push_back(Menu(menuBar, file, ITEM_FILE));
    AddRun(e, Item, menuBar, {saveAll, loadAll}, ITEM_SAVE_ALL);
    AddRun(e, Item, menuBar, {saveOne, loadOne}, ITEM_SAVE_STEP);
}

LanguageTable StepTable()
{
    const ProgramPage page = {.panel = &gStepPanel,
                              .menuBar = &gStepMenu,
                              .titleItem = 23,
                              .heading = STEP_PANEL_TXT_TITLE,
                              .help = STEP_MENU_HELP,
                              .exit = STEP_MENU_EXIT};
    Entries e;
    AddPageTitle(e, page);
    e.push_back(Menu(&gStepMenu, STEP_MENU_FILE, ITEM_FILE));
    // The Step page has a single save and load, items 3 and 4.
    AddRun(e, Item, &gStepMenu, {STEP_MENU_FILE_SAVE, STEP_MENU_FILE_LOAD}, 3);
    e.push_back(Menu(&gStepMenu, STEP_MENU_DISPLAY, ITEM_DISPLAY_MENU));
    // Four display items, all, U, V and W: 213 to 216.
    AddRun(e, Item, &gStepMenu,
           {STEP_MENU_DISPLAY_ALL, STEP_MENU_DISPLAY_U, STEP_MENU_DISPLAY_V, STEP_MENU_DISPLAY_W},
           ITEM_DISPLAY_FOUR_FIRST);
    AddHelpExit(e, page);
    e.push_back(Label(&gStepPanel, STEP_PANEL_TXT_SETTINGS, ITEM_SETTINGS_TEXT));
    AddStateTexts(e, MeasuringIdsOf(MEASURING_STEP));
    e.push_back(Label(&gStepPanel, STEP_PANEL_TXT_NOTE, ITEM_TIME_GRAIN));
    AddPhaseHeadings(e, &gStepPanel,
                     {STEP_PANEL_TXT_PHASE_U, STEP_PANEL_TXT_PHASE_V, STEP_PANEL_TXT_PHASE_W});
    // Start takes 124 and step 125; the Ramp page gives its voltage start label the same 124.
    AddRun(e, Label, &gStepPanel, {STEP_PANEL_TXT_VOL_START, STEP_PANEL_TXT_VOL_STEP}, 124);
    AddRun(e, Label, &gStepPanel, {STEP_PANEL_TXT_FREQ_START, STEP_PANEL_TXT_FREQ_STEP}, 127);
    e.push_back(Label(&gStepPanel, STEP_PANEL_TXT_STEP_CNT, 130));
    e.push_back(Label(&gStepPanel, STEP_PANEL_TXT_TIME, ITEM_TIME));
    AddTimeUnits(e, &gStepPanel, STEP_PANEL_TXT_TIME_MIN, STEP_PANEL_TXT_TIME_S);
    // 185 and 186; the Ramp page's line voltage start uses 185 too.
    AddRun(e, Label, &gStepPanel, {STEP_PANEL_TXT_VOL_LINE_START, STEP_PANEL_TXT_VOL_LINE_STEP}, 185);
    AddMeasureTable(e, MeasuringIdsOf(MEASURING_STEP));
    return {
        .entries = e,
        .twins = {{.handle = &gStepPanel, .english = STEP_PANEL_TAB_SET_E, .chinese = STEP_PANEL_TAB_SET}}};
}

// The List and Ramp pages show the same texts on controls of the same names, but for the level
// labels: a List step holds one level, a Ramp step a start and a stop. Each row names its control
// on the List page, then on the Ramp page.
enum ListRampColumn { LIST_COLUMN, RAMP_COLUMN };

struct ListRampText {
    // Chooses the handle as well: a label is set on the panel, a menu or menu item on the menu
    // bar.
    LanguageTarget target;  // a menu, a menu item or a label
    // The control on the List page at [0], on the Ramp page at [1].
    int controls[2];
    int32_t item;
};

struct ListRampTwin {
    // Control IDs by ListRampColumn, as in ListRampText; english[c] and chinese[c] form one twin
    // of page c.
    int english[2];
    int chinese[2];
};

// The labels one page has and the other has not.
struct ListRampOwnLabel {
    int control;
    int32_t item;
};

struct ListRampPageTexts {
    // Only the panel, menu bar, title item, heading, help and exit are read from it.
    ProgramPage page;
    MeasuringIndex measuring;
    // Put on the panel after the shared rows, in this order.
    std::vector<ListRampOwnLabel> ownLabels;
};

// Menu rows take the menu bar handle and label rows the panel handle in ListRampTable; the seven
// display items take 206 to 212.
const ListRampText kListRampTexts[] = {
    {LanguageTarget::MenuName, {LIST_MENU_FILE, RAMP_MENU_FILE}, ITEM_FILE},
    {LanguageTarget::ItemName, {LIST_MENU_FILE_SAVE_ALL, RAMP_MENU_FILE_SAVE_ALL}, ITEM_SAVE_ALL},
    {LanguageTarget::ItemName, {LIST_MENU_FILE_LOAD_ALL, RAMP_MENU_FILE_LOAD_ALL}, ITEM_LOAD_ALL},
    {LanguageTarget::ItemName, {LIST_MENU_FILE_SAVE_ONE, RAMP_MENU_FILE_SAVE_ONE}, ITEM_SAVE_STEP},
    {LanguageTarget::ItemName, {LIST_MENU_FILE_LOAD_ONE, RAMP_MENU_FILE_LOAD_ONE}, ITEM_LOAD_STEP},
    {LanguageTarget::MenuName, {LIST_MENU_DISPLAY, RAMP_MENU_DISPLAY}, ITEM_DISPLAY_MENU},
    {LanguageTarget::ItemName, {LIST_MENU_DISPLAY_ALL, RAMP_MENU_DISPLAY_ALL}, ITEM_DISPLAY_SEVEN_FIRST},
    {LanguageTarget::ItemName, {LIST_MENU_DISPLAY_U, RAMP_MENU_DISPLAY_U}, ITEM_DISPLAY_SEVEN_FIRST + 1},
    {LanguageTarget::ItemName, {LIST_MENU_DISPLAY_V, RAMP_MENU_DISPLAY_V}, ITEM_DISPLAY_SEVEN_FIRST + 2},
    {LanguageTarget::ItemName, {LIST_MENU_DISPLAY_W, RAMP_MENU_DISPLAY_W}, ITEM_DISPLAY_SEVEN_FIRST + 3},
    {LanguageTarget::ItemName,
     {LIST_MENU_DISPLAY_WINDOW_U, RAMP_MENU_DISPLAY_WINDOW_U},
     ITEM_DISPLAY_SEVEN_FIRST + 4},
    {LanguageTarget::ItemName,
     {LIST_MENU_DISPLAY_WINDOW_V, RAMP_MENU_DISPLAY_WINDOW_V},
     ITEM_DISPLAY_SEVEN_FIRST + 5},
    {LanguageTarget::ItemName,
     {LIST_MENU_DISPLAY_WINDOW_W, RAMP_MENU_DISPLAY_WINDOW_W},
     ITEM_DISPLAY_SEVEN_FIRST + 6},
    {LanguageTarget::Label, {LIST_PANEL_TXT_SETTINGS, RAMP_PANEL_TXT_SETTINGS}, ITEM_SETTINGS_TEXT},
    {LanguageTarget::Label, {LIST_PANEL_TXT_NOTE, RAMP_PANEL_TXT_NOTE}, ITEM_TIME_GRAIN},
    {LanguageTarget::Label, {LIST_PANEL_TXT_STEP_NO, RAMP_PANEL_TXT_STEP_NO}, ITEM_STEP_NUMBER},
    {LanguageTarget::Label, {LIST_PANEL_TXT_PHASE_U, RAMP_PANEL_TXT_PHASE_U}, ITEM_PHASE_HEADING_FIRST},
    {LanguageTarget::Label, {LIST_PANEL_TXT_PHASE_V, RAMP_PANEL_TXT_PHASE_V}, ITEM_PHASE_HEADING_FIRST + 1},
    {LanguageTarget::Label, {LIST_PANEL_TXT_PHASE_W, RAMP_PANEL_TXT_PHASE_W}, ITEM_PHASE_HEADING_FIRST + 2},
    {LanguageTarget::Label, {LIST_PANEL_TXT_TIME, RAMP_PANEL_TXT_TIME}, ITEM_TIME},
    {LanguageTarget::Label, {LIST_PANEL_TXT_TIME_MIN, RAMP_PANEL_TXT_TIME_MIN}, ITEM_MINUTE_UNIT},
    {LanguageTarget::Label, {LIST_PANEL_TXT_TIME_S, RAMP_PANEL_TXT_TIME_S}, ITEM_SECOND_UNIT},
};

// The wave rings of the three phases, the wave heading and the settings tab each come in an
// English and a Chinese copy.
const ListRampTwin kListRampTwins[] = {
    {{LIST_PANEL_RING_WAVE_U_E, RAMP_PANEL_RING_WAVE_U_E}, {LIST_PANEL_RING_WAVE_U, RAMP_PANEL_RING_WAVE_U}},
    {{LIST_PANEL_RING_WAVE_V_E, RAMP_PANEL_RING_WAVE_V_E}, {LIST_PANEL_RING_WAVE_V, RAMP_PANEL_RING_WAVE_V}},
    {{LIST_PANEL_RING_WAVE_W_E, RAMP_PANEL_RING_WAVE_W_E}, {LIST_PANEL_RING_WAVE_W, RAMP_PANEL_RING_WAVE_W}},
    {{LIST_PANEL_TXT_WAVE_E, RAMP_PANEL_TXT_WAVE_E}, {LIST_PANEL_TXT_WAVE, RAMP_PANEL_TXT_WAVE}},
    {{LIST_PANEL_TAB_SET_E, RAMP_PANEL_TAB_SET_E}, {LIST_PANEL_TAB_SET, RAMP_PANEL_TAB_SET}}};

const ListRampPageTexts& ListRampPageTextsOf(ListRampColumn column)
{
    // Built on the first call; entry 0 is the List page and entry 1 the Ramp page, matching
    // LIST_COLUMN and RAMP_COLUMN.
    static const ListRampPageTexts texts[] = {{.page = {.panel = &gListPanel,
                                                        .menuBar = &gListMenu,
                                                        .titleItem = 24,
                                                        .heading = LIST_PANEL_TXT_TITLE,
                                                        .help = LIST_MENU_HELP,
                                                        .exit = LIST_MENU_EXIT},
                                               .measuring = MEASURING_LIST,
                                               .ownLabels = {{LIST_PANEL_TXT_VOL, ITEM_VOLTAGE},
                                                             {LIST_PANEL_TXT_FREQ, ITEM_FREQUENCY},
                                                             {LIST_PANEL_TXT_VOL_LINE, 188}}},
                                              {.page = {.panel = &gRampPanel,
                                                        .menuBar = &gRampMenu,
                                                        .titleItem = 25,
                                                        .heading = RAMP_PANEL_TXT_TITLE,
                                                        .help = RAMP_MENU_HELP,
                                                        .exit = RAMP_MENU_EXIT},
                                               .measuring = MEASURING_RAMP,
                                               .ownLabels = {{RAMP_PANEL_TXT_VOL_START, 124},
                                                             {RAMP_PANEL_TXT_VOL_STOP, 126},
                                                             {RAMP_PANEL_TXT_FREQ_START, 127},
                                                             {RAMP_PANEL_TXT_FREQ_STOP, 129},
                                                             {RAMP_PANEL_TXT_VOL_LINE_START, 185},
                                                             {RAMP_PANEL_TXT_VOL_LINE_STOP, 187}}}};
    // The column is used as the index without a check, so it must be LIST_COLUMN or RAMP_COLUMN.
    return texts[column];
}

LanguageTable ListRampTable(ListRampColumn column)
{
    const ListRampPageTexts& texts = ListRampPageTextsOf(column);
    const ProgramPage& page = texts.page;
    Entries e;
    AddPageTitle(e, page);
    AddHelpExit(e, page);
    for (const ListRampText& text : kListRampTexts) {
        // MenuName and ItemName rows take the menu bar, since their IDs belong to it.
        int* const handle = text.target == LanguageTarget::Label ? page.panel : page.menuBar;
        e.push_back(
            {.handle = handle, .target = text.target, .element = text.controls[column], .item = text.item});
    }
    for (const ListRampOwnLabel& own : texts.ownLabels)
        e.push_back(Label(page.panel, own.control, own.item));
    AddStateTexts(e, MeasuringIdsOf(texts.measuring));
    AddMeasureTable(e, MeasuringIdsOf(texts.measuring));
    // One twin per row of kListRampTwins, all on this page's panel, five in all.
    Twins twins;
    for (const ListRampTwin& twin : kListRampTwins)
        twins.push_back(
            {.handle = page.panel, .english = twin.english[column], .chinese = twin.chinese[column]});
    return {.entries = e, .twins = twins};
}

LanguageTable CrossTable()
{
    const ProgramPage page = {.panel = &gCrossPanel,
                              .menuBar = &gCrossMenu,
                              .titleItem = 26,
                              .heading = CROSS_PANEL_TXT_TITLE,
                              .help = CROSS_MENU_HELP,
                              .exit = CROSS_MENU_EXIT};
    Entries e;
    AddPageTitle(e, page);
    // File menu items 189, 190, 193 and 194.
    AddStepFileMenu(e, &gCrossMenu, CROSS_MENU_FILE, CROSS_MENU_FILE_SAVE_ALL, CROSS_MENU_FILE_LOAD_ALL,
                    CROSS_MENU_FILE_SAVE_ONE, CROSS_MENU_FILE_LOAD_ONE);
    e.push_back(Menu(&gCrossMenu, CROSS_MENU_DISPLAY, ITEM_DISPLAY_MENU));
    // All, U, V and W take 213 to 216, as on the Step page.
    AddRun(e, Item, &gCrossMenu,
           {CROSS_MENU_DISPLAY_ALL, CROSS_MENU_DISPLAY_U, CROSS_MENU_DISPLAY_V, CROSS_MENU_DISPLAY_W},
           ITEM_DISPLAY_FOUR_FIRST);
    AddHelpExit(e, page);
    e.push_back(Label(&gCrossPanel, CROSS_PANEL_TXT_SETTINGS, ITEM_SETTINGS_TEXT));
    AddStateTexts(e, MeasuringIdsOf(MEASURING_CROSS));
    e.push_back(Label(&gCrossPanel, CROSS_PANEL_TXT_STEP_NO, ITEM_STEP_NUMBER));
    // The ten settings of a Cross step in the order of its record.
    AddRun(e, Label, &gCrossPanel,
           {CROSS_PANEL_TXT_OUT_CHANNEL, CROSS_PANEL_TXT_RATING_VOL, CROSS_PANEL_TXT_RATING_FREQ,
            CROSS_PANEL_TXT_RATING_TIME, CROSS_PANEL_TXT_CROSS_ANGLE, CROSS_PANEL_TXT_DROP_VOL,
            CROSS_PANEL_TXT_KEEP_TIME, CROSS_PANEL_TXT_RISE_TIME, CROSS_PANEL_TXT_RESUME_VOL,
            CROSS_PANEL_TXT_END_TIME},
           142);
    AddMeasureTable(e, MeasuringIdsOf(MEASURING_CROSS));
    // The three wave rings and the settings tab each have an English and a Chinese copy.
    return {.entries = e,
            .twins = {
                {.handle = &gCrossPanel,
                 .english = CROSS_PANEL_RING_WAVE_U_E,
                 .chinese = CROSS_PANEL_RING_WAVE_U},
                {.handle = &gCrossPanel,
                 .english = CROSS_PANEL_RING_WAVE_V_E,
                 .chinese = CROSS_PANEL_RING_WAVE_V},
                {.handle = &gCrossPanel,
                 .english = CROSS_PANEL_RING_WAVE_W_E,
                 .chinese = CROSS_PANEL_RING_WAVE_W},
                {.handle = &gCrossPanel, .english = CROSS_PANEL_TAB_SET_E, .chinese = CROSS_PANEL_TAB_SET}}};
}

LanguageTable THDTable()
{
    const ProgramPage page = {.panel = &gTHDPanel,
                              .menuBar = &gTHDMenu,
                              .titleItem = 28,
                              .heading = THD_PANEL_TXT_TITLE,
                              .help = THD_MENU_HELP,
                              .exit = THD_MENU_EXIT};
    Entries e;
    AddPageTitle(e, page);
    e.push_back(Menu(&gTHDMenu, THD_MENU_FILE, ITEM_FILE));
    AddRun(e, Item, &gTHDMenu,
           {THD_MENU_FILE_SAVE_ALL, THD_MENU_FILE_LOAD_ALL, THD_MENU_FILE_SAVE_ONE, THD_MENU_FILE_LOAD_ONE},
           ITEM_SAVE_ALL);
    AddHelpExit(e, page);
    // Only the link texts: this page has no output state, alarm or measurement table.
    AddLinkTexts(e, &gTHDPanel, THD_PANEL_TXT_DISCONNECTED, THD_PANEL_BT_CONNECT, THD_PANEL_BT_DISCONNECT);
    e.push_back(Label(&gTHDPanel, THD_PANEL_TXT_GROUP, 152));
    e.push_back(Label(&gTHDPanel, THD_PANEL_BT_DOWNLOAD, 203));
    e.push_back(Label(&gTHDPanel, THD_PANEL_BT_CLEAR, 156));
    // The harmonic table comes in an English and a Chinese copy, shown by language as the other
    // twins.
    return {.entries = e,
            .twins = {{.handle = &gTHDPanel,
                       .english = THD_PANEL_TABLE_HARMONIC_E,
                       .chinese = THD_PANEL_TABLE_HARMONIC}}};
}

// One row of a group pop-up: its radio button and the English and Chinese copies of its rings.
struct GroupRow {
    // Its label takes ITEM_GROUP_FIRST plus the row number.
    int radio;
    // English ID at [0], Chinese at [1]; pairs a row does not set are zero.
    int twins[5][2];
};

// A QZ row has only mode and level rings, so its last three pairs stay zero.
#define QORX_QZ_ROW(g)                                                                                       \
    GroupRow                                                                                                 \
    {                                                                                                        \
        .radio = QZ_G_PANEL_RB_GROUP_##g, .twins = {                                                         \
            {QZ_G_PANEL_RING_MODE_##g##_E, QZ_G_PANEL_RING_MODE_##g},                                        \
            {QZ_G_PANEL_RING_LEVEL_##g##_E, QZ_G_PANEL_RING_LEVEL_##g}                                       \
        }                                                                                                    \
    }
// A ZJ row has mode, level and the U, V and W wave rings: all five pairs set.
#define QORX_ZJ_ROW(g)                                                                                       \
    GroupRow                                                                                                 \
    {                                                                                                        \
        .radio = ZJ_G_PANEL_RB_GROUP_##g, .twins = {                                                         \
            {ZJ_G_PANEL_RING_MODE_##g##_E, ZJ_G_PANEL_RING_MODE_##g},                                        \
            {ZJ_G_PANEL_RING_LEVEL_##g##_E, ZJ_G_PANEL_RING_LEVEL_##g},                                      \
            {ZJ_G_PANEL_RING_WAVE_U_##g##_E, ZJ_G_PANEL_RING_WAVE_U_##g},                                    \
            {ZJ_G_PANEL_RING_WAVE_V_##g##_E, ZJ_G_PANEL_RING_WAVE_V_##g},                                    \
            {ZJ_G_PANEL_RING_WAVE_W_##g##_E, ZJ_G_PANEL_RING_WAVE_W_##g}                                     \
        }                                                                                                    \
    }
// Seven rows, groups 0 to 6.
const GroupRow kQZGroupRows[QZ_NORMAL_GROUPS] = {QORX_QZ_ROW(0), QORX_QZ_ROW(1), QORX_QZ_ROW(2),
                                                 QORX_QZ_ROW(3), QORX_QZ_ROW(4), QORX_QZ_ROW(5),
                                                 QORX_QZ_ROW(6)};
// Ten rows, groups 0 to 9.
const GroupRow kZJGroupRows[ZJ_NORMAL_GROUPS] = {
    QORX_ZJ_ROW(0), QORX_ZJ_ROW(1), QORX_ZJ_ROW(2), QORX_ZJ_ROW(3), QORX_ZJ_ROW(4),
    QORX_ZJ_ROW(5), QORX_ZJ_ROW(6), QORX_ZJ_ROW(7), QORX_ZJ_ROW(8), QORX_ZJ_ROW(9)};
#undef QORX_QZ_ROW
#undef QORX_ZJ_ROW

// The group radio buttons, then the twins of every row (a pair of zeros ends a row's twins).
void AddGroupRows(Entries& e, Twins& twins, int* panel, const GroupRow* rows, int count)
{
    // Row g takes item 63 + g: the seven QZ buttons take 63 to 69, the ten ZJ buttons 63 to 72.
    for (int g = 0; g < count; ++g)
        e.push_back(Label(panel, rows[g].radio, ITEM_GROUP_FIRST + g));
    for (int g = 0; g < count; ++g)
        for (const auto& pair : rows[g].twins)
            if (pair[0] != 0)
                twins.push_back({.handle = panel, .english = pair[0], .chinese = pair[1]});
}

LanguageTable QZGroupTable()
{
    Entries e;
    Twins twins;
    e.push_back(Title(&gQZGroupPanel, ITEM_GROUP_TITLE));
    AddGroupRows(e, twins, &gQZGroupPanel, kQZGroupRows, QZ_NORMAL_GROUPS);
    // The pop-up heads its columns once instead of labelling every row.
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_TXT_VOL, ITEM_VOLTAGE));
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_TXT_FREQ, ITEM_FREQUENCY));
    AddRun(e, Label, &gQZGroupPanel, {QZ_G_PANEL_TXT_UUP, QZ_G_PANEL_TXT_UDOWN}, 56);
    // Mode and level headings take items 58 and 59, which no page text names.
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_TXT_MODE, ITEM_OUTPUT_MODE));
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_TXT_LEVEL, ITEM_RANGE));
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_BT_OK, ITEM_OK));
    e.push_back(Label(&gQZGroupPanel, QZ_G_PANEL_BT_CANCEL, ITEM_CANCEL));
    return {.entries = e, .twins = twins};
}

LanguageTable ZJGroupTable()
{
    Entries e;
    Twins twins;
    e.push_back(Title(&gZJGroupPanel, ITEM_GROUP_TITLE));
    AddGroupRows(e, twins, &gZJGroupPanel, kZJGroupRows, ZJ_NORMAL_GROUPS);
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_VOL, ITEM_VOLTAGE));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_FREQ, ITEM_FREQUENCY));
    // Angle takes 60 and rise time 77; the ZJ pop-up also has a wave heading, 61, which the QZ
    // pop-up lacks.
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_ANGLE, 60));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_RISE_TIME, 77));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_MODE, ITEM_OUTPUT_MODE));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_LEVEL, ITEM_RANGE));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_TXT_WAVE, ITEM_WAVEFORM));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_BT_OK, ITEM_OK));
    e.push_back(Label(&gZJGroupPanel, ZJ_G_PANEL_BT_CANCEL, ITEM_CANCEL));
    return {.entries = e, .twins = twins};
}

LanguageTable DisplayTable()
{
    Entries e;
    // Item 30, also the main menu item that opens this page and its heading below.
    e.push_back(Title(&gMeasureDisplayPanel, 30));
    e.push_back(Item(&gMeasureDisplayMenu, MEASURE_MENU_HELP, ITEM_HELP));
    e.push_back(Item(&gMeasureDisplayMenu, MEASURE_MENU_EXIT, ITEM_EXIT));
    int* const p = &gMeasureDisplayPanel;
    e.push_back(Label(p, MEASURE_PANEL_TXT_TITLE, 30));
    // Display, start time and display span: 157 to 159.
    AddRun(e, Label, p,
           {MEASURE_PANEL_TXT_DISPLAY, MEASURE_PANEL_TXT_START_TIME, MEASURE_PANEL_TXT_DISPLAY_SPAN}, 157);
    e.push_back(Label(p, MEASURE_PANEL_TXT_DATABASE, 166));
    // Export, export span and export items: 169 to 171.
    AddRun(e, Label, p,
           {MEASURE_PANEL_TXT_EXPORT, MEASURE_PANEL_TXT_EXPORT_SPAN, MEASURE_PANEL_TXT_EXPORT_ITEMS}, 169);
    e.push_back(Label(p, MEASURE_PANEL_TXT_EXPORT_FILE, 173));
    // Year, month and day: 160 to 162.
    AddRun(e, Label, p, {MEASURE_PANEL_TXT_YEAR, MEASURE_PANEL_TXT_MONTH, MEASURE_PANEL_TXT_DAY}, 160);
    // Each row holds one unit's three labels: the start time, the display span and the export
    // span.
    const int hms[3][3] = {
        {MEASURE_PANEL_TXT_HOUR, MEASURE_PANEL_TXT_SPAN_HOUR, MEASURE_PANEL_TXT_EXPORT_HOUR},
        {MEASURE_PANEL_TXT_MINUTE, MEASURE_PANEL_TXT_SPAN_MINUTE, MEASURE_PANEL_TXT_EXPORT_MINUTE},
        {MEASURE_PANEL_TXT_SECOND, MEASURE_PANEL_TXT_SPAN_SECOND, MEASURE_PANEL_TXT_EXPORT_SECOND}};
    // Row unit takes item 163 + unit: the three hour labels take 163, the minute labels 164, the
    // second labels 165; labels of one row come one after another, so each unit is read once.
    for (int unit = 0; unit < 3; ++unit)
        for (int control : hms[unit])
            e.push_back(Label(p, control, 163 + unit));
    // The eight check boxes take 109 to 116, the names of the measurement table rows, in the same
    // order.
    AddRun(e, Label, p,
           {MEASURE_PANEL_CHK_VOL, MEASURE_PANEL_CHK_CURR, MEASURE_PANEL_CHK_FREQ, MEASURE_PANEL_CHK_POWER,
            MEASURE_PANEL_CHK_VA, MEASURE_PANEL_CHK_PF, MEASURE_PANEL_CHK_CF, MEASURE_PANEL_CHK_IPK},
           ITEM_MEASURE_FIRST);
    e.push_back(Label(p, MEASURE_PANEL_TXT_ITEM, 167));
    e.push_back(Label(p, MEASURE_PANEL_BT_DISPLAY, 168));
    e.push_back(Label(p, MEASURE_PANEL_BT_FILE, 204));
    e.push_back(Label(p, MEASURE_PANEL_TXT_EXPORT_STEP, 172));
    e.push_back(Label(p, MEASURE_PANEL_BT_EXPORT, 174));
    e.push_back(Label(p, MEASURE_PANEL_BT_CLEAR_DB, 153));
    // No control on this page has language copies.
    return {.entries = e, .twins = {}};
}

LanguageTable CommSetTable()
{
    Entries e;
    e.push_back(Title(&gCommPanel, 6));
    AddRun(e, Label, &gCommPanel, {COMM_PANEL_TXT_ADDRESS, COMM_PANEL_TXT_COMM_TYPE}, 196);
    // The tab labels sit on the tabs' own panels, each skipped while its handle is not above 0.
    AddRun(e, Label, &gTabCommSetRS232, {TAB_COMM_RS232_TXT_PORT, TAB_COMM_RS232_TXT_BAUDRATE}, 198);
    AddRun(e, Label, &gTabCommSetLAN, {TAB_COMM_LAN_TXT_IP, TAB_COMM_LAN_TXT_PORT}, 200);
    // The GPIB address takes 202, after the RS232 pair 198 and 199 and the LAN pair 200 and 201.
    e.push_back(Label(&gTabCommSetGPIB, TAB_COMM_GPIB_TXT_ADDRESS, 202));
    e.push_back(Label(&gCommPanel, COMM_PANEL_BT_OK, ITEM_OK));
    e.push_back(Label(&gCommPanel, COMM_PANEL_BT_CANCEL, ITEM_CANCEL));
    return {.entries = e, .twins = {}};
}

LanguageTable AboutTable()
{
    // The name label uses item 1, the main window's title.
    return {.entries = {Title(&gAboutPanel, 32), Label(&gAboutPanel, ABOUT_PANEL_TXT_INFO, 183),
                        Label(&gAboutPanel, ABOUT_PANEL_TXT_NAME, 1),
                        Label(&gAboutPanel, ABOUT_PANEL_TXT_VERSION, 184),
                        Label(&gAboutPanel, ABOUT_PANEL_BT_OK, ITEM_OK)},
            .twins = {}};
}

LanguageTable WaitTable()
{
    return {.entries = {Title(&gWaitPanel, 181), Label(&gWaitPanel, WAIT_PANEL_TXT_WAIT, 182)}, .twins = {}};
}

// The text just read, in UTF-8 for the panels: the Chinese file is GBK.
std::string ReadText(int32_t item)
{
    // Emptied first, so if ReadItem writes nothing the text is empty rather than the last one
    // read.
    gStrLanguage[0] = '\0';
    ReadItem(item, gStrLanguage);
    // The buffer is read in place, so the copy must be made before the next ReadItem overwrites
    // it.
    return LanguageOpenIsGbk() ? GbkToUtf8(gStrLanguage) : std::string(gStrLanguage);
}

void PutText(const LanguageEntry& entry, const char* text)
{
    // Read at call time: the value the handle variable holds now, not when the table was built.
    const int handle = *entry.handle;
    switch (entry.target) {
    case LanguageTarget::PanelTitle:
        SetPanelAttribute(handle, ATTR_TITLE, text);
        break;
    case LanguageTarget::MenuName:
        SetMenuBarAttribute(handle, entry.element, ATTR_MENU_NAME, text);
        break;
    case LanguageTarget::ItemName:
        SetMenuBarAttribute(handle, entry.element, ATTR_ITEM_NAME, text);
        break;
    case LanguageTarget::Label:
        SetCtrlAttribute(handle, entry.element, ATTR_LABEL_TEXT, text);
        break;
    }
}

// The language file stays open from OpenLanguage to CloseLanguage, around all ReadText calls of
// the table.
void ApplyLanguageTable(const LanguageTable& table)
{
    OpenLanguage(gPowerInfo.Language);
    int32_t lastItem = 0;
    std::string text;
    for (const LanguageEntry& entry : table.entries) {
        // An item is read again only when it differs from the previous entry's; repeats that are
        // not next to each other are read once more.
        if (entry.item != lastItem) {
            text = ReadText(entry.item);
            lastItem = entry.item;
        }
        // A handle of 0 or below is skipped, but its text is still read, so the text stays right
        // for the next entry with the same item.
        if (*entry.handle > 0)
            PutText(entry, text.c_str());
    }
    // Only LANGUAGE_ENGLISH shows the English copies; every other language shows the Chinese ones.
    const int english = gPowerInfo.Language == LANGUAGE_ENGLISH ? 1 : 0;
    for (const LanguageTwin& twin : table.twins) {
        if (*twin.handle <= 0)
            continue;
        // Both copies are set, so switching language back and forth never leaves both shown or
        // both hidden.
        SetCtrlAttribute(*twin.handle, twin.english, ATTR_VISIBLE, english);
        SetCtrlAttribute(*twin.handle, twin.chinese, ATTR_VISIBLE, 1 - english);
    }
    CloseLanguage();
}

// Stores the language first, as PopupLanguageSet and the checkmarks below depend on it; panel
// labels change only when a table is applied.
void SetLanguage(int32_t language)
{
    gPowerInfo.Language = language;
    PopupLanguageSet();
    // Exactly one of the two menu items is checked for either language; any other value clears
    // both.
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_CHINESE, ATTR_CHECKED, language == LANGUAGE_CHINESE ? 1 : 0);
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_ENGLISH, ATTR_CHECKED, language == LANGUAGE_ENGLISH ? 1 : 0);
}

}  // namespace

LanguageTable PanelLanguageTable(LanguagePanel panel)
{
    // Each case builds a new table, as the Panel*LanguageSet functions do.
    switch (panel) {
    case LanguagePanel::Main:
        return MainTable();
    case LanguagePanel::CommSet:
        return CommSetTable();
    case LanguagePanel::About:
        return AboutTable();
    case LanguagePanel::Wait:
        return WaitTable();
    case LanguagePanel::Step:
        return StepTable();
    case LanguagePanel::List:
        return ListRampTable(LIST_COLUMN);
    case LanguagePanel::Ramp:
        return ListRampTable(RAMP_COLUMN);
    case LanguagePanel::Cross:
        return CrossTable();
    case LanguagePanel::THD:
        return THDTable();
    case LanguagePanel::QZGroup:
        return QZGroupTable();
    case LanguagePanel::ZJGroup:
        return ZJGroupTable();
    case LanguagePanel::MeasureDisplay:
        return DisplayTable();
    }
    // A value not listed gives an empty table, which ApplyLanguageTable would pass over without
    // writing anything.
    return {};
}

void PopupLanguageSet()
{
    // The language files hold no Yes and No, so the buttons are named as the built-in messages are.
    // A title marks its message as a warning or an error in either language.
    SetPopupWords({.ok = InLanguage("OK", "确定"),
                   .yes = InLanguage("Yes", "是"),
                   .no = InLanguage("No", "否"),
                   .warningTitles = {"Warning", "警告"},
                   .errorTitles = {"Error", "错误", "出错"}});
    UiSetDialogLanguage(InLanguage("en", "zh_CN"));
}

void SetLanguageChinese()
{
    SetLanguage(LANGUAGE_CHINESE);
}

void SetLanguageEnglish()
{
    SetLanguage(LANGUAGE_ENGLISH);
}

void PanelMainLanguageSet()
{
    ApplyLanguageTable(MainTable());
}

void PanelCommSetLanguageSet()
{
    ApplyLanguageTable(CommSetTable());
}

void PanelAboutLanguageSet()
{
    ApplyLanguageTable(AboutTable());
}

void PanelWaitLanguageSet()
{
    ApplyLanguageTable(WaitTable());
}

void PanelStepLanguageSet()
{
    ApplyLanguageTable(StepTable());
}

void PanelListLanguageSet()
{
    ApplyLanguageTable(ListRampTable(LIST_COLUMN));
}

void PanelRampLanguageSet()
{
    ApplyLanguageTable(ListRampTable(RAMP_COLUMN));
}

void PanelCrossLanguageSet()
{
    ApplyLanguageTable(CrossTable());
}

void PanelTHDLanguageSet()
{
    ApplyLanguageTable(THDTable());
}

void PanelGroupLanguageSet()
{
    ApplyLanguageTable(QZGroupTable());
}

void PanelZJGroupLanguageSet()
{
    ApplyLanguageTable(ZJGroupTable());
}

void PanelDisplayLanguageSet()
{
    ApplyLanguageTable(DisplayTable());
}

void PanelAllLanguageSet(int32_t page)
{
    // Indexed by PAGE_NORMAL .. PAGE_MEASURE_DISPLAY.
    static void (*const functions[])() = {
        PanelMainLanguageSet,  PanelStepLanguageSet,    PanelListLanguageSet,
        PanelRampLanguageSet,  PanelCrossLanguageSet,   PanelTHDLanguageSet,
        PanelGroupLanguageSet, PanelZJGroupLanguageSet, PanelDisplayLanguageSet};
    // A page outside the range does nothing.
    if (page >= PAGE_NORMAL && page <= PAGE_MEASURE_DISPLAY)
        functions[page]();
}

void StrAlarmLanguageSet(int32_t code)
{
    // Every state reply shows the alarm text: the language file is read only when the code or the
    // file has changed since the last one.
    static int32_t shownCode = -1;
    static std::string shownFile;
    static std::string text;
    // Compared with the last path as well, so a change of language recomposes the text even when
    // the code has not changed.
    const std::string file = LanguageFilePath(gPowerInfo.Language);
    if (code != shownCode || file != shownFile) {
        // Writes the text into gStrLanguage, read on the next line.
        AlarmTextCompose(code, gPowerInfo.Language);
        // Here any language other than English is taken as GBK, where ReadText asks the open file.
        text = gPowerInfo.Language == LANGUAGE_ENGLISH ? std::string(gStrLanguage) : GbkToUtf8(gStrLanguage);
        shownCode = code;
        shownFile = file;
    }
    // Written on each call, even from the kept text, to every measuring panel whose handle is
    // above 0.
    for (int i = 0; i < MEASURING_PANELS; ++i) {
        const MeasuringIds& ids = MeasuringIdsOf(i);
        if (*ids.panel > 0)
            SetCtrlVal(*ids.panel, ids.alarmText, text.c_str());
    }
}
