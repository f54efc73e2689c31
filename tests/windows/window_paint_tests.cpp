// Painting runtime windows: the backing bitmap shows what the program drew, also after the window was covered,
// stretched when scaled; the background reaches the handler; children stay out of the painted area; a transparent
// static shows what its runtime window drew under it.
#include "windows_test_support.h"

namespace {

// Colours the tests draw with and then compare exactly against pixels read back with GetPixel.
const COLORREF RED = RGB(255, 0, 0);
const COLORREF BLUE = RGB(0, 0, 255);

// Draws a line in the colour through the record's drawing commands.
void DrawLine(DialogRecord* record, COLORREF color, int x1, int y1, int x2, int y2) {
    // The context is borrowed from the record's drawing commands. The pen is deselected and
    // deleted before EndWindowDraw, so the returned context holds no object created here. A failed
    // ASSERT_NE returns only from DrawLine, not from the calling test.
    HDC context = BeginWindowDraw(record);
    ASSERT_NE(nullptr, context);
    // A width of 3 makes a horizontal line at y = 150 cover rows 149 to 151, so a check on row 150
    // still hits it if the pen is placed a pixel off.
    HPEN pen = CreatePen(PS_SOLID, 3, color);
    HGDIOBJ previous = SelectObject(context, pen);
    MoveToEx(context, x1, y1, nullptr);
    LineTo(context, x2, y2);
    SelectObject(context, previous);
    DeleteObject(pen);
    EndWindowDraw(record, context, 1);
}

// Number of pixels in the client rectangle that are not the colour.
int CountOtherThan(HWND window, const RECT& area, COLORREF color) {
    // The window DC uses client coordinates. A pixel outside the visible area reads as CLR_INVALID
    // and so counts as "other than the colour".
    HDC context = GetDC(window);
    int count = 0;
    // The right and bottom edges are exclusive. {20, 20, 120, 50} checks 100 × 30 = 3000 pixels.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (GetPixel(context, x, y) != color) ++count;
        }
    }
    ReleaseDC(window, context);
    return count;
}

// A plain black pop-up over the given screen rectangle.
HWND CreateCover(const RECT& area) {
    WNDCLASSA cover = {};
    cover.lpfnWndProc = DefWindowProcA;
    cover.hInstance = GetModuleHandleA(nullptr);
    cover.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    cover.lpszClassName = "WindowTestCover";
    // The result is ignored. A second call fails because the class already exists, and the window
    // below still uses the class registered first.
    RegisterClassA(&cover);
    // Topmost and exactly over the given screen rectangle, so every pixel of the window under it
    // is overwritten by the black background.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "WindowTestCover", "", WS_POPUP | WS_VISIBLE, area.left, area.top,
                                  area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(window);
    // The cover must actually be painted before the caller destroys it. Otherwise the window below
    // might never lose its pixels.
    PumpMessages();
    return window;
}

}  // namespace

