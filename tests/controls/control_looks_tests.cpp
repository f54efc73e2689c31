// Control fonts, pictures named by control text, and the ownership of every GDI object a control holds.
#include "control_test_support.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Copies the font's LOGFONTA description. If GetObjectA fails, the zeroed description is returned.
LOGFONTA FontOf(HFONT font) {
    LOGFONTA description = {};
    GetObjectA(font, sizeof description, &description);
    return description;
}

// WM_GETFONT returns the font the control draws with now, or null for the system font.
HFONT ControlFont(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

// The screen's vertical pixels per inch, which the point-to-height check below uses.
int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

// Writes a 24-bit bitmap file of one colour and returns its Windows path (which holds a drive letter).
std::string WriteBitmapFile(const char* name, int width, int height, COLORREF color) {
    char directory[MAX_PATH];
    GetTempPathA(sizeof directory, directory);
    std::string path = std::string(directory) + name;
    // Each BMP row is padded to a multiple of 4 bytes. For width 7 that gives 21 bytes rounded up
    // to 24.
    int rowSize = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = rowSize * height;
    file.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels start right after the two headers.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::string pixels(header.biSizeImage, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // BMP pixels are stored blue, green, red. Every pixel gets the same colour, so the row
            // order set by a positive height does not matter.
            pixels[y * rowSize + x * 3 + 0] = static_cast<char>(GetBValue(color));
            pixels[y * rowSize + x * 3 + 1] = static_cast<char>(GetGValue(color));
            pixels[y * rowSize + x * 3 + 2] = static_cast<char>(GetRValue(color));
        }
    }
    FILE* stream = fopen(path.c_str(), "wb");
    fwrite(&file, sizeof file, 1, stream);
    fwrite(&header, sizeof header, 1, stream);
    fwrite(pixels.data(), pixels.size(), 1, stream);
    fclose(stream);
    return path;
}

// A runtime dialog shown modelessly, with controls of several kinds; destroyed when the test ends.
struct ShownDialog {
    DialogRecord Record{};
    HWND Window = nullptr;
    ShownDialog() {
        // Six controls with ids 1 to 6, whose kinds the tests below refer to by id.
        DefineDialog(&Record, 0, 0, 400, 300, 0x80C80080, nullptr, "looks", nullptr);
        AddControl(&Record, KIND_PUSHBUTTON, "Push", 10, 10, 100, 30, 0, 1);
        AddControl(&Record, KIND_CHECKBOX, "Check", 10, 50, 100, 30, 0, 2);
        AddControl(&Record, KIND_EDIT, "Edit", 10, 90, 100, 30, 0, 3);
        AddControl(&Record, KIND_CUSTOMBUTTON, "Custom", 10, 130, 100, 30, 0, 4);
        AddControl(&Record, KIND_STATIC, "Static", 10, 170, 100, 30, 0, 5);
        AddControl(&Record, KIND_SCROLLBAR, "", 10, 210, 100, 20, 0, 6);
        Window = ShowDialogModeless(&Record, nullptr);
    }
    ~ShownDialog() {
        // Record.Window is checked rather than Window, because a test may destroy the dialog
        // itself and then expects Record.Window to become null. PumpMessages lets the messages of
        // the destruction run before the next test.
        if (Record.Window != nullptr) DestroyWindow(Record.Window);
        PumpMessages();
    }
    HWND Control(int id) const { return GetDlgItem(Window, id); }
};

}  // namespace

