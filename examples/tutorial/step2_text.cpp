// Tutorial, step 2: the frame of step 1 opens an MDI child with a rich-edit control, loads the file named on the
// command line into it, and counts its characters in the status bar.
#include "runtime_windows.h"

namespace {

constexpr int32_t ID_STATUS = 1;
constexpr int32_t ID_TEXT = 1;

DialogRecord Frame;
DialogRecord TextWindow;

// Writes "N characters" for the text window's contents into the status bar.
void ShowCharacterCount() {
    int32_t length = CommonControlCommand(&TextWindow, ID_TEXT, EDIT_GET_TEXT_LENGTH);
    char* count = GroupedNumberText(length);
    char* text = ConcatStrings({count, " characters"});
    CommonControlCommand(&Frame, ID_STATUS, STATUS_BAR_SET_TEXT, ArgInt(0), ArgText(text));
    MemFree(text);
    MemFree(count);
}

// The rich-edit control fills the text window's client area.
void FitText() {
    int32_t left = 0, top = 0, width = 0, height = 0;
    GetClientSize(&TextWindow, &left, &top, &width, &height);
    MoveWindow(GetDlgItem(TextWindow.Window, ID_TEXT), 0, 0, width, height, TRUE);
}

int32_t TextHandler() {
    switch (HandlerContext.Message) {
    case RTM_SIZE:
        FitText();
        return 0;
    case RTM_CONTROL:
        // EN_CHANGE: the count follows what the user types
        if (HandlerContext.ControlId == ID_TEXT && HandlerContext.NotifyCode == EN_CHANGE) ShowCharacterCount();
        return 0;
    case RTM_CLOSEWINDOW:
        CloseRuntimeWindow(&TextWindow);
        return 1;
    default:
        return 0;
    }
}

// Opens the text window as an MDI child of the frame and streams the file in.
void OpenText(const char* path) {
    OpenWindow(&TextWindow, 0, 0, 480, 320, WF_NOAUTODRAW | WS_THICKFRAME, &Frame, path, TextHandler);
    AddControl(&TextWindow, KIND_RICHEDIT, "", 0, 0, 100, 100, WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, ID_TEXT);
    FitText();
    FileVariable file = nullptr;
    if (FileOpen(&file, TEXT_FILE_ARGUMENT, path, "r") == 0) {
        CommonControlCommand(&TextWindow, ID_TEXT, EDIT_STREAM_IN, ArgReference(&file, TextFile), ArgInt(0));
        FileClose(&file, TEXT_FILE_ARGUMENT);
    }
    CommonControlCommand(&TextWindow, ID_TEXT, EDIT_SET_EVENT_MASK, ArgInt(ENM_CHANGE));
    ShowCharacterCount();
}

int32_t FrameHandler() {
    switch (HandlerContext.Message) {
    case RTM_SIZE:
        CommonControlCommand(&Frame, ID_STATUS, STATUS_BAR_FIT_PARENT);
        return 0;
    case RTM_CLOSEWINDOW:
        CloseRuntimeWindow(&Frame);
        PostQuitMessage(0);
        return 1;
    default:
        return 0;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RuntimeStartup();
    ProgramModule = GetModuleHandleA(nullptr);
    OpenWindow(&Frame, CW_USEDEFAULT, CW_USEDEFAULT, 720, 480, WF_MDIFRAME | WF_NOAUTODRAW | WS_THICKFRAME, nullptr,
               "Tutorial", FrameHandler);
    AddControl(&Frame, KIND_STATUSBAR, "", 0, 0, 0, 0, SBARS_SIZEGRIP, ID_STATUS);
    if (__argc > 1) OpenText(__argv[1]);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateMDISysAccel(Frame.ClientChild, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EndProgram();
}
