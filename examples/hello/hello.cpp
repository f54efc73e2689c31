// The smallest program on the runtime: a dialog with a name field and two buttons. "Greet" writes a greeting
// into the line below; "Close" (or the close box) ends the program.
#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

// Control ids of the dialog
constexpr int32_t ID_NAME = 1;
constexpr int32_t ID_GREET = 2;
constexpr int32_t ID_CLOSE = 3;
constexpr int32_t ID_GREETING = 4;

// The program's dialog variable: the runtime fills it in and keeps its window handle there
DialogRecord HelloDialog;

// Writes "Hello, <name>!" into the greeting line.
void Greet() {
    StringVariable name;
    GetDlgItemTextA(HelloDialog.Window, ID_NAME, name, STRING_VARIABLE_SIZE);  // the platform reads a control's text
    char* greeting = ConcatStrings({"Hello, ", name, "!"});                    // a new string: ours to free
    SetControlText(&HelloDialog, ID_GREETING, greeting);
    MemFree(greeting);
}

// The dialog's handler: no arguments, the handler context says what happened.
int32_t HelloHandler() {
    if (HandlerContext.Message == WM_INITDIALOG) CenterWindow(&HelloDialog);  // on the screen: it has no owner
    if (HandlerContext.Message != RTM_CONTROL || HandlerContext.NotifyCode != BN_CLICKED) return 0;
    if (HandlerContext.ControlId == ID_GREET) Greet();
    if (HandlerContext.ControlId == ID_CLOSE) SendMessageA(HelloDialog.Window, WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RuntimeStartup();
    ProgramModule = GetModuleHandleA(nullptr);
    // DS_CENTER is not passed: its bit (0x800) is the runtime's own "define the dialog hidden" flag.
    DefineDialog(&HelloDialog, 0, 0, 320, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, nullptr, "Hello",
                 HelloHandler);
    constexpr uint32_t CHILD = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    AddControl(&HelloDialog, KIND_STATIC, "Your name:", 12, 16, 80, 20, WS_CHILD | WS_VISIBLE, 100);
    AddControl(&HelloDialog, KIND_EDIT, "World", 96, 12, 200, 22, CHILD | WS_BORDER | ES_AUTOHSCROLL, ID_NAME);
    AddControl(&HelloDialog, KIND_PUSHBUTTON, "Greet", 96, 48, 90, 24, CHILD, ID_GREET);
    AddControl(&HelloDialog, KIND_PUSHBUTTON, "Close", 206, 48, 90, 24, CHILD, ID_CLOSE);
    AddControl(&HelloDialog, KIND_STATIC, "", 12, 90, 284, 20, WS_CHILD | WS_VISIBLE, ID_GREETING);
    RunDialogModal(&HelloDialog, nullptr);
    EndProgram();
}
