/*
 * Shows the logging worker's notices as one line of text on the main window, in English or
 * Chinese. ShowMeasureLogNotices takes every notice left since the last call and shows the text
 * NoticeText builds from the notice the loop ended with.
 */
#include "storage/panel/MeasureLogNotice.h"

#include <string>

#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "storage/MeasureRecordLog.h"
#include "ui/PanelHandles.h"

namespace {

std::string NoticeText(const MeasureLogNotice& n, bool english)
{
    switch (n.kind) {
    case MeasureLogNoticeKind::Failed:
        return english ? "The measurement database cannot be used (" + n.detail +
                "). Measurements are held and logged when it works again."
                       : "测量数据库无法使用（" + n.detail + "），测量数据暂存，恢复后再记录。";
    case MeasureLogNoticeKind::Resumed:
        // With no gap start, the database recovered without losing a measurement; otherwise the
        // message names the unlogged span from gapFrom to gapTo.
        if (n.gapFrom.empty())
            return english ? "The measurement database works again; no measurement was lost."
                           : "测量数据库已恢复，没有丢失测量数据。";
        return english ? "The measurement database works again. Nothing was logged from " + n.gapFrom +
                " to " + n.gapTo + "."
                       : "测量数据库已恢复。" + n.gapFrom + " 至 " + n.gapTo + " 的测量数据未记录。";
    case MeasureLogNoticeKind::Remade:
        return english ? "The measurement database file was deleted or replaced; it has been made again "
                         "and logging goes on."
                       : "测量数据库文件被删除或替换，已重新建立，继续记录。";
    }
    // Reached only for a kind outside the three cases, which gives an empty text.
    return {};
}

}  // namespace

void ShowMeasureLogNotices()
{
    MeasureLogNotice notice;
    bool any = false;
    // Each notice taken overwrites the one before, so earlier notices are dropped and only the
    // latest is shown.
    while (MeasureLogTakeNotice(&notice))
        any = true;
    if (!any)
        return;
    // Only LANGUAGE_ENGLISH picks English; every other language value gets the Chinese text.
    const std::string text = NoticeText(notice, gPowerInfo.Language == LANGUAGE_ENGLISH);
    SetCtrlVal(gMainPanel, MAIN_PANEL_TXT_DB_NOTICE, text.c_str());
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_DB_NOTICE, ATTR_VISIBLE, 1);
}
