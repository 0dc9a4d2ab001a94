/*
 * Describes the List page as a single ListRampPage record. It holds the header and step records
 * the page edits, its display mode and read-done flag, the checks and file operations it calls,
 * and the IDs of its panel, tab-page and menu controls. Steps are read and written through two
 * helpers that map the step number with ProgramStepNo before indexing gListListSet.
 */
#include "programs/panel/ListPage.h"

#include "ListPanelIds.h"
#include "programs/ProgramChecks.h"
#include "storage/SettingFiles.h"
#include "ui/PageExits.h"
#include "ui/PanelHandles.h"

namespace {

// Converts the mapped step into values with ListStepValues; WriteListStep does the reverse through
// ListStepFromValues.
ProgramStepValues ReadListStep(int32_t n)
{
    return ListStepValues(gListListSet[ProgramStepNo(n)]);
}

void WriteListStep(int32_t n, const ProgramStepValues& values)
{
    ListStepFromValues(gListListSet[ProgramStepNo(n)], values);
}

}  // namespace

// Shorthand for the control IDs of the panel, the tab pages and the menu; all three are undefined
// again after the record.
#define P(NAME) LIST_PANEL_##NAME
#define TAB(NAME) TAB_LIST_##NAME
#define MENU(NAME) LIST_MENU_##NAME

// readDone points to the List flag in CommInfo, and the checks are the whole-program List checks,
// with checkZJ taking variantA. Header and angle pages come in two language copies. Phases V and W
// have a cover control, while phase U has 0. The display items are the four whole-graph and phase
// items followed by three window items, one per phase, and window lists five number-and-time
// pairs.
const ListRampPage kListPage{
    .number = PAGE_LIST,
    .pairs = LIST_LEVEL_PAIRS,
    .head = &gListSet,
    .disMode = &gListSetDisMode,
    .readDone = &CommInfo::listDone,
    .readStep = ReadListStep,
    .writeStep = WriteListStep,
    .selHead = SEL_LIST_HEAD,
    .selItem = SEL_LIST_ITEM,
    .groupWrite = CMD_GROUP_WRITE_LIST,
    .checkZJ = DataZJListCheckAll,
    .checkYQ = DataYQListCheckAll,
    .files = {.allFilter = "*.ListAll",
              .oneFilter = "*.ListOne",
              .writeAll = FileWriteListAll,
              .readAll = FileReadListAll,
              .writeOne = FileWriteListOne,
              .readOne = FileReadListOne},
    .panel = &gListPanel,
    .menu = &gListMenu,
    .headPages = {&gTabListSet, &gTabListESet},
    .anglePages = {&gTabListAngleSet, &gTabListAngleESet},
    .tabControls = {P(TAB_SET), P(TAB_SET_E)},
    .modeRings = {TAB(RING_MODE_ZJW), TAB(RING_MODE_ZJH), TAB(RING_MODE_YQ)},
    .modeLabel = TAB(TXT_MODE),
    .startNo = TAB(NUM_START_NO),
    .stopNo = TAB(NUM_STOP_NO),
    .circle = TAB(NUM_CIRCLE),
    .angleUV = TAB(ANGLE_NUM_UV),
    .angleUW = TAB(ANGLE_NUM_UW),
    .angleVW = TAB(ANGLE_NUM_VW),
    .angleStandard = TAB(ANGLE_BT_STANDARD),
    .stepNo = P(NUM_STEP_NO),
    .volLine = {P(NUM_VOL_LINE)},
    .volLineLabels = {P(TXT_VOL_LINE)},
    .volLabels = {P(TXT_VOL)},
    .phases =
        {
            {.vol = {P(NUM_VOL_U)},
             .freq = {P(NUM_FREQ_U)},
             .timeH = P(NUM_TIME_H_U),
             .timeM = P(NUM_TIME_M_U),
             .timeS = P(NUM_TIME_S_U),
             .wave = P(RING_WAVE_U),
             .waveE = P(RING_WAVE_U_E),
             .heading = P(TXT_PHASE_U),
             .cover = 0},
            {.vol = {P(NUM_VOL_V)},
             .freq = {P(NUM_FREQ_V)},
             .timeH = P(NUM_TIME_H_V),
             .timeM = P(NUM_TIME_M_V),
             .timeS = P(NUM_TIME_S_V),
             .wave = P(RING_WAVE_V),
             .waveE = P(RING_WAVE_V_E),
             .heading = P(TXT_PHASE_V),
             .cover = P(COVER_V)},
            {.vol = {P(NUM_VOL_W)},
             .freq = {P(NUM_FREQ_W)},
             .timeH = P(NUM_TIME_H_W),
             .timeM = P(NUM_TIME_M_W),
             .timeS = P(NUM_TIME_S_W),
             .wave = P(RING_WAVE_W),
             .waveE = P(RING_WAVE_W_E),
             .heading = P(TXT_PHASE_W),
             .cover = P(COVER_W)},
        },
    .dcSwitch = P(LED_DC_OUTPUT),
    .dcMeasure = P(NUM_DC_MEASURE),
    .graphControl = P(GRAPH_LIST),
    .window = {P(NUM_WIN_NO_1), P(NUM_WIN_TIME_1), P(NUM_WIN_NO_2), P(NUM_WIN_TIME_2), P(NUM_WIN_NO_3),
               P(NUM_WIN_TIME_3), P(NUM_WIN_NO_4), P(NUM_WIN_TIME_4), P(NUM_WIN_NO_5), P(NUM_WIN_TIME_5)},
    .saveAll = MENU(FILE_SAVE_ALL),
    .loadAll = MENU(FILE_LOAD_ALL),
    .saveOne = MENU(FILE_SAVE_ONE),
    .loadOne = MENU(FILE_LOAD_ONE),
    .display = {MENU(DISPLAY_ALL), MENU(DISPLAY_U), MENU(DISPLAY_V), MENU(DISPLAY_W), MENU(DISPLAY_WINDOW_U),
                MENU(DISPLAY_WINDOW_V), MENU(DISPLAY_WINDOW_W)},
    .help = MENU(HELP),
    .exit = MENU(EXIT),
    .leave = ExitListToNormalPanel,
};

#undef MENU
#undef TAB
#undef P
