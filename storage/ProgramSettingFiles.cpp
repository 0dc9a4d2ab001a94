// The program kinds: the Step program, the List, Ramp and Cross programs whole or one step.
#include "common/Records.h"
#include "programs/ProgramChecks.h"
#include "settings/Defaults.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

// VisitPhases passes these as suffixes: index 0, 1 and 2 for phases U, V and W.
const char* const kPhaseLetters[MEASURE_PHASES] = {"U", "V", "W"};

// The Step program keeps its phases as separately named members of StepSet, so each tag already
// carries its letter and no suffix is added.
const FieldTag<StepSet> kStepTags[] = {
    {"OutMode", &StepSet::OutMode},
    {"WaveU", &StepSet::WaveU},
    {"WaveV", &StepSet::WaveV},
    {"WaveW", &StepSet::WaveW},
    {"AngleUV", &StepSet::AngleUV},
    {"AngleUW", &StepSet::AngleUW},
    {"AngleVW", &StepSet::AngleVW},
    {"VolStartU", &StepSet::VolStartU},
    {"VolStartV", &StepSet::VolStartV},
    {"VolStartW", &StepSet::VolStartW},
    {"VolLineStart", &StepSet::VolLineStart},
    {"VolStepU", &StepSet::VolStepU},
    {"VolStepV", &StepSet::VolStepV},
    {"VolStepW", &StepSet::VolStepW},
    {"VolLineStep", &StepSet::VolLineStep},
    {"FreqStartU", &StepSet::FreqStartU},
    {"FreqStartV", &StepSet::FreqStartV},
    {"FreqStartW", &StepSet::FreqStartW},
    {"FreqStepU", &StepSet::FreqStepU},
    {"FreqStepV", &StepSet::FreqStepV},
    {"FreqStepW", &StepSet::FreqStepW},
    {"StepCntU", &StepSet::StepCntU},
    {"StepCntV", &StepSet::StepCntV},
    {"StepCntW", &StepSet::StepCntW},
    {"StepTimeHU", &StepSet::StepTimeHU},
    {"StepTimeHV", &StepSet::StepTimeHV},
    {"StepTimeHW", &StepSet::StepTimeHW},
    {"StepTimeMU", &StepSet::StepTimeMU},
    {"StepTimeMV", &StepSet::StepTimeMV},
    {"StepTimeMW", &StepSet::StepTimeMW},
    {"StepTimeS2PU", &StepSet::StepTimeS2PU},
    {"StepTimeS2PV", &StepSet::StepTimeS2PV},
    {"StepTimeS2PW", &StepSet::StepTimeS2PW},
};

// The header of a List or a Ramp program; curNo belongs to the page and is not stored.
const FieldTag<ListSet> kProgramHeaderTags[] = {
    {"StartNo", &ListSet::StartNo}, {"StopNo", &ListSet::StopNo},   {"CircleDegree", &ListSet::CircleDegree},
    {"OutMode", &ListSet::OutMode}, {"AngleUV", &ListSet::AngleUV}, {"AngleUW", &ListSet::AngleUW},
    {"AngleVW", &ListSet::AngleVW},
};

// Per phase; the tag is the name followed by the phase letter.
const FieldTag<ListPhase> kListPhaseTags[] = {
    {"Vol", &ListPhase::Vol},     {"VolLine", &ListPhase::VolLine}, {"Freq", &ListPhase::Freq},
    {"TimeH", &ListPhase::TimeH}, {"TimeM", &ListPhase::TimeM},     {"TimeS2P", &ListPhase::TimeS2P},
    {"Wave", &ListPhase::Wave},
};

// Visited per phase like the List tags, so phase V's VolStart is stored under VolStartV.
const FieldTag<RampPhase> kRampPhaseTags[] = {
    {"VolStart", &RampPhase::VolStart},
    {"VolStop", &RampPhase::VolStop},
    {"VolLineStart", &RampPhase::VolLineStart},
    {"VolLineStop", &RampPhase::VolLineStop},
    {"FreqStart", &RampPhase::FreqStart},
    {"FreqStop", &RampPhase::FreqStop},
    {"TimeH", &RampPhase::TimeH},
    {"TimeM", &RampPhase::TimeM},
    {"TimeS2P", &RampPhase::TimeS2P},
    {"Wave", &RampPhase::Wave},
};

// The Cross header holds only StartNo, StopNo and CircleDegree, with no out mode or angles as in
// the List and Ramp headers.
const FieldTag<CrossListSet> kCrossHeaderTags[] = {
    {"StartNo", &CrossListSet::StartNo},
    {"StopNo", &CrossListSet::StopNo},
    {"CircleDegree", &CrossListSet::CircleDegree},
};

