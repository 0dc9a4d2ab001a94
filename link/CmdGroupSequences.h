// The fixed order of requests inside each command group, by model family and port type.
#pragma once

#include <cstdint>

// One request of a group with the step number it runs under.
struct CmdRequest {
    int32_t step;
    int32_t kind;
    int32_t selector;
    int32_t param;
};

// Settings families as the group tables tell them apart.
constexpr int32_t CMD_FAMILY_QZ = 1;  // models 16, 17
constexpr int32_t CMD_FAMILY_XV = 2;  // models 18, 19, 23 and unknown codes
constexpr int32_t CMD_FAMILY_ZJ = 3;  // models 20, 21, 22

int32_t CmdFamilyByModel(int32_t model);

// Start step and first request of a group for the present model and port; 0 when the group is
// not a command group or has nothing to do (no harmonic group pending).
int32_t CmdGroupStart(int32_t group, CmdRequest* first);

// After a good reply at step of group: 1 with the next request, or 0 when the group ends. The
// pending-write group clears the flag of each harmonic group acknowledged.
int32_t CmdGroupNext(int32_t group, int32_t step, CmdRequest* next);

// A group has become the present request.
void CmdGroupBegins(int32_t group);

// How far a group that moves program steps or harmonic groups has got at step, once begun: the
// items acknowledged and the items in all. 0 for any other group.
int32_t CmdGroupProgress(int32_t group, int32_t step, int32_t* done, int32_t* total);
// The items such a group would move, had it begun now; 0 for any other group.
int32_t CmdGroupItems(int32_t group);
