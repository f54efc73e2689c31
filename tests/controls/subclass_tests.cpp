// Subclassed controls: default colours, reflected colour requests, colour changes, key notifications, hot state,
// the transparent static's background copy, and what each procedure releases when its control is destroyed.
#include "control_test_support.h"

#include <algorithm>

namespace {

// The colour is kept in the property's handle value itself, so it is read back by casting the
// handle through uintptr_t; an absent property gives a null handle and so reads as 0, the same as
// black.
COLORREF ColorProperty(HWND control, const char* name) {
    return static_cast<COLORREF>(reinterpret_cast<uintptr_t>(GetPropA(control, name)));
}

// One kind of control and what subclassing gives it.
struct KindCase {
    // Used only to label failure messages.
    const char* Name;
    int Kind;
    const char* ClassName;
    // Added to the creation style; the owner-drawn and auto styles pick the system button variant
    // that matches the kind.
    uint32_t Style;
    UINT ColorMessage;    // the request its parent receives
    int BackgroundIndex;  // system colour of its background
    // Scroll bars are the only kind created without one; after SetControlColor every kind, scroll
    // bar included, must have one.
    bool HasBrush;        // a background brush of its own
    // Such kinds still own a brush, but reflected requests are answered with NULL_BRUSH both
    // before and after a colour change.
    bool NullBrush;       // answers with the stock NULL_BRUSH
};

// Check boxes, radio buttons, group boxes, statics and the list view are asked with
// WM_CTLCOLORSTATIC, push-style buttons with WM_CTLCOLORBTN, and the combo box with
// WM_CTLCOLOREDIT like a plain edit; the two static rows differ only in STATIC_STYLE_TRANSPARENT.
const KindCase KIND_CASES[] = {
    {"push button", KIND_PUSHBUTTON, "BUTTON", BS_OWNERDRAW, WM_CTLCOLORBTN, COLOR_BTNFACE, true, false},
    {"custom button", KIND_CUSTOMBUTTON, "BUTTON", BS_OWNERDRAW, WM_CTLCOLORBTN, COLOR_BTNFACE, true, true},
    {"check box", KIND_CHECKBOX, "BUTTON", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC, COLOR_BTNFACE, true, false},
    {"radio button", KIND_RADIOBUTTON, "BUTTON", BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC, COLOR_BTNFACE, true, false},
    {"group box", KIND_GROUPBOX, "BUTTON", BS_GROUPBOX, WM_CTLCOLORSTATIC, COLOR_BTNFACE, true, false},
    {"plain button", KIND_PLAINBUTTON, "BUTTON", 0, WM_CTLCOLORBTN, COLOR_BTNFACE, true, false},
    {"static", KIND_STATIC, "STATIC", 0, WM_CTLCOLORSTATIC, COLOR_BTNFACE, true, false},
    {"transparent static", KIND_STATIC, "STATIC", STATIC_STYLE_TRANSPARENT, WM_CTLCOLORSTATIC, COLOR_BTNFACE, true,
     true},
    {"edit", KIND_EDIT, "EDIT", 0, WM_CTLCOLOREDIT, COLOR_WINDOW, true, false},
    {"list box", KIND_LISTBOX, "LISTBOX", 0, WM_CTLCOLORLISTBOX, COLOR_WINDOW, true, false},
    {"combo box", KIND_COMBOBOX, "COMBOBOX", CBS_DROPDOWN, WM_CTLCOLOREDIT, COLOR_WINDOW, true, false},
    {"scroll bar", KIND_SCROLLBAR, "SCROLLBAR", 0, WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR, false, false},
    {"list view", KIND_LISTVIEW, WC_LISTVIEWA, 0, WM_CTLCOLORSTATIC, COLOR_WINDOW, true, false},
};

// Sends the colour request to the parent, as the system does, with a fresh memory context.
struct ColorAnswer {
    HBRUSH Brush;
    COLORREF Text;
    COLORREF Background;
    // Background mode left on the context; compared only for the transparent static, whose
    // background colour is not checked.
    int Mode;
};

// The context starts with text colour RGB(1, 2, 3) and background RGB(4, 5, 6), so any colour the
// handler sets is visible; the parameters follow the WM_CTLCOLOR layout, context in wParam and
// control in lParam, and the message's result is taken as the brush before the colours and mode
// are read back and the context is deleted.
ColorAnswer RequestColors(HostWindow& host, HWND control, UINT message) {
    HDC context = CreateCompatibleDC(nullptr);
    SetTextColor(context, RGB(1, 2, 3));
    SetBkColor(context, RGB(4, 5, 6));
    ColorAnswer answer;
    answer.Brush = reinterpret_cast<HBRUSH>(
        SendMessageA(host.Window(), message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control)));
    answer.Text = GetTextColor(context);
    answer.Background = GetBkColor(context);
    answer.Mode = GetBkMode(context);
    DeleteDC(context);
    return answer;
}

}  // namespace

