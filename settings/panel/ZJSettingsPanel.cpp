#include "settings/panel/ZJSettingsPanel.h"

void DataZJFromVarToPanel(int32_t) { }
void PopOutputLineChange() { }
void DataZJFromPanelToNormalVar() { }
void DataZJFromNormalVarToPanel() { }
void DataZJFromNormalVarToGroupPanel() { }
void DataZJFromPanelToSystemVar() { }
void DataZJFromSystemVarToPanel() { }
void DataZJFromMeasureToPanel() { }
void DataZJSetAngleStandard() { }
