#include "settings/panel/ModelProfiles.h"

void ApplyModelProfile(int32_t) { }
void SetPowerModelQZKPanelDisplay() { }
void SetPowerModelQZYPanelDisplay() { }
void SetPowerModelXVWPanelDisplay() { }
void SetPowerModelXVHPanelDisplay() { }
void SetPowerModelZJWPanelDisplay() { }
void SetPowerModelZJHPanelDisplay() { }
void SetPowerModelYQPanelDisplay() { }
void SetPowerModelJXPanelDisplay() { }
void SetPowerModelLEDSetMiddle() { }
void SetPowerModelLCDSetMiddle() { }
void SetPowerModelXVSetMiddle() { }
void SetPowerModelZJSetMiddle() { }
void SetPowerModelYQSetMiddle() { }
void SetPowerModelJXSetMiddle() { }
void UpdataOCPMax(int32_t, int32_t) { }
