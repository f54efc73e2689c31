// runtime_windows.h as the first and only include: a frame window with a status bar and its MDI client.
#include "runtime_windows.h"

DialogRecord WindowsAloneFrame;
int32_t WindowsAloneOpen() {
    OpenWindow(&WindowsAloneFrame, 0, 0, 640, 480, WF_MDIFRAME | WS_THICKFRAME, nullptr, "Frame", nullptr);
    AddControl(&WindowsAloneFrame, KIND_STATUSBAR, "", 0, 0, 0, 0, WS_CHILD | CCS_BOTTOM, 1);
    FitClientChild(WindowsAloneFrame.Window, WindowsAloneFrame.ClientChild);
    return CloseRuntimeWindow(&WindowsAloneFrame);
}