// lfHeight must be -MulDiv(points, dpi, 72). Italic, underline and strikeout come from their
// flags, and bits 16 to 23 of the flags carry the character set (0x00CC0000 gives 0xCC). A face
// longer than LF_FACESIZE - 1 characters is cut to 31.
TEST(ControlFonts, SizeWeightAndFlagsMapToTheFontDescription) {
    HostWindow host;
    HWND edit = host.AddControl(KIND_EDIT, "EDIT", "text", 0, 7);
    int pixelsPerInch = ScreenPixelsPerInch();
    struct Case {
        const char* Face;
        int32_t Points;
        int32_t Weight;
        uint32_t Flags;
        BYTE Italic, Underline, StrikeOut, CharSet;
    } cases[] = {
        {"Verdana", 10, 400, 0, 0, 0, 0, 0},
        {"Verdana", 8, 700, FONT_ITALIC, 1, 0, 0, 0},
        {"Courier New", 12, 400, FONT_UNDERLINE, 0, 1, 0, 0},
        {"Arial", 9, 400, FONT_STRIKEOUT, 0, 0, 1, 0},
        {"Arial", 11, 600, 0x00CC0000 | FONT_ITALIC | FONT_UNDERLINE | FONT_STRIKEOUT, 1, 1, 1, 0xCC},
        {"A face name that is far longer than thirty-one characters", 10, 400, 0, 0, 0, 0, 0},
    };
    for (const Case& test : cases) {
        // Each case replaces the edit's previous font. The description is read from the font the
        // control holds afterwards.
        EXPECT_EQ(0, SetControlFont(&host.Record, test.Face, test.Points, test.Weight, test.Flags, 7));
        LOGFONTA font = FontOf(ControlFont(edit));
        EXPECT_EQ(-MulDiv(test.Points, pixelsPerInch, 72), font.lfHeight) << test.Face;
        EXPECT_EQ(test.Weight, font.lfWeight) << test.Face;
        EXPECT_EQ(test.Italic, font.lfItalic) << test.Face;
        EXPECT_EQ(test.Underline, font.lfUnderline) << test.Face;
        EXPECT_EQ(test.StrikeOut, font.lfStrikeOut) << test.Face;
        EXPECT_EQ(test.CharSet, font.lfCharSet) << test.Face;
        EXPECT_EQ(DRAFT_QUALITY, font.lfQuality) << test.Face;
        EXPECT_EQ(std::string(test.Face).substr(0, LF_FACESIZE - 1), font.lfFaceName);
    }
    if (pixelsPerInch == 96) {
        // At 96 pixels per inch, MulDiv(10, 96, 72) rounds 13.33 to 13, so the height is -13.
        SetControlFont(&host.Record, "Verdana", 10, 400, 0, 7);
        EXPECT_EQ(-13, FontOf(ControlFont(edit)).lfHeight);
    }
    DialogRecord closed{};
    // A record with no window and an id with no control both give 0 and change nothing.
    EXPECT_EQ(0, SetControlFont(&closed, "Verdana", 10, 400, 0, 7));
    EXPECT_EQ(0, SetControlFont(&host.Record, "Verdana", 10, 400, 0, 99)) << "missing control";
    EXPECT_EQ(0, host.Record.NestingCount) << "the measuring context was given back";
}

// The dialog's font is shared by the controls that still have it. A font made for one control
// belongs to that control.
TEST(ControlFonts, ReplacingDeletesRuntimeFontsButNeverTheDialogsFont) {
    ShownDialog dialog;
    ASSERT_NE(nullptr, dialog.Window);
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog.Window, WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, dialogFont);
    HWND check = dialog.Control(2);
    // Before any runtime font, the check box draws with the dialog's font.
    ASSERT_EQ(dialogFont, ControlFont(check));

    SetControlFont(&dialog.Record, "Verdana", 10, 400, 0, 2);
    HFONT first = ControlFont(check);
    EXPECT_NE(dialogFont, first);
    EXPECT_TRUE(IsLiveObject(dialogFont)) << "the dialog's font is not the control's to delete";
    SetControlFont(&dialog.Record, "Verdana", 12, 700, 0, 2);
    HFONT second = ControlFont(check);
    EXPECT_FALSE(IsLiveObject(first)) << "the first runtime font is deleted when replaced";
    EXPECT_TRUE(IsLiveObject(second));

    // Destroying the check box deletes its runtime font. The edit (id 3) still uses the dialog's
    // font, so destroying it must leave that font alive.
    DestroyWindow(check);
    EXPECT_FALSE(IsLiveObject(second)) << "the control deletes its own font";
    DestroyWindow(dialog.Control(3));
    EXPECT_TRUE(IsLiveObject(dialogFont)) << "a control with the dialog's font leaves it alone";
}

