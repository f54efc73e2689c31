// Tutorial, step 1: a frame window with a status bar. Closing the frame ends the program.
#include "runtime_windows.h"

namespace {

constexpr int32_t ID_STATUS = 1;

DialogRecord Frame;

// The frame's handler: the bar follows the frame's size; a close request closes the frame and ends the loop.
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
    CommonControlCommand(&Frame, ID_STATUS, STATUS_BAR_SET_TEXT, ArgInt(0), ArgText("Ready"));
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EndProgram();
}