TEST(ControlColors, EachKindAnswersReflectedRequestsWithItsColoursAndBrush) {
    HostWindow host;
    int id = 100;
    for (const KindCase& test : KIND_CASES) {
        // The pre-increment makes the first control 101, and because id keeps that value, the
        // SetControlColor call below addresses the control just created.
        HWND control = host.AddControl(test.Kind, test.ClassName, "x", test.Style, ++id);
        COLORREF background = GetSysColor(test.BackgroundIndex);
        // Every kind, edits and list boxes included, starts with the button-text system colour as
        // its text colour; only the background depends on the kind.
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), ColorProperty(control, PROP_TEXT_COLOR)) << test.Name;
        EXPECT_EQ(background, ColorProperty(control, PROP_BACKGROUND_COLOR)) << test.Name;
        HBRUSH ownBrush = static_cast<HBRUSH>(GetPropA(control, PROP_BACKGROUND_BRUSH));
        EXPECT_EQ(test.HasBrush, ownBrush != nullptr) << test.Name;

        ColorAnswer answer = RequestColors(host, control, test.ColorMessage);
        // For null-brush kinds the answer is the stock NULL_BRUSH even though the control owns a
        // brush; the rest answer with the very handle stored in PROP_BACKGROUND_BRUSH.
        HBRUSH expected = test.NullBrush ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : ownBrush;
        EXPECT_EQ(expected, answer.Brush) << test.Name;
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), answer.Text) << test.Name;
        // A transparent static leaves its background unpainted, so only the TRANSPARENT mode is
        // required and the context's background colour is not compared.
        if (test.Style & STATIC_STYLE_TRANSPARENT) {
            EXPECT_EQ(TRANSPARENT, answer.Mode) << test.Name;
        } else {
            EXPECT_EQ(background, answer.Background) << test.Name;
        }

        // A new colour pair replaces the brush and deletes the old one at once.
        EXPECT_EQ(0, SetControlColor(&host.Record, id, RGB(200, 0, 0), RGB(0, 0, 120)));
        HBRUSH newBrush = static_cast<HBRUSH>(GetPropA(control, PROP_BACKGROUND_BRUSH));
        // This holds for the scroll bar too: a control that had no brush gains one on its first
        // colour change.
        ASSERT_NE(nullptr, newBrush) << test.Name;
        EXPECT_NE(ownBrush, newBrush) << test.Name;
        // Deletion of the old brush is checked only when one existed; the scroll bar starts with
        // none.
        if (ownBrush != nullptr) {
            EXPECT_FALSE(IsLiveObject(ownBrush)) << test.Name << ": old brush deleted";
        }
        LOGBRUSH description = {};
        // The brush's LOGBRUSH shows it was made in the new background colour RGB(0, 0, 120).
        GetObjectA(newBrush, sizeof description, &description);
        EXPECT_EQ(RGB(0, 0, 120), description.lbColor) << test.Name;
        answer = RequestColors(host, control, test.ColorMessage);
        EXPECT_EQ(RGB(200, 0, 0), answer.Text) << test.Name;
        // Null-brush kinds go on answering NULL_BRUSH after the change, so only their new text
        // colour is compared.
        if (!test.NullBrush) {
            EXPECT_EQ(newBrush, answer.Brush) << test.Name;
            EXPECT_EQ(RGB(0, 0, 120), answer.Background) << test.Name;
        }
    }
    // An id with no control behind it still returns 0, the same result as a successful change.
    EXPECT_EQ(0, SetControlColor(&host.Record, 999, 0, 0)) << "missing control";
}

