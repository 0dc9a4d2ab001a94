// Takes one picture of the program as an operator sees it. The program runs in this process on the
// X display it is given (scripts/screenshots.sh starts Xvfb), in a fresh working folder, connected
// to a simulated instrument on loopback when asked; the named actions are played in order, each
// waiting for what it expects, then the whole screen is saved.
//   qorx_screens OUT.png MODEL LANGUAGE CONNECT [ACTION ...]
//   MODEL: QZK QZY XVW XVH ZJW ZJH YQ JX;  LANGUAGE: 0 Chinese, 1 English;  CONNECT: 0 or 1
//   ACTION: output-on | settle-MS | menu-NAME (opens MAIN_MENU_NAME, a submenu through its parent) |
//           item-NAME (chooses MAIN_MENU_NAME: a page, a pop-up, a language, a view, a model) |
//           group (the group-choose button) | wait (the wait pop-up) | close (the close box of the page
//           or pop-up on top) | alarm-CODE (the alarm text of CODE on the measuring panels) |
//           record-day (a day of logged records plotted on the record page)
//           step-common | step-separate | step-single (a sample Step program, in the program and in the
//           simulated instrument; before step-page) | step-page (opens the Step page) | step-display-K (display mode K = 1..4 of the
//           Step page) | step-run (the instrument reports a program half run; the Step page's output on)
//           thd-sample (a sample harmonic table in group 0, in the program and in the simulated
//           instrument) | thd-page (opens the THD page) | thd-clear (the THD page's Clear button)
//           cross-page (opens the Cross page) | cross-preset-GER | -USA | -ENG | -CHI (the preset button of
//           the header in the language shown) | cross-run (the instrument reports item 2 half run; the
//           Cross page's output on)
//           list-program | ramp-program | list-program-single | ramp-program-single (a sample program of
//           100 steps, three phases or phase U alone, in the program and in the simulated instrument) | list-page | ramp-page (opens the page, then waits for its program read) |
//           list-transfer | ramp-transfer (opens the page and stops while its program read is under way;
//           after slow-replies, which makes the simulated instrument answer 300 ms late) |
//           list-display-K | ramp-display-K (display mode K = 1..7) | list-step-N | ramp-step-N (the step
//           chooser set to N) | list-run | ramp-run (the output switched on from the page, step 12 running)
//           save-all-dialog (File > Save All's file dialog, a write-protected setting file beside it) |
//           type-bench-file (that file's name entered: the dialog asks whether to replace it) |
//           answer-replace (Yes: the program tells that the file was not saved)
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
#include "PanelIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/Odbc.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/panel/MeasureRecordPage.h"
#include "programs/panel/ListPage.h"
#include "programs/panel/RampPage.h"
#include "programs/panel/StepPage.h"
#include "programs/panel/THDPage.h"
#include "storage/panel/PanelLanguage.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLiveMeasure.h"
#include "ui/MainExit.h"
#include "ui/OutputStateDisplay.h"
#include "ui/MainMenu.h"
#include "ui/Pages.h"
#include "ui/PanelHandles.h"
#include "ui/Popups.h"
#include "ui/Startup.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
constexpr int kPollMs = 100;
// A List or Ramp page reads its 101 blocks at the reply-wait pace: about a minute.
constexpr int kGiveUpMs = 240000;

struct Model {
    const char* name;
    int32_t code;
};
constexpr Model kModels[] = {{"QZK", POWER_MODEL_QZK}, {"QZY", POWER_MODEL_QZY}, {"XVW", POWER_MODEL_XVW},
                             {"XVH", POWER_MODEL_XVH}, {"ZJW", POWER_MODEL_ZJW}, {"ZJH", POWER_MODEL_ZJH},
                             {"YQ", POWER_MODEL_YQ},   {"JX", POWER_MODEL_JX}};

int32_t ModelCode(const char* name)
{
    for (const Model& m : kModels)
        if (std::strcmp(m.name, name) == 0)
            return m.code;
    return 0;
}

sim::SimInstrument* gInstrument = nullptr;

