// Codes shared by the subsystems: models, ports, pages, modes, requests and instrument states.
#pragma once

#include <cstdint>

// Instrument models.
constexpr int32_t POWER_MODEL_QZK = 16;
constexpr int32_t POWER_MODEL_QZY = 17;
constexpr int32_t POWER_MODEL_XVW = 18;
constexpr int32_t POWER_MODEL_XVH = 19;
constexpr int32_t POWER_MODEL_ZJW = 20;
constexpr int32_t POWER_MODEL_ZJH = 21;
constexpr int32_t POWER_MODEL_YQ = 22;
constexpr int32_t POWER_MODEL_JX = 23;

// Port types.
constexpr int32_t COMM_TYPE_RS232 = 16;
constexpr int32_t COMM_TYPE_LAN = 17;
constexpr int32_t COMM_TYPE_GPIB = 18;

// Pages in gCurrentPage.
constexpr int32_t PAGE_NORMAL = 0;
constexpr int32_t PAGE_STEP = 1;
constexpr int32_t PAGE_LIST = 2;
constexpr int32_t PAGE_RAMP = 3;
constexpr int32_t PAGE_CROSS = 4;
constexpr int32_t PAGE_THD = 5;
constexpr int32_t PAGE_QZ_GROUP = 6;
constexpr int32_t PAGE_ZJ_GROUP = 7;
constexpr int32_t PAGE_MEASURE_DISPLAY = 8;
// The program pages, harmonic groups included: the pages the display seam addresses by number.
constexpr int32_t PROGRAM_PAGES[] = {PAGE_STEP, PAGE_LIST, PAGE_RAMP, PAGE_CROSS, PAGE_THD};

constexpr int32_t LANGUAGE_CHINESE = 0;
constexpr int32_t LANGUAGE_ENGLISH = 1;

// Display modes of the program graphs.
constexpr int32_t DIS_MODE_ALL = 1;
constexpr int32_t DIS_MODE_U = 2;
constexpr int32_t DIS_MODE_V = 3;
constexpr int32_t DIS_MODE_W = 4;
constexpr int32_t DIS_MODE_WINDOW_U = 5;
constexpr int32_t DIS_MODE_WINDOW_V = 6;
constexpr int32_t DIS_MODE_WINDOW_W = 7;

// Output modes and phase masks.
constexpr int32_t OUT_MODE_COMMON = 0;
constexpr int32_t OUT_MODE_SEPARATE = 1;
constexpr int32_t OUT_MODE_QZ_U = 2;
constexpr int32_t OUT_MODE_QZ_V = 3;
constexpr int32_t OUT_MODE_QZ_W = 4;
constexpr int32_t OUT_MODE_SINGLE_PHASE = 5;
constexpr int32_t OUT_MODE_FREE_ANGLE = 16;

constexpr int32_t OUT_CHANNEL_U = 1;
constexpr int32_t OUT_CHANNEL_V = 2;
constexpr int32_t OUT_CHANNEL_W = 4;
constexpr int32_t OUT_CHANNEL_ALL = 7;

constexpr int32_t WAVE_SINE = 0;
// The highest output frequency (0.01 Hz) of the wide-band and the narrow-band models.
constexpr int32_t FREQ_MAX_WIDE = 24000;
constexpr int32_t FREQ_MAX_NARROW = 6500;
// Harmonic waveforms are offered only inside this band (0.01 Hz).
constexpr int32_t WAVE_FREQ_MIN = 4500;
constexpr int32_t WAVE_FREQ_MAX = 6500;

constexpr int32_t U_DIS_MODE_PHASE = 0;
constexpr int32_t U_DIS_MODE_LINE = 1;

constexpr int32_t ANGLE_STANDARD_UV = 1200;
constexpr int32_t ANGLE_STANDARD_UW = 2400;

// Settings tab pages of the main panel.
constexpr int32_t SET_TAB_NORMAL = 0;
constexpr int32_t SET_TAB_NORMAL_WAVE = 1;
constexpr int32_t SET_TAB_NORMAL_ANGLE = 2;
constexpr int32_t SET_TAB_SYSTEM = 3;
constexpr int32_t SET_TAB_QZ_NORMAL = 4;
constexpr int32_t SET_TAB_QZ_SYSTEM = 5;
constexpr int32_t SET_TAB_SEPARATE = 6;

constexpr int32_t MEASURE_VIEW_GRAPH = 0;
constexpr int32_t MEASURE_VIEW_TEXT = 1;

// Measured quantities, the first index of gArrMeasureOutput.
constexpr int32_t MEASURE_ITEM_VOL = 0;
constexpr int32_t MEASURE_ITEM_CURR = 1;
constexpr int32_t MEASURE_ITEM_FREQ = 2;
constexpr int32_t MEASURE_ITEM_POWER = 3;
constexpr int32_t MEASURE_ITEM_VA = 4;
constexpr int32_t MEASURE_ITEM_PF = 5;
constexpr int32_t MEASURE_ITEM_CF = 6;
constexpr int32_t MEASURE_ITEM_IPK = 7;
constexpr int32_t MEASURE_ITEM_SPARE8 = 8;
constexpr int32_t MEASURE_ITEM_SPARE9 = 9;
constexpr int32_t MEASURE_ITEM_COUNT = 10;
constexpr int32_t MEASURE_PHASES = 3;