// The combo box is sent the request directly with no control in lParam, as its own edit and list
// parts ask it, and must answer both kinds with its stored brush and background colour.
TEST(ControlColors, ComboBoxAnswersItsOwnEditAndListParts) {
    HostWindow host;
    HWND combo = host.AddControl(KIND_COMBOBOX, "COMBOBOX", "", CBS_DROPDOWN, 5);
    // The result is not checked; the brush read next is what both answers must match.
    SetControlColor(&host.Record, 5, RGB(1, 1, 1), RGB(250, 250, 0));
    HBRUSH brush = static_cast<HBRUSH>(GetPropA(combo, PROP_BACKGROUND_BRUSH));
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX}) {
        HDC context = CreateCompatibleDC(nullptr);
        LRESULT answer = SendMessageA(combo, message, reinterpret_cast<WPARAM>(context), 0);
        EXPECT_EQ(reinterpret_cast<LRESULT>(brush), answer) << message;
        EXPECT_EQ(RGB(250, 250, 0), GetBkColor(context));
        DeleteDC(context);
    }
}

// The check box spans 250 by 30 pixels from (10, 10), so client point (245, 15) lies past the end
// of its label.
TEST(ControlColors, CheckBoxRepaintsInItsNewColoursAtOnce) {
    HostWindow host;
    HWND check =
        host.AddControl(KIND_CHECKBOX, "BUTTON", "Search Sub-directories", BS_AUTOCHECKBOX, 5, 10, 10, 250, 30);
    // Painting the host and pumping the queue settles every pending paint, so the empty update
    // region checked next is a real baseline.
    UpdateWindow(host.Window());
    PumpMessages();
    RECT area;
    GetClientRect(check, &area);
    EXPECT_FALSE(GetUpdateRect(check, &area, FALSE));
    // The colour change by itself must invalidate the control, with no repaint asked for by the
    // caller.
    SetControlColor(&host.Record, 5, RGB(255, 255, 255), RGB(0, 128, 0));
    EXPECT_TRUE(GetUpdateRect(check, &area, FALSE)) << "the control is invalidated";
    // UpdateWindow paints the invalid region synchronously, so the pixel read afterwards already
    // reflects the new colours.
    UpdateWindow(check);
    HDC screen = GetDC(check);
    // The label's background, right of the text, shows the new background colour.
    EXPECT_EQ(RGB(0, 128, 0), GetPixel(screen, 245, 15));
    ReleaseDC(check, screen);
}

TEST(ControlNotifications, TabAndEnterReportedOnlyWithTheirProperties) {
    HostWindow host;
    // A multiline edit with ES_WANTRETURN keeps Enter and Tab as characters, so an unreported key
    // visibly adds text and a consumed one leaves the control empty.
    HWND edit = host.AddControl(KIND_EDIT, "EDIT", "", ES_MULTILINE | ES_WANTRETURN, 21, 10, 10, 200, 80);
    struct Case {
        const char* Name;
        const char* Property;
        WPARAM Character;
        bool Reported;
        uint32_t Code;
    } cases[] = {
        {"Enter without property", nullptr, '\r', false, 0},
        {"Tab without property", nullptr, '\t', false, 0},
        {"Enter with NOTIFY_ENTER", PROP_NOTIFY_ENTER, '\r', true, NOTIFY_CODE_ENTER},
        {"Tab with NOTIFY_TAB", PROP_NOTIFY_TAB, '\t', true, NOTIFY_CODE_TAB},
        {"Tab with only NOTIFY_ENTER", PROP_NOTIFY_ENTER, '\t', false, 0},
        {"letter with both", PROP_NOTIFY_TAB, 'a', false, 0},
    };
    // Each case clears the text and both properties first, so nothing from an earlier case carries
    // over.
    for (const Case& test : cases) {
        SetWindowTextA(edit, "");
        RemovePropA(edit, PROP_NOTIFY_TAB);
        RemovePropA(edit, PROP_NOTIFY_ENTER);
        if (test.Property) SetPropA(edit, test.Property, reinterpret_cast<HANDLE>(1));
        host.Commands.clear();
        // The lParam of 1 gives a repeat count of one, as a single key press would.
        LRESULT result = SendMessageA(edit, WM_CHAR, test.Character, 1);
        bool reported = false;
        // Other command notifications the edit sends its parent while handling the key are
        // ignored; only the two runtime codes count as a report.
        for (const ReceivedCommand& command : host.Commands) {
            if (HIWORD(command.WParam) == NOTIFY_CODE_ENTER || HIWORD(command.WParam) == NOTIFY_CODE_TAB) {
                reported = true;
                EXPECT_EQ(test.Code, HIWORD(command.WParam)) << test.Name;
                // A report follows the WM_COMMAND layout: control id 21 in the low word, the code
                // in the high word and the edit's handle in lParam.
                EXPECT_EQ(21, LOWORD(command.WParam)) << test.Name;
                EXPECT_EQ(reinterpret_cast<LPARAM>(edit), command.LParam) << test.Name;
            }
        }
        EXPECT_EQ(test.Reported, reported) << test.Name;
        if (test.Reported) {
            // A reported key is consumed: the procedure returns 1 and the character is not passed
            // to the edit.
            EXPECT_EQ(1, result) << test.Name;
            EXPECT_EQ(0, GetWindowTextLengthA(edit)) << test.Name << ": the key does not reach the control";
        } else {
            // Unreported keys reach the edit, which inserts the letter, the tab or the line break.
            EXPECT_GT(GetWindowTextLengthA(edit), 0) << test.Name << ": the key reaches the control";
        }
    }
}