// Sample Step programs: four levels alike on all phases, three phases on their own times, phase U alone.
StepSet SampleStep(const std::string& kind)
{
    StepSet s{};
    s.OutMode = OUT_MODE_COMMON;
    s.AngleUV = ANGLE_STANDARD_UV;
    s.AngleVW = 1200;
    s.AngleUW = ANGLE_STANDARD_UW;
    s.VolStartU = s.VolStartV = s.VolStartW = 1000;
    s.VolStepU = s.VolStepV = s.VolStepW = 400;
    s.FreqStartU = s.FreqStartV = s.FreqStartW = 5000;
    s.FreqStepU = s.FreqStepV = s.FreqStepW = 100;
    s.StepCntU = s.StepCntV = s.StepCntW = 4;
    s.StepTimeS2PU = s.StepTimeS2PV = s.StepTimeS2PW = 200;
    s.VolLineStart = 1732;
    s.VolLineStep = 692;
    if (kind == "separate") {
        s.OutMode = OUT_MODE_SEPARATE;
        s.AngleUV = s.AngleVW = s.AngleUW = 0;
        s.VolStartV = 2200;
        s.VolStepV = -300;
        s.StepCntV = 3;
        s.StepTimeS2PV = 400;
        s.VolStartW = 600;
        s.VolStepW = 700;
        s.StepCntW = 2;
        s.StepTimeS2PW = 300;
    } else if (kind == "single") {
        s.OutMode = OUT_MODE_SINGLE_PHASE;
        s.AngleUV = s.AngleVW = s.AngleUW = 0;
    }
    return s;
}

// A sample harmonic table: odd orders falling off, a few even ones, phases spread.
THDSet SampleTHD()
{
    THDSet t{};
    const struct {
        int32_t order, percent, angle;
    } harmonics[] = {{3, 100, 0}, {5, 60, 1800},  {7, 35, 900}, {2, 20, 450},
                     {11, 21, 0}, {13, 15, 2700}, {23, 12, 0},  {35, 8, 1200}};
    for (const auto& h : harmonics) {
        t.Percent[h.order - 1] = h.percent;
        t.Angle[h.order - 1] = h.angle;
    }
    return t;
}

// A step starts its action once, then is done when its condition holds.
// A setting file of the operator's in the working folder, write-protected.
constexpr const char* kBenchFile = "Bench settings.ZJNorAll";

struct Step {
    std::function<void()> start;
    std::function<bool()> done;
};

// The initial read has run to its end and nothing is queued or waiting for a reply.
bool LinkReady()
{
    return gPowerInfo.connected == 1 && gCommInfo.normalDone == 1 && gCommInfo.presentActive == 0 &&
        gCommNewCmd.count == 0 && gPowerInfo.waitPopupShown == 0;
}

// Offline, or connected with nothing queued or running.
bool LinkIdle()
{
    return gPowerInfo.connected == 0 || LinkReady();
}

Step Settle(int ms)
{
    auto until = std::make_shared<std::chrono::steady_clock::time_point>();
    return {[until, ms] { *until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); },
            [until] { return std::chrono::steady_clock::now() >= *until; }};
}

QMenuBar* MainMenuBar()
{
    return UiPanelWidget(gMainPanel)->findChild<QMenuBar*>();
}

// Opens a menu of the main menu bar, or a submenu inside its open parent, as a click would.
bool OpenMenu(const QString& name)
{
    auto* menu = MainMenuBar()->findChild<QMenu*>(name);
    if (!menu)
        return false;
    if (auto* parent = qobject_cast<QMenu*>(menu->parentWidget())) {
        MainMenuBar()->setActiveAction(parent->menuAction());
        parent->setActiveAction(menu->menuAction());
        menu->popup(parent->mapToGlobal(parent->actionGeometry(menu->menuAction()).topRight()));
    } else {
        MainMenuBar()->setActiveAction(menu->menuAction());
    }
    return true;
}

[[noreturn]] void Fail(const char* what, const QString& name)
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(name));
    std::exit(1);
}

int TopPanel()
{
    return UiInstalledPopup() != 0 ? UiInstalledPopup() : gMainPanel;
}

// The page or pop-up on top is what the operator sees; the main window only when none is up.
bool OnTop(int panel)
{
    return panel != 0 && TopPanel() == panel;
}

// An alarm as the state display shows it on every measuring panel.
void ShowAlarm(int32_t code)
{
    gPowerInfo.alarmOn = 1;
    gPowerState.alarmCode = code;
    RefreshOutputState();
}

