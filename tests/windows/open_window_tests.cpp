// Opening runtime windows: styles, extended styles, classes, the record's fields (reset by the same steps as a
// dialog's) and the backing bitmap.
#include "windows_test_support.h"

#include <string.h>

namespace {

// Bits the test treats as the runtime's own flags; none of them may appear in the window style.
constexpr uint32_t WINDOW_FLAG_BITS = 0xFF0;

// The client rectangle starts at 0,0, so right and bottom are the client's width and height.
SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

}  // namespace

TEST(OpenWindow, StyleZeroWithoutParentIsAVisiblePopupWithAScreenSizedBitmapInTheWindowColour) {
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    // Whatever the record held before, opening sets every field it owns.
    memset(&record, 0x5A, sizeof(record));
    record.Definition = nullptr;
    ASSERT_EQ(1, OpenWindow(&record, 20, 30, 300, 200, 0, nullptr, "Plain", RecordingHandler));
    HWND window = record.Window;
    ASSERT_TRUE(IsWindow(window));

    // Masked so only these bits are checked; other style bits may be set as well.
    uint32_t expected = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    EXPECT_EQ(expected, style & expected);
    EXPECT_EQ(0u, style & WS_CHILD);
    EXPECT_EQ(0u, static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE)) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_EQ(nullptr, GetParent(window));
    char title[32] = "";
    GetWindowTextA(window, title, sizeof(title));
    EXPECT_STREQ("Plain", title);

    // The record, as the window procedure and the drawing commands find it.
    EXPECT_EQ(reinterpret_cast<LONG>(&record), GetWindowLongA(window, 0));
    EXPECT_EQ(&RecordingHandler, record.Handler);
    // 1 goes with the screen-sized bitmap; the flag cases below give 0 without a bitmap and 0x11
    // for a scaled one.
    EXPECT_EQ(1u, record.BackingFlags);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), record.WindowColor);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), record.Cursor);
    EXPECT_EQ(nullptr, record.ClientChild);
    EXPECT_EQ(0, record.IsDialog);
    EXPECT_EQ(0, record.Reserved10);
    EXPECT_EQ(1, record.Reserved11);
    EXPECT_EQ(0, record.Reserved15);
    // Opening creates a font, a pen and the backing bitmap for every window that has a bitmap.
    EXPECT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(record.Font)));
    EXPECT_EQ(OBJ_PEN, static_cast<int>(GetObjectType(record.Pen)));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(record.BackingBitmap));
    EXPECT_EQ(R2_COPYPEN, record.DrawingMode);
    EXPECT_EQ(OPAQUE, record.BackgroundMode);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), record.BackgroundColor) << "the fill's colour stays the background";
    EXPECT_EQ(0, record.PositionX);
    EXPECT_EQ(0, record.PositionY);
    EXPECT_EQ(nullptr, record.FixedContext2);
    EXPECT_EQ(nullptr, record.LentContext);
    EXPECT_EQ(0, record.NestingCount);
    EXPECT_EQ(0, record.SurfaceFlag);
    EXPECT_EQ(nullptr, record.SurfaceObject);
    EXPECT_EQ(0, record.Reserved25);
    EXPECT_EQ(nullptr, record.FixedContext1);

    SIZE bitmap = BitmapSize(record.BackingBitmap);
    // The bitmap has the screen's size, not the window's 300 by 200.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), bitmap.cx);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), bitmap.cy);
    // All four corners are checked, so the fill covers the whole screen-sized bitmap, not just the
    // part under the window.
    const POINT corners[] = {{0, 0}, {bitmap.cx - 1, 0}, {0, bitmap.cy - 1}, {bitmap.cx - 1, bitmap.cy - 1}};
    for (const POINT& corner : corners) {
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), BitmapPixel(record.BackingBitmap, corner.x, corner.y))
            << corner.x << "," << corner.y;
    }
}

