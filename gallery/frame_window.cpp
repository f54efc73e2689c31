// The gallery's frame: an MDI frame window with its menus, tool bar and status bar. Closing it closes every child
// and checks that the runtime freed what each window's record held.
#include "gallery.h"

#include <commctrl.h>

DialogRecord GalleryFrame;
int32_t GalleryExitCode = 0;

namespace {

constexpr char FRAME_TITLE[] = "Vara Zurured Runtime Gallery";
constexpr int32_t LEAKED_OBJECTS_EXIT_CODE = 3;

// Every window the gallery opens, for the count in the status bar and the check at closing
DialogRecord* const GALLERY_CHILDREN[] = {&TextChild, &ListChild, &DrawingChild, &ScaledChild, &ControlsChild};

struct MenuItem {
    int32_t Command;  // 0: a separator
    const char* Text;
};

const MenuItem GALLERY_MENU[] = {
    {CMD_OPEN_TEXT, "&Text Child"},
    {CMD_OPEN_LIST, "&List Child"},
    {CMD_OPEN_DRAWING, "&Drawing Child"},
    {CMD_OPEN_SCALED, "&Scaled Drawing Child"},
    {CMD_OPEN_CONTROLS, "&Controls Child"},
    {0, nullptr},
    {CMD_OPEN_ALL, "Open &All"},
    {CMD_LIST_FOLDER, "List: Choose &Folder..."},
    {0, nullptr},
    {CMD_EXIT, "E&xit"},
};

const MenuItem TEXT_MENU[] = {
    {CMD_TEXT_OPEN, "&Open..."},
    {CMD_TEXT_SAVE, "&Save"},
    {CMD_TEXT_SAVE_AS, "Save &As..."},
    {0, nullptr},
    {CMD_TEXT_BOLD, "&Bold"},
    {CMD_TEXT_FACE, "Next &Face"},
    {CMD_TEXT_SIZE, "Next Si&ze"},
    {CMD_TEXT_RED, "&Red"},
    {CMD_TEXT_CENTRE, "&Centre"},
    {CMD_TEXT_MARGINS, "&Margins"},
    {0, nullptr},
    {CMD_TEXT_PRINT, "&Print..."},
};

template <size_t N> HMENU MakePopupMenu(const MenuItem (&items)[N]) {
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items)
        AppendMenuA(menu, item.Command ? MF_STRING : MF_SEPARATOR, static_cast<UINT_PTR>(item.Command), item.Text);
    return menu;
}

// The runtime gave the frame a menu bar holding its "&Window" menu; the gallery's own menus go before it.
void AddMenus() {
    HMENU bar = GetMenu(GalleryFrame.Window);
    InsertMenuA(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(MakePopupMenu(GALLERY_MENU)), "&Gallery");
    InsertMenuA(bar, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(MakePopupMenu(TEXT_MENU)), "&Text");
    DrawMenuBar(GalleryFrame.Window);
}

// A tool bar with a button per child: the system's standard images, the names as button texts.
void AddToolBar() {
    AddCustomControl(&GalleryFrame, TOOLBARCLASSNAME, "", 0, 0, 0, 0, TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS, 0,
                     ID_TOOLBAR);
    TypedArgument frame = ArgRecord(&GalleryFrame);
    SendControlMessage(frame, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), ArgInt(0), ID_TOOLBAR);
    TBADDBITMAP standardImages = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    SendControlMessage(frame, TB_ADDBITMAP, 0, ArgRecord(&standardImages), ID_TOOLBAR);
    CommonControlCommand(&GalleryFrame, ID_TOOLBAR, TOOLBAR_ADD_STRINGS, ArgText("Text|List|Drawing|Scaled|Controls|"));
    TBBUTTON buttons[] = {
        {STD_FILEOPEN, CMD_OPEN_TEXT, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0, 0},
        {STD_FIND, CMD_OPEN_LIST, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0, 1},
        {STD_PASTE, CMD_OPEN_DRAWING, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0, 2},
        {STD_PRINTPRE, CMD_OPEN_SCALED, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0, 3},
        {STD_PROPERTIES, CMD_OPEN_CONTROLS, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0, 4},
    };
    SendControlMessage(frame, TB_ADDBUTTONSA, sizeof buttons / sizeof buttons[0], ArgRecord(buttons), ID_TOOLBAR);
    CommonControlCommand(&GalleryFrame, ID_TOOLBAR, TOOLBAR_AUTOSIZE);
}

// Three parts: the active child, a detail the active child reports, and how many children are open.
void LayOutStatusParts() {
    RECT client = {};
    GetClientRect(GalleryFrame.Window, &client);
    int32_t rightEdges[3] = {client.right / 2, client.right - 160, -1};
    CommonControlCommand(&GalleryFrame, ID_STATUS_BAR, STATUS_BAR_SET_PARTS, ArgInt(3),
                         ArgReference(rightEdges, TAG_INT));
}

void ShowChildCount() {
    int32_t open = 0;
    for (DialogRecord* child : GALLERY_CHILDREN)
        if (child->Window) open++;
    char* count = GroupedNumberText(open);
    char* text = ConcatStrings({count, open == 1 ? " child open" : " children open"});
    SetStatusText(STATUS_CHILDREN, text);
    for (char* made : {text, count}) MemFree(made);
}