// A custom button starts with a one-pixel border, the button-face colour as hot colour and no
// mouse-over mark; mouse messages sent straight to it toggle that mark without a real pointer.
TEST(CustomButton, HotWhileTheMouseIsOver) {
    HostWindow host;
    HWND button = host.AddControl(KIND_CUSTOMBUTTON, "BUTTON", "hot", BS_OWNERDRAW, 30);
    EXPECT_EQ(1, reinterpret_cast<intptr_t>(GetPropA(button, PROP_BORDER_WIDTH)));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), ColorProperty(button, PROP_HOT_COLOR));
    EXPECT_EQ(nullptr, GetPropA(button, PROP_MOUSE_OVER));
    // A move over the button sets PROP_MOUSE_OVER to 1, and WM_MOUSELEAVE removes it again.
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, reinterpret_cast<intptr_t>(GetPropA(button, PROP_MOUSE_OVER)));
    SendMessageA(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(nullptr, GetPropA(button, PROP_MOUSE_OVER));

    HBRUSH first = nullptr;
    // Two successive hot colours: each SetHotColor makes a new live brush and deletes the one made
    // by the previous call, which first keeps for the next round.
    for (COLORREF hot : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        EXPECT_EQ(0, SetHotColor(&host.Record, 30, hot));
        EXPECT_EQ(hot, ColorProperty(button, PROP_HOT_COLOR));
        HBRUSH brush = static_cast<HBRUSH>(GetPropA(button, PROP_HOT_BRUSH));
        ASSERT_TRUE(IsLiveObject(brush));
        if (first != nullptr) {
            EXPECT_FALSE(IsLiveObject(first)) << "the replaced hot brush is deleted";
        }
        first = brush;
    }
}

namespace {

const char RECORD_WORD_CLASS[] = "ControlTestRecordWord";
// Byte offset of the word within the window-extra bytes, used with SetWindowLongA.
constexpr int FIRST_EXTRA_WORD = 0;

// A parent class that keeps a word in its first window-extra slot, as runtime windows keep their record.
HWND CreateParentWithExtraWord(LONG word) {
    // The class is registered once per process; later calls reuse it.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        // Four extra bytes hold exactly one LONG at FIRST_EXTRA_WORD.
        windowClass.cbWndExtra = 4;
        windowClass.hInstance = ProgramModuleHandle();
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = RECORD_WORD_CLASS;
        RegisterClassA(&windowClass);
        registered = true;
    }
    HWND parent = CreateWindowExA(0, RECORD_WORD_CLASS, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, ProgramModuleHandle(), nullptr);
    // The extra bytes start at zero; the given word is written only once the window exists.
    SetWindowLongA(parent, FIRST_EXTRA_WORD, word);
    return parent;
}

}  // namespace

