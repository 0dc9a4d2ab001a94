/*
 * Binds the shared List/Ramp page work to the Ramp program by filling one ListRampPage table,
 * kRampPage, with the Ramp records, requests, files and panel controls. Steps are read and written
 * as ProgramStepValues through the two accessors here, which convert to and from gRampRampSet
 * entries. Ramp steps hold two level pairs, a start and a stop, so each voltage, frequency and
 * line-voltage array holds those two in that order.
 */
#include "programs/panel/RampPage.h"

#include "RampPanelIds.h"
#include "programs/ProgramChecks.h"
#include "storage/SettingFiles.h"
#include "ui/PageExits.h"
#include "ui/PanelHandles.h"

namespace {

// The step number goes through ProgramStepNo, as CurrentStep does, so a number from outside the
// step controls' range is not used as it stands.
ProgramStepValues ReadRampStep(int32_t n)
{
    return RampStepValues(gRampRampSet[ProgramStepNo(n)]);
}

// Uses the same step-number handling as ReadRampStep, so a write lands on the entry a read would
// show.
void WriteRampStep(int32_t n, const ProgramStepValues& values)
{
    RampStepFromValues(gRampRampSet[ProgramStepNo(n)], values);
}

}  // namespace

// Short prefixes for the Ramp panel, tab and menu ids, undefined after the table.
#define P(NAME) RAMP_PANEL_##NAME
#define TAB(NAME) TAB_RAMP_##NAME
#define MENU(NAME) RAMP_MENU_##NAME

// Phase U has cover 0, so it is never covered. modeRings follows the order ZJW, ZJH, YQ that the
// shared code matches by index, and display follows the modes from DIS_MODE_ALL upward. window
// pairs a step number with a time for each of five indicators, ten ids in all.
const ListRampPage kRampPage{
    .number = PAGE_RAMP,
    .pairs = RAMP_LEVEL_PAIRS,
    .head = &gRampSet,
    .disMode = &gRampSetDisMode,
    .readDone = &CommInfo::rampDone,
    .readStep = ReadRampStep,
    .writeStep = WriteRampStep,
    .selHead = SEL_RAMP_HEAD,
    .selItem = SEL_RAMP_ITEM,
    .groupWrite = CMD_GROUP_WRITE_RAMP,
    .checkZJ = DataZJRampCheckAll,
    .checkYQ = DataYQRampCheckAll,
    .files = {.allFilter = "*.RampAll",
              .oneFilter = "*.RampOne",
              .writeAll = FileWriteRampAll,
              .readAll = FileReadRampAll,
              .writeOne = FileWriteRampOne,
              .readOne = FileReadRampOne},
    .panel = &gRampPanel,
    .menu = &gRampMenu,
    .headPages = {&gTabRampSet, &gTabRampESet},
    .anglePages = {&gTabRampAngleSet, &gTabRampAngleESet},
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
    .volLine = {P(NUM_VOL_LINE_START), P(NUM_VOL_LINE_STOP)},
    .volLineLabels = {P(TXT_VOL_LINE_START), P(TXT_VOL_LINE_STOP)},
    .volLabels = {P(TXT_VOL_START), P(TXT_VOL_STOP)},
    .phases =
        {
            {.vol = {P(NUM_VOL_START_U), P(NUM_VOL_STOP_U)},
             .freq = {P(NUM_FREQ_START_U), P(NUM_FREQ_STOP_U)},
             .timeH = P(NUM_TIME_H_U),
             .timeM = P(NUM_TIME_M_U),
             .timeS = P(NUM_TIME_S_U),
             .wave = P(RING_WAVE_U),
             .waveE = P(RING_WAVE_U_E),
             .heading = P(TXT_PHASE_U),
             .cover = 0},
            {.vol = {P(NUM_VOL_START_V), P(NUM_VOL_STOP_V)},
             .freq = {P(NUM_FREQ_START_V), P(NUM_FREQ_STOP_V)},
             .timeH = P(NUM_TIME_H_V),
             .timeM = P(NUM_TIME_M_V),
             .timeS = P(NUM_TIME_S_V),
             .wave = P(RING_WAVE_V),
             .waveE = P(RING_WAVE_V_E),
             .heading = P(TXT_PHASE_V),
             .cover = P(COVER_V)},
            {.vol = {P(NUM_VOL_START_W), P(NUM_VOL_STOP_W)},
             .freq = {P(NUM_FREQ_START_W), P(NUM_FREQ_STOP_W)},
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
    .graphControl = P(GRAPH_RAMP),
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
    .leave = ExitRampToNormalPanel,
};

#undef MENU
#undef TAB
#undef P
