// One row a model: every fact that sets one model apart from another. The code asks a model's row
// instead of naming models, so a further model of an existing family is one more row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Models of one family share a codec, a command set and the main panel's knob ranges.
enum class ModelFamily { QZ, XV, ZJ, YQ, JX };

// The columns of the reply-wait table: the models group by how fast their instruments answer.
enum class ReplySpeed { QZ, XV, XVH, ZJ, ZJH };

// The output-mode ring a model's pages show, each offering that model's modes.
enum class ModeRing { NONE, XVW, XVH, ZJW, ZJH, YQ };

// The auto-save files a model keeps, one bit a kind.
enum AutoSaveKindBit : uint32_t {
    AUTO_SAVE_QZ_NORMAL = 1u << 0,
    AUTO_SAVE_ZJ_NORMAL = 1u << 1,
    AUTO_SAVE_STEP = 1u << 2,
    AUTO_SAVE_LIST = 1u << 3,
    AUTO_SAVE_RAMP = 1u << 4,
    AUTO_SAVE_CROSS = 1u << 5,
    AUTO_SAVE_THD = 1u << 6,
};

struct ModelRow {
    int32_t model;
    std::string_view name;  // as it stands in the auto-save file names
    ModelFamily family;
    // 1 on the first model of a series (QZK, XVW, ZJW) and on the series of one model.
    int32_t variantA;
    int32_t normalGroups;
    int32_t singlePhaseOnly;
    // The OCP limit in 0.1 A is the rating in VA times 1000 over this.
    int32_t ocpDivisor;
    ReplySpeed replySpeed;

    // Pages and controls.
    int32_t hasPrograms;  // the Step, List, Ramp and harmonic-table pages
    int32_t hasCross;
    int32_t hasDcOutput;
    int32_t hasCompensation;
    int32_t harmonicWaves;
    ModeRing modeRing;
    // The range ring: low and high in every mode, or one range and no ring at all.
    int32_t lowHighRange;
    int32_t fixedRange;
    uint32_t autoSaves;

    // Limits of the normal-setting checks (the QZ family has checks of its own).
    std::span<const int32_t> modes;
    // VolLevel accepted in OUT_MODE_SEPARATE and in every other mode.
    int32_t levelSeparateLow, levelSeparateHigh;
    int32_t levelOtherLow, levelOtherHigh;
    int32_t freqMax;  // 0.01 Hz
    // The instrument synthesises harmonic waveforms only inside WAVE_FREQ_MIN..WAVE_FREQ_MAX.
    int32_t waveBand;
    // JX drives V and W from U in its one mode: their values are taken, not tested.
    int32_t tiedToU;
    int32_t voltsFollowU;
    int32_t freqsFollowU;

    // Limits of the program checks and pages (0.01 Hz); a model without programs keeps the widest,
    // which its program pages show should they be opened.
    int32_t programFreqMax;
    int32_t programFreqStepMax;
    // A List or Ramp step runs at one frequency and for one time on all phases.
    int32_t timingFollowsU;
};

std::span<const ModelRow> ModelRows();

// The row of a model code. A code the program does not know is served as XVW, except that it
// has no auto-save files, no setting-file checks, no mode ring and the widest OCP divisor.
const ModelRow& ModelRowOf(int32_t model);
const ModelRow& ModelRowInUse();

bool ModelKnown(int32_t model);

// The code a model code is served as: itself when known, else XVW.
int32_t ModelServedAs(int32_t model);

// The model of a family by its variant (see ModelRow::variantA): any non-zero flag is the first.
int32_t ModelOfFamily(ModelFamily family, int32_t variantA);
