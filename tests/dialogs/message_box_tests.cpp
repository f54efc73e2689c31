// Message boxes: placement by the creation hook, default flags, and boxes opened while another is open.
#include "dialog_test_support.h"

#include <string>

namespace {

struct BoxSearch {
    const char* Caption;
    HWND Found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM data) {
    BoxSearch* search = reinterpret_cast<BoxSearch*>(data);
    char text[64] = {};
    GetWindowTextA(window, text, sizeof(text));
    if (HasClassName(window, SYSTEM_DIALOG_CLASS) && lstrcmpA(text, search->Caption) == 0) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

// Finds this thread's message box with the caption, or null.
HWND FindMessageBox(const char* caption) {
    BoxSearch search = {caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// What the timer saw of the box before closing it
struct SeenBox {
    HWND Window = nullptr;
    RECT Bounds{};
    std::vector<int> ButtonIds;
    HICON Icon = nullptr;
};

SeenBox Seen;
const char* WatchedCaption;

void CALLBACK CloseWatchedBox(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND box = FindMessageBox(WatchedCaption);
    Seen.Window = box;
    if (!box) return;
    GetWindowRect(box, &Seen.Bounds);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if (HasClassName(child, WC_BUTTONA)) Seen.ButtonIds.push_back(GetDlgCtrlID(child));
        if (HasClassName(child, WC_STATICA) && (style & SS_TYPEMASK) == SS_ICON && (style & WS_VISIBLE))
            Seen.Icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Shows a box and lets a timer read and close it
int32_t ShowAndClose(DialogRecord* owner, const char* caption, uint32_t flags) {
    Seen = SeenBox{};
    WatchedCaption = caption;
    SetTimer(nullptr, 0, 1, CloseWatchedBox);
    return ShowMessageBox(owner, "Some text for the box", caption, flags);
}

struct PlacementCase {
    const char* Name;
    bool HasOwner;
    int OwnerX, OwnerY;  // from the work area's edges; negative x: from the right edge, large y: from the bottom
    int OwnerWidth, OwnerHeight;
    bool PushedToRight, PushedToBottom, PushedToLeft;
};

TEST(MessageBoxes, CentredOnTheOwnerAndKeptInsideTheWorkArea) {
    const RECT area = WorkArea();
    const PlacementCase cases[] = {
        {"owner 600 x 400 at (100, 100)", true, 100, 100, 600, 400, false, false, false},
        {"no owner", false, 0, 0, 0, 0, false, false, false},
        {"owner at the right edge", true, -60, 100, 120, 120, true, false, false},
        {"owner at the bottom edge", true, 200, area.bottom - area.top - 40, 100, 60, false, true, false},
        {"owner beyond the left edge", true, -10000, 100, 100, 100, false, false, true},
    };
    for (const PlacementCase& test : cases) {
        SCOPED_TRACE(test.Name);
        HWND ownerWindow = nullptr;
        DialogRecord owner{};
        if (test.HasOwner) {
            int x = test.OwnerX == -10000 ? -900 : test.OwnerX < 0 ? area.right + test.OwnerX : area.left + test.OwnerX;
            ownerWindow = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, x, area.top + test.OwnerY,
                                          test.OwnerWidth, test.OwnerHeight, nullptr, nullptr, nullptr, nullptr);
            owner.Window = ownerWindow;
        }
        EXPECT_EQ(IDOK, ShowAndClose(test.HasOwner ? &owner : nullptr, "Placement", MB_OK));
        ASSERT_NE(nullptr, Seen.Window);
        RECT reference{};
        GetWindowRect(ownerWindow ? ownerWindow : GetDesktopWindow(), &reference);
        int width = Seen.Bounds.right - Seen.Bounds.left, height = Seen.Bounds.bottom - Seen.Bounds.top;
        int x = reference.left + (reference.right - reference.left - width) / 2;
        int y = reference.top + (reference.bottom - reference.top - height) / 2;
        if (x < 0)
            x = 0;
        else if (x + width > area.right)
            x = area.right - width;
        if (y < 0)
            y = 0;
        else if (y + height > area.bottom)
            y = area.bottom - height;
        EXPECT_EQ(x, Seen.Bounds.left);
        EXPECT_EQ(y, Seen.Bounds.top);
        EXPECT_TRUE(!test.PushedToRight || Seen.Bounds.right == area.right);
        EXPECT_TRUE(!test.PushedToBottom || Seen.Bounds.bottom == area.bottom);
        EXPECT_TRUE(!test.PushedToLeft || Seen.Bounds.left == 0);
        if (ownerWindow) DestroyWindow(ownerWindow);
    }
}

TEST(MessageBoxes, FlagsZeroGiveOkWithTheExclamationIcon) {
    EXPECT_EQ(IDOK, ShowAndClose(nullptr, "Flags", 0));
    EXPECT_EQ(std::vector<int>{IDOK}, Seen.ButtonIds);
    EXPECT_EQ(LoadIconA(nullptr, IDI_EXCLAMATION), Seen.Icon);
    // Given flags are used as they are
    EXPECT_EQ(IDOK, ShowAndClose(nullptr, "Flags", MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(LoadIconA(nullptr, IDI_INFORMATION), Seen.Icon);
}

// Nested boxes: the outer box's timer opens an inner box, whose timer closes both
SeenBox InnerSeen;
int32_t InnerResult;
HWND OuterBox;

void CALLBACK CloseBothBoxes(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND inner = FindMessageBox("Inner");
    InnerSeen.Window = inner;
    if (inner) GetWindowRect(inner, &InnerSeen.Bounds);
    if (inner) PostMessageA(inner, WM_COMMAND, IDOK, 0);
    if (OuterBox) PostMessageA(OuterBox, WM_COMMAND, IDOK, 0);
}

void CALLBACK OpenInnerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    OuterBox = FindMessageBox("Outer");
    SetTimer(nullptr, 0, 1, CloseBothBoxes);
    InnerResult = ShowMessageBox(nullptr, "inner", "Inner", MB_OK);
}

TEST(MessageBoxes, NestedBoxesEachRemoveTheirOwnHook) {
    InnerSeen = SeenBox{};
    InnerResult = 0;
    OuterBox = nullptr;
    SetTimer(nullptr, 0, 1, OpenInnerBox);
    EXPECT_EQ(IDOK, ShowMessageBox(nullptr, "outer", "Outer", MB_OK));
    EXPECT_EQ(IDOK, InnerResult);
    ASSERT_NE(nullptr, InnerSeen.Window);
    EXPECT_NE(nullptr, OuterBox);

    // The inner box was centred on the desktop like any other
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    int width = InnerSeen.Bounds.right - InnerSeen.Bounds.left;
    EXPECT_EQ(desktop.left + (desktop.right - desktop.left - width) / 2, InnerSeen.Bounds.left);

    // No hook stays behind: a popup created now keeps the place it asks for (Windows applies a hook's change of
    // the creation position; Wine 8 ignores it, so there this only shows that creation is undisturbed)
    HWND popup = CreateWindowExA(0, "STATIC", "", WS_POPUP, 7, 9, 120, 80, nullptr, nullptr, nullptr, nullptr);
    RECT bounds{};
    GetWindowRect(popup, &bounds);
    EXPECT_EQ(7, bounds.left);
    EXPECT_EQ(9, bounds.top);
    DestroyWindow(popup);

    // And a box shown afterwards is still placed
    EXPECT_EQ(IDOK, ShowAndClose(nullptr, "After", MB_OK));
    int afterWidth = Seen.Bounds.right - Seen.Bounds.left;
    EXPECT_EQ(desktop.left + (desktop.right - desktop.left - afterWidth) / 2, Seen.Bounds.left);
}

}  // namespace
