// Files read and written whole. A replacement goes through a temporary file in the same folder,
// flushed to disk and then renamed over the target, so a crash, a full disk or a refused write
// leaves the old file as it was. The temporary file is made new for each replacement under a name
// no file had, "<name>.QorxSave-XXXXXX.tmp" (six random letters and digits; of a name longer than 235
// bytes only its first 235 or fewer, so that the whole fits in 255), so no file the program did not
// make is ever written over or removed, "<name>.tmp" included. A write killed half-way leaves its
// file behind; the next replacement of that target removes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether anything at all stands at the path.
bool FileExists(const std::string& path);

enum class ReadWholeResult { Ok, CannotOpen, TooLarge, ReadError };

// Reads a regular file of at most maxBytes; never blocks on a pipe or a device.
ReadWholeResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// True when the file at the path now holds exactly these bytes. A symbolic link at the path stays:
// the file it names is replaced, or made when it is not there. False leaves it untouched, errno
// saying why: EPERM for a target that is not a regular file or is read-only, ELOOP for links that
// lead round, else what the making, writing or renaming of the temporary file met (ENOSPC, EACCES,
// ...).
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);
// False when a replacement would be refused for what stands at the path, errno saying why: EPERM
// for something other than a regular file or a file that is read-only, ELOOP for links that lead
// round. A missing file is replaceable.
bool WholeFileReplaceable(const std::string& path);

// Removes the temporary files that replacements of the target killed half-way left behind, which
// stay for good when that target is not written again. Only names of the program's own making for
// that target are looked at; a replacement under way (its lock held) keeps its file, and anything
// at such a name but a plain file is left alone. True when no such file is left.
bool RemoveLeftoverTemporary(const std::string& target);
