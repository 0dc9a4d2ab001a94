#pragma once

// Opens a document of the working directory in the desktop's default viewer; negative when it
// does not exist or nothing could open it.
int OpenDocumentInDefaultViewer(const char* fileName);
