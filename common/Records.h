// The shared records of the program and their global instances. Every record lives for the whole
// run, is zero when the program starts, and keeps the field order the files and frames rely on.
#pragma once

#include <cstdint>

#include "common/Codes.h"

struct PowerInfo {
    int32_t LastPowerModel;
    int32_t ratedPower;
    char PowerModelStr[MODEL_STRING_LEN + 1];
    int32_t Language;
    int32_t measureView;
    int32_t SoftwareAddress;
    int32_t CommType;
    int32_t CommTypeRS232Port;
    int32_t CommTypeRS232Baudrate;
    int32_t CommTypeLAN_IP1;
    int32_t CommTypeLAN_IP2;
    int32_t CommTypeLAN_IP3;
    int32_t CommTypeLAN_IP4;
    char lanIpText[20];
    int32_t CommTypeLAN_Port;
    int32_t lanSocket;
    int32_t CommTypeGPIBPort;
    int32_t gpibDevice;
    int32_t logoAnimation;
    int32_t outputOn;
    int32_t riseCountdown;
    int32_t alarmOn;
    int32_t connected;
    int32_t measureItemR1;
    int32_t measureItemR2;
    int32_t measureItemR3;
    int32_t measureItemR4;
    int32_t waitPopupShown;
};

struct PowerState {
    int32_t runState;
    int32_t alarmCode;
    int32_t runDetail;
    int32_t runCycle;
    int32_t stepNoU, stepElapsedU, stepTimeU;
    int32_t stepNoV, stepElapsedV, stepTimeV;
    int32_t stepNoW, stepElapsedW, stepTimeW;
    int32_t dcOutputOn;
    int32_t dcMeasure;
};

struct NormalQZSet {
    int32_t Freq;
    int32_t Vol;
    int32_t VolLine;
    int32_t VolLevel;
    int32_t OutMode;
    int32_t UpUPer;
    int32_t DownUPer;
    // Run-time only: the U-up and U-down points while the output is on.
    int32_t volAdjRef;
    int32_t volAdjHigh;
    int32_t volAdjLow;
};

struct NormalZJSet {
    int32_t OutMode;
    int32_t OutChannel;
    int32_t VolU, VolV, VolW;
    int32_t VolLine;
    int32_t VolLevel;
    int32_t FreqU, FreqV, FreqW;
    int32_t RiseTime;
    int32_t AngleUV;
    int32_t AngleVW;
    int32_t AngleUW;
    int32_t WaveU, WaveV, WaveW;
};

struct SystemSet {
    int32_t UDisMode;
    int32_t UCompensation;
    int32_t instrumentLanguage;
    int32_t StartRise;
    int32_t IfKeySound;
    int32_t OCP_Define;
};

struct StepSet {
    int32_t OutMode;
    int32_t WaveU, WaveV, WaveW;
    int32_t AngleUV, AngleVW, AngleUW;
    int32_t VolStartU, VolStartV, VolStartW;
    int32_t VolLineStart;
    int32_t VolStepU, VolStepV, VolStepW;
    int32_t VolLineStep;
    int32_t FreqStartU, FreqStartV, FreqStartW;
    int32_t FreqStepU, FreqStepV, FreqStepW;
    int32_t StepCntU, StepCntV, StepCntW;
    int32_t StepTimeHU, StepTimeHV, StepTimeHW;
    int32_t StepTimeMU, StepTimeMV, StepTimeMW;
    int32_t StepTimeS2PU, StepTimeS2PV, StepTimeS2PW;
};

// The header of a List or a Ramp program.
struct ListSet {
    int32_t StartNo;
    int32_t StopNo;
    int32_t CircleDegree;
    int32_t OutMode;
    int32_t AngleUV;
    int32_t AngleVW;
    int32_t AngleUW;
    int32_t curNo;
};
using RampSet = ListSet;

struct ListPhase {
    int32_t reserved;
    int32_t Vol;
    int32_t VolLine;
    int32_t Freq;
    int32_t TimeH;
    int32_t TimeM;
    int32_t TimeS2P;
    int32_t Wave;
};

struct ListStep {
    ListPhase phase[MEASURE_PHASES];
};

struct RampPhase {
    int32_t reserved;
    int32_t VolStart, VolStop;
    int32_t VolLineStart, VolLineStop;
    int32_t FreqStart, FreqStop;
    int32_t TimeH, TimeM, TimeS2P;
    int32_t Wave;
};

struct RampStep {
    RampPhase phase[MEASURE_PHASES];
};

struct CrossListSet {
    int32_t StartNo;
    int32_t StopNo;
    int32_t CircleDegree;
    int32_t curNo;
};