// A day of records as a loaded ZJW logs them: the currents follow the day's load with a slow
// ripple, the phases apart, and the output was off from 03:00 to 03:30 (no records, drawn as zero).
bool FillDayOfRecords(const DateTime& day)
{
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    if (!c) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    auto insert =
        c->Prepare("INSERT INTO MeasureRecord(PowerModelStr,ModelTypeVar,OutMode,TimeVar,TimeStr,Ua,Ub,Uc,"
                   "Ia,Ib,Ic,Fa,Fb,Fc,kPowera,kPowerb,kPowerc,kVAa,kVAb,kVAc,PFa,PFb,PFc,CFa,CFb,CFc,Ipka,"
                   "Ipkb,Ipkc) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!insert)
        return false;
    c->SetAutoCommit(false);
    insert->BindText(1, "ZJW-30KVA  ");
    insert->BindInt(2, POWER_MODEL_ZJW);
    insert->BindInt(3, OUT_MODE_COMMON);
    DateTime t = day;
    for (int32_t s = 0; s < 86400; ++s, DateTimeAddSecond(1, &t)) {
        if (s >= 3 * 3600 && s < 3 * 3600 + 1800)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        insert->BindInt(4, t.TimeVar);
        insert->BindText(5, text);
        const double hour = s / 3600.0;
        const double load =
            30.0 + 15.0 * std::sin(2 * M_PI * (hour - 9.0) / 24.0) + 1.5 * std::sin(2 * M_PI * s / 2400.0);
        const double current[3] = {load, 0.9 * load + 2.0, 1.1 * load - 2.0};
        for (int p = 0; p < 3; ++p) {
            insert->BindDouble(6 + p, 220.0 - 0.05 * current[p]);
            insert->BindDouble(9 + p, current[p]);
            insert->BindDouble(12 + p, 50.0);
            insert->BindDouble(15 + p, 0.22 * current[p] * 0.95);
            insert->BindDouble(18 + p, 0.22 * current[p]);
            insert->BindDouble(21 + p, 0.95);
            insert->BindDouble(24 + p, 1.414);
            insert->BindDouble(27 + p, 1.414 * current[p]);
        }
        if (!insert->Run())
            return false;
    }
    return c->Commit();
}

// The record page opened as the main menu opens it, then the operator's choice: the whole day's
// currents.
void ShowDayOnRecordPage(const DateTime& day)
{
    PanelAllLanguageSet(PAGE_MEASURE_DISPLAY);
    DisplayMeasureDisplayPanel();
    UpdataChooseDataTime(&day);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_HOUR, 24);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_MINUTE, 0);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_SPAN_SECOND, 0);
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_RING_ITEM, MEASURE_ITEM_CURR);
    QTest::mouseClick(UiControlWidget(gMeasureDisplayPanel, MEASURE_PANEL_BT_DISPLAY), Qt::LeftButton);
}

// Sample List and Ramp programs: phases on their own levels and times (or phase U alone), waveforms 0
// and 1 by turns.
void SampleListRamp(int32_t outMode, ListSet& listHead, ListStep (&list)[LIST_STEPS], RampSet& rampHead,
                    RampStep (&ramp)[RAMP_STEPS])
{
    listHead = ListSet{.StartNo = 0, .StopNo = 29, .CircleDegree = 1, .OutMode = outMode};
    rampHead = listHead;
    for (int32_t n = 0; n < LIST_STEPS; n++)
        for (int32_t p = 0; p < MEASURE_PHASES; p++) {
            const int32_t level = 800 + 250 * ((3 * n + p) % 7) + 100 * p;
            const int32_t stop = 800 + 250 * ((3 * n + p + 2) % 7) + 100 * p;
            list[n].phase[p] = ListPhase{.Vol = level,
                                         .VolLine = p == 0 ? level * 1732 / 1000 : 0,
                                         .Freq = 5000 + 100 * (n % 5),
                                         .TimeS2P = 100 + 50 * ((n + p) % 3),
                                         .Wave = n % 2};
            ramp[n].phase[p] = RampPhase{.VolStart = level,
                                         .VolStop = stop,
                                         .VolLineStart = p == 0 ? level * 1732 / 1000 : 0,
                                         .VolLineStop = p == 0 ? stop * 1732 / 1000 : 0,
                                         .FreqStart = 5000 + 100 * (n % 5),
                                         .FreqStop = 6000 - 100 * (n % 3),
                                         .TimeS2P = 100 + 50 * ((n + p) % 3),
                                         .Wave = n % 2};
        }
}