// Four cycles of colours, fonts, hot brushes, bitmaps and a picture, each destroyed with its
// dialog. The GDI count is taken after cycle 0, so objects made once and kept, such as caches, are
// not counted as left behind.
TEST(ControlOwnership, EveryObjectAControlHoldsIsDeletedWithIt) {
    std::string pictureFile = WriteBitmapFile("ownership.bmp", 8, 8, RGB(0, 0, 255));
    DWORD countBefore = 0;
    for (int cycle = 0; cycle < 4; ++cycle) {
        if (cycle == 1) countBefore = GdiObjectCount();
        std::vector<HGDIOBJ> owned;
        {
            ShownDialog dialog;
            ASSERT_NE(nullptr, dialog.Window);
            HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog.Window, WM_GETFONT, 0, 0));
            for (int id = 1; id <= 6; ++id) {
                // The brush held before any colour is set may be null. Null entries are skipped in
                // the final check.
                owned.push_back(GetPropA(dialog.Control(id), PROP_BACKGROUND_BRUSH));
                // The second colour pair replaces the brush the first pair made. The brush read
                // afterwards must die with the control too.
                SetControlColor(&dialog.Record, id, RGB(10, 20, 30), RGB(40, 50, 60));
                SetControlColor(&dialog.Record, id, RGB(10, 20, 30), RGB(70, 80, 90));
                SetControlFont(&dialog.Record, "Verdana", 9, 400, 0, id);
                owned.push_back(ControlFont(dialog.Control(id)));
                SetControlFont(&dialog.Record, "Verdana", 10, 400, 0, id);
                owned.push_back(ControlFont(dialog.Control(id)));
                owned.push_back(GetPropA(dialog.Control(id), PROP_BACKGROUND_BRUSH));
            }
            HWND custom = dialog.Control(4);
            SetHotColor(&dialog.Record, 4, RGB(255, 0, 0));
            owned.push_back(GetPropA(custom, PROP_HOT_BRUSH));
            SetHotColor(&dialog.Record, 4, RGB(0, 255, 0));
            owned.push_back(GetPropA(custom, PROP_HOT_BRUSH));
            // Bitmaps put directly on the custom button's properties. The control must delete them
            // when it is destroyed.
            for (const char* property : {PROP_HOT_BITMAP, PROP_NORMAL_BITMAP, PROP_SELECTED_BITMAP}) {
                HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
                SetPropA(custom, property, bitmap);
                owned.push_back(bitmap);
            }
            // With BS_BITMAP added, SetControlText loads the file as the button's picture instead
            // of setting a caption.
            SetWindowLongA(dialog.Control(1), GWL_STYLE, GetWindowLongA(dialog.Control(1), GWL_STYLE) | BS_BITMAP);
            SetControlText(&dialog.Record, 1, pictureFile.c_str());
            owned.push_back(reinterpret_cast<HGDIOBJ>(SendMessageA(dialog.Control(1), BM_GETIMAGE, IMAGE_BITMAP, 0)));
            EXPECT_TRUE(IsLiveObject(owned.back())) << "the bitmap button has its picture";
            // Destroying the dialog destroys its controls with it. Record.Window must become null,
            // so the destructor of ShownDialog does nothing more.
            DestroyWindow(dialog.Window);
            EXPECT_EQ(nullptr, dialog.Record.Window);
            // The dialog deletes its own font after its controls are gone; it must still have been alive then.
            (void)dialogFont;
        }
        // Once the dialog is gone, no object it or its controls held may still be a live GDI
        // object.
        for (size_t index = 0; index < owned.size(); ++index) {
            if (owned[index] == nullptr) continue;
            EXPECT_FALSE(IsLiveObject(owned[index])) << "cycle " << cycle << ", object " << index;
        }
    }
    DWORD countAfter = GdiObjectCount();
    // Wine may not keep the count; then the handle checks above carry the test.
    if (countBefore != 0) {
        EXPECT_EQ(countBefore, countAfter) << "no GDI object left behind by three cycles";
    }
    DeleteFileA(pictureFile.c_str());
}

