// Child-window layout: centring (beside the message box's), fitting a client child between bars, and the measuring
// helpers.
#include "dialog_test_support.h"

#include <commctrl.h>

namespace {

// extraStyle replaces WS_VISIBLE rather than adding to it, so passing 0 creates a hidden popup.
HWND Popup(int x, int y, int width, int height, HWND owner = nullptr, DWORD extraStyle = WS_VISIBLE) {
    return CreateWindowExA(0, "STATIC", "", WS_POPUP | extraStyle, x, y, width, height, owner, nullptr, nullptr,
                           nullptr);
}

// Gives the window's top left corner in screen coordinates.
POINT TopLeft(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.left, bounds.top};
}

enum class OwnerKind { None, Visible, Hidden, Minimised };

struct CenterCase {
    const char* Name;
    OwnerKind Owner;
    int OwnerX, OwnerY, OwnerWidth, OwnerHeight;  // owner offsets from the work area's top left
    int Width, Height;                            // negative: that much more than the work area
};

// Where the window should land, from the work area and the owner, as the examples describe it
POINT ExpectedPlace(const RECT& area, const RECT* owner, int width, int height) {
    RECT reference = owner ? *owner : area;
    int x = (reference.left + reference.right) / 2 - width / 2;
    int y = (reference.top + reference.bottom) / 2 - height / 2;
    if (x < area.left)
        x = area.left;
    else if (x + width > area.right)
        x = area.right - width;
    if (y < area.top)
        y = area.top;
    else if (y + height > area.bottom)
        y = area.bottom - height;
    return {x, y};
}

TEST(Layout, CentersTopLevelWindowsOnOwnerOrWorkArea) {
    const RECT area = WorkArea();
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    const CenterCase cases[] = {
        {"no owner", OwnerKind::None, 0, 0, 0, 0, 800, 600},
        {"visible owner", OwnerKind::Visible, 100, 100, 600, 400, 300, 150},
        {"hidden owner", OwnerKind::Hidden, 100, 100, 600, 400, 300, 150},
        {"minimised owner", OwnerKind::Minimised, 100, 100, 600, 400, 300, 150},
        {"owner at the right edge", OwnerKind::Visible, areaWidth - 100, 50, 200, 200, 400, 100},
        {"owner at the bottom edge", OwnerKind::Visible, 50, areaHeight - 60, 200, 100, 100, 300},
        {"wider than the work area", OwnerKind::None, 0, 0, 0, 0, -200, 100},
        {"taller than the work area", OwnerKind::None, 0, 0, 0, 0, 100, -100},
    };
    for (const CenterCase& test : cases) {
        SCOPED_TRACE(test.Name);
        HWND owner = nullptr;
        // A hidden owner gets style 0, and a minimised owner stays visible but has WS_MINIMIZE.
        DWORD ownerStyle = test.Owner == OwnerKind::Hidden      ? 0
                           : test.Owner == OwnerKind::Minimised ? WS_VISIBLE | WS_MINIMIZE
                                                                : WS_VISIBLE;
        if (test.Owner != OwnerKind::None) {
            owner = Popup(area.left + test.OwnerX, area.top + test.OwnerY, test.OwnerWidth, test.OwnerHeight, nullptr,
                          ownerStyle);
        }
        // A negative size means that much beyond the work area: -200 gives areaWidth + 200.
        int width = test.Width < 0 ? areaWidth - test.Width : test.Width;
        int height = test.Height < 0 ? areaHeight - test.Height : test.Height;
        DialogRecord record{};
        record.Window = Popup(3, 3, width, height, owner);
        RECT ownerRect{};
        // Only a visible owner counts; hidden and minimised owners fall back to the work area's
        // centre.
        bool ownerCounts = test.Owner == OwnerKind::Visible;
        if (owner) GetWindowRect(owner, &ownerRect);
        POINT expected = ExpectedPlace(area, ownerCounts ? &ownerRect : nullptr, width, height);
        EXPECT_EQ(0, CenterWindow(&record));
        POINT placed = TopLeft(record.Window);
        EXPECT_EQ(expected.x, placed.x);
        EXPECT_EQ(expected.y, placed.y);
        // A window larger than the area fails the left test first, so the else branch is never
        // reached and the window lands at area.left.
        if (test.Width < 0) {
            EXPECT_EQ(area.left, placed.x);
        }
        if (test.Height < 0) {
            EXPECT_EQ(area.top, placed.y);
        }
        DestroyWindow(record.Window);
        if (owner) DestroyWindow(owner);
    }
}

TEST(Layout, CenterWindowExampleOnAKnownOwner) {
    // Owner 600 x 400 at (100, 100), window 300 x 150: (250, 225) whenever that lies inside the work area
    const RECT area = WorkArea();
    // These guards make sure the expected (250, 225) lies inside the work area before the test
    // relies on it.
    ASSERT_GE(area.right, 700);
    ASSERT_GE(area.bottom, 500);
    HWND owner = Popup(100, 100, 600, 400);
    DialogRecord record{};
    record.Window = Popup(0, 0, 300, 150, owner);
    CenterWindow(&record);
    POINT placed = TopLeft(record.Window);
    EXPECT_EQ(250, placed.x);
    EXPECT_EQ(225, placed.y);
    DestroyWindow(record.Window);
    DestroyWindow(owner);
}

