// Leaving the program pages and the measurement-record page for the main window, by their close
// boxes (and by the scheduler when a newly identified model lacks the page). A program page cannot
// be left while the output runs.
#pragma once

void ExitStepToNormalPanel();
void ExitListToNormalPanel();
void ExitRampToNormalPanel();
void ExitCrossToNormalPanel();
// Offers to write the harmonic groups changed on the page before the main window goes on.
void ExitTHDToNormalPanel();
// The close box and the Exit item: as above, with the model's settings saved (after the read-back
// when the operator discards the changes).
void LeaveTHDPageSaving();
// Closes the page for a newly identified model that has none, without the offer: such an instrument
// takes neither the write nor the read, and the tick that closes the page never waits on a question.
void CloseTHDPageLacking();
void ExitMearsureDisplayToNormalPanel();

// The pages' own callbacks: on the close box the program pages save the model's settings first,
// also when leaving is then refused.
int STEP_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int LIST_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int RAMP_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int CROS_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int THD_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
int MEA_PANEL_CALLBACK(int panel, int event, void* callbackData, int eventData1, int eventData2);