struct CrossStep {
    int32_t reserved;
    int32_t OutChannel;
    int32_t WaveU, WaveV, WaveW;
    int32_t RatingVol;
    int32_t RatingFreq;
    int32_t RatingTime;
    int32_t CrossAngle;
    int32_t DropVol;
    int32_t KeepTime;
    int32_t RiseTime;
    int32_t ResumeVol;
    int32_t EndTime;
};

struct THDSet {
    int32_t Percent[THD_HARMONICS];
    int32_t Angle[THD_HARMONICS];
    int32_t wave[THD_WAVE_POINTS];
    int32_t waveRms;
    int32_t wavePeak;
    int32_t waveValid;
};

// A harmonic group as the instrument last held it: read from it whole, or acknowledged as written to
// it. model is the code of the instrument that reported it, 0 while none has since the program started.
struct THDReport {
    int32_t model;
    int32_t Percent[THD_HARMONICS];
    int32_t Angle[THD_HARMONICS];
};

struct CommInfo {
    int32_t presentActive;
    int32_t presentGroup;
    int32_t presentStep;
    int32_t presentKind;
    int32_t presentSelector;
    int32_t presentParam;
    int32_t replyWait;
    int32_t replyCountdown;
    int32_t replyLength;
    uint8_t rxBuff[FRAME_BUFF_SIZE];
    int32_t txLength;
    uint8_t txBuff[FRAME_BUFF_SIZE];
    int32_t rxLength;
    int32_t normalDone;
    int32_t stepDone;
    int32_t listDone;
    int32_t rampDone;
    int32_t crossDone;
    int32_t thdDone;
    int32_t systemDone;
    int32_t thdNeedDownload[THD_GROUPS];
    // The harmonic group on the wire, how far its orders went through (1..thdCarriedThrough) and what
    // they carried: what the instrument holds once the whole group is through (link/THDPending).
    int32_t thdCarriedGroup;
    int32_t thdCarriedThrough;
    THDReport thdCarried;
    int32_t failCount;
};

struct CommNewCmdQueue {
    int32_t head;
    int32_t tail;
    int32_t count;
    int32_t valid[CMD_QUEUE_SLOTS];
    int32_t group[CMD_QUEUE_SLOTS];
    int32_t step[CMD_QUEUE_SLOTS];
    int32_t kind[CMD_QUEUE_SLOTS];
    int32_t selector[CMD_QUEUE_SLOTS];
    int32_t param[CMD_QUEUE_SLOTS];
};

struct DateTime {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t TimeVar;
};

struct DatabaseInfo {
    int32_t connection;
    int32_t isOpen;
};

extern PowerInfo gPowerInfo;
extern PowerState gPowerState;
extern NormalQZSet gNormalQZSet[QZ_NORMAL_GROUPS];
extern NormalZJSet gNormalZJSet[ZJ_NORMAL_GROUPS];
extern SystemSet gSystemSet;
extern StepSet gStepSet;
extern ListSet gListSet;
extern ListStep gListListSet[LIST_STEPS];
extern RampSet gRampSet;
extern RampStep gRampRampSet[RAMP_STEPS];
extern CrossListSet gCrossListSet;
extern CrossStep gCrossSet[CROSS_STEPS];
extern THDSet gTHDSet[THD_GROUPS];
extern THDReport gTHDReported[THD_GROUPS];
extern CommInfo gCommInfo;
extern CommNewCmdQueue gCommNewCmd;
extern int32_t gArrMeasureOutput[MEASURE_ITEM_COUNT][MEASURE_PHASES];
// 1 once a measurement reply has come in on the present link since the output last went on: before
// it, gArrMeasureOutput holds zeros, not measurements, and no record is stored.
extern int32_t gMeasureSinceOutputOn;
extern const int32_t gArrMearsureSolutionDiv[MEASURE_ITEM_COUNT];
extern DateTime gDateTimeNow;
extern DateTime gDateTimeLast;
extern DatabaseInfo gDatabaseInfo;

// Group indices and page state.
extern int32_t gCurrentNormalGroup;
extern int32_t gChooseQZGroup;
extern int32_t gChooseZJGroup;
extern int32_t gTHDCurrentGroup;
extern int32_t gCurrentPage;
extern int32_t gStepSetDisMode;
extern int32_t gListSetDisMode;
extern int32_t gRampSetDisMode;
extern int32_t gCrossSetDisMode;
extern int32_t gRefreshProWaveDelay;
extern int32_t gFirstConnect;
// 64-bit so the once-a-second tests keep matching however long the program runs.
extern int64_t gTimerTick;

// Puts every record and index above back to its start state (all zero), as when the program starts.
void ResetGlobalRecords();