TEST(OpenWindow, EachFlagShapesStylesExtendedStylesAndTheBackingBitmap) {
    struct Case {
        const char* Name;
        uint32_t Flags;
        uint32_t StylePresent;
        uint32_t StyleAbsent;
        uint32_t ExtendedPresent;
        uint32_t BackingFlags;
        const char* ClassName;
    } cases[] = {
        {"no flags", 0, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 1, "DovavudiWndClass"},
        {"WF_NOAUTODRAW", WF_NOAUTODRAW, WS_CAPTION | WS_VISIBLE, 0, 0, 0, "DovavudiWndClass"},
        {"WF_MDIFRAME", WF_MDIFRAME, WS_CAPTION | WS_VISIBLE, 0, 0, 1, "DovavudiFrameClass"},
        {"WF_NOCAPTION", WF_NOCAPTION, WS_VISIBLE, WS_CAPTION | WS_SYSMENU, 0, 1, "DovavudiWndClass"},
        {"WF_WINDOWBITMAP", WF_WINDOWBITMAP, WS_VISIBLE, 0, 0, 1, "DovavudiWndClass"},
        {"WF_SCALEDBITMAP", WF_SCALEDBITMAP, WS_VISIBLE, 0, 0, 0x11, "DovavudiWndClass"},
        {"WF_TOOLWINDOW", WF_TOOLWINDOW, WS_VISIBLE, 0, WS_EX_TOOLWINDOW, 1, "DovavudiWndClass"},
        {"WF_TOPMOST", WF_TOPMOST, WS_VISIBLE, 0, WS_EX_TOPMOST, 1, "DovavudiWndClass"},
        {"WF_HIDDEN", WF_HIDDEN, WS_CAPTION, WS_VISIBLE, 0, 1, "DovavudiWndClass"},
        {"WS_MAXIMIZE passed on", WS_MAXIMIZE, WS_MAXIMIZE | WS_VISIBLE, 0, 0, 1, "DovavudiWndClass"},
        {"WS_MINIMIZE passed on", WS_MINIMIZE, WS_MINIMIZE | WS_VISIBLE, 0, 0, 1, "DovavudiWndClass"},
    };
    // Used again below: WF_WINDOWBITMAP makes a bitmap one pixel larger each way, 241 by 161.
    const int width = 240;
    const int height = 160;
    for (const Case& test : cases) {
        ScopedWindow opened;
        DialogRecord& record = opened.Record;
        ASSERT_EQ(1, OpenWindow(&record, 10, 10, width, height, test.Flags, nullptr, test.Name, nullptr)) << test.Name;
        HWND window = record.Window;
        uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
        uint32_t extended = static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE));
        EXPECT_EQ(test.StylePresent, style & test.StylePresent) << test.Name;
        EXPECT_EQ(0u, style & test.StyleAbsent) << test.Name;
        // The WF_ flags are passed in the same word as the style, so the test checks none of them
        // leaks into it.
        EXPECT_EQ(0u, style & WINDOW_FLAG_BITS) << test.Name << ": the flags are not window style";
        EXPECT_EQ(test.ExtendedPresent, extended & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) << test.Name;
        EXPECT_EQ(test.ClassName, ClassNameOf(window)) << test.Name;
        EXPECT_EQ(test.BackingFlags, record.BackingFlags) << test.Name;
        // Every case but WF_HIDDEN must be shown.
        EXPECT_EQ((test.Flags & WF_HIDDEN) == 0, IsWindowVisible(window) != FALSE) << test.Name;
        // WS_MAXIMIZE and WS_MINIMIZE given in the flags reach the window as real maximising and
        // minimising.
        EXPECT_EQ((test.Flags & WS_MAXIMIZE) != 0, IsZoomed(window) != FALSE) << test.Name;
        EXPECT_EQ((test.Flags & WS_MINIMIZE) != 0, IsIconic(window) != FALSE) << test.Name;
        EXPECT_EQ((test.Flags & WF_MDIFRAME) != 0, record.ClientChild != nullptr) << test.Name;

        // No bitmap, so there is no size or fill to check.
        if (test.Flags & WF_NOAUTODRAW) {
            EXPECT_EQ(nullptr, record.BackingBitmap) << test.Name;
            continue;
        }
        SIZE expected = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (test.Flags & WF_WINDOWBITMAP) expected = {width + 1, height + 1};
        // The client size, smaller than 240 by 160 by the caption and frame.
        if (test.Flags & WF_SCALEDBITMAP) expected = ClientSize(window);
        SIZE bitmap = BitmapSize(record.BackingBitmap);
        EXPECT_EQ(expected.cx, bitmap.cx) << test.Name;
        EXPECT_EQ(expected.cy, bitmap.cy) << test.Name;
        if (test.Flags & WF_WINDOWBITMAP) {
            // The fill covers the window's own size; the extra row and column stay as the bitmap was made.
            EXPECT_EQ(GetSysColor(COLOR_WINDOW), BitmapPixel(record.BackingBitmap, width - 1, height - 1));
            // Pixel 240,160 lies in the extra row and column, outside the filled 240 by 160 area.
            EXPECT_NE(GetSysColor(COLOR_WINDOW), BitmapPixel(record.BackingBitmap, width, height));
        }
    }
}