// What the screenshot actions need of the List and the Ramp page.
struct ProgramPageShots {
    const char* prefix;
    int mainItem;
    int32_t page;
    int32_t CommInfo::*readDone;
    int* panel;
    int* menu;
    int stepNo, outputLed;
    int display[7];
    void (*menuCallback)(int, int, void*, int);
    int (*stepCallback)(int, int, int, void*, int, int);
};

const ProgramPageShots kProgramPageShots[] = {
    {"list-",
     MAIN_MENU_PROGRAM_LIST,
     PAGE_LIST,
     &CommInfo::listDone,
     &gListPanel,
     &gListMenu,
     LIST_PANEL_NUM_STEP_NO,
     LIST_PANEL_LED_OUTPUT,
     {LIST_MENU_DISPLAY_ALL, LIST_MENU_DISPLAY_U, LIST_MENU_DISPLAY_V, LIST_MENU_DISPLAY_W,
      LIST_MENU_DISPLAY_WINDOW_U, LIST_MENU_DISPLAY_WINDOW_V, LIST_MENU_DISPLAY_WINDOW_W},
     LIST_MENU_ITEM_CALLBACK,
     LISTNO_NUM_STEP_CHOOSE_CALLBACK},
    {"ramp-",
     MAIN_MENU_PROGRAM_RAMP,
     PAGE_RAMP,
     &CommInfo::rampDone,
     &gRampPanel,
     &gRampMenu,
     RAMP_PANEL_NUM_STEP_NO,
     RAMP_PANEL_LED_OUTPUT,
     {RAMP_MENU_DISPLAY_ALL, RAMP_MENU_DISPLAY_U, RAMP_MENU_DISPLAY_V, RAMP_MENU_DISPLAY_W,
      RAMP_MENU_DISPLAY_WINDOW_U, RAMP_MENU_DISPLAY_WINDOW_V, RAMP_MENU_DISPLAY_WINDOW_W},
     RAMP_MENU_ITEM_CALLBACK,
     RAMPNO_NUM_STEP_CHOOSE_CALLBACK},
};