TEST(PaintWindow, WhatTheProgramDrewComesBackAfterTheWindowWasCovered) {
    // Text output keeps naming its window after the statement, so the record outlives the test.
    static DialogRecord record;
    // The destructor runs on every exit, including the early return of a failed ASSERT, so the
    // window is always closed.
    struct Closer {
        ~Closer() { CloseRuntimeWindow(&record); }
    } closer;
    ASSERT_EQ(1, OpenWindow(&record, 50, 50, 320, 200, WF_NOCAPTION, nullptr, "", nullptr));
    HWND window = record.Window;
    UpdateWindow(window);
    PumpMessages();
    // LineTo leaves out its end point but draws the start point. So x = 20 belongs to the line,
    // and x = 200 does not.
    DrawLine(&record, RED, 20, 150, 200, 150);
    // The text position is set before printing, so "Hello" starts at (20, 20), inside textArea
    // below.
    record.PositionX = 20;
    record.PositionY = 20;
    PrintValues(2, TAG_WINDOW, &record, TAG_STRING, "Hello");
    PumpMessages();
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const RECT textArea = {20, 20, 120, 50};
    // The threshold of 20 out of 3000 pixels only requires that some glyph pixels differ from the
    // background.
    ASSERT_GT(CountOtherThan(window, textArea, background), 20) << "the text shows";
    // The screen pixel and the backing bitmap pixel are checked separately. The second one shows
    // where the repaint after covering will take the line from.
    ASSERT_EQ(RED, ClientPixel(window, 100, 150));
    EXPECT_EQ(RED, BitmapPixel(record.BackingBitmap, 100, 150)) << "the line is in the backing bitmap";

    RECT screen;
    GetWindowRect(window, &screen);
    HWND cover = CreateCover(screen);
    // Destroying the cover leaves the window's client area invalid where it lay.
    DestroyWindow(cover);
    // Erasing as well makes the pixels depend on the repaint alone, whatever the display kept of them.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    EXPECT_EQ(RED, ClientPixel(window, 100, 150));
    EXPECT_EQ(RED, ClientPixel(window, 20, 150));
    // A point between the text, which ends at y = 50, and the line, which spans rows 149 to 151.
    // The repaint must leave it in the background colour.
    EXPECT_EQ(background, ClientPixel(window, 100, 100));
    EXPECT_GT(CountOtherThan(window, textArea, background), 20) << "the text came back";
    // The band spans x 20 to 300 and y 60 to 140, which is 280 × 80 = 22400 pixels between the
    // text and the line. Every one must be background, so a repaint that redrew the text or line
    // displaced would fail here.
    EXPECT_EQ(0, CountOtherThan(window, {20, 60, 300, 140}, background)) << "nothing else was drawn";
}

TEST(PaintWindow, ScaledBitmapEnlargedToTwiceItsSizeRepaintsStretched) {
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    ASSERT_EQ(1, OpenWindow(&record, 30, 30, 200, 150, WF_SCALEDBITMAP | WF_NOCAPTION, nullptr, "", nullptr));
    HWND window = record.Window;
    RECT client;
    GetClientRect(window, &client);
    // GetClientRect always starts at (0, 0), so right and bottom are the width and height.
    const int width = client.right;
    const int height = client.bottom;
    // A blue block over the bitmap's left half.
    HDC context = BeginWindowDraw(&record);
    ASSERT_NE(nullptr, context);
    HBRUSH brush = CreateSolidBrush(BLUE);
    // Covers x from 0 to width / 2. After the client doubles, a stretched copy must cover x from 0
    // to width.
    RECT block = {0, 0, width / 2, height};
    FillRect(context, &block, brush);
    DeleteObject(brush);
    EndWindowDraw(&record, context, 1);

    SetClientSize(window, 2 * width, 2 * height);
    UpdateWindow(window);
    PumpMessages();
    GetClientRect(window, &client);
    // Confirms the resize really happened before stretched pixels are judged.
    ASSERT_EQ(2 * width, client.right);
    // In the new client of 2 × width, the old quarter mark width / 2 falls inside the stretched
    // block, which spans 0 to width.
    EXPECT_EQ(BLUE, ClientPixel(window, width / 2, height)) << "a quarter across is in the stretched block";
    // Points 4 and 2 pixels inside the stretched block's right and bottom edges, allowing for
    // rounding when stretching.
    EXPECT_EQ(BLUE, ClientPixel(window, width - 4, 2 * height - 2));
    // Just past the stretched block's right edge, so the right half must not have been filled.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ClientPixel(window, width + 4, height));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ClientPixel(window, 2 * width - 2, 2));
}

