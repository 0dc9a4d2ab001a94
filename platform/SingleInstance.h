// Only one copy of the program runs at a time: a lock file in the user's runtime folder, held with
// flock so the kernel releases it if the program dies.
#pragma once

#include <string>

// The lock file for a name: $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without one.
std::string SingleInstanceLockPath(const std::string& name);

// A descriptor holding the lock, or -1 when another copy holds it or the file cannot be opened.
int SingleInstanceAcquire(const std::string& name);

void SingleInstanceRelease(int handle);
