#include "ui/Help.h"

#include <string>

#include "common/Records.h"
#include "platform/ui/DocumentViewer.h"
#include "platform/ui/UserInterface.h"

namespace {

void ShowNoHelpViewer(const char* path)
{
    const std::string english = std::string("No program on this computer opens HTML documents, so the help "
                                            "cannot be shown. The help file is:\n") +
        path;
    const std::string chinese =
        std::string("本机没有可打开HTML文档的程序，无法显示帮助。帮助文件为：\n") + path;
    if (gPowerInfo.Language == LANGUAGE_ENGLISH)
        PostMessagePopup("Help", english.c_str());
    else
        PostMessagePopup("帮助", chinese.c_str());
}

}  // namespace

int CallHelpFile()
{
    return OpenDocumentInDefaultViewer(gPowerInfo.Language == LANGUAGE_ENGLISH ? "Qorx_PC_Software_EN.html"
                                                                               : "Qorx_PC_Software_CN.html",
                                       ShowNoHelpViewer);
}
