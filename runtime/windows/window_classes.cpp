// The window classes of runtime windows and frame windows, registered once each.
#include "windows_internal.h"

#include "runtime_dialogs.h"

ATOM WindowClassAtom;
ATOM FrameClassAtom;
ATOM MdiClientAtom;

namespace {

constexpr UINT WINDOW_CLASS_STYLE = CS_DBLCLKS | CS_BYTEALIGNCLIENT;
constexpr UINT FRAME_CLASS_STYLE = CS_DBLCLKS | CS_BYTEALIGNWINDOW;

// The program's own icon, or the system's application icon when the program has none.
HICON ProgramIcon() {
    HICON icon = LoadIconA(ProgramModuleHandle(), MAKEINTRESOURCEA(PROGRAM_ICON_ID));
    return icon ? icon : LoadIconA(nullptr, IDI_APPLICATION);
}

ATOM RegisterRuntimeClass(const char* name, UINT style, HBRUSH background) {
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.style = style;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.cbWndExtra = sizeof(DialogRecord*);
    windowClass.hInstance = ProgramModuleHandle();
    windowClass.hIcon = ProgramIcon();
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

// What dispatch and the control procedures of the dialogs layer call for runtime windows
const RuntimeWindowServices WINDOW_SERVICES = {FindRecordOfRuntimeWindow};

}  // namespace

// Registers "DovavudiWndClass" and "DovavudiFrameClass", each only while its atom is 0; result 0.
int32_t RegisterWindowClasses() {
    // Given before either class exists, so that no runtime window meets the dialogs layer without them.
    SetRuntimeWindowServices(&WINDOW_SERVICES);
    if (!WindowClassAtom) {
        WindowClassAtom = RegisterRuntimeClass(RUNTIME_WINDOW_CLASS, WINDOW_CLASS_STYLE,
                                               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    if (!FrameClassAtom) {
        FrameClassAtom = RegisterRuntimeClass(RUNTIME_FRAME_CLASS, FRAME_CLASS_STYLE,
                                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));
    }
    return 0;
}