TEST(TransparentStatic, ErasesFromTheParentRecordOnlyWhereThereIsOne) {
    // The canvas is filled with magenta so that any pixel the erase writes shows up in the count.
    PixelCanvas canvas(40, 20, RGB(255, 0, 255));
    // A foreign parent's extra word is not a record: nothing is read through it and nothing is copied.
    HWND foreign = CreateParentWithExtraWord(0x00000010);
    HWND onForeign = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | STATIC_STYLE_TRANSPARENT, 10, 10, 40, 20,
                                     foreign, reinterpret_cast<HMENU>(1), ProgramModuleHandle(), nullptr);
    // The static is subclassed directly, not through the host, so its parent has only the extra
    // word and no PROP_DIALOG_RECORD.
    SubclassControl(onForeign, KIND_STATIC);
    SendMessageA(onForeign, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Context), 0);
    // All 40 × 20 = 800 canvas pixels must still be magenta: the erase drew nothing.
    EXPECT_EQ(40 * 20, canvas.Count(RGB(255, 0, 255)));
    // Destroying the parent also destroys its child static.
    DestroyWindow(foreign);

    // A dialog parent gives its record through PROP_DIALOG_RECORD: the parent's pixels under the static are copied.
    HostWindow host;
    // The property holds the address of the host's record and is removed again at the end of the
    // test.
    SetPropA(host.Window(), PROP_DIALOG_RECORD, &host.Record);
    // Id 40, placed at parent client rectangle (10, 10)–(50, 30), the same rectangle filled red
    // below.
    HWND onDialog = host.AddControl(KIND_STATIC, "STATIC", "", STATIC_STYLE_TRANSPARENT, 40, 10, 10, 40, 20);
    // Hidden, the static no longer clips what is painted under it.
    ShowWindow(onDialog, SW_HIDE);
    HDC parentContext = GetDC(host.Window());
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT under = {10, 10, 50, 30};
    // Red fills exactly the area under the static, so any pixel copied into the static's
    // background must come out red.
    FillRect(parentContext, &under, red);
    DeleteObject(red);
    ReleaseDC(host.Window(), parentContext);
    SendMessageA(onDialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Context), 0);
    // Canvas point (5, 5) matches parent point (15, 15), inside the red rectangle.
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(5, 5));
    // The copy must close whatever drawing pairing it opened: no nesting remains and no context is
    // still lent.
    EXPECT_EQ(0, host.Record.NestingCount);
    EXPECT_EQ(nullptr, host.Record.LentContext);
    RemovePropA(host.Window(), PROP_DIALOG_RECORD);
}

namespace {

const char RECORDER_CLASS[] = "ControlTestRecorder";
// Both counters are reset just before each destroy, so they count only the messages of one window.
int RecorderDestroys = 0;
int RecorderFinalMessages = 0;

// The procedure a control had before subclassing; counts the two destruction messages it sees.
LRESULT CALLBACK RecorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) ++RecorderDestroys;
    if (message == WM_NCDESTROY) ++RecorderFinalMessages;
    // Passing everything to DefWindowProcA keeps the window a working plain window, including its
    // text.
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The recorder class supplies the control's original procedure; each case checks that both
// destruction messages reach it exactly once, however many times the control was subclassed.
TEST(SubclassLifetime, DestroyPutsThePreviousProcedureBackAndRemovesTheProperties) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecorderProcedure;
    windowClass.hInstance = ProgramModuleHandle();
    windowClass.lpszClassName = RECORDER_CLASS;
    RegisterClassA(&windowClass);
    HostWindow host;
    struct Case {
        const char* Name;
        int Kind;
        int Subclassings;
    } cases[] = {
        {"general procedure", KIND_CUSTOMCONTROL, 1},
        {"push-button procedure", KIND_PUSHBUTTON, 1},
        {"custom-button procedure", KIND_CUSTOMBUTTON, 1},
        {"static procedure", KIND_STATIC, 1},
        {"subclassed twice", KIND_EDIT, 2},
        {"none for a null window", KIND_EDIT, 0},
    };
    int id = 50;
    for (const Case& test : cases) {
        // A fresh recorder-class child per case, with ids from 51 upward.
        HWND control = host.AddChild(RECORDER_CLASS, "", 0, ++id);
        for (int count = 0; count < test.Subclassings; ++count) SubclassControl(control, test.Kind);
        // A null window is refused with 0 in every case, including the one that subclasses
        // nothing.
        EXPECT_EQ(0, SubclassControl(nullptr, test.Kind));
        bool subclassed = test.Subclassings > 0;
        // The window procedure differs from the recorder's only when at least one subclassing
        // happened; the pointer is compared as a 32-bit LONG.
        EXPECT_EQ(subclassed, GetWindowLongA(control, GWL_WNDPROC) != reinterpret_cast<LONG>(RecorderProcedure))
            << test.Name;
        // Text set and read back through the chain shows the subclassed control still answers
        // ordinary messages.
        SetWindowTextA(control, "still answering");
        EXPECT_EQ("still answering", ReadWindowText(control)) << test.Name;
        SetPropA(control, PROP_NOTIFY_TAB, reinterpret_cast<HANDLE>(1));
        // Read now, as the handle is needed after the window is gone.
        HGDIOBJ brush = GetPropA(control, PROP_BACKGROUND_BRUSH);
        RecorderDestroys = 0;
        RecorderFinalMessages = 0;
        DestroyWindow(control);
        // Even when subclassed twice, the control must deliver WM_DESTROY to the recorder only
        // once.
        EXPECT_EQ(1, RecorderDestroys) << test.Name << ": WM_DESTROY passed on once";
        EXPECT_EQ(1, RecorderFinalMessages) << test.Name << ": the previous procedure is back for WM_NCDESTROY";
        if (subclassed) {
            // The brush the subclass held must be deleted along with the control.
            EXPECT_FALSE(IsLiveObject(brush)) << test.Name;
        }
    }
}

