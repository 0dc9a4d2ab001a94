/*
 * Opens the help HTML file that matches the interface language in the desktop's default viewer. It
 * passes a callback that posts a pop-up in the same language, saying no program opens HTML
 * documents and naming the file.
 */
#include "ui/Help.h"

#include <string>

#include "common/InLanguage.h"
#include "common/Records.h"
#include "platform/ui/DocumentViewer.h"
#include "platform/ui/UserInterface.h"

namespace {

// Builds both language texts with the path appended, so the pop-up shows the file name whichever
// language is active.
void ShowNoHelpViewer(const char* path)
{
    const std::string english = std::string("No program on this computer opens HTML documents, so the help "
                                            "cannot be shown. The help file is:\n") +
        path;
    const std::string chinese =
        std::string("本机没有可打开HTML文档的程序，无法显示帮助。帮助文件为：\n") + path;
    PostMessagePopup(InLanguage("Help", "帮助"), InLanguage(english.c_str(), chinese.c_str()));
}

}  // namespace

int CallHelpFile()
{
    return OpenDocumentInDefaultViewer(InLanguage("Qorx_PC_Software_EN.html", "Qorx_PC_Software_CN.html"),
                                       ShowNoHelpViewer);
}
