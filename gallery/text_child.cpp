// The text child: a rich-edit control that opens and saves text and RTF files through file variables, finds
// text with and without letter case, formats the selection, sets margins and prints.
#include "gallery.h"

#include <commdlg.h>
#include <richedit.h>

DialogRecord TextChild;

namespace {

constexpr char TITLE[] = "Text: rich edit (gallery/text_child.cpp)";
constexpr int32_t ID_FIND_TEXT = 1;
constexpr int32_t ID_FIND = 2;
constexpr int32_t ID_MATCH_CASE = 3;
constexpr int32_t ID_RICH_EDIT = 4;
constexpr int32_t FIND_BAR_HEIGHT = 30;
constexpr char WELCOME[] =
    "This rich-edit control is driven by the runtime's numbered edit commands.\r\n"
    "Open a text or RTF file from the Text menu, type a word in the box above and press Find, select some text "
    "and make it bold, red or centred, then save or print it.\r\n";
const char* const FACES[] = {"Arial", "Courier New", "Times New Roman"};
const int32_t SIZES[] = {10, 14, 20};

StringVariable DocumentPath;  // the file the text came from or went to; empty for a new text
int32_t FaceIndex = 0;
int32_t SizeIndex = 0;
bool Bold = false;

int32_t RichEditCommand(int32_t command, TypedArgument a1 = ArgNone(), TypedArgument a2 = ArgNone(),
                        TypedArgument a3 = ArgNone(), TypedArgument a4 = ArgNone()) {
    return CommonControlCommand(&TextChild, ID_RICH_EDIT, command, a1, a2, a3, a4);
}

// RTF for names ending in ".rtf", plain text for every other name.
bool IsRtfPath(const char* path) {
    uint32_t length = StringLength(path);
    return length >= 4 && lstrcmpiA(path + length - 4, ".rtf") == 0;
}

void ReportFile(const char* verb, const char* path, bool done) {
    char* text = ConcatStrings({done ? verb : "Could not use ", done ? " " : "", path});
    SetStatusText(STATUS_DETAIL, text);
    MemFree(text);
}

// Replaces the contents by a file's (in) or writes them to a file (out), streamed through a text file variable.
bool StreamDocument(const char* path, bool out) {
    FileVariable file = nullptr;
    if (FileOpen(&file, TEXT_FILE_ARGUMENT, path, out ? "w" : "r") != 0) return false;
    int32_t command = out ? EDIT_STREAM_OUT : EDIT_STREAM_IN;
    RichEditCommand(command, ArgReference(&file, TextFile), ArgInt(IsRtfPath(path) ? 1 : 0));
    FileClose(&file, TEXT_FILE_ARGUMENT);
    AssignString(DocumentPath, path);
    RichEditCommand(EDIT_SET_MODIFY, ArgInt(0));
    return true;
}

// The runtime has no file dialog: the platform's common dialog asks for the name.
bool AskFileName(bool saving, char* path) {
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = GalleryFrame.Window;
    request.lpstrFilter = "Text and RTF files\0*.txt;*.rtf\0All files\0*.*\0";
    request.lpstrFile = path;
    request.nMaxFile = STRING_VARIABLE_SIZE;
    request.lpstrDefExt = "txt";
    request.Flags = saving ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    return saving ? GetSaveFileNameA(&request) != 0 : GetOpenFileNameA(&request) != 0;
}

// Selects the next place where the find box's text stands, after the selection; letter case counts when "Match
// case" is ticked.
int32_t FindTextAfterSelection() {
    StringVariable sought;
    GetDlgItemTextA(TextChild.Window, ID_FIND_TEXT, sought, STRING_VARIABLE_SIZE);
    int32_t start = 0;
    int32_t end = 0;
    RichEditCommand(EDIT_GET_SELECTION, ArgIntRef(&start), ArgIntRef(&end));
    int32_t ignoreCase = GetButtonCheck(&TextChild, ID_MATCH_CASE) ? 0 : 1;
    int32_t found = RichEditCommand(EDIT_FIND_TEXT, ArgText(sought), ArgInt(end), ArgInt(ignoreCase));
    if (found < 0) {
        SetStatusText(STATUS_DETAIL, "Not found");
        return 1;
    }
    RichEditCommand(EDIT_SET_SELECTION, ArgInt(found), ArgInt(found + static_cast<int32_t>(StringLength(sought))));
    char* position = GroupedNumberText(found);
    char* text = ConcatStrings({"Found at character ", position});
    SetStatusText(STATUS_DETAIL, text);
    for (char* made : {text, position}) MemFree(made);
    return 1;
}

// The selection gets the face, size and weight chosen so far.
void ApplySelectionFont() {
    RichEditCommand(EDIT_SET_SELECTION_FONT, ArgText(FACES[FaceIndex]), ArgInt(SIZES[SizeIndex]), ArgInt(Bold),
                    ArgInt(0));
}

void FitRichEdit() {
    RECT client = {};
    GetClientRect(TextChild.Window, &client);
    MoveWindow(GetDlgItem(TextChild.Window, ID_RICH_EDIT), 0, FIND_BAR_HEIGHT, client.right,
               client.bottom - FIND_BAR_HEIGHT, TRUE);
}

void AddTextControls() {
    AddControl(&TextChild, KIND_EDIT, "runtime", 4, 4, 180, 22, WS_BORDER | ES_AUTOHSCROLL, ID_FIND_TEXT);
    AddControl(&TextChild, KIND_PUSHBUTTON, "Find", 190, 4, 70, 22, 0, ID_FIND);
    AddControl(&TextChild, KIND_CHECKBOX, "Match case", 270, 4, 120, 22, BS_AUTOCHECKBOX, ID_MATCH_CASE);
    AddControl(&TextChild, KIND_RICHEDIT, "", 0, FIND_BAR_HEIGHT, 100, 100,
               WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN, ID_RICH_EDIT);
    SetControlHandler(&TextChild, ID_FIND, BN_CLICKED, FindTextAfterSelection);
    RichEditCommand(EDIT_REPLACE_SELECTION, ArgText(WELCOME));
    RichEditCommand(EDIT_SET_SELECTION, ArgInt(0), ArgInt(0));
    RichEditCommand(EDIT_SET_MODIFY, ArgInt(0));
    FitRichEdit();
}

int32_t TextChildHandler() {
    if (HandlerContext.Message == RTM_SIZE) {
        FitRichEdit();
        return 0;
    }
    return CommonChildMessage(&TextChild, TITLE);
}

// The Text menu's commands: each opens the text child first when it is not open.
int32_t OpenCommand() {
    StringVariable path = "";
    if (AskFileName(false, path)) OpenTextChild(path);
    return 1;
}
int32_t SaveAsCommand() {
    OpenTextChild(nullptr);
    StringVariable path;
    AssignString(path, DocumentPath);
    if (AskFileName(true, path)) ReportFile("Saved", path, StreamDocument(path, true));
    return 1;
}
int32_t SaveCommand() {
    OpenTextChild(nullptr);
    if (DocumentPath[0] == 0) return SaveAsCommand();
    StringVariable path;
    AssignString(path, DocumentPath);
    ReportFile("Saved", path, StreamDocument(path, true));
    return 1;
}
int32_t BoldCommand() {
    OpenTextChild(nullptr);
    Bold = !Bold;
    ApplySelectionFont();
    return 1;
}
int32_t FaceCommand() {
    OpenTextChild(nullptr);
    FaceIndex = (FaceIndex + 1) % static_cast<int32_t>(sizeof FACES / sizeof FACES[0]);
    ApplySelectionFont();
    return 1;
}
int32_t SizeCommand() {
    OpenTextChild(nullptr);
    SizeIndex = (SizeIndex + 1) % static_cast<int32_t>(sizeof SIZES / sizeof SIZES[0]);
    ApplySelectionFont();
    return 1;
}
int32_t RedCommand() {
    OpenTextChild(nullptr);
    RichEditCommand(EDIT_SET_SELECTION_COLOR, ArgInt(RGB(200, 0, 0)));
    return 1;
}
int32_t CentreCommand() {
    OpenTextChild(nullptr);
    RichEditCommand(EDIT_SET_ALIGNMENT, ArgInt(PFA_CENTER));
    return 1;
}
int32_t MarginsCommand() {
    OpenTextChild(nullptr);
    RichEditCommand(EDIT_SET_MARGINS, ArgInt(24), ArgInt(24));
    return 1;
}
// Command 38 asks for a printer with the system's print dialog; cancelled, it prints nothing.
int32_t PrintCommand() {
    OpenTextChild(nullptr);
    RichEditCommand(EDIT_PRINT);
    return 1;
}

const struct {
    int32_t Command;
    HandlerProc Handler;
} TEXT_COMMANDS[] = {
    {CMD_TEXT_OPEN, OpenCommand},   {CMD_TEXT_SAVE, SaveCommand},     {CMD_TEXT_SAVE_AS, SaveAsCommand},
    {CMD_TEXT_BOLD, BoldCommand},   {CMD_TEXT_FACE, FaceCommand},     {CMD_TEXT_SIZE, SizeCommand},
    {CMD_TEXT_RED, RedCommand},     {CMD_TEXT_CENTRE, CentreCommand}, {CMD_TEXT_MARGINS, MarginsCommand},
    {CMD_TEXT_PRINT, PrintCommand},
};

}  // namespace

// Opens the text child (or brings it forward) and, given a path, loads that file into it.
void OpenTextChild(const char* path) {
    bool wasOpen = TextChild.Window != nullptr;
    if (!OpenChild(&TextChild, TITLE, WF_NOAUTODRAW, 600, 400, TextChildHandler)) return;
    if (!wasOpen) {
        TextChild.WindowColor = GetSysColor(COLOR_BTNFACE);  // the find bar's background, as the controls' own
        AddTextControls();
    }
    if (path != nullptr) ReportFile("Opened", path, StreamDocument(path, false));
}

// The Text menu lives on the frame, so its handlers go into the frame's handler table.
void RegisterTextCommands() {
    for (const auto& row : TEXT_COMMANDS) SetMenuHandler(&GalleryFrame, row.Command, row.Handler);
}
