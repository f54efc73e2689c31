// The controls child: custom buttons (with bitmaps, with a hot colour, shaped by a region), owner-drawn push
// buttons in the runtime's colours, a combo box, a list box, an edit control, and a message box centred on its
// owner. The handlers are registered in the window's handler tables, one per control notification.
#include "gallery.h"

DialogRecord ControlsChild;

namespace {

constexpr char TITLE[] = "Controls: buttons, lists, message box (gallery/controls_child.cpp)";
enum ControlId : int32_t {
    ID_BITMAP_BUTTON = 1,
    ID_HOT_BUTTON = 2,
    ID_ROUND_BUTTON = 3,
    ID_PLAIN_BUTTON = 4,
    ID_DEFAULT_BUTTON = 5,
    ID_COLOURS = 6,
    ID_SHAPES = 7,
    ID_NOTE = 8,
    ID_SHOW_MESSAGE = 9,
    ID_LABEL = 10,
};
const char* const COLOURS[] = {"Red", "Green", "Blue"};
const char* const SHAPES[] = {"Circle", "Square", "Triangle", "Hexagon"};

// A bitmap of a two-colour gradient, made in memory; the button that shows it deletes it when it goes.
HBITMAP GradientBitmap(int32_t width, int32_t height, COLORREF from, COLORREF to) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int32_t x = 0; x < width; x++) {
        auto mix = [&](int shift) {
            int start = (from >> shift) & 0xFF;
            int end = (to >> shift) & 0xFF;
            return start + (end - start) * x / (width > 1 ? width - 1 : 1);
        };
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(mix(0), mix(8), mix(16)));
        HGDIOBJ previousPen = SelectObject(memory, pen);
        MoveToEx(memory, x, 0, nullptr);
        LineTo(memory, x, height);
        SelectObject(memory, previousPen);
        DeleteObject(pen);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HWND Control(int32_t id) { return GetDlgItem(ControlsChild.Window, id); }

// Reports in the status bar what the user did.
void Report(const char* first, const char* second) {
    char* text = ConcatStrings({first, second});
    SetStatusText(STATUS_DETAIL, text);
    MemFree(text);
}

int32_t ButtonClicked() {
    StringVariable caption;
    GetWindowTextA(Control(HandlerContext.ControlId), caption, STRING_VARIABLE_SIZE);
    Report("Clicked: ", caption);
    return 1;
}

// Reports the entry chosen in the combo box or the list box that notified.
int32_t ListChoiceMade() {
    int32_t id = HandlerContext.ControlId;
    int32_t count = GetListCount(&ControlsChild, id);
    for (int32_t index = 0; index < count; index++) {
        if (!IsListItemSelected(&ControlsChild, id, index)) continue;
        char* chosen = GetListString(&ControlsChild, id, index);
        Report(id == ID_COLOURS ? "Colour: " : "Shape: ", chosen);
        MemFree(chosen);
    }
    return 1;
}

// Shows the note in a message box and reports the answer. The system makes the box's owner the top-level window
// of the one given, so the box is centred on the frame.
int32_t ShowMessage() {
    StringVariable note;
    GetWindowTextA(Control(ID_NOTE), note, STRING_VARIABLE_SIZE);
    int32_t answer = ShowMessageBox(&ControlsChild, note, "Gallery message", MB_OKCANCEL | MB_ICONINFORMATION);
    Report("Message box answered: ", answer == IDOK ? "OK" : "Cancel");
    return 1;
}

