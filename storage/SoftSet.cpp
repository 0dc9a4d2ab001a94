#include "storage/SoftSet.h"

#include "common/Records.h"
#include "link/CommSettings.h"
#include "platform/WholeFile.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

// In the order the writer puts them. A reader takes them in the same order: no field depends on
// another, so the order of reading changes nothing.
const FieldTag<PowerInfo> kSoftSetTags[] = {
    {"LastPowerModel", &PowerInfo::LastPowerModel},
    {"SoftwareAddress", &PowerInfo::SoftwareAddress},
    {"CommType", &PowerInfo::CommType},
    {"CommTypeRS232Port", &PowerInfo::CommTypeRS232Port},
    {"CommTypeRS232Baudrate", &PowerInfo::CommTypeRS232Baudrate},
    {"CommTypeLAN_IP1", &PowerInfo::CommTypeLAN_IP1},
    {"CommTypeLAN_IP2", &PowerInfo::CommTypeLAN_IP2},
    {"CommTypeLAN_IP3", &PowerInfo::CommTypeLAN_IP3},
    {"CommTypeLAN_IP4", &PowerInfo::CommTypeLAN_IP4},
    {"CommTypeLAN_Port", &PowerInfo::CommTypeLAN_Port},
    {"CommTypeGPIBPort", &PowerInfo::CommTypeGPIBPort},
    {"Language", &PowerInfo::Language},
};

void SoftSetFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gPowerInfo, kSoftSetTags, section, visit);
}

const SettingBlock kSoftSetBlocks[] = {
    {.sections = SettingSections::LONE, .fields = SoftSetFields},
};

// Its reader is its own: whatever the file, the communication settings are checked.
const SettingKind kSoftSet = {
    .type = FILE_TYPE_SOFT_SET,
    .blocks = kSoftSetBlocks,
};

// The file that the last read found but could not load, and why; its next write replaces it.
std::string gUnreadablePath;
int32_t gUnreadableWhy = 0;

}  // namespace

int32_t FileWriteSoftSet(const std::string& path)
{
    if (gUnreadableWhy == 0 || path != gUnreadablePath)
        return SettingFileWrite(path, kSoftSet, 0);
    if (SettingFileReplace(path, kSoftSet, 0) == 0)
        return 0;
    gUnreadableWhy = 0;
    gUnreadablePath.clear();
    return 1;
}

// A missing file, or one of another kind, reads nothing but still gets the check, so that the start-up connect
// never runs on communication settings left at zero (port type 0, address 0). The settings start from their
// defaults, so one the file lacks is the default even where 0 is valid (the address 192.168.0.1, not 192.0.0.1).
int32_t FileReadSoftSet(const std::string& path)
{
    DataInitCommSet();
    gUnreadableWhy = 0;
    gUnreadablePath.clear();
    IniText text;
    int loaded = 0;
    if (!SettingFileLoadOfType(path, FILE_TYPE_SOFT_SET, text, &loaded)) {
        if (loaded < 0 && FileExists(path)) {
            gUnreadableWhy = loaded;
            gUnreadablePath = path;
        }
        DataCheckCommSet();
        return 0;
    }
    SettingGetFields(text, kSoftSet, 0);
    DataCheckCommSet();
    return 1;
}

int32_t SoftSetUnreadable()
{
    return gUnreadableWhy;
}
