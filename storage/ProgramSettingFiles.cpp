// The program kinds: the Step program, the List, Ramp and Cross programs whole or one step.
#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/ProgramChecks.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

const char* const kPhaseLetters[MEASURE_PHASES] = {"U", "V", "W"};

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

const FieldTag<CrossListSet> kCrossHeaderTags[] = {
    {"StartNo", &CrossListSet::StartNo},
    {"StopNo", &CrossListSet::StopNo},
    {"CircleDegree", &CrossListSet::CircleDegree},
};

const FieldTag<CrossStep> kCrossStepTags[] = {
    {"OutChannel", &CrossStep::OutChannel}, {"WaveU", &CrossStep::WaveU},
    {"WaveV", &CrossStep::WaveV},           {"WaveW", &CrossStep::WaveW},
    {"RatingVol", &CrossStep::RatingVol},   {"RatingFreq", &CrossStep::RatingFreq},
    {"RatingTime", &CrossStep::RatingTime}, {"CrossAngle", &CrossStep::CrossAngle},
    {"DropVol", &CrossStep::DropVol},       {"KeepTime", &CrossStep::KeepTime},
    {"RiseTime", &CrossStep::RiseTime},     {"ResumeVol", &CrossStep::ResumeVol},
    {"EndTime", &CrossStep::EndTime},
};

// Models 18 and 19 and 23 have no programs: what they load stands as read.
const ModelCheck kStepChecks[MODEL_CHECK_COUNT] = {
    nullptr,
    nullptr,
    [](int32_t) { return DataZJStepCheck(1); },
    [](int32_t) { return DataZJStepCheck(0); },
    [](int32_t) { return DataYQStepCheck(); },
    nullptr,
};

const ModelCheck kListAllChecks[MODEL_CHECK_COUNT] = {
    nullptr,
    nullptr,
    [](int32_t) { return DataZJListCheckAll(1); },
    [](int32_t) { return DataZJListCheckAll(0); },
    [](int32_t) { return DataYQListCheckAll(); },
    nullptr,
};

const ModelCheck kListOneChecks[MODEL_CHECK_COUNT] = {
    nullptr,
    nullptr,
    [](int32_t n) { return DataZJListCheckOne(1, n); },
    [](int32_t n) { return DataZJListCheckOne(0, n); },
    [](int32_t n) { return DataYQListCheckOne(n); },
    nullptr,
};

const ModelCheck kRampAllChecks[MODEL_CHECK_COUNT] = {
    nullptr,
    nullptr,
    [](int32_t) { return DataZJRampCheckAll(1); },
    [](int32_t) { return DataZJRampCheckAll(0); },
    [](int32_t) { return DataYQRampCheckAll(); },
    nullptr,
};

const ModelCheck kRampOneChecks[MODEL_CHECK_COUNT] = {
    nullptr,
    nullptr,
    [](int32_t n) { return DataZJRampCheckOne(1, n); },
    [](int32_t n) { return DataZJRampCheckOne(0, n); },
    [](int32_t n) { return DataYQRampCheckOne(n); },
    nullptr,
};

template <typename Step, typename Phase, std::size_t N>
void PutPhases(IniText& text, const std::string& section, const Step& step, const FieldTag<Phase> (&tags)[N])
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        SettingPutFields(text, section, step.phase[p], tags, kPhaseLetters[p]);
}

template <typename Step, typename Phase, std::size_t N>
void GetPhases(const IniText& text, const std::string& section, Step& step, const FieldTag<Phase> (&tags)[N])
{
    for (int32_t p = 0; p < MEASURE_PHASES; ++p)
        SettingGetFields(text, section, step.phase[p], tags, kPhaseLetters[p]);
}

}  // namespace

int32_t FileWriteStep(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_STEP_ALL, [](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gStepSet, kStepTags);
    });
}

int32_t FileReadStep(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_STEP_ALL, [] { DataZJInitStepAll(); },
        [](const IniText& text) { SettingGetFields(text, SETTING_VALUE_SECTION, gStepSet, kStepTags); },
        [] { SettingRunModelCheck(kStepChecks, 0); });
}

