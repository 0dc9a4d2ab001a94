// The file dialog of the pages' files: the pattern ("*.StepAll") is both the name offered and the
// filter.
#pragma once

#include <string>

// The path the operator chose with the save or load button, or empty when the dialog was cancelled.
// A load takes a name of no existing file only when newNameLoads is set. A load is refused, with the
// alarm or running message and an empty path, when an alarm came or the output came on meanwhile.
std::string ChooseFile(const char* pattern, int button, bool newNameLoads = true);
