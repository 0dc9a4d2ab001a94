// The one message that refuses an edit while the instrument alarms, in the interface language.
#pragma once

void ShowAlarmRefusal();