// Closes the frame (its children go with it) and sets the exit code: 3 when a window's backing bitmap, pen or
// font is still a live object afterwards.
void CloseGallery() {
    HGDIOBJ owned[3 * (1 + sizeof GALLERY_CHILDREN / sizeof GALLERY_CHILDREN[0])] = {};
    size_t count = 0;
    auto remember = [&](const DialogRecord* record) {
        if (!record->Window) return;
        owned[count++] = record->BackingBitmap;
        owned[count++] = record->Pen;
        owned[count++] = record->Font;
    };
    remember(&GalleryFrame);
    for (DialogRecord* child : GALLERY_CHILDREN) remember(child);
    CloseRuntimeWindow(&GalleryFrame);
    GalleryExitCode = 0;
    for (size_t index = 0; index < count; index++)
        if (owned[index] && GetObjectType(owned[index]) != 0) GalleryExitCode = LEAKED_OBJECTS_EXIT_CODE;
    PostQuitMessage(GalleryExitCode);
}

int32_t FrameHandler() {
    switch (HandlerContext.Message) {
    case RTM_SIZE:
        // The bars follow the frame's new size first; the runtime then fits the MDI client between them.
        CommonControlCommand(&GalleryFrame, ID_TOOLBAR, TOOLBAR_AUTOSIZE);
        CommonControlCommand(&GalleryFrame, ID_STATUS_BAR, STATUS_BAR_FIT_PARENT);
        LayOutStatusParts();
        return 0;
    case RTM_CLOSEWINDOW:
        CloseGallery();
        return 1;
    default:
        return 0;
    }
}

// The children the frame opens, each by its menu item and its tool-bar button
struct ChildOpener {
    int32_t Command;
    void (*Open)();
};
void OpenNewTextChild() { OpenTextChild(nullptr); }
const ChildOpener CHILD_OPENERS[] = {
    {CMD_OPEN_TEXT, OpenNewTextChild},  {CMD_OPEN_LIST, OpenListChild},         {CMD_OPEN_DRAWING, OpenDrawingChild},
    {CMD_OPEN_SCALED, OpenScaledChild}, {CMD_OPEN_CONTROLS, OpenControlsChild},
};

// Menu and tool-bar handlers: a non-zero result tells the frame the pick is taken, so it is not passed on to
// the active child.
int32_t OpenChildCommand() {
    int32_t command = HandlerContext.Message == RTM_MENUPICK ? HandlerContext.MenuId : HandlerContext.ControlId;
    for (const ChildOpener& child : CHILD_OPENERS)
        if (child.Command == command) child.Open();
    return 1;
}
int32_t OpenAllCommand() {
    for (const ChildOpener& child : CHILD_OPENERS) child.Open();
    SendMessageA(GalleryFrame.ClientChild, WM_MDITILE, MDITILE_VERTICAL, 0);
    return 1;
}
int32_t ExitCommand() {
    CloseGallery();
    return 1;
}

// One handler table row per command: the same routine answers the menu item and the tool-bar button.
struct CommandHandler {
    int32_t Command;
    HandlerProc Handler;
    bool OnToolBar;
};
const CommandHandler FRAME_COMMANDS[] = {
    {CMD_OPEN_TEXT, OpenChildCommand, true},     {CMD_OPEN_LIST, OpenChildCommand, true},
    {CMD_OPEN_DRAWING, OpenChildCommand, true},  {CMD_OPEN_SCALED, OpenChildCommand, true},
    {CMD_OPEN_CONTROLS, OpenChildCommand, true}, {CMD_OPEN_ALL, OpenAllCommand, false},
    {CMD_LIST_FOLDER, ChooseListFolder, false},  {CMD_EXIT, ExitCommand, false},
};

}  // namespace

// Opens the frame with its menus, tool bar and status bar, and registers the handlers of its commands.
void OpenGalleryFrame() {
    OpenWindow(&GalleryFrame, 40, 30, 1040, 760,
               WF_MDIFRAME | WF_NOAUTODRAW | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, nullptr, FRAME_TITLE,
               FrameHandler);
    if (!GalleryFrame.Window) return;
    AddMenus();
    AddToolBar();
    AddControl(&GalleryFrame, KIND_STATUSBAR, "", 0, 0, 0, 0, SBARS_SIZEGRIP, ID_STATUS_BAR);
    LayOutStatusParts();
    for (const CommandHandler& row : FRAME_COMMANDS) {
        SetMenuHandler(&GalleryFrame, row.Command, row.Handler);
        if (row.OnToolBar) SetControlHandler(&GalleryFrame, row.Command, BN_CLICKED, row.Handler);
    }
    RegisterTextCommands();
    SetStatusText(STATUS_ACTIVE, "Open a child from the Gallery menu or the tool bar (gallery/frame_window.cpp)");
    ShowChildCount();
}

// Writes one part of the frame's status bar.
void SetStatusText(StatusPart part, const char* text) {
    CommonControlCommand(&GalleryFrame, ID_STATUS_BAR, STATUS_BAR_SET_TEXT, ArgInt(part), ArgText(text));
}

// Opens a child as an MDI child of the frame, or brings it forward when it is open; true when it is open.
bool OpenChild(DialogRecord* record, const char* title, uint32_t flags, int32_t width, int32_t height,
               HandlerProc handler) {
    if (record->Window) {
        SendMessageA(GalleryFrame.ClientChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(record->Window), 0);
        return true;
    }
    if (!GalleryFrame.Window) return false;
    if (!OpenWindow(record, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                    flags | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, &GalleryFrame, title, handler))
        return false;
    ShowChildCount();
    SetStatusText(STATUS_ACTIVE, title);
    return true;
}

// What every child answers alike: its activation puts its title (naming its source file) in the status bar, and
// its close box closes it.
int32_t CommonChildMessage(DialogRecord* record, const char* title) {
    switch (HandlerContext.Message) {
    case WM_MDIACTIVATE:
        if (reinterpret_cast<HWND>(HandlerContext.LParam) == record->Window) SetStatusText(STATUS_ACTIVE, title);
        return 0;
    case RTM_CLOSEWINDOW:
        CloseRuntimeWindow(record);
        ShowChildCount();
        return 1;
    default:
        return 0;
    }
}