int32_t FileWriteListAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_LIST_ALL, [](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gListSet, kProgramHeaderTags);
        for (int32_t n = 0; n < LIST_STEPS; ++n)
            PutPhases(text, SettingGroupSection(n, 2), gListListSet[n], kListPhaseTags);
    });
}

int32_t FileReadListAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_LIST_ALL, [] { DataZJInitListAll(); },
        [](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gListSet, kProgramHeaderTags);
            for (int32_t n = 0; n < LIST_STEPS; ++n)
                GetPhases(text, SettingGroupSection(n, 2), gListListSet[n], kListPhaseTags);
        },
        [] { SettingRunModelCheck(kListAllChecks, 0); });
}

int32_t FileWriteListOne(const std::string& path, int32_t step)
{
    return SettingFileWrite(path, FILE_TYPE_LIST_ONE, [step](IniText& text) {
        PutPhases(text, SETTING_VALUE_SECTION, gListListSet[step], kListPhaseTags);
    });
}

int32_t FileReadListOne(const std::string& path, int32_t step)
{
    return SettingFileRead(
        path, FILE_TYPE_LIST_ONE, [step] { DataZJInitListOne(step); },
        [step](const IniText& text) {
            GetPhases(text, SETTING_VALUE_SECTION, gListListSet[step], kListPhaseTags);
        },
        [step] { SettingRunModelCheck(kListOneChecks, step); });
}

int32_t FileWriteRampAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_RAMP_ALL, [](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gRampSet, kProgramHeaderTags);
        for (int32_t n = 0; n < RAMP_STEPS; ++n)
            PutPhases(text, SettingGroupSection(n, 2), gRampRampSet[n], kRampPhaseTags);
    });
}

int32_t FileReadRampAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_RAMP_ALL, [] { DataZJInitRampAll(); },
        [](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gRampSet, kProgramHeaderTags);
            for (int32_t n = 0; n < RAMP_STEPS; ++n)
                GetPhases(text, SettingGroupSection(n, 2), gRampRampSet[n], kRampPhaseTags);
        },
        [] { SettingRunModelCheck(kRampAllChecks, 0); });
}

int32_t FileWriteRampOne(const std::string& path, int32_t step)
{
    return SettingFileWrite(path, FILE_TYPE_RAMP_ONE, [step](IniText& text) {
        PutPhases(text, SETTING_VALUE_SECTION, gRampRampSet[step], kRampPhaseTags);
    });
}

int32_t FileReadRampOne(const std::string& path, int32_t step)
{
    return SettingFileRead(
        path, FILE_TYPE_RAMP_ONE, [step] { DataZJInitRampOne(step); },
        [step](const IniText& text) {
            GetPhases(text, SETTING_VALUE_SECTION, gRampRampSet[step], kRampPhaseTags);
        },
        [step] { SettingRunModelCheck(kRampOneChecks, step); });
}

int32_t FileWriteCrossAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_CROSS_ALL, [](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gCrossListSet, kCrossHeaderTags);
        for (int32_t n = 0; n < CROSS_STEPS; ++n)
            SettingPutFields(text, SettingGroupSection(n, 1), gCrossSet[n], kCrossStepTags);
    });
}

// The Cross checks run under every model: the program is model 22's alone, so its rules are the
// only ones there are.
int32_t FileReadCrossAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_CROSS_ALL, [] { DataZJInitCrossAll(); },
        [](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gCrossListSet, kCrossHeaderTags);
            for (int32_t n = 0; n < CROSS_STEPS; ++n)
                SettingGetFields(text, SettingGroupSection(n, 1), gCrossSet[n], kCrossStepTags);
        },
        [] { DataYQCrossCheckAll(); });
}

int32_t FileWriteCrossOne(const std::string& path, int32_t step)
{
    return SettingFileWrite(path, FILE_TYPE_CROSS_ONE, [step](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gCrossSet[step], kCrossStepTags);
    });
}

int32_t FileReadCrossOne(const std::string& path, int32_t step)
{
    return SettingFileRead(
        path, FILE_TYPE_CROSS_ONE, [step] { DataZJInitCrossOne(step); },
        [step](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gCrossSet[step], kCrossStepTags);
        },
        [step] { DataYQCrossCheckOne(step); });
}
