// The ZJ-family settings (models 18 to 23) on the panels: the current normal group and the system
// settings between the records and the main panel with both language copies of its tab pages, the
// group pop-up's rows, and the measurements as numbers on the five measuring panels.
#pragma once

#include <cstdint>

#include "common/ModelTable.h"

// DataZJSetAngleStandard, for the angle-standard button.
#include "settings/ZJNormalRead.h"

// Refreshes the page open (a PAGE_* value): the normal and system settings, or the program page's.
void DataZJFromVarToPanel(int32_t page);
// The modal notice that the output terminals must be rewired for or after single-phase output. The
// tick runs while it is open: 1 when the change that raised it may still be made, 0 when an alarm
// came, the output came on, the link changed, or a read is under way or landed while it was open (the
// operator told why): a read that landed would otherwise be written over by the edited copy.
int32_t PopOutputLineChange();
// Makes an edit that may raise that notice on a copy of the record: the record takes it only when
// the notice does not refuse it, so nothing of a refused change is stored or sent. 1 when taken.
template <typename Record, typename Edit>
int32_t EditWithOutputLineNotice(Record& record, Edit edit)
{
    Record edited = record;
    if (edit(edited) && !PopOutputLineChange())
        return 0;
    record = edited;
    return 1;
}
// Reads the normal controls of the current language into the current group; 0 when the change was
// refused behind the output-line notice and the group kept.
int32_t DataZJFromPanelToNormalVar();
// Shows the current group on both copies, by model, mode and range, then redraws the preview.
void DataZJFromNormalVarToPanel();
// Fills the ZJ group pop-up with all ten groups.
void DataZJFromNormalVarToGroupPanel();
void DataZJFromPanelToSystemVar();
void DataZJFromSystemVarToPanel();
// The last measurements on the readouts and the text tables of the five measuring panels.
void DataZJFromMeasureToPanel();

// The normal page's output-mode ring of a ModeRing; 0 for none.
int NormalModeRingControl(ModeRing ring);