namespace {

// The button class's own procedure, and the properties a button still held when that procedure saw WM_DESTROY
WNDPROC ButtonClassProcedure;
// Names of properties found still set when the noting procedure saw WM_DESTROY; cleared before
// each destroy.
std::vector<std::string> PropertiesAtDestroy;
// Every property a button can hold, checked one by one at WM_DESTROY.
const char* const BUTTON_PROPERTIES[] = {PROP_TEXT_COLOR, PROP_BACKGROUND_COLOR, PROP_BACKGROUND_BRUSH,
                                         PROP_NOTIFY_TAB, PROP_NOTIFY_ENTER,     PROP_HOT_COLOR,
                                         PROP_HOT_BRUSH,  PROP_BORDER_WIDTH,     PROP_MOUSE_OVER,
                                         PROP_HOT_BITMAP, PROP_NORMAL_BITMAP,    PROP_SELECTED_BITMAP};

// Installed before SubclassControl, it sits beneath the runtime's procedure: it sees WM_DESTROY
// only after the runtime's procedure received it and passed it on, and it forwards every message
// to the saved class procedure.
LRESULT CALLBACK NoteButtonPropertiesAtDestroy(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        for (const char* property : BUTTON_PROPERTIES) {
            if (GetPropA(button, property) != nullptr) PropertiesAtDestroy.push_back(property);
        }
    }
    return CallWindowProcA(ButtonClassProcedure, button, message, wParam, lParam);
}

}  // namespace