TEST(Layout, CentersChildWindowsInTheParentClientArea) {
    // A STATIC popup has no border, so its client area is the full 400 by 300. The child of 100 by
    // 50 therefore belongs at (150, 125) in client coordinates.
    HWND parent = Popup(40, 30, 400, 300);
    DialogRecord record{};
    record.Window =
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, parent, nullptr, nullptr, nullptr);
    CenterWindow(&record);
    RECT bounds{};
    GetWindowRect(record.Window, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(150, bounds.left);
    EXPECT_EQ(125, bounds.top);
    DestroyWindow(parent);
    DialogRecord closed{};
    // A record with no window is answered with 0.
    EXPECT_EQ(0, CenterWindow(&closed));
}

TEST(Layout, DialogsAndMessageBoxesCentreOnTheirOwnerEachByItsOwnRule) {
    // A window centred by CenterWindow halves the owner's centre and its own size apart and stays inside the work
    // area; a message box halves the space it leaves of the owner and stays right of and below the screen origin.
    const RECT area = WorkArea();
    struct Placement {
        int X, Y, Width, Height;
    };
    struct Case {
        const char* Name;
        Placement Owner;
        SIZE Size;
        POINT Dialog;
        POINT Box;
    } cases[] = {
        {"odd size on an even owner",
         {area.left + 100, area.top + 100, 600, 400},
         {301, 151},
         {area.left + 250, area.top + 225},
         {area.left + 249, area.top + 224}},
        {"owner at the right edge",
         {area.right - 60, area.top + 100, 120, 120},
         {300, 150},
         {area.right - 300, area.top + 85},
         {area.right - 300, area.top + 85}},
        {"owner at the bottom edge",
         {area.left + 200, area.bottom - 40, 100, 60},
         {300, 150},
         {area.left + 100, area.bottom - 150},
         {area.left + 100, area.bottom - 150}},
        {"owner beyond the left edge",
         {-900, area.top + 100, 100, 100},
         {300, 150},
         {area.left, area.top + 75},
         {0, area.top + 75}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        HWND owner = Popup(test.Owner.X, test.Owner.Y, test.Owner.Width, test.Owner.Height);
        DialogRecord record{};
        record.Window = Popup(3, 3, test.Size.cx, test.Size.cy, owner);
        EXPECT_EQ(0, CenterWindow(&record));
        POINT placed = TopLeft(record.Window);
        EXPECT_EQ(test.Dialog.x, placed.x);
        EXPECT_EQ(test.Dialog.y, placed.y);
        DestroyWindow(record.Window);

        // The message box as its hook sees it being created
        CREATESTRUCTA create{};
        create.hwndParent = owner;
        create.cx = test.Size.cx;
        create.cy = test.Size.cy;
        create.style = static_cast<LONG>(WS_POPUP | WS_DLGFRAME);
        // The hook receives the creation the way HCBT_CREATEWND delivers it, writes its position
        // into create, and returns 0, which lets the creation go ahead.
        CBT_CREATEWNDA creation{&create, nullptr};
        EXPECT_EQ(0, MessageBoxHook(HCBT_CREATEWND, 0, reinterpret_cast<LPARAM>(&creation)));
        EXPECT_EQ(test.Box.x, create.x);
        EXPECT_EQ(test.Box.y, create.y);
        DestroyWindow(owner);
    }
}

struct BarSpec {
    const char* ClassName;
    DWORD Style;
    int Width, Height;
};

struct FitCase {
    const char* Name;
    std::vector<BarSpec> Bars;
    int32_t Found;
    RECT Expected;  // left, top, right, bottom of the child after the call
};

TEST(Layout, FitsClientChildBetweenToolBarsAndStatusBars) {
    // CCS_NORESIZE and CCS_NOPARENTALIGN keep each bar at its given size and position, which the
    // size asserts depend on.
    const DWORD fixed = WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN;
    const FitCase cases[] = {
        {"top tool bar and status bar",
         {{TOOLBARCLASSNAMEA, fixed | CCS_TOP, 600, 28}, {STATUSCLASSNAMEA, fixed, 600, 20}},
         1,
         {0, 28, 600, 380}},
        {"left tool bar", {{TOOLBARCLASSNAMEA, fixed | CCS_TOP | CCS_VERT, 40, 400}}, 1, {40, 0, 600, 400}},
        {"bottom tool bar", {{TOOLBARCLASSNAMEA, fixed | CCS_BOTTOM, 600, 30}}, 1, {0, 0, 600, 370}},
        {"right tool bar", {{TOOLBARCLASSNAMEA, fixed | CCS_BOTTOM | CCS_VERT, 50, 400}}, 1, {0, 0, 550, 400}},
        {"tool bar without alignment", {{TOOLBARCLASSNAMEA, fixed | 2, 600, 30}}, 1, {0, 0, 600, 400}},
        {"no bars", {{"STATIC", WS_CHILD | WS_VISIBLE, 100, 100}}, 0, {5, 5, 15, 15}},
    };
    for (const FitCase& test : cases) {
        SCOPED_TRACE(test.Name);
        HWND parent = Popup(0, 0, 600, 400);
        HWND child =
            CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, parent, nullptr, nullptr, nullptr);
        for (const BarSpec& bar : test.Bars) {
            HWND window = CreateWindowExA(0, bar.ClassName, "", bar.Style, 0, 0, bar.Width, bar.Height, parent, nullptr,
                                          nullptr, nullptr);
            ASSERT_NE(nullptr, window);
            RECT bounds{};
            GetWindowRect(window, &bounds);
            ASSERT_EQ(bar.Width, bounds.right - bounds.left);
            ASSERT_EQ(bar.Height, bounds.bottom - bounds.top);
        }
        EXPECT_EQ(test.Found, FitClientChild(parent, child));
        RECT placed{};
        GetWindowRect(child, &placed);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(test.Expected.left, placed.left);
        EXPECT_EQ(test.Expected.top, placed.top);
        EXPECT_EQ(test.Expected.right, placed.right);
        EXPECT_EQ(test.Expected.bottom, placed.bottom);
        DestroyWindow(parent);
    }
}