TEST(PaintWindow, DrawingInProgressShowsWhatTheLentContextDrewSoFar) {
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    ASSERT_EQ(1, OpenWindow(&record, 60, 60, 200, 150, WF_NOCAPTION, nullptr, "", nullptr));
    HWND window = record.Window;
    UpdateWindow(window);
    // The context stays lent across the repaint below. EndWindowDraw is only called after the
    // checks.
    HDC context = BeginWindowDraw(&record);
    ASSERT_NE(nullptr, context);
    HBRUSH brush = CreateSolidBrush(RED);
    RECT square = {10, 10, 30, 30};
    FillRect(context, &square, brush);
    DeleteObject(brush);
    // FALSE invalidates without erasing, so the pixels after UpdateWindow come from the paint
    // alone.
    InvalidateRect(window, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT synchronously, so the square must show while the drawing is
    // still open.
    UpdateWindow(window);
    EXPECT_EQ(RED, ClientPixel(window, 20, 20)) << "painted from the lent context's bounds";
    RECT bounds;
    // With flags 0, GetBoundsRect returns DCB_RESET when the accumulated bounds are empty. After
    // the paint, the square's bounds must have been read and cleared.
    EXPECT_EQ(static_cast<UINT>(DCB_RESET), GetBoundsRect(context, &bounds, 0)) << "the bounds were read and reset";
    EndWindowDraw(&record, context, 1);
    // Ending the drawing after the paint must not lose or undo the square.
    EXPECT_EQ(RED, ClientPixel(window, 20, 20));
}

TEST(EraseWindowBackground, TheHandlerDrawsTheBackgroundThroughFixedContextTwo) {
    // Starts with an empty record and no reaction left over from an earlier test.
    ForgetSeenMessages();
    // Statics, because the reaction reads and writes them without capturing anything.
    static DialogRecord* painted;
    static HDC fixedDuringCall;
    Reaction = [] {
        if (HandlerContext.Message != RTM_PAINTBACKGROUND) return 0;
        painted = HandlerContext.Window;
        // Captured during the call, because the record's field is expected to be cleared once the
        // handler returns.
        fixedDuringCall = painted->FixedContext2;
        // Drawing commands hand out the erasing context itself.
        HDC context = BeginWindowDraw(painted);
        HBRUSH brush = CreateSolidBrush(BLUE);
        RECT stripe = {0, 40, 300, 60};
        FillRect(context, &stripe, brush);
        DeleteObject(brush);
        EndWindowDraw(painted, context, 1);
        return 0;
    };
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    // With WF_NOAUTODRAW the window has no backing bitmap, so the handler must paint the window
    // itself.
    ASSERT_EQ(1, OpenWindow(&record, 70, 70, 300, 200, WF_NOAUTODRAW | WF_NOCAPTION, nullptr, "", RecordingHandler));
    // Forces an erase and a synchronous paint, so the background message is sent before the
    // checks.
    RedrawWindow(record.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    const SeenMessage* background = nullptr;
    for (const SeenMessage& seen : SeenMessages) {
        // Keeps the last RTM_PAINTBACKGROUND seen, if the redraw produced more than one.
        if (seen.Context.Message == RTM_PAINTBACKGROUND) background = &seen;
    }
    ASSERT_NE(nullptr, background);
    EXPECT_EQ(&record, painted);
    // The wParam of the background message is the erasing context. It must be the one the record
    // exposed as FixedContext2 during the call.
    EXPECT_EQ(reinterpret_cast<HDC>(background->Context.WParam), fixedDuringCall);
    EXPECT_EQ(nullptr, record.FixedContext2) << "reset after the call";
    // The stripe covers y 40 to 60, so y = 50 is inside it and y = 100 is not.
    EXPECT_EQ(BLUE, ClientPixel(record.Window, 150, 50));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ClientPixel(record.Window, 150, 100)) << "the rest in the window colour";
    EXPECT_TRUE(SawMessage(WM_PAINT)) << "without a backing bitmap the handler paints";
    // Also clears the reaction, so it does not act on messages in later tests.
    ForgetSeenMessages();
}

TEST(ExcludeChildFromClip, ChildrenStayOutOfThePaintedAreaByTheirShape) {
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    ASSERT_EQ(1, OpenWindow(&record, 80, 80, 300, 200, WF_NOCAPTION, nullptr, "", nullptr));
    HWND parent = record.Window;
    HINSTANCE module = GetModuleHandleA(nullptr);
    // Children at x 10–70, 100–160 and 200–260, all between y 10 and 70, side by side in the 300 ×
    // 200 parent.
    HWND square = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, parent, nullptr, module, 0);
    HWND round = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 100, 10, 60, 60, parent, nullptr, module, 0);
    // Created without WS_VISIBLE, so this child is expected to leave its area in the painted
    // region.
    HWND hidden = CreateWindowExA(0, "STATIC", "", WS_CHILD, 200, 10, 60, 60, parent, nullptr, module, 0);
    // The ellipse fills the 60 × 60 window in its own coordinates. The child's corner (1, 1),
    // which is (101, 11) in the parent, lies outside it. After the call the system owns the
    // region, so it is not deleted here.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 60, 60), TRUE);

    // The clip step as painting runs it, on a context of the parent's client size.
    HDC screen = GetDC(nullptr);
    // A memory DC with a 300 × 200 bitmap starts with a clip covering the whole bitmap, matching
    // the parent's client area.
    HDC context = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    HGDIOBJ previous = SelectObject(context, bitmap);
    ReleaseDC(nullptr, screen);
    ChildClip clip = {parent, context};
    // ExcludeChildFromClip is called once for each child with the record, and each one is expected
    // to cut its child's shape out of the context's clip.
    EnumChildWindows(parent, ExcludeChildFromClip, reinterpret_cast<LPARAM>(&clip));
    struct Case {
        const char* Name;
        POINT Point;
        bool Painted;
    } cases[] = {
        {"inside the rectangular child", {40, 40}, false},
        {"corner of the rectangular child", {11, 11}, false},
        {"centre of the round child", {130, 40}, false},
        {"corner of the round child, outside its shape", {101, 11}, true},
        {"inside the hidden child", {230, 40}, true},
        {"beside the children", {40, 150}, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.Painted, PtVisible(context, test.Point.x, test.Point.y) != FALSE) << test.Name;
    // The bitmap is deselected first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(context, previous);
    DeleteObject(bitmap);
    DeleteDC(context);
    DestroyWindow(square);
    DestroyWindow(round);
    DestroyWindow(hidden);
}