namespace {

// Registered with DefWindowProcA, so the program's own class in the test below is a window that
// does nothing with colours or fonts.
const char PLAIN_CLASS[] = "ControlLooksPlain";

// The GDI objects a test saw the runtime make for controls, each with the control it was made for. Fonts are seen on
// their way in, as WM_SETFONT hands them to a control; brushes are read from the control's property.
std::map<HGDIOBJ, std::string> SeenObjects;
// The properties a control still held once its own WM_DESTROY was done.
std::vector<std::string> PropertiesLeft;

// The class name and the dialog id of a control, for example "Edit 7", to tell the control in
// failure messages.
std::string ControlName(HWND control) { return ClassNameOf(control) + " " + std::to_string(GetDlgCtrlID(control)); }

// A WH_CALLWNDPROC hook sees WM_SETFONT before the control handles it. A null wParam means the
// default font, which no one owns. emplace keeps the first owner noted for a handle.
LRESULT CALLBACK NoteFontHandedOver(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SETFONT && sent->wParam != 0)
        SeenObjects.emplace(reinterpret_cast<HGDIOBJ>(sent->wParam), ControlName(sent->hwnd));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every property the runtime may put on a control.
const char* const RUNTIME_PROPERTIES[] = {
    PROP_PREVIOUS_PROCEDURE, PROP_TEXT_COLOR,    PROP_BACKGROUND_COLOR, PROP_BACKGROUND_BRUSH, PROP_NOTIFY_TAB,
    PROP_NOTIFY_ENTER,       PROP_HOT_COLOR,     PROP_HOT_BRUSH,        PROP_BORDER_WIDTH,     PROP_MOUSE_OVER,
    PROP_HOT_BITMAP,         PROP_NORMAL_BITMAP, PROP_SELECTED_BITMAP,  PROP_CONTROL_FONT};

// Notes a runtime property, whatever its value (a colour may be 0); the system's own properties are not noted.
BOOL CALLBACK NoteRuntimeProperty(HWND control, LPSTR name, HANDLE, ULONG_PTR) {
    // Integer names are atoms, which strcmp cannot read, so they are skipped.
    if (IS_INTRESOURCE(name)) return TRUE;
    for (const char* property : RUNTIME_PROPERTIES) {
        if (strcmp(name, property) == 0) PropertiesLeft.push_back(ControlName(control) + ": " + property);
    }
    return TRUE;
}

// WH_CALLWNDPROCRET runs after the window procedure has returned from WM_DESTROY, so a property
// removed during WM_DESTROY is already gone. Only child windows, the controls, are checked.
LRESULT CALLBACK NotePropertiesLeft(int code, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* done = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && done->message == WM_DESTROY && (GetWindowLongA(done->hwnd, GWL_STYLE) & WS_CHILD))
        EnumPropsExA(done->hwnd, NoteRuntimeProperty, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// While it lives, the fonts handed to windows and the properties left at the end of WM_DESTROY are noted.
class ObjectWatch {
public:
    // Both hooks watch only this thread, where the dialogs are created. The shared lists are
    // cleared so that notes from an earlier watch do not count.
    ObjectWatch()
        : Fonts(SetWindowsHookExA(WH_CALLWNDPROC, NoteFontHandedOver, nullptr, GetCurrentThreadId())),
          Destroys(SetWindowsHookExA(WH_CALLWNDPROCRET, NotePropertiesLeft, nullptr, GetCurrentThreadId())) {
        SeenObjects.clear();
        PropertiesLeft.clear();
    }
    ~ObjectWatch() {
        UnhookWindowsHookEx(Fonts);
        UnhookWindowsHookEx(Destroys);
    }
    // Copying is deleted, so no two objects unhook the same hooks.
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    // Forgets the objects deleted since; the controls of those still alive, one entry each.
    std::vector<std::string> LiveObjects() {
        // Dead handles are erased, so a handle value that GDI hands out again later can be noted
        // again. emplace would otherwise keep the old entry.
        std::vector<std::string> owners;
        for (auto seen = SeenObjects.begin(); seen != SeenObjects.end();) {
            if (!IsLiveObject(seen->first)) {
                seen = SeenObjects.erase(seen);
                continue;
            }
            owners.push_back(seen->second);
            ++seen;
        }
        return owners;
    }

    HHOOK Fonts;
    HHOOK Destroys;
};

// The first lines of a list, one to a line, for a failure message.
std::string FirstLines(const std::vector<std::string>& lines) {
    // At most 40 lines, with "..." when more were left out.
    constexpr size_t SHOWN = 40;
    std::string text;
    for (size_t index = 0; index < lines.size() && index < SHOWN; ++index) text += "\n  " + lines[index];
    if (lines.size() > SHOWN) text += "\n  ...";
    return text;
}

}  // namespace

// Hot colours and fonts given to controls of every kind, whether or not the kind draws a hot look or keeps a font:
// nothing made for them outlives their dialog, and no runtime property stays on them.
TEST(ControlOwnership, HotColoursAndFontsLeaveNothingBehindAHundredDialogs) {
    WNDCLASSA plainClass = {};
    plainClass.lpfnWndProc = DefWindowProcA;
    plainClass.hInstance = ProgramModuleHandle();
    plainClass.lpszClassName = PLAIN_CLASS;
    RegisterClassA(&plainClass);
    struct Case {
        const char* Name;
        int Kind;
        uint32_t Style;
    } cases[] = {
        {"static text", KIND_STATIC, 0},
        {"frame static", KIND_STATIC, SS_BLACKFRAME},
        {"bitmap static", KIND_STATIC, SS_BITMAP},
        {"push button", KIND_PUSHBUTTON, 0},
        {"custom button", KIND_CUSTOMBUTTON, 0},
        {"check box", KIND_CHECKBOX, 0},
        {"edit", KIND_EDIT, 0},
        {"combo box", KIND_COMBOBOX, CBS_DROPDOWNLIST},
        {"scroll bar", KIND_SCROLLBAR, 0},
        {"rich edit", KIND_RICHEDIT, 0},
        {"list view", KIND_LISTVIEW, 0},
        {"status bar", KIND_STATUSBAR, 0},
        {"control of the program's own class", KIND_CUSTOMCONTROL, 0},
    };
    // Thirteen kinds of control with ids 1 to 13, placed 22 pixels apart.
    constexpr int DIALOGS = 100;
    const int controls = static_cast<int>(sizeof cases / sizeof cases[0]);
    // The watch starts before the first dialog, so every font handed to every control is noted.
    ObjectWatch watch;
    std::vector<std::string> liveAfterOne;
    for (int dialog = 1; dialog <= DIALOGS; ++dialog) {
        DialogRecord record{};
        DefineDialog(&record, 0, 0, 400, 320, 0x80C80080, nullptr, "owners", nullptr);
        for (int id = 1; id <= controls; ++id) {
            const Case& test = cases[id - 1];
            if (test.Kind == KIND_CUSTOMCONTROL) {
                AddCustomControl(&record, PLAIN_CLASS, "", 10, id * 22, 150, 20, test.Style, 0, id);
            } else {
                AddControl(&record, test.Kind, "", 10, id * 22, 150, 20, test.Style, id);
            }
        }
        ASSERT_NE(nullptr, ShowDialogModeless(&record, nullptr));
        for (int id = 1; id <= controls; ++id) {
            HWND control = GetDlgItem(record.Window, id);
            ASSERT_NE(nullptr, control) << cases[id - 1].Name;
            for (COLORREF hot : {RGB(1, 2, 3), RGB(4, 5, 6)}) {
                SetHotColor(&record, id, hot);
                // Hot brushes are never handed over by WM_SETFONT, so each one is noted from the
                // property the control holds.
                HGDIOBJ brush = GetPropA(control, PROP_HOT_BRUSH);
                if (brush != nullptr) SeenObjects.emplace(brush, ControlName(control));
            }
            SetControlFont(&record, "Arial", 9, 400, 0, id);
            SetControlFont(&record, "Arial", 10, 700, 0, id);
        }
        DestroyWindow(record.Window);
        PumpMessages();
        // Objects alive after one dialog are the ones kept on purpose past a dialog. After a
        // hundred dialogs the same number must be alive, so anything made for each dialog and left
        // behind shows as growth.
        if (dialog == 1) liveAfterOne = watch.LiveObjects();
    }
    std::vector<std::string> liveAfterAll = watch.LiveObjects();
    EXPECT_EQ(liveAfterOne.size(), liveAfterAll.size())
        << "live after one dialog:" << FirstLines(liveAfterOne) << "\nlive after " << DIALOGS << ":"
        << FirstLines(liveAfterAll);
    EXPECT_TRUE(PropertiesLeft.empty()) << "left on controls:" << FirstLines(PropertiesLeft);
}

TEST(ControlPictures, NamingRuleFilesNumbersAndNames) {
    std::string red = WriteBitmapFile("picture-red.bmp", 7, 5, RGB(255, 0, 0));
    // A path to a bitmap file loads as a DIB section of the file's size.
    HBITMAP fromFile = LoadNamedBitmap(red.c_str());
    ASSERT_NE(nullptr, fromFile) << red;
    SIZE size = BitmapSize(fromFile);
    EXPECT_EQ(7, size.cx);
    EXPECT_EQ(5, size.cy);
    DIBSECTION section = {};
    EXPECT_EQ(static_cast<int>(sizeof section), GetObjectA(fromFile, sizeof section, &section)) << "a DIB section";
    DeleteObject(fromFile);

    // Resource numbers and names are looked up in the program's module; a system library stands in for it here.
    HINSTANCE savedModule = ProgramModule;
    ProgramModule = LoadLibraryA("comctl32.dll");
    // The number checks run only if the library has bitmap resource 120. "119.6" and " 120" must
    // load the same resource as "120".
    HBITMAP expected = static_cast<HBITMAP>(LoadImageA(ProgramModule, MAKEINTRESOURCEA(120), IMAGE_BITMAP, 0, 0, 0));
    if (expected != nullptr) {
        for (const char* number : {"120", "119.6", " 120"}) {
            HBITMAP fromNumber = LoadNamedBitmap(number);
            ASSERT_NE(nullptr, fromNumber) << number;
            EXPECT_EQ(BitmapSize(expected).cx, BitmapSize(fromNumber).cx) << number;
            DeleteObject(fromNumber);
        }
        DeleteObject(expected);
    }
    // Each of these names must give null: no such resource name, no such resource number, an empty
    // text, a negative number and a path to no file.
    for (const char* missing : {"NoSuchBitmap", "70000", "0", "", "-5", "Q:\\no\\such.bmp"}) {
        EXPECT_EQ(nullptr, LoadNamedBitmap(missing)) << missing;
    }
    ProgramModule = savedModule;
    DeleteFileA(red.c_str());
}

TEST(ControlPictures, BitmapButtonsAndStaticsLoadTheirPictureWhenTheirTextIsSet) {
    std::string small = WriteBitmapFile("picture-small.bmp", 6, 4, RGB(0, 255, 0));
    std::string large = WriteBitmapFile("picture-large.bmp", 16, 12, RGB(0, 0, 255));
    HostWindow host;
    struct Case {
        const char* Name;
        int Kind;
        uint32_t Style;
        UINT GetImage;
    } cases[] = {
        {"bitmap push button", KIND_PUSHBUTTON, BS_BITMAP, BM_GETIMAGE},
        {"bitmap custom button", KIND_CUSTOMBUTTON, BS_BITMAP, BM_GETIMAGE},
        {"bitmap static", KIND_STATIC, SS_BITMAP, STM_GETIMAGE},
    };
    int id = 40;
    for (const Case& test : cases) {
        // Ids start at 41 and grow by one for each case. The text is empty, so no picture is
        // loaded until SetControlText.
        HWND control = host.AddControl(test.Kind, test.Kind == KIND_STATIC ? "STATIC" : "BUTTON", "", test.Style, ++id);
        auto picture = [&]() {
            return reinterpret_cast<HGDIOBJ>(SendMessageA(control, test.GetImage, IMAGE_BITMAP, 0));
        };
        SetControlText(&host.Record, id, small.c_str());
        HGDIOBJ first = picture();
        ASSERT_NE(nullptr, first) << test.Name;
        EXPECT_EQ(6, BitmapSize(first).cx) << test.Name;
        SetControlText(&host.Record, id, large.c_str());
        HGDIOBJ second = picture();
        EXPECT_EQ(16, BitmapSize(second).cx) << test.Name;
        EXPECT_FALSE(IsLiveObject(first)) << test.Name << ": the replaced picture is deleted";
        // A file that cannot be loaded deletes the old picture and leaves none.
        SetControlText(&host.Record, id, "Q:\\missing.bmp");
        EXPECT_EQ(nullptr, picture()) << test.Name << ": a failed load leaves no picture";
        EXPECT_FALSE(IsLiveObject(second)) << test.Name;
        // A last picture is loaded so that the control's destruction has one to delete.
        SetControlText(&host.Record, id, small.c_str());
        HGDIOBJ last = picture();
        DestroyWindow(control);
        EXPECT_FALSE(IsLiveObject(last)) << test.Name << ": destroyed with its control";
    }
    // Owner-drawn but without BS_BITMAP, so the path must stay as the button's text and no picture
    // may be loaded.
    HWND textButton = host.AddControl(KIND_PUSHBUTTON, "BUTTON", "", BS_OWNERDRAW, 60);
    SetControlText(&host.Record, 60, small.c_str());
    EXPECT_EQ(small, ReadWindowText(textButton)) << "a button without BS_BITMAP keeps the text as text";
    EXPECT_EQ(0, SendMessageA(textButton, BM_GETIMAGE, IMAGE_BITMAP, 0));
    DeleteFileA(small.c_str());
    DeleteFileA(large.c_str());
}