// A Cross step has no per-phase struct. Its phase values are members named with their letter, and
// the step is visited whole.
const FieldTag<CrossStep> kCrossStepTags[] = {
    {"OutChannel", &CrossStep::OutChannel}, {"WaveU", &CrossStep::WaveU},
    {"WaveV", &CrossStep::WaveV},           {"WaveW", &CrossStep::WaveW},
    {"RatingVol", &CrossStep::RatingVol},   {"RatingFreq", &CrossStep::RatingFreq},
    {"RatingTime", &CrossStep::RatingTime}, {"CrossAngle", &CrossStep::CrossAngle},
    {"DropVol", &CrossStep::DropVol},       {"KeepTime", &CrossStep::KeepTime},
    {"RiseTime", &CrossStep::RiseTime},     {"ResumeVol", &CrossStep::ResumeVol},
    {"EndTime", &CrossStep::EndTime},
};

// Each phase's fields under tags that end in its letter, phase U first.
template <typename Step, typename Phase, std::size_t N>
void VisitPhases(Step& step, const FieldTag<Phase> (&tags)[N], const std::string& section,
                 const SettingVisit& visit)
{
    // step.phase must hold at least MEASURE_PHASES entries. The same tag table serves each phase,
    // told apart only by the suffix.
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        SettingVisitFields(step.phase[p], tags, section, visit, kPhaseLetters[p]);
}

void StepFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    // The index is ignored: there is only one gStepSet.
    SettingVisitFields(gStepSet, kStepTags, section, visit);
}

void ListHeaderFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    // curNo is not in the tag table, so reading a file leaves it as it was.
    SettingVisitFields(gListSet, kProgramHeaderTags, section, visit);
}

void ListStepFields(int32_t n, const std::string& section, const SettingVisit& visit)
{
    // n is not checked here. SettingWalk passes only step numbers inside LIST_STEPS.
    VisitPhases(gListListSet[n], kListPhaseTags, section, visit);
}

void RampHeaderFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    // The Ramp header uses the same tags as the List header, so both files name their header
    // fields alike.
    SettingVisitFields(gRampSet, kProgramHeaderTags, section, visit);
}

void RampStepFields(int32_t n, const std::string& section, const SettingVisit& visit)
{
    // n is not checked here, as with the List steps.
    VisitPhases(gRampRampSet[n], kRampPhaseTags, section, visit);
}

void CrossHeaderFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gCrossListSet, kCrossHeaderTags, section, visit);
}

void CrossStepFields(int32_t n, const std::string& section, const SettingVisit& visit)
{
    // n is not checked here, as with the other step fields.
    SettingVisitFields(gCrossSet[n], kCrossStepTags, section, visit);
}

// A single value section and no chosen block, so any index passes SettingIndexValid.
const SettingBlock kStepBlocks[] = {
    {.sections = SettingSections::LONE, .fields = StepFields},
};

// The header goes in the value section, then one section per step numbered with two digits: step 7
// goes in G07Value.
const SettingBlock kListAllBlocks[] = {
    {.sections = SettingSections::LONE, .fields = ListHeaderFields},
    {.sections = SettingSections::NUMBERED, .records = LIST_STEPS, .digits = 2, .fields = ListStepFields},
};

// Holds just the chosen step in the value section, without the header.
const SettingBlock kListOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = LIST_STEPS, .fields = ListStepFields},
};

// Laid out like the List file: the header first, then steps in two-digit sections such as
// G12Value.
const SettingBlock kRampAllBlocks[] = {
    {.sections = SettingSections::LONE, .fields = RampHeaderFields},
    {.sections = SettingSections::NUMBERED, .records = RAMP_STEPS, .digits = 2, .fields = RampStepFields},
};

const SettingBlock kRampOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = RAMP_STEPS, .fields = RampStepFields},
};

// Cross steps use one digit: step 4 goes in G4Value.
const SettingBlock kCrossAllBlocks[] = {
    {.sections = SettingSections::LONE, .fields = CrossHeaderFields},
    {.sections = SettingSections::NUMBERED, .records = CROSS_STEPS, .digits = 1, .fields = CrossStepFields},
};

// The chosen step must lie in 0 to CROSS_STEPS - 1.
const SettingBlock kCrossOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = CROSS_STEPS, .fields = CrossStepFields},
};

// The Step checks follow the last model reported by the power source.
const SettingKind kStep = {
    .type = FILE_TYPE_STEP_ALL,
    .blocks = kStepBlocks,
    .setDefaults = [](int32_t) { return DataZJInitStepAll(); },
    .check = [](int32_t) { StepCheckOfModel(gPowerInfo.LastPowerModel); },
};