// Both button kinds must delete the font, the picture and the background brush on destruction;
// only the custom button must also release the hot look.
TEST(ButtonRelease, BothButtonProceduresReleaseWhatTheButtonOwnsBeforeItsOwnProcedureEnds) {
    HostWindow host;
    struct Case {
        const char* Name;
        int Kind;
        bool HotLookReleased;
    } cases[] = {{"push button", KIND_PUSHBUTTON, false}, {"custom button", KIND_CUSTOMBUTTON, true}};
    // Names the push-button procedure may still leave set at WM_DESTROY; any other name left is a
    // failure for either kind.
    const std::vector<std::string> hotLook = {PROP_HOT_COLOR,  PROP_HOT_BRUSH,     PROP_BORDER_WIDTH,   PROP_MOUSE_OVER,
                                              PROP_HOT_BITMAP, PROP_NORMAL_BITMAP, PROP_SELECTED_BITMAP};
    int id = 80;
    for (const Case& test : cases) {
        // A bitmap button, since the system's button keeps a picture only with that style.
        HWND button = host.AddChild("BUTTON", "", BS_BITMAP, ++id);
        // The class procedure is saved and replaced by the noting procedure, so the chain becomes
        // runtime procedure, noting procedure, button class procedure.
        ButtonClassProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongA(button, GWL_WNDPROC, reinterpret_cast<LONG>(NoteButtonPropertiesAtDestroy)));
        SubclassControl(button, test.Kind);
        // Everything a button may hold: a font, a picture, notifications, a hot look and state bitmaps.
        HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        // FALSE asks for no redraw; the font is handed to the button and must not outlive it.
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        HBITMAP picture = CreateBitmap(4, 4, 1, 32, nullptr);
        SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
        // The button reports the picture back, showing it holds it before destruction.
        ASSERT_EQ(reinterpret_cast<LRESULT>(picture), SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0)) << test.Name;
        SetPropA(button, PROP_NOTIFY_TAB, reinterpret_cast<HANDLE>(1));
        SetPropA(button, PROP_NOTIFY_ENTER, reinterpret_cast<HANDLE>(1));
        // SetHotColor works for a push button too and creates the hot brush, the first of the hot
        // objects collected below.
        SetHotColor(&host.Record, id, RGB(255, 0, 0));
        SetPropA(button, PROP_MOUSE_OVER, reinterpret_cast<HANDLE>(1));
        SetPropA(button, PROP_BORDER_WIDTH, reinterpret_cast<HANDLE>(2));
        // The hot brush and three fresh bitmaps are collected so their fate can be checked after
        // destruction.
        std::vector<HGDIOBJ> hotObjects = {GetPropA(button, PROP_HOT_BRUSH)};
        for (const char* property : {PROP_HOT_BITMAP, PROP_NORMAL_BITMAP, PROP_SELECTED_BITMAP}) {
            hotObjects.push_back(CreateBitmap(4, 4, 1, 32, nullptr));
            SetPropA(button, property, hotObjects.back());
        }
        HGDIOBJ background = GetPropA(button, PROP_BACKGROUND_BRUSH);

        PropertiesAtDestroy.clear();
        DestroyWindow(button);
        EXPECT_FALSE(IsLiveObject(font)) << test.Name;
        EXPECT_FALSE(IsLiveObject(picture)) << test.Name;
        EXPECT_FALSE(IsLiveObject(background)) << test.Name;
        // A name left at WM_DESTROY passes only when it belongs to the hot look and the kind is
        // the push button; for the custom button any name left fails.
        for (const std::string& property : PropertiesAtDestroy) {
            bool hot = std::find(hotLook.begin(), hotLook.end(), property) != hotLook.end();
            EXPECT_TRUE(hot && !test.HotLookReleased) << test.Name << ": " << property << " left";
        }
        // The push button is not required to delete its hot objects, so any still live is deleted
        // here instead.
        for (HGDIOBJ object : hotObjects) {
            if (test.HotLookReleased) {
                EXPECT_FALSE(IsLiveObject(object)) << test.Name;
            } else if (IsLiveObject(object)) {
                DeleteObject(object);
            }
        }
    }
}

// The runtime reads its hot properties from a process-local mirror; the window properties must still say the same.
TEST(SubclassLifetime, PreviousProcedurePropertyStaysTheContractAcrossControlGenerations) {
    // A STATIC popup with no record serves only as a parent; three generations check that each
    // fresh edit gets the property and loses it on destruction.
    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    for (int generation = 0; generation < 3; generation++) {
        HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent,
                                    reinterpret_cast<HMENU>(7), nullptr, nullptr);
        ASSERT_NE(edit, nullptr);
        // The edit class's own procedure, read before subclassing, is what the property must hold
        // afterwards.
        LONG original = GetWindowLongA(edit, GWL_WNDPROC);
        SubclassControl(edit, KIND_EDIT);
        EXPECT_EQ(reinterpret_cast<LONG>(GetPropA(edit, PROP_PREVIOUS_PROCEDURE)), original) << generation;
        EXPECT_NE(GetWindowLongA(edit, GWL_WNDPROC), original) << generation;
        // Messages still reach the edit control's own procedure through the runtime's.
        SetWindowTextA(edit, "typed");
        char text[16] = {};
        GetWindowTextA(edit, text, sizeof text);
        EXPECT_STREQ(text, "typed") << generation;
        DestroyWindow(edit);
        // After destruction the property read through the old handle must be null.
        EXPECT_EQ(GetPropA(edit, PROP_PREVIOUS_PROCEDURE), nullptr) << generation;
    }
    DestroyWindow(parent);
}