TEST(TransparentStatic, CopiesWhatItsRuntimeWindowDrewUnderIt) {
    struct Case {
        const char* Name;
        uint32_t Flags;
    } cases[] = {{"from the backing bitmap", WF_NOCAPTION}, {"from the window itself", WF_NOCAPTION | WF_NOAUTODRAW}};
    for (const Case& test : cases) {
        ScopedWindow opened;
        DialogRecord& record = opened.Record;
        ASSERT_EQ(1, OpenWindow(&record, 90, 90, 300, 200, test.Flags, nullptr, "", nullptr)) << test.Name;
        UpdateWindow(record.Window);
        // Hidden, the static does not clip what the drawing commands paint under it.
        AddControl(&record, KIND_STATIC, "", 20, 20, 40, 20, STATIC_STYLE_TRANSPARENT | CONTROL_STYLE_HIDDEN, 1);
        HWND transparent = GetDlgItem(record.Window, 1);
        ASSERT_NE(nullptr, transparent) << test.Name;
        HDC drawing = BeginWindowDraw(&record);
        ASSERT_NE(nullptr, drawing) << test.Name;
        // Fills exactly the static's 40 × 20 rectangle, so everything under it is blue.
        FillSolidRect(drawing, 20, 20, 40, 20, BLUE);
        EndWindowDraw(&record, drawing, 1);

        HDC screen = GetDC(nullptr);
        HDC canvas = CreateCompatibleDC(screen);
        // The canvas has the static's size, so each of its pixels maps to one pixel under the
        // static.
        HBITMAP pixels = CreateCompatibleBitmap(screen, 40, 20);
        ReleaseDC(nullptr, screen);
        HGDIOBJ previous = SelectObject(canvas, pixels);
        // Pre-filled red, so any pixel the erase does not copy is counted out.
        FillSolidRect(canvas, 0, 0, 40, 20, RED);
        // The static is asked to erase onto the canvas, which is where it copies what lies under
        // it.
        SendMessageA(transparent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas), 0);
        int blue = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) blue += GetPixel(canvas, x, y) == BLUE ? 1 : 0;
        }
        // 40 × 20 = 800. Every canvas pixel must be blue: nothing is missed, and nothing outside
        // the static is copied in.
        EXPECT_EQ(40 * 20, blue) << test.Name << ": exactly the area under the static is copied";
        // The copy must leave no drawing open on the record.
        EXPECT_EQ(0, record.NestingCount) << test.Name;
        EXPECT_EQ(nullptr, record.LentContext) << test.Name;
        SelectObject(canvas, previous);
        DeleteObject(pixels);
        DeleteDC(canvas);
    }
}