const SettingKind kListAll = {
    .type = FILE_TYPE_LIST_ALL,
    .blocks = kListAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitListAll(); },
    .check = [](int32_t) { ListCheckAllOfModel(gPowerInfo.LastPowerModel); },
};

// DataZJInitListOne receives the step index, so a missing file resets that step only.
const SettingKind kListOne = {
    .type = FILE_TYPE_LIST_ONE,
    .blocks = kListOneBlocks,
    .setDefaults = DataZJInitListOne,
    .check = [](int32_t n) { ListCheckOneOfModel(gPowerInfo.LastPowerModel, n); },
};

const SettingKind kRampAll = {
    .type = FILE_TYPE_RAMP_ALL,
    .blocks = kRampAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitRampAll(); },
    .check = [](int32_t) { RampCheckAllOfModel(gPowerInfo.LastPowerModel); },
};

// The step index is passed to both the defaults and the check, which touch only that step.
const SettingKind kRampOne = {
    .type = FILE_TYPE_RAMP_ONE,
    .blocks = kRampOneBlocks,
    .setDefaults = DataZJInitRampOne,
    .check = [](int32_t n) { RampCheckOneOfModel(gPowerInfo.LastPowerModel, n); },
};

// The Cross checks run under every model: the program is model 22's alone, so its rules are the
// only ones there are.
const SettingKind kCrossAll = {
    .type = FILE_TYPE_CROSS_ALL,
    .blocks = kCrossAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitCrossAll(); },
    .check = [](int32_t) { DataYQCrossCheckAll(); },
};

// Default and check of one Cross step both take its index.
const SettingKind kCrossOne = {
    .type = FILE_TYPE_CROSS_ONE,
    .blocks = kCrossOneBlocks,
    .setDefaults = DataZJInitCrossOne,
    .check = [](int32_t n) { DataYQCrossCheckOne(n); },
};

}  // namespace

// Index 0 is not used: kStep has no chosen block. Writing merges into any file already there,
// keeping the sections of other kinds.
int32_t FileWriteStep(const std::string& path)
{
    return SettingFileWrite(path, kStep, 0);
}

// Returns 1 only for an existing file of the Step type. A missing file sets the Step defaults and
// returns 0.
int32_t FileReadStep(const std::string& path)
{
    return SettingFileRead(path, kStep, 0);
}

// A file that exists but does not load is left as it was, and 0 is returned with the reason kept
// for SettingFileWriteFailure.
int32_t FileWriteListAll(const std::string& path)
{
    return SettingFileWrite(path, kListAll, 0);
}

// After the values are read, every step is checked against the last model reported.
int32_t FileReadListAll(const std::string& path)
{
    return SettingFileRead(path, kListAll, 0);
}

// A step outside 0 to LIST_STEPS - 1 fails with SETTING_WRITE_ERROR before the path is examined.
int32_t FileWriteListOne(const std::string& path, int32_t step)
{
    return SettingFileWrite(path, kListOne, step);
}

// A step out of range returns 0 with nothing changed. A missing file resets only that step.
int32_t FileReadListOne(const std::string& path, int32_t step)
{
    return SettingFileRead(path, kListOne, step);
}

int32_t FileWriteRampAll(const std::string& path)
{
    return SettingFileWrite(path, kRampAll, 0);
}

// A file of another type returns 0 and leaves every Ramp value as it was.
int32_t FileReadRampAll(const std::string& path)
{
    return SettingFileRead(path, kRampAll, 0);
}

// The step must lie in 0 to RAMP_STEPS - 1, or nothing is written.
int32_t FileWriteRampOne(const std::string& path, int32_t step)
{
    return SettingFileWrite(path, kRampOne, step);
}

int32_t FileReadRampOne(const std::string& path, int32_t step)
{
    // A step out of range returns 0 without setting defaults.
    return SettingFileRead(path, kRampOne, step);
}

int32_t FileWriteCrossAll(const std::string& path)
{
    // Writes the header and every Cross step, merged into the existing file.
    return SettingFileWrite(path, kCrossAll, 0);
}

int32_t FileReadCrossAll(const std::string& path)
{
    // The checks run whatever model is in use, as kCrossAll sets them.
    return SettingFileRead(path, kCrossAll, 0);
}

int32_t FileWriteCrossOne(const std::string& path, int32_t step)
{
    // A step outside 0 to CROSS_STEPS - 1 fails before the file is touched.
    return SettingFileWrite(path, kCrossOne, step);
}

int32_t FileReadCrossOne(const std::string& path, int32_t step)
{
    // A missing file resets only this Cross step and returns 0.
    return SettingFileRead(path, kCrossOne, step);
}