bool ParseProgramPageAction(const ProgramPageShots& pp, const std::string& rest, std::vector<Step>& steps)
{
    const ProgramPageShots* page = &pp;
    if (rest == "program" || rest == "program-single") {
        const int32_t mode = rest == "program" ? OUT_MODE_SEPARATE : OUT_MODE_SINGLE_PHASE;
        steps.push_back({[mode] {
                             SampleListRamp(mode, gListSet, gListListSet, gRampSet, gRampRampSet);
                             if (gInstrument)
                                 gInstrument->Update([mode](sim::SimState& st) {
                                     SampleListRamp(mode, st.settings.listHead, st.settings.list,
                                                    st.settings.rampHead, st.settings.ramp);
                                 });
                         },
                         [] { return true; }});
        return true;
    }
    if (rest == "transfer") {
        // The page as it stands while the instrument's program is still coming in.
        steps.push_back({[page] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, page->mainItem, nullptr, gMainPanel); },
                         [page] { return gCurrentPage == page->page && gPowerInfo.waitPopupShown == 1; }});
        steps.push_back(Settle(800));
        return true;
    }
    if (rest == "page") {
        steps.push_back({[page] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, page->mainItem, nullptr, gMainPanel); },
                         [page] {
                             return gCurrentPage == page->page &&
                                 (gPowerInfo.connected != 1 ||
                                  (gCommInfo.*page->readDone == 1 && gPowerInfo.waitPopupShown == 0));
                         }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (rest.rfind("display-", 0) == 0) {
        const int k = std::atoi(rest.c_str() + 8);
        if (k < 1 || k > 7)
            return false;
        steps.push_back(
            {[page, k] { page->menuCallback(*page->menu, page->display[k - 1], nullptr, *page->panel); },
             [] { return true; }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (rest.rfind("step-", 0) == 0) {
        const int n = std::atoi(rest.c_str() + 5);
        steps.push_back({[page, n] {
                             SetCtrlVal(*page->panel, page->stepNo, n);
                             page->stepCallback(*page->panel, page->stepNo, EVENT_VAL_CHANGED, nullptr, 0, 0);
                         },
                         [] { return true; }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (rest == "run") {
        steps.push_back({[page] {
                             if (gInstrument)
                                 gInstrument->Update([](sim::SimState& st) {
                                     for (int p = 0; p < MEASURE_PHASES; p++) {
                                         st.status.stepNo[p] = 12;
                                         st.status.stepElapsed[p] = 50;
                                     }
                                 });
                             QTest::mouseClick(UiControlWidget(*page->panel, page->outputLed),
                                               Qt::LeftButton);
                         },
                         [] { return gPowerInfo.outputOn == 1; }});
        steps.push_back(Settle(3000));
        return true;
    }
    return false;
}

bool ParseAction(const std::string& action, std::vector<Step>& steps)
{
    for (const ProgramPageShots& page : kProgramPageShots)
        if (action.rfind(page.prefix, 0) == 0)
            return ParseProgramPageAction(page, action.substr(std::strlen(page.prefix)), steps);
    if (action.rfind("menu-", 0) == 0) {
        const QString name = QString::fromStdString("MAIN_MENU_" + action.substr(5));
        steps.push_back({[name] {
                             if (!OpenMenu(name))
                                 Fail("no menu", name);
                         },
                         [] { return true; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action.rfind("item-", 0) == 0) {
        const QString name = QString::fromStdString("MAIN_MENU_" + action.substr(5));
        steps.push_back({[name] {
                             // uic gives the actions to the window, not to the menu bar.
                             auto* item = UiPanelWidget(gMainPanel)->findChild<QAction*>(name);
                             if (!item)
                                 Fail("no menu item", name);
                             item->trigger();
                         },
                         [] { return true; }});
        steps.push_back(Settle(1000));
        return true;
    }
    if (action == "group") {
        steps.push_back({[] {
                             const int32_t model = gPowerInfo.LastPowerModel;
                             const bool qz = model == POWER_MODEL_QZK || model == POWER_MODEL_QZY;
                             const bool english = gPowerInfo.Language == LANGUAGE_ENGLISH;
                             const int tab = qz ? (english ? gTabQZNormalESet : gTabQZNormalSet)
                                                : (english ? gTabNormalESet : gTabNormalSet);
                             const int button =
                                 qz ? TAB_QZ_NORMAL_BT_GROUP_CHOOSE : TAB_NORMAL_BT_GROUP_CHOOSE;
                             QTest::mouseClick(UiControlWidget(tab, button), Qt::LeftButton);
                         },
                         [] { return OnTop(gZJGroupPanel) || OnTop(gQZGroupPanel); }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action == "slow-replies") {
        // An instrument as slow as a real one, so a transfer lasts long enough to be seen.
        steps.push_back({[] {
                             if (gInstrument)
                                 gInstrument->SetFault(sim::Fault::LateReply, -1,
                                                       std::chrono::milliseconds(300));
                         },
                         [] { return true; }});
        return true;
    }
    if (action == "wait") {
        steps.push_back({[] { DisplayPanelWait(1); }, [] { return gPowerInfo.waitPopupShown == 1; }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action == "close") {
        auto closed = std::make_shared<int>(0);
        steps.push_back({[closed] {
                             *closed = TopPanel();
                             UiPanelWidget(*closed)->close();
                         },
                         [closed] { return TopPanel() != *closed; }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action.rfind("alarm-", 0) == 0) {
        const int32_t code = std::atoi(action.c_str() + 6);
        steps.push_back({[code] { ShowAlarm(code); }, [] { return true; }});
        steps.push_back(Settle(300));
        return true;
    }
    if (action == "output-on") {
        steps.push_back(
            {[] { QTest::mouseClick(UiControlWidget(gMainPanel, MAIN_PANEL_LED_OUTPUT), Qt::LeftButton); },
             [] { return gPowerInfo.outputOn == 1; }});
        steps.push_back(Settle(4000));  // the strip charts fill
        return true;
    }
    if (action == "record-day") {
        steps.push_back(
            {[] {
                 DateTime day{
                     .year = 2026, .month = 12, .day = 15, .hour = 0, .minute = 0, .second = 0, .TimeVar = 0};
                 CalDateTimeFromTimeToVar(&day);
                 if (!FillDayOfRecords(day)) {
                     std::fprintf(stderr, "cannot fill the measurement database\n");
                     std::exit(1);
                 }
                 ShowDayOnRecordPage(day);
             },
             [] { return GetGraphPlots(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD).size() == 3; }});
        steps.push_back(Settle(1000));
        return true;
    }
    if (action == "step-common" || action == "step-separate" || action == "step-single") {
        const StepSet program = SampleStep(action.substr(5));
        steps.push_back({[program] {
                             gStepSet = program;
                             if (gInstrument)
                                 gInstrument->Update(
                                     [program](sim::SimState& st) { st.settings.step = program; });
                         },
                         [] { return true; }});
        return true;
    }
    if (action == "step-page") {
        // The menu's own callback, which opens the page also while the item waits for the initial read.
        steps.push_back(
            {[] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_PROGRAM_STEP, nullptr, gMainPanel); },
             [] { return gCurrentPage == PAGE_STEP; }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (action.rfind("step-display-", 0) == 0) {
        const int item[] = {STEP_MENU_DISPLAY_ALL, STEP_MENU_DISPLAY_U, STEP_MENU_DISPLAY_V,
                            STEP_MENU_DISPLAY_W};
        const int k = std::atoi(action.c_str() + 13);
        if (k < 1 || k > 4)
            return false;
        steps.push_back({[k, item] { STEP_MENU_ITEM_CALLBACK(gStepMenu, item[k - 1], nullptr, gStepPanel); },
                         [] { return true; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "step-run") {
        steps.push_back({[] {
                             if (gInstrument)
                                 gInstrument->Update([](sim::SimState& st) {
                                     for (int p = 0; p < MEASURE_PHASES; p++) {
                                         st.status.stepNo[p] = 1;
                                         st.status.stepElapsed[p] = 150;
                                     }
                                 });
                             QTest::mouseClick(UiControlWidget(gStepPanel, STEP_PANEL_LED_OUTPUT),
                                               Qt::LeftButton);
                         },
                         [] { return gPowerInfo.outputOn == 1; }});
        steps.push_back(Settle(3000));  // state replies draw the overlay
        return true;
    }
    if (action == "thd-sample") {
        steps.push_back({[] {
                             gTHDSet[0] = SampleTHD();
                             if (gInstrument)
                                 gInstrument->Update(
                                     [](sim::SimState& st) { st.settings.thd[0] = SampleTHD(); });
                         },
                         [] { return true; }});
        return true;
    }
    if (action == "thd-page") {
        steps.push_back({[] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_THD_SET, nullptr, gMainPanel); },
                         [] { return gCurrentPage == PAGE_THD; }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (action == "thd-clear") {
        steps.push_back(
            {[] { QTest::mouseClick(UiControlWidget(gTHDPanel, THD_PANEL_BT_CLEAR), Qt::LeftButton); },
             [] { return gCommInfo.thdNeedDownload[gTHDCurrentGroup] == 1; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "thd-exit-no") {
        // Leaving the page with changed groups asks whether to write them; the operator answers No, and
        // the groups are read back over the changes.
        steps.push_back(
            {[] {
                 QTimer::singleShot(
                     0, [] { THD_MENU_ITEM_CALLBACK(gTHDMenu, THD_MENU_EXIT, nullptr, gTHDPanel); });
                 QTimer::singleShot(800, [] {
                     if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                         QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                 });
             },
             [] { return gCurrentPage == PAGE_NORMAL && gCommInfo.presentGroup == CMD_GROUP_READ_THD; }});
        return true;
    }
    if (action == "instrument-drops") {
        // The instrument's line goes dead; the link closes after its bad replies.
        steps.push_back({[] {
                             if (gInstrument)
                                 gInstrument->SetFault(sim::Fault::Silent);
                         },
                         [] { return gPowerInfo.connected == 0; }});
        steps.push_back(Settle(1000));
        return true;
    }
    if (action == "cross-page") {
        steps.push_back(
            {[] { MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_PROGRAM_CROSS, nullptr, gMainPanel); },
             [] { return gCurrentPage == PAGE_CROSS && LinkIdle(); }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (action.rfind("cross-preset-", 0) == 0) {
        const struct {
            const char* name;
            int button;
        } presets[] = {{"GER", TAB_CROSS_BT_STANDARD_GER},
                       {"USA", TAB_CROSS_BT_STANDARD_USA},
                       {"ENG", TAB_CROSS_BT_STANDARD_ENG},
                       {"CHI", TAB_CROSS_BT_STANDARD_CHI}};
        for (const auto& p : presets)
            if (action.substr(13) == p.name) {
                const int button = p.button;
                steps.push_back({[button] {
                                     const int tab = gPowerInfo.Language == LANGUAGE_ENGLISH ? gTabCrossESet
                                                                                             : gTabCrossSet;
                                     QTest::mouseClick(UiControlWidget(tab, button), Qt::LeftButton);
                                 },
                                 LinkIdle});
                steps.push_back(Settle(1500));  // the graph's redraw a second after the edit
                return true;
            }
        return false;
    }
    if (action == "cross-run") {
        steps.push_back({[] {
                             if (gInstrument)
                                 gInstrument->Update([](sim::SimState& st) {
                                     st.status.stepNo[0] = 2;
                                     st.status.stepElapsed[0] = 1800;
                                     st.status.runCycle = 1;
                                 });
                             QTest::mouseClick(UiControlWidget(gCrossPanel, CROSS_PANEL_LED_OUTPUT),
                                               Qt::LeftButton);
                         },
                         [] { return gPowerInfo.outputOn == 1; }});
        steps.push_back(Settle(3000));  // state replies draw the overlay
        return true;
    }
    if (action.rfind("type-rise-", 0) == 0) {
        // A value typed into the rise time and committed with Enter, as the operator does.
        const QString text = QString::fromStdString(action.substr(10));
        steps.push_back({[text] {
                             QTimer::singleShot(0, [text] {
                                 const bool english = gPowerInfo.Language == LANGUAGE_ENGLISH;
                                 QWidget* field = UiControlWidget(english ? gTabNormalESet : gTabNormalSet,
                                                                  TAB_NORMAL_NUM_RISE_TIME);
                                 field->setFocus(Qt::TabFocusReason);
                                 QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                                 QTest::keyClicks(field, text);
                                 QTest::keyClick(field, Qt::Key_Return);
                             });
                         },
                         [] { return true; }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action == "instrument-output-on") {
        // The output switched on at the instrument's own keys, seen by the next state poll.
        steps.push_back({[] {
                             if (gInstrument)
                                 gInstrument->Update([](sim::SimState& st) { st.status.outputOn = 1; });
                         },
                         [] { return gPowerInfo.outputOn == 1; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "read-behind") {
        // A read of the group in force lands while the pop-up is open, as a page's opening read does.
        auto before = std::make_shared<int32_t>(0);
        steps.push_back({[before] {
                             *before = CommReadsLanded();
                             CommSetNewCmdSingleGroup(CMD_READ, SEL_NORMAL, gCurrentNormalGroup);
                         },
                         [before] { return CommReadsLanded() != *before && CommReadUnderWay() == 0; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "group-ok") {
        steps.push_back({[] {
                             QTimer::singleShot(0, [] {
                                 const bool qz = OnTop(gQZGroupPanel);
                                 QTest::mouseClick(UiControlWidget(qz ? gQZGroupPanel : gZJGroupPanel,
                                                                   qz ? QZ_G_PANEL_BT_OK : ZJ_G_PANEL_BT_OK),
                                                   Qt::LeftButton);
                             });
                         },
                         [] { return true; }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action == "save-all-dialog") {
        // File > Save All, with a write-protected setting file of the operator's in the folder.
        steps.push_back(
            {[] {
                 std::ofstream(kBenchFile, std::ios::binary) << "[Operator]\r\nNote = 5\r\n\r\n";
                 ::chmod(kBenchFile, 0444);
                 QTimer::singleShot(0, [] {
                     MAIN_MENU_ITEM_CALLBACK(gMainMenu, MAIN_MENU_FILE_SAVE_ALL, nullptr, gMainPanel);
                 });
             },
             [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "type-bench-file") {
        // The name typed and Enter; the dialog asks whether to replace the file there.
        steps.push_back(
            {[] {
                 auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>("fileNameEdit");
                 edit->setText(QString::fromUtf8(kBenchFile));
                 QTimer::singleShot(0, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
             },
             [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }});
        steps.push_back(Settle(500));
        return true;
    }
    if (action == "answer-replace") {
        // Yes; then the program's message that the file was not saved, an error.
        steps.push_back({[] {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             QTimer::singleShot(0, [box] {
                                 QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                             });
                         },
                         [] {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             return box && (box->windowTitle() == "Error" || box->windowTitle() == "错误");
                         }});
        steps.push_back(Settle(800));
        return true;
    }
    if (action == "focus-output") {
        steps.push_back(
            {[] { UiControlWidget(gMainPanel, MAIN_PANEL_LED_OUTPUT)->setFocus(Qt::TabFocusReason); },
             [] { return true; }});
        steps.push_back(Settle(300));
        return true;
    }
    if (action == "key-space") {
        // Space on the control with the focus; connected, the output goes on behind the wait pop-up.
        steps.push_back({[] {
                             QTimer::singleShot(0, [] {
                                 if (QWidget* focus = QApplication::focusWidget())
                                     QTest::keyClick(focus, Qt::Key_Space);
                             });
                         },
                         [] { return gPowerInfo.outputOn == 1 && gPowerInfo.waitPopupShown == 0; }});
        steps.push_back(Settle(1500));
        return true;
    }
    if (action.rfind("settle-", 0) == 0) {
        steps.push_back(Settle(std::atoi(action.c_str() + 7)));
        return true;
    }
    return false;
}

void WriteSoftSet(int32_t model, int language, uint16_t port)
{
    std::ofstream out("Set.Dat", std::ios::binary);
    out << "[FileInfo]\r\nType = 128\r\n\r\n[Value]\r\n"
        << "LastPowerModel = " << model << "\r\nSoftwareAddress = 1\r\nCommType = " << COMM_TYPE_LAN
        << "\r\nCommTypeRS232Port = 1\r\nCommTypeRS232Baudrate = 9600\r\nCommTypeLAN_IP1 = 127\r\n"
        << "CommTypeLAN_IP2 = 0\r\nCommTypeLAN_IP3 = 0\r\nCommTypeLAN_IP4 = 1\r\nCommTypeLAN_Port = " << port
        << "\r\nCommTypeGPIBPort = 1\r\nLanguage = " << language << "\r\n";
}

void EnterFreshFolder()
{
    char folder[] = "/tmp/qorx-screens-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::perror("working folder");
        std::exit(2);
    }
    setenv("XDG_RUNTIME_DIR", folder, 1);  // the single-instance lock of this run only
    setenv("ODBCINI", (std::string(folder) + "/odbc.ini").c_str(), 1);  // and its own data source
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t model = argc >= 5 ? ModelCode(argv[2]) : 0;
    if (model == 0) {
        std::fprintf(stderr, "usage: %s OUT.png MODEL LANGUAGE CONNECT [ACTION ...]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1][0] == '/' ? argv[1] : std::string(get_current_dir_name()) + "/" + argv[1];
    const bool connect = std::atoi(argv[4]) == 1;
    std::vector<Step> steps;
    if (connect)
        steps.push_back({[] {}, LinkReady});
    steps.push_back(Settle(connect ? 1000 : 1500));
    for (int i = 5; i < argc; ++i)
        if (!ParseAction(argv[i], steps)) {
            std::fprintf(stderr, "unknown action %s\n", argv[i]);
            return 2;
        }

    EnterFreshFolder();
    sim::SimInstrument instrument(model);
    gInstrument = &instrument;
    // Not connecting: point the link at a loopback port where nothing listens.
    const uint16_t port = connect ? instrument.StartTcp(kLoopback, 0) : 9;
    WriteSoftSet(model, std::atoi(argv[3]), port);

    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    UiInit(appArgc, appArgv);
    auto next = std::make_shared<size_t>(0);
    auto started = std::make_shared<bool>(false);
    auto waited = std::make_shared<int>(0);
    auto timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=, &steps] {
        *waited += kPollMs;
        if (*waited > kGiveUpMs) {
            std::fprintf(stderr, "gave up at step %zu\n", *next);
            std::exit(1);
        }
        if (*next < steps.size()) {
            Step& step = steps[*next];
            if (!*started) {
                *started = true;
                step.start();
            }
            if (step.done()) {
                ++*next;
                *started = false;
            }
            return;
        }
        timer->stop();
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(out))) {
            std::fprintf(stderr, "cannot save %s\n", out.c_str());
            std::exit(1);
        }
        ExitMainPanel();
    });
    timer->start(kPollMs);
    // The instrument's measurements follow its output, as a real one's would.
    const bool qz = model == POWER_MODEL_QZK || model == POWER_MODEL_QZY;
    auto live = new QTimer;
    QObject::connect(live, &QTimer::timeout, [&instrument, qz, second = 0]() mutable {
        instrument.Update([qz, t = second++](sim::SimState& state) { sim::SimLiveMeasure(state, qz, t); });
    });
    live->start(1000);
    return QorxPowerControlSoftMain(appArgc, appArgv);
}