// Record counts.
constexpr int32_t QZ_NORMAL_GROUPS = 7;
constexpr int32_t ZJ_NORMAL_GROUPS = 10;
constexpr int32_t LIST_STEPS = 100;
constexpr int32_t RAMP_STEPS = 100;
constexpr int32_t CROSS_STEPS = 8;
constexpr int32_t THD_GROUPS = 10;
constexpr int32_t THD_HARMONICS = 40;
constexpr int32_t THD_WAVE_POINTS = 360;

constexpr int32_t MODEL_STRING_LEN = 11;
constexpr int32_t FRAME_BUFF_SIZE = 256;

// Ticks of 50 ms.
constexpr int32_t PRO_WAVE_DELAY_TICKS = 20;
constexpr int32_t STATUS_POLL_TICKS = 20;
constexpr int32_t MEASURE_POLL_TICKS = 20;
constexpr int32_t MEASURE_POINTS_PER_SCREEN = 600;

// Request kinds (frame byte 4).
constexpr int32_t CMD_QUERY = 0xF0;
constexpr int32_t CMD_READ = 0xA5;
constexpr int32_t CMD_WRITE = 0x5A;
constexpr int32_t CMD_OUTPUT = 0x0F;

// Data selectors under CMD_READ and CMD_WRITE (frame byte 5).
constexpr int32_t SEL_CURRENT_GROUP = 0x11;
constexpr int32_t SEL_MODE_STEP = 0x12;
constexpr int32_t SEL_MODE_LIST = 0x13;
constexpr int32_t SEL_MODE_RAMP = 0x15;
constexpr int32_t SEL_MODE_CROSS = 0x18;
constexpr int32_t SEL_NORMAL = 0x21;
constexpr int32_t SEL_STEP = 0x22;
constexpr int32_t SEL_LIST_HEAD = 0x23;
constexpr int32_t SEL_LIST_ITEM = 0x24;
constexpr int32_t SEL_RAMP_HEAD = 0x25;
constexpr int32_t SEL_RAMP_ITEM = 0x26;
constexpr int32_t SEL_CROSS_HEAD = 0x28;
constexpr int32_t SEL_CROSS_ITEM = 0x29;
constexpr int32_t SEL_SYSTEM = 0x30;
constexpr int32_t SEL_THD = 0x31;
constexpr int32_t SEL_THD_LOW = 0x32;
constexpr int32_t SEL_THD_HIGH = 0x33;
constexpr int32_t SEL_ONLINE = 0x50;

// Query selectors under CMD_QUERY.
constexpr int32_t QUERY_MODEL = 0xED;
constexpr int32_t QUERY_STATE = 0xEB;
constexpr int32_t QUERY_MEASURE_ALL = 0xAF;
constexpr int32_t QUERY_MEASURE_BASIC = 0xAE;
constexpr int32_t QUERY_MEASURE_PHASE_A = 0x11;
constexpr int32_t QUERY_DC_STATE = 0xEA;
constexpr int32_t QUERY_DC_MEASURE = 0xAD;
// Encodable for the families that answer it, but never sent; its value only has to stay distinct.
constexpr int32_t QUERY_RESERVED = 0xEC;

// Output codes under CMD_OUTPUT.
constexpr int32_t OUTPUT_OFF = 0x00;
constexpr int32_t OUTPUT_DC_OFF = 0x01;
constexpr int32_t OUTPUT_CLEAR_ALARM = 0x03;
constexpr int32_t OUTPUT_DC_ON = 0xFE;
constexpr int32_t OUTPUT_ON = 0xFF;

// Command groups.
constexpr int32_t CMD_GROUP_NONE = 0;
constexpr int32_t CMD_GROUP_SINGLE = 15;
constexpr int32_t CMD_GROUP_READ_INITIAL = 18;
constexpr int32_t CMD_GROUP_READ_LIST = 19;
constexpr int32_t CMD_GROUP_READ_RAMP = 20;
constexpr int32_t CMD_GROUP_READ_CROSS = 21;
constexpr int32_t CMD_GROUP_READ_THD = 22;
constexpr int32_t CMD_GROUP_WRITE_NORMAL = 34;
constexpr int32_t CMD_GROUP_WRITE_LIST = 35;
constexpr int32_t CMD_GROUP_WRITE_RAMP = 36;
constexpr int32_t CMD_GROUP_WRITE_CROSS = 37;
constexpr int32_t CMD_GROUP_WRITE_THD_PENDING = 39;

constexpr int32_t CMD_QUEUE_SLOTS = 5;
constexpr int32_t MAX_FAILED_REPLIES = 3;

// Run states reported by the instruments (byte 6 of a state reply).
constexpr int32_t STATE_XV_RUN = 0x30;
constexpr int32_t STATE_QZ_RUN_1 = 0x85;
constexpr int32_t STATE_QZ_RUN_2 = 0x86;
constexpr int32_t STATE_EMERGENCY_STOP = 0x08;
constexpr int32_t STATE_ZJ_ALARM = 0x09;
constexpr int32_t STATE_ALARM = 0x0A;
constexpr int32_t STATE_NORMAL_RUN = 0x90;
constexpr int32_t STATE_NORMAL_RUN_2 = 0x91;
constexpr int32_t STATE_STEP_RUN = 0xA0;
constexpr int32_t STATE_LIST_RUN = 0xB0;
constexpr int32_t STATE_RAMP_RUN = 0xC0;
constexpr int32_t STATE_CROSS_RUN = 0xD0;

// Alarm codes with a meaning of their own.
constexpr int32_t ALARM_INPUT_FAULT = 200;
constexpr int32_t ALARM_ITEM_UNKNOWN = 328;
constexpr int32_t ALARM_EMERGENCY_STOP = 900;
