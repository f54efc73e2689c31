// Tutorial, step 3: the program of step 2 gains a "&Numbers" menu whose item opens a dialog with a list view of
// numbers laid out by pictures.
#include "runtime_windows.h"

namespace {

constexpr int32_t ID_STATUS = 1;
constexpr int32_t ID_TEXT = 1;
constexpr int32_t ID_NUMBERS = 1;
constexpr int32_t ID_CLOSE_NUMBERS = 2;
constexpr int32_t CMD_SHOW_NUMBERS = 100;  // a menu id of the program's own, below the ids of the MDI children

DialogRecord Frame;
DialogRecord TextWindow;
DialogRecord NumbersDialog;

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

// The list's rows: a name and a number, laid out by a picture whose field takes the number's type.
struct NumberRow {
    const char* Name;
    double Value;
};
const NumberRow NUMBER_ROWS[] = {{"Pi", 3.14159265}, {"Light, km/s", 299792.458}, {"Avogadro / 1e20", 6022.14076}};

// Fills the list view: two columns, then one row per number, its value under the picture "###,###.##".
void FillNumbers() {
    CommonControlCommand(&NumbersDialog, ID_NUMBERS, LIST_VIEW_INSERT_COLUMN, ArgInt(0), ArgText("Name"));
    CommonControlCommand(&NumbersDialog, ID_NUMBERS, LIST_VIEW_INSERT_COLUMN, ArgInt(1), ArgText("Value"));
    for (int32_t row = 0; row < 3; row++) {
        CommonControlCommand(&NumbersDialog, ID_NUMBERS, LIST_VIEW_INSERT_ITEM, ArgInt(row),
                             ArgText(NUMBER_ROWS[row].Name));
        char* value = FormatPicture("###,###.##", NUMBER_ROWS[row].Value);  // a point field takes a double
        CommonControlCommand(&NumbersDialog, ID_NUMBERS, LIST_VIEW_SET_ITEM_TEXT, ArgInt(row), ArgInt(1),
                             ArgText(value));
        MemFree(value);
    }
    for (int32_t column = 0; column < 2; column++)
        CommonControlCommand(&NumbersDialog, ID_NUMBERS, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column),
                             ArgInt(LVSCW_AUTOSIZE_USEHEADER));
}

int32_t NumbersHandler() {
    if (HandlerContext.Message == WM_INITDIALOG) {
        CenterWindow(&NumbersDialog);
        FillNumbers();
    }
    if (HandlerContext.Message == RTM_CONTROL && HandlerContext.ControlId == ID_CLOSE_NUMBERS)
        EndDialog(NumbersDialog.Window, 0);
    return 0;
}

// Defines the numbers dialog once; each pick of the menu item runs it.
void DefineNumbersDialog() {
    DefineDialog(&NumbersDialog, 0, 0, 360, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, nullptr, "Numbers",
                 NumbersHandler);
    AddControl(&NumbersDialog, KIND_LISTVIEW, "", 10, 10, 340, 150, WS_BORDER | LVS_REPORT, ID_NUMBERS);
    AddControl(&NumbersDialog, KIND_PUSHBUTTON, "Close", 260, 172, 90, 26, WS_TABSTOP, ID_CLOSE_NUMBERS);
}

// Puts the "&Numbers" menu before the frame's "&Window" menu.
void AddNumbersMenu() {
    HMENU numbers = CreatePopupMenu();
    AppendMenuA(numbers, MF_STRING, CMD_SHOW_NUMBERS, "&Show...");
    InsertMenuA(GetMenu(Frame.Window), 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(numbers), "&Numbers");
    DrawMenuBar(Frame.Window);
}

int32_t FrameHandler() {
    switch (HandlerContext.Message) {
    case RTM_SIZE:
        CommonControlCommand(&Frame, ID_STATUS, STATUS_BAR_FIT_PARENT);
        return 0;
    case RTM_MENUPICK:
        if (HandlerContext.MenuId != CMD_SHOW_NUMBERS) return 0;
        // Owned by the frame, which waits until it closes; 1: the pick is taken, not passed on to the active child.
        RunDialogModal(&NumbersDialog, &Frame);
        return 1;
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
    AddNumbersMenu();
    DefineNumbersDialog();
    if (__argc > 1) OpenText(__argv[1]);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (TranslateMDISysAccel(Frame.ClientChild, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EndProgram();
}
