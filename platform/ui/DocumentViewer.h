#pragma once

#include <functional>

// Opens a document lying beside the executable (where the build and the install put the help files)
// in the desktop's default viewer (xdg-open); negative when the document does not exist. The viewer
// runs on its own: when it cannot be started or reports that nothing on the machine opens such a
// document, `noViewer` is called later with the document's path, on the user-interface thread.
int OpenDocumentInDefaultViewer(const char* fileName, std::function<void(const char* path)> noViewer);