void AddButtons() {
    AddControl(&ControlsChild, KIND_CUSTOMBUTTON, "Bitmap", 16, 16, 140, 40, 0, ID_BITMAP_BUTTON);
    SetPropA(Control(ID_BITMAP_BUTTON), PROP_NORMAL_BITMAP,
             GradientBitmap(140, 40, RGB(250, 250, 255), RGB(120, 160, 230)));
    SetPropA(Control(ID_BITMAP_BUTTON), PROP_HOT_BITMAP,
             GradientBitmap(140, 40, RGB(255, 250, 220), RGB(240, 170, 60)));

    AddControl(&ControlsChild, KIND_CUSTOMBUTTON, "Hot colour", 172, 16, 140, 40, 0, ID_HOT_BUTTON);
    SetControlColor(&ControlsChild, ID_HOT_BUTTON, RGB(255, 255, 255), RGB(60, 110, 60));
    SetHotColor(&ControlsChild, ID_HOT_BUTTON, RGB(90, 170, 90));

    // A window region gives the button its shape; the runtime paints its border along the region.
    AddControl(&ControlsChild, KIND_CUSTOMBUTTON, "Round", 328, 8, 110, 56, 0, ID_ROUND_BUTTON);
    SetControlColor(&ControlsChild, ID_ROUND_BUTTON, RGB(0, 0, 0), RGB(250, 220, 120));
    SetHotColor(&ControlsChild, ID_ROUND_BUTTON, RGB(255, 240, 170));
    SetPropA(Control(ID_ROUND_BUTTON), PROP_BORDER_WIDTH, reinterpret_cast<HANDLE>(2));
    SetWindowRgn(Control(ID_ROUND_BUTTON), CreateEllipticRgn(0, 0, 110, 56), TRUE);

    AddControl(&ControlsChild, KIND_PUSHBUTTON, "Owner-drawn", 16, 72, 140, 28, 0, ID_PLAIN_BUTTON);
    SetControlColor(&ControlsChild, ID_PLAIN_BUTTON, RGB(120, 0, 0), RGB(255, 235, 235));
    AddControl(&ControlsChild, KIND_PUSHBUTTON, "Default button", 172, 72, 140, 28, BS_DEFPUSHBUTTON,
               ID_DEFAULT_BUTTON);
}

void AddListsAndNote() {
    AddControl(&ControlsChild, KIND_COMBOBOX, "", 16, 116, 140, 120, WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
               ID_COLOURS);
    for (int32_t index = 0; index < 3; index++) InsertListString(&ControlsChild, ID_COLOURS, index, COLOURS[index]);
    SetListSelection(&ControlsChild, ID_COLOURS, 0);
    AddControl(&ControlsChild, KIND_LISTBOX, "", 172, 116, 140, 84, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, ID_SHAPES);
    for (int32_t index = 0; index < 4; index++) InsertListString(&ControlsChild, ID_SHAPES, index, SHAPES[index]);
    AddControl(&ControlsChild, KIND_STATIC, "Note for the message box:", 16, 212, 220, 20, 0, ID_LABEL);
    AddControl(&ControlsChild, KIND_EDIT, "Centred on its owner, the frame.", 16, 234, 296, 24,
               WS_BORDER | ES_AUTOHSCROLL, ID_NOTE);
    AddControl(&ControlsChild, KIND_PUSHBUTTON, "Show Message", 328, 232, 110, 28, 0, ID_SHOW_MESSAGE);
}

const struct {
    int32_t Control;
    int32_t Notification;
    HandlerProc Handler;
} CONTROL_HANDLERS[] = {
    {ID_BITMAP_BUTTON, BN_CLICKED, ButtonClicked},  {ID_HOT_BUTTON, BN_CLICKED, ButtonClicked},
    {ID_ROUND_BUTTON, BN_CLICKED, ButtonClicked},   {ID_PLAIN_BUTTON, BN_CLICKED, ButtonClicked},
    {ID_DEFAULT_BUTTON, BN_CLICKED, ButtonClicked}, {ID_COLOURS, CBN_SELCHANGE, ListChoiceMade},
    {ID_SHAPES, LBN_SELCHANGE, ListChoiceMade},     {ID_SHOW_MESSAGE, BN_CLICKED, ShowMessage},
};

int32_t ControlsChildHandler() { return CommonChildMessage(&ControlsChild, TITLE); }

}  // namespace

// Opens the controls child (or brings it forward) with its controls and their handlers.
void OpenControlsChild() {
    bool wasOpen = ControlsChild.Window != nullptr;
    if (!OpenChild(&ControlsChild, TITLE, WF_NOAUTODRAW, 470, 310, ControlsChildHandler) || wasOpen) return;
    ControlsChild.WindowColor = GetSysColor(COLOR_BTNFACE);
    InvalidateRect(ControlsChild.Window, nullptr, TRUE);
    AddButtons();
    AddListsAndNote();
    for (const auto& row : CONTROL_HANDLERS)
        SetControlHandler(&ControlsChild, row.Control, row.Notification, row.Handler);
}