TEST(OpenWindow, WithoutABackingBitmapTheWindowItselfIsFilledInTheWindowColour) {
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    ASSERT_EQ(1, OpenWindow(&record, 40, 40, 200, 150, WF_NOAUTODRAW | WF_NOCAPTION, nullptr, "", nullptr));
    // Both points are inside the 200 by 150 window, the second at its far corner, so the fill
    // covers it to the edge.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ClientPixel(record.Window, 100, 75));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ClientPixel(record.Window, 199, 149));
}

TEST(OpenWindow, AParentRecordMakesAClippedChildWindow) {
    ScopedWindow parent;
    ScopedWindow child;
    ASSERT_EQ(1, OpenWindow(&parent.Record, 0, 0, 400, 300, 0, nullptr, "Parent", nullptr));
    // A parent record makes a child window instead of a popup.
    ASSERT_EQ(1, OpenWindow(&child.Record, 10, 20, 100, 80, WF_NOCAPTION, &parent.Record, "Child", nullptr));
    HWND window = child.Record.Window;
    EXPECT_EQ(parent.Record.Window, GetParent(window));
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    EXPECT_EQ(static_cast<uint32_t>(WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE),
              style & (WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_POPUP));
    // The parent is no frame, so the child is not an MDI child.
    EXPECT_EQ(0u, static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE)) & WS_EX_MDICHILD);
    RECT placed = WindowRectIn(window, parent.Record.Window);
    // The position is taken in the parent's client coordinates.
    EXPECT_EQ(10, placed.left);
    EXPECT_EQ(20, placed.top);
}

TEST(RegisterWindowClasses, BothClassesHaveTheirStylesBackgroundsIconAndRecordSlot) {
    RegisterWindowClasses();
    ATOM window = WindowClassAtom;
    ATOM frame = FrameClassAtom;
    ASSERT_NE(0, window);
    ASSERT_NE(0, frame);
    // A second call keeps the atoms of the first registration.
    RegisterWindowClasses();
    EXPECT_EQ(window, WindowClassAtom) << "registered once";
    EXPECT_EQ(frame, FrameClassAtom);

    HICON applicationIcon = LoadIconA(nullptr, IDI_APPLICATION);
    struct Case {
        const char* Name;
        UINT Style;
        HBRUSH Background;
    } cases[] = {
        {"DovavudiWndClass", CS_DBLCLKS | CS_BYTEALIGNCLIENT, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
        {"DovavudiFrameClass", CS_DBLCLKS | CS_BYTEALIGNWINDOW, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)},
    };
    for (const Case& test : cases) {
        WNDCLASSA info = {};
        ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), test.Name, &info)) << test.Name;
        EXPECT_EQ(test.Style, info.style) << test.Name;
        EXPECT_EQ(test.Background, info.hbrBackground) << test.Name;
        EXPECT_EQ(&WindowProcedure, info.lpfnWndProc) << test.Name;
        // One 4-byte slot, the one that holds the record's address.
        EXPECT_EQ(4, info.cbWndExtra) << test.Name;
        EXPECT_EQ(0, info.cbClsExtra) << test.Name;
        // No class cursor and no class menu.
        EXPECT_EQ(nullptr, info.hCursor) << test.Name;
        EXPECT_EQ(nullptr, info.lpszMenuName) << test.Name;
        // The test program has no icon 101, so the classes show the system's application icon.
        EXPECT_EQ(applicationIcon, info.hIcon) << test.Name;
    }
}

