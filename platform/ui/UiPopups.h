#pragma once
// Blocking pop-ups: they return when the operator answers; no other operator callback runs meanwhile,
// while the tick goes on in the wait. Inside a tick a message is posted instead (it returns at once),
// and a question or file selection is refused with UIE_IN_TICK: a tick never waits on the operator.
// Tests install a responder that records each pop-up and answers it at once, so no test ever blocks on
// a dialog; in a test, a pop-up raised with no responder fails the test, naming it
// (tests/ui/support/UnansweredPopups.cpp):
//
//   PopupRecorder popups;                  // installs itself, uninstalls when destroyed
//   popups.Answer(1);                      // the next ConfirmPopup says yes
//   popups.AnswerFile("/tmp/x.StepAll");   // the next FileSelectPopup picks this path
//   popups.whileOpen = [](const UiPopupRequest&) { QTest::qWait(300); };  // the operator takes 300 ms
//   ... code under test ...
//   EXPECT_EQ(popups.seen.at(0).title, "Warning");
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiConstants.h"

int MessagePopup(const char* title, const char* message);  // returns 0
int ConfirmPopup(const char* title, const char* message);  // 1 yes, 0 no, UIE_IN_TICK in a tick

// The pop-ups' own words, which the program gives whenever it sets its language: the captions of the
// buttons, and the titles that mark a message as a warning or an error, so that it shows the warning
// or the error icon instead of the information icon. Until then the buttons are in English and every
// message is information.
struct PopupWords {
    std::string ok = "OK";
    std::string yes = "Yes";
    std::string no = "No";
    std::vector<std::string> warningTitles;
    std::vector<std::string> errorTitles;
};
void SetPopupWords(PopupWords words);
// The language of Qt's own dialogs (the file dialog, its questions and menus), as a Qt locale name:
// "zh_CN", or "en" for Qt's own English. Their texts come from Qt's translations where they are
// installed; without them the dialogs stay English.
void UiSetDialogLanguage(const char* locale);

// File selection. defaultFileSpec is a pattern ("*.StepAll"; also the only file type unless
// fileTypeList adds more, separated by ';') or a default file name. buttonLabel VAL_LOAD_BUTTON accepts
// existing files only; VAL_SAVE_BUTTON accepts any name (restrictExtension adds the pattern's
// extension when it is missing). Returns VAL_NO_FILE_SELECTED (cancelled), VAL_EXISTING_FILE_SELECTED or
// VAL_NEW_FILE_SELECTED, with the absolute path in pathName (UTF-8, empty when cancelled).
int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
                    const char* title, int buttonLabel, int restrictDirectory, int restrictExtension,
                    int allowCancel, int allowMakeDirectory, char* pathName, int pathSize);
// The same into a string: a path of any length.
int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
                    const char* title, int buttonLabel, int restrictDirectory, int restrictExtension,
                    int allowCancel, int allowMakeDirectory, std::string* pathName);
template <size_t N>
int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec, const char* fileTypeList,
                    const char* title, int buttonLabel, int restrictDirectory, int restrictExtension,
                    int allowCancel, int allowMakeDirectory, char (&pathName)[N])
{
    return FileSelectPopup(defaultDirectory, defaultFileSpec, fileTypeList, title, buttonLabel,
                           restrictDirectory, restrictExtension, allowCancel, allowMakeDirectory, pathName,
                           static_cast<int>(N));
}

enum class UiPopupKind { Message, Confirm, FileSelect };

struct UiPopupRequest {
    UiPopupKind kind = UiPopupKind::Message;
    std::string title;
    std::string text;       // message text; for a file selection its default file spec
    std::string directory;  // file selection only
    int buttonLabel = 0;    // file selection only
    std::string fileTypes;  // file selection only: the file-type list as given
};

// Confirm: result 1/0. FileSelect: path (empty = cancelled); the result code is then worked out from the
// path exactly as for the real dialog (a load dialog refuses a file that does not exist). Message: none.
struct UiPopupAnswer {
    int result = 0;
    std::string path;
};

using UiPopupResponder = std::function<UiPopupAnswer(const UiPopupRequest&)>;

// Installs the responder that answers every blocking pop-up instead of a dialog; an empty one restores
// the real dialogs.
void SetPopupResponder(UiPopupResponder responder);

// A responder for tests: records every pop-up; questions and file selections take the queued answers in
// order, then `fallback`; messages take none. `whileOpen`, when set, runs before each answer, as the
// time the operator leaves the pop-up open: a test that spins the event loop there keeps it open (a
// blocking pop-up lets ticks run meanwhile; a posted one raised in a tick does not).
class PopupRecorder {
public:
    PopupRecorder();
    ~PopupRecorder();
    PopupRecorder(const PopupRecorder&) = delete;
    PopupRecorder& operator=(const PopupRecorder&) = delete;

    void Answer(int result) { answers.push_back({result, {}}); }
    void AnswerFile(std::string path) { answers.push_back({0, std::move(path)}); }

    std::vector<UiPopupRequest> seen;
    std::deque<UiPopupAnswer> answers;
    UiPopupAnswer fallback;  // no, cancel
    std::function<void(const UiPopupRequest&)> whileOpen;
};
