// Bringing what was written to the disk before a rename makes it the file the operator chose: a
// rename may reach the disk before the data it names, so that a power cut just after it would leave
// that file empty.
#pragma once

#include <string>

// The file's data and size on the disk. False, errno saying why, when they did not get there: a
// delayed write that failed is reported here, as a close would report it.
bool FlushFileToDisk(int fd);

// The folder's entries on the disk, so that a rename in it outlasts a power cut. Only as far as the
// folder allows: a rename that took place stands whether or not this gets through. An empty folder is
// the working folder.
void FlushFolderToDisk(const std::string& folder);