TEST(OpenWindow, MdiClientAtomMatchesNothingUntilAFrameGivesItsClientsClass) {
    ATOM before = MdiClientAtom;
    ScopedWindow plain;
    ASSERT_EQ(1, OpenWindow(&plain.Record, 0, 0, 100, 80, WF_HIDDEN, nullptr, "", nullptr));
    // Unset before any frame, it becomes 0xFFFF when a plain window opens; set by a frame in an
    // earlier test, it stays as it was.
    EXPECT_EQ(before ? before : 0xFFFF, MdiClientAtom);
    ScopedWindow frame;
    ASSERT_EQ(1, OpenWindow(&frame.Record, 0, 0, 300, 200, WF_MDIFRAME | WF_HIDDEN, nullptr, "", nullptr));
    ATOM clientAtom = static_cast<ATOM>(GetClassWord(frame.Record.ClientChild, GCW_ATOM));
    // The first frame sets it to its client's class atom even though a plain window opened
    // earlier.
    EXPECT_EQ(clientAtom, MdiClientAtom) << "also after a plain window came first";
    ScopedWindow later;
    ASSERT_EQ(1, OpenWindow(&later.Record, 0, 0, 100, 80, WF_HIDDEN, nullptr, "", nullptr));
    // A later plain window leaves it as the frame set it.
    EXPECT_EQ(clientAtom, MdiClientAtom);
}

TEST(RecordReset, DialogsAndWindowsSetTheFieldsTheyShareWhateverTheRecordHeld) {
    // The 0x5A byte pattern read as a 32-bit word, which memset leaves in every field the reset
    // skips.
    const int32_t untouched = 0x5A5A5A5A;
    struct Case {
        const char* Name;
        bool Dialog;
        bool CreationFails;
        int32_t IsDialog;
        int32_t Reserved15;  // untouched: the cursor and reserved words 10, 11 and 15 stay as they were
    } cases[] = {
        {"defined dialog", true, false, 1, 1},
        {"opened window", false, false, 0, 0},
        {"window that could not be created", false, true, 0, untouched},
    };
    for (const Case& test : cases) {
        ForgetSeenMessages();
        // The handler failing WM_CREATE makes window creation fail, so OpenWindow returns 0.
        if (test.CreationFails) Reaction = [] { return HandlerContext.Message == WM_CREATE ? -1 : 0; };
        DialogRecord record;
        memset(&record, 0x5A, sizeof(record));
        record.Definition = nullptr;
        if (test.Dialog) {
            EXPECT_EQ(1, DefineDialog(&record, 0, 0, 100, 80, 0, nullptr, "", RecordingHandler)) << test.Name;
        } else {
            EXPECT_EQ(test.CreationFails ? 0 : 1, OpenWindow(&record, 0, 0, 100, 80, 0, nullptr, "", RecordingHandler))
                << test.Name;
        }
        // These shared fields are set even when creation fails, so they are reset before the
        // window is made.
        EXPECT_EQ(&RecordingHandler, record.Handler) << test.Name;
        EXPECT_EQ(test.IsDialog, record.IsDialog) << test.Name;
        EXPECT_EQ(nullptr, record.FixedContext1) << test.Name;
        EXPECT_EQ(nullptr, record.FixedContext2) << test.Name;
        EXPECT_EQ(nullptr, record.LentContext) << test.Name;
        EXPECT_EQ(0, record.NestingCount) << test.Name;
        EXPECT_EQ(0, record.SurfaceFlag) << test.Name;
        EXPECT_EQ(nullptr, record.SurfaceObject) << test.Name;
        EXPECT_EQ(0, record.Reserved25) << test.Name;
        bool cursorSet = test.Reserved15 != untouched;
        // The failed window leaves the cursor as the fill pattern, so it and reserved words 10, 11
        // and 15 are set only after creation succeeds.
        EXPECT_EQ(cursorSet ? LoadCursorA(nullptr, IDC_ARROW) : reinterpret_cast<HCURSOR>(untouched), record.Cursor)
            << test.Name;
        EXPECT_EQ(cursorSet ? 0 : untouched, record.Reserved10) << test.Name;
        EXPECT_EQ(cursorSet ? 1 : untouched, record.Reserved11) << test.Name;
        EXPECT_EQ(test.Reserved15, record.Reserved15) << test.Name;
        // A dialog's definitions are freed rather than a window closed; a window is closed only if
        // the record holds one.
        if (test.Dialog) {
            ReleaseDialogDefinitions();
        } else if (record.Window) {
            CloseRuntimeWindow(&record);
        }
    }
    // Leaves no seen messages behind for the tests that follow.
    ForgetSeenMessages();
}
