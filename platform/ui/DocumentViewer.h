#pragma once

// Opens a document lying beside the executable (where the build and the install put the help files)
// in the desktop's default viewer; negative when it does not exist or nothing could open it.
int OpenDocumentInDefaultViewer(const char* fileName);
