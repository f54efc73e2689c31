// Long work (a scan, a delete) on the program's one thread that keeps the window answering. At least every 100 ms
// the work shows its progress and looks at the message queue: the system's own messages go through (painting,
// timers, messages other programs send, the window frame's handling, the close box), the user's input to the
// window's contents is dropped so that nothing runs inside the work, and Escape asks a scan to stop.
#include "vara_zurured.h"

namespace {

constexpr DWORD LOOK_INTERVAL_MS = 100;

bool Running = false;
bool StopWanted = false;
bool EscapeStops = false;
DWORD LastLook = 0;
HCURSOR CursorBefore = nullptr;

// Keys and mouse messages of the window's contents; system keys (Alt+F4) and the frame's mouse messages pass.
bool IsInputToContents(const MSG& message) {
    bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && message.message != WM_SYSKEYDOWN &&
               message.message != WM_SYSKEYUP && message.message != WM_SYSCHAR && message.message != WM_SYSDEADCHAR;
    bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
    return key || mouse;
}

void AnswerQueuedMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The end of the program was asked for: the work stops and the modal loop sees the request again.
            PostQuitMessage(static_cast<int>(message.wParam));
            StopWanted = true;
            return;
        }
        if (IsInputToContents(message)) {
            if (EscapeStops && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) StopWanted = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace

// Starts long work: the wait cursor shows over the whole dialog until it ends. Escape stops a scan; a delete the
// user asked for stops only when the window closes.
void BeginLongWork(bool escapeStops) {
    Running = true;
    StopWanted = false;
    EscapeStops = escapeStops;
    LastLook = GetTickCount();
    CursorBefore = MainDialog.Cursor;
    MainDialog.Cursor = LoadCursorA(nullptr, IDC_WAIT);
    SetCursor(MainDialog.Cursor);
}

// Ends long work and gives the dialog its cursor back.
void EndLongWork() {
    Running = false;
    StopWanted = false;
    MainDialog.Cursor = CursorBefore;
    SetCursor(MainDialog.Cursor);
}

bool LongWorkRunning() { return Running; }

// Asks the running work to stop after the step in hand (the close box, the end of the program).
void StopLongWork() {
    if (Running) StopWanted = true;
}

// Tells whether the work goes on. When 100 ms have passed since the last look, shows the progress first and
// answers the queued messages.
bool LongWorkGoesOn(void (*showProgress)()) {
    DWORD now = GetTickCount();
    if (now - LastLook >= LOOK_INTERVAL_MS) {
        if (showProgress != nullptr) showProgress();
        AnswerQueuedMessages();
        LastLook = GetTickCount();
    }
    return !StopWanted;
}

// While long work runs, the whole dialog shows the wait cursor: a dialog procedure answers WM_SETCURSOR through
// its message result, so the controls under the mouse do not set their own.
int32_t AnswerCursorDuringLongWork() {
    SetCursor(MainDialog.Cursor);
    SetWindowLongA(MainDialog.Window, DWL_MSGRESULT, TRUE);
    return TRUE;
}
