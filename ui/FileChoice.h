// The file dialog of the pages' files: the pattern ("*.StepAll") is both the name offered and the
// filter.
#pragma once

#include <string>

// The path the operator chose with the save or load button, or empty when the dialog was cancelled.
// A load takes a name of no existing file only when newNameLoads is set.
std::string ChooseFile(const char* pattern, int button, bool newNameLoads = true);
// The same for a setting file, judged again once chosen, since the tick ran while the dialog was
// open: a load or a save is refused (with the operator told why, and an empty path) when an alarm
// came, the output came on, the link opened, closed or reopened, or a read of the instrument's
// settings is under way or landed meanwhile. A load would reach the instrument in part or over a
// running output; a save would store a mix of two sources, or another model's settings under the
// kind chosen for the model the operator saw.
std::string ChooseSettingFile(const char* pattern, int button, bool newNameLoads = true);