TEST(Layout, MeasuresWindowsControlsAndBitmaps) {
    HWND host = Popup(20, 30, 200, 100);
    DialogRecord record{};
    record.Window = host;
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 15, 40, 25, host, reinterpret_cast<HMENU>(7), nullptr,
                    nullptr);
    int32_t left = -1, top = -1, width = -1, height = -1;
    // Id 0 measures the window itself in screen coordinates.
    GetWindowBounds(&record, &left, &top, &width, &height, 0);
    EXPECT_EQ((std::vector<int32_t>{20, 30, 200, 100}), (std::vector<int32_t>{left, top, width, height}));
    // Id 7 gives the control's screen position: the host has no border, so it is (20 + 10, 30 +
    // 15) = (30, 45), with size 40 by 25.
    GetWindowBounds(&record, &left, &top, &width, &height, 7);
    EXPECT_EQ((std::vector<int32_t>{30, 45, 40, 25}), (std::vector<int32_t>{left, top, width, height}));
    // No child has id 8, so every output is 0.
    GetWindowBounds(&record, &left, &top, &width, &height, 8);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0}), (std::vector<int32_t>{left, top, width, height}));
    // The client size starts at 0, 0, and a record with no window gives all zeros.
    GetClientSize(&record, &left, &top, &width, &height);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 200, 100}), (std::vector<int32_t>{left, top, width, height}));
    DialogRecord closed{};
    GetClientSize(&closed, &left, &top, &width, &height);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0}), (std::vector<int32_t>{left, top, width, height}));
    DestroyWindow(host);

    // A monochrome bitmap of 13 by 7 is measured. A null handle, or a handle that is not a bitmap,
    // gives a width of 0.
    HBITMAP bitmap = CreateBitmap(13, 7, 1, 1, nullptr);
    GetBitmapSize(bitmap, &width, &height);
    EXPECT_EQ(13, width);
    EXPECT_EQ(7, height);
    DeleteObject(bitmap);
    GetBitmapSize(nullptr, &width, &height);
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
    GetBitmapSize(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), &width, &height);  // not a bitmap
    EXPECT_EQ(0, width);
}

TEST(Layout, FillSolidRectFillsExactlyTheRectangle) {
    HDC screen = GetDC(nullptr);
    HDC context = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(context, bitmap);
    RECT all = {0, 0, 20, 20};
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const COLORREF red = RGB(255, 0, 0);
    // At (5, 6) with size 4 by 3, the fill covers x 5 to 8 and y 6 to 8, so (9, 6) and (5, 9) lie
    // just outside it.
    EXPECT_EQ(0, FillSolidRect(context, 5, 6, 4, 3, red));
    // The call leaves the context's background colour set to the fill colour.
    EXPECT_EQ(red, GetBkColor(context));
    struct PixelCase {
        int X, Y;
        bool Inside;
    };
    const PixelCase pixels[] = {{5, 6, true}, {8, 8, true}, {4, 6, false}, {9, 6, false}, {5, 9, false}, {0, 0, false}};
    for (const PixelCase& pixel : pixels) {
        EXPECT_EQ(pixel.Inside ? red : RGB(255, 255, 255), GetPixel(context, pixel.X, pixel.Y))
            << pixel.X << "," << pixel.Y;
    }
    // A null context still returns 0.
    EXPECT_EQ(0, FillSolidRect(nullptr, 0, 0, 1, 1, red));
    SelectObject(context, previous);
    DeleteObject(bitmap);
    DeleteDC(context);
}

}  // namespace
