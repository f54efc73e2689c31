// Lent drawing contexts of windows: nesting, fixed contexts, surfaces, backing bitmaps, text output and the
// window's text-output font.
#include "control_test_support.h"
#include "core_internal.h"

#include <string.h>

namespace {

// Width of a text in the record's stored font, as the next drawing context will measure it.
int TextWidth(const DialogRecord& record, const char* text) {
    // A fresh memory context with the record's font selected measures the text; the previous font
    // is restored before the context is deleted.
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(context, record.Font);
    SIZE extent = {};
    GetTextExtentPoint32A(context, text, lstrlenA(text), &extent);
    SelectObject(context, previous);
    DeleteDC(context);
    return extent.cx;
}

// A surface that lends the window's own context and counts what it was asked for.
struct CountingSurface : DrawingSurface {
    // The window whose own context is lent.
    HWND Window = nullptr;
    // When set, GetContext fails with E_FAIL, leaves the output untouched and counts nothing.
    bool Refuse = false;
    int Lent = 0;
    int Returned = 0;
    HRESULT GetContext(HDC* context) override {
        if (Refuse) return E_FAIL;
        *context = GetDC(Window);
        // Lent and Returned count successful lends and returns, so the test can check that each
        // lend is taken back.
        ++Lent;
        return S_OK;
    }
    HRESULT ReleaseContext(HDC context) override {
        ReleaseDC(Window, context);
        ++Returned;
        return S_OK;
    }
};

}  // namespace

// Only the outermost pair lends a context and stores its state on its end; inner pairs share that
// context.
TEST(WindowDraw, NestedPairsShareOneContextAndOnlyTheOutermostStoresState) {
    HostWindow host;
    DialogRecord& record = host.Record;
    HDC outer = BeginWindowDraw(&record);
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(1, record.NestingCount);
    HDC inner = BeginWindowDraw(&record);
    EXPECT_EQ(outer, inner);
    EXPECT_EQ(2, record.NestingCount);
    // Begin sets TA_UPDATECP, so text output moves the current position, which the outer end then
    // stores.
    EXPECT_EQ(static_cast<UINT>(TA_UPDATECP), GetTextAlign(inner) & TA_UPDATECP);
    MoveToEx(inner, 30, 40, nullptr);
    SetBkColor(inner, RGB(1, 2, 3));
    // The third argument of 1 asks for a refresh; the inner end returns 0 and only lowers the
    // count.
    EXPECT_EQ(0, EndWindowDraw(&record, inner, 1));
    EXPECT_EQ(1, record.NestingCount);
    EXPECT_EQ(outer, record.LentContext);
    EXPECT_EQ(0, record.PositionX) << "an inner end stores nothing";
    // The outermost end stores current position, background colour, font and pen into the record
    // and clears LentContext.
    EXPECT_EQ(0, EndWindowDraw(&record, outer, 1));
    EXPECT_EQ(0, record.NestingCount);
    EXPECT_EQ(nullptr, record.LentContext);
    EXPECT_EQ(30, record.PositionX);
    EXPECT_EQ(40, record.PositionY);
    EXPECT_EQ(RGB(1, 2, 3), record.BackgroundColor);
    EXPECT_NE(nullptr, record.Font) << "the font in use became the window's own";
    EXPECT_NE(nullptr, record.Pen);

    // The next pairing starts from the stored state.
    HDC again = BeginWindowDraw(&record);
    POINT position = {};
    GetCurrentPositionEx(again, &position);
    EXPECT_EQ(30, position.x);
    EXPECT_EQ(40, position.y);
    EXPECT_EQ(RGB(1, 2, 3), GetBkColor(again));
    EndWindowDraw(&record, again, 1);

    // With the count already 0, an extra end returns 0 and the count does not go below zero.
    EXPECT_EQ(0, EndWindowDraw(&record, again, 1)) << "an unpaired end changes nothing";
    EXPECT_EQ(0, record.NestingCount);
}

// A fixed context takes the place of a lent one: it is returned unchanged, with no nesting and no
// state stored on end.
TEST(WindowDraw, FixedContextsAreHandedOutAsTheyAre) {
    HostWindow host;
    DialogRecord& record = host.Record;
    PixelCanvas first(4, 4, 0);
    PixelCanvas second(4, 4, 0);
    struct Case {
        const char* Name;
        HDC Fixed1;
        HDC Fixed2;
        HDC Expected;
    } cases[] = {
        {"fixed context 1", first.Context, nullptr, first.Context},
        {"fixed context 2", nullptr, second.Context, second.Context},
        {"fixed context 1 takes precedence", first.Context, second.Context, first.Context},
    };
    for (const Case& test : cases) {
        record.FixedContext1 = test.Fixed1;
        record.FixedContext2 = test.Fixed2;
        // The alignment is read before Begin, so an unchanged value shows Begin did not prepare
        // the context.
        int alignment = GetTextAlign(test.Expected);
        HDC context = BeginWindowDraw(&record);
        EXPECT_EQ(test.Expected, context) << test.Name;
        EXPECT_EQ(0, record.NestingCount) << test.Name << ": not counted";
        EXPECT_EQ(alignment, static_cast<int>(GetTextAlign(context))) << test.Name << ": not prepared";
        MoveToEx(context, 9, 9, nullptr);
        EndWindowDraw(&record, context, 1);
        // The move to (9, 9) is not stored, since the fixed context is not a lent one.
        EXPECT_EQ(0, record.PositionX) << test.Name << ": nothing stored";
    }
    record.FixedContext1 = nullptr;
    record.FixedContext2 = nullptr;
    // A zero-initialised record has no window and no fixed context, so Begin returns null.
    DialogRecord closed{};
    EXPECT_EQ(nullptr, BeginWindowDraw(&closed));
}

// With SurfaceFlag set and a surface object present, Begin takes its context from the surface and
// End gives it back.
TEST(WindowDraw, SurfaceObjectLendsAndTakesBackTheContext) {
    HostWindow host;
    DialogRecord& record = host.Record;
    CountingSurface surface;
    surface.Window = host.Window();
    record.SurfaceFlag = 1;
    record.SurfaceObject = &surface;
    HDC context = BeginWindowDraw(&record);
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(1, surface.Lent);
    EndWindowDraw(&record, context, 1);
    EXPECT_EQ(1, surface.Returned);

    surface.Refuse = true;
    // A refused lend leaves the record as it was: no nesting, nothing lent.
    EXPECT_EQ(nullptr, BeginWindowDraw(&record));
    EXPECT_EQ(0, record.NestingCount);
    EXPECT_EQ(nullptr, record.LentContext);
    record.SurfaceFlag = 0;
    record.SurfaceObject = nullptr;
}

// Each case gives the record a fresh backing bitmap, draws into it twice and compares the area the
// host then repaints.
TEST(WindowDraw, BackingBitmapDrawingRepaintsWhatWasDrawn) {
    HostWindow host(300, 300);
    DialogRecord& record = host.Record;
    RECT client;
    GetClientRect(host.Window(), &client);
    struct Case {
        const char* Name;
        int BitmapWidth;
        int BitmapHeight;
        uint32_t Flags;
        int Scale;
    } cases[] = {
        {"same size", client.right, client.bottom, 1, 1},
        {"same size, scaling allowed", client.right, client.bottom, 1 | BACKING_SCALED, 1},
        {"half size, scaled", client.right / 2, client.bottom / 2, 1 | BACKING_SCALED, 2},
    };
    // BACKING_SCALED changes nothing when the bitmap matches the client size; only the half-size
    // bitmap uses a scale of 2.
    for (const Case& test : cases) {
        HDC screen = GetDC(nullptr);
        record.BackingBitmap = CreateCompatibleBitmap(screen, test.BitmapWidth, test.BitmapHeight);
        ReleaseDC(nullptr, screen);
        record.BackingFlags = test.Flags;
        // Any pending paint is finished first, so PaintCount grows only from this case's own
        // drawing.
        UpdateWindow(host.Window());
        int paints = host.PaintCount;

        HDC context = BeginWindowDraw(&record);
        ASSERT_NE(nullptr, context) << test.Name;
        // The lent context has the backing bitmap selected, so drawing goes into the bitmap rather
        // than the window.
        EXPECT_EQ(record.BackingBitmap, GetCurrentObject(context, OBJ_BITMAP)) << test.Name;
        SetPixelV(context, 10, 12, RGB(255, 0, 0));
        // A refresh argument of 0 must not cause a repaint.
        EndWindowDraw(&record, context, 0);
        EXPECT_EQ(paints, host.PaintCount) << test.Name << ": no refresh asked, nothing repainted";

        context = BeginWindowDraw(&record);
        SetPixelV(context, 10, 12, RGB(255, 0, 0));
        SetPixelV(context, 20, 24, RGB(255, 0, 0));
        RECT bounds;
        // Bounds accumulated on the lent context give the drawn area in bitmap coordinates.
        GetBoundsRect(context, &bounds, 0);
        EndWindowDraw(&record, context, 1);
        // With a refresh asked for, the end repaints once before returning.
        ASSERT_EQ(paints + 1, host.PaintCount) << test.Name << ": repainted at once";
        RECT expected = bounds;
        // Scaled, each bitmap pixel covers Scale window pixels and the area grows by one pixel to
        // the left and top: bounds {10, 12, 21, 25} give width 12 and height 14, so the expected
        // area is {19, 23, 44, 52}.
        if (test.Scale != 1) {
            int width = bounds.right - bounds.left + 1;
            int height = bounds.bottom - bounds.top + 1;
            expected.left = bounds.left * test.Scale - 1;
            expected.top = bounds.top * test.Scale - 1;
            expected.right = bounds.left * test.Scale + width * test.Scale;
            expected.bottom = bounds.top * test.Scale + height * test.Scale;
        }
        EXPECT_EQ(expected.left, host.LastPaint.left) << test.Name;
        EXPECT_EQ(expected.top, host.LastPaint.top) << test.Name;
        EXPECT_EQ(expected.right, host.LastPaint.right) << test.Name;
        EXPECT_EQ(expected.bottom, host.LastPaint.bottom) << test.Name;

        // The pixels reached the bitmap.
        HDC reader = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(reader, record.BackingBitmap);
        // The read is in bitmap coordinates, so point (20, 24) holds the red pixel even for the
        // half-size bitmap.
        EXPECT_EQ(RGB(255, 0, 0), GetPixel(reader, 20, 24)) << test.Name;
        SelectObject(reader, previous);
        DeleteDC(reader);
        // The bitmap is deleted and the fields cleared so the next case starts from a record
        // without a backing bitmap.
        DeleteObject(record.BackingBitmap);
        record.BackingBitmap = nullptr;
        record.BackingFlags = 0;
    }
}

TEST(WindowDraw, PrintedTextContinuesOnOneLineAndLineEndsAreDropped) {
    static HostWindow* host = new HostWindow(400, 200);
    DialogRecord& record = host->Record;
    // The first argument counts the tag and value pairs; the window tag picks the record, and the
    // later call without one keeps drawing into it.
    PrintValues(2, TAG_WINDOW, &record, TAG_STRING, "ab");
    ASSERT_NE(nullptr, record.Font) << "the print drew through a lent context";
    int afterFirst = record.PositionX;
    // Printing starts at x = 0, so the stored position after "ab" is exactly its width.
    EXPECT_EQ(TextWidth(record, "ab"), afterFirst);
    PrintValues(1, TAG_STRING, "cd");
    // The position is measured over the whole "abcd", the same line continued.
    EXPECT_EQ(TextWidth(record, "abcd"), record.PositionX) << "the second print continues where the first ended";
    EXPECT_EQ(0, record.PositionY) << "on the same line";

    struct Case {
        const char* Text;
        const char* Drawn;  // nullptr: nothing drawn, the record untouched
    } cases[] = {
        {"ef\r\n", "ef"}, {"gh\n", "gh"}, {"\n", nullptr}, {"\r\n", nullptr}, {"", nullptr},
    };
    for (const Case& test : cases) {
        // A full copy of the record lets the cases that draw nothing be compared byte for byte.
        DialogRecord before = record;
        PrintValues(1, TAG_STRING, test.Text);
        if (test.Drawn == nullptr) {
            EXPECT_EQ(0, memcmp(&before, &record, sizeof record)) << "\"" << test.Text << "\" changes nothing";
        } else {
            EXPECT_EQ(before.PositionX + TextWidth(record, test.Drawn), record.PositionX) << test.Text;
        }
    }
    // Drawing with a third argument of 0 or of -3 must leave no pairing open.
    DrawOutputText(&record, "xyz", 0);
    DrawOutputText(&record, "xyz", -3);
    EXPECT_EQ(0, record.NestingCount);
}

TEST(WindowDraw, TextOutputFontSetThroughTheDrawingContext) {
    HostWindow host;
    DialogRecord& record = host.Record;
    HDC screen = GetDC(nullptr);
    // Point sizes are converted with the screen's vertical pixels per inch; at 96 this makes 12
    // points a height of -16, 20 points -27 and 22 points -29.
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    // Outside a pairing the font is only created and stored; no context is lent for it.
    EXPECT_EQ(0, SetControlFont(&record, "Courier New", 12, 700, FONT_ITALIC, 0));
    HFONT first = record.Font;
    ASSERT_NE(nullptr, first);
    LOGFONTA description = {};
    GetObjectA(first, sizeof description, &description);
    EXPECT_EQ(-MulDiv(12, pixelsPerInch, 72), description.lfHeight);
    EXPECT_EQ(700, description.lfWeight);
    // FONT_ITALIC sets lfItalic to 1; the weight of 700 passes through unchanged.
    EXPECT_EQ(1, description.lfItalic);
    EXPECT_EQ(nullptr, record.LentContext);

    SetControlFont(&record, "Arial", 9, 400, 0, 0);
    EXPECT_FALSE(IsLiveObject(first)) << "the replaced output font is deleted";
    HFONT second = record.Font;

    // Inside an enclosing pairing the new font is in use at once and becomes the window's at the end.
    HDC context = BeginWindowDraw(&record);
    // Inside the pairing the new font is selected into the lent context straight away, while the
    // count stays at 1.
    SetControlFont(&record, "Verdana", 20, 400, 0, 0);
    EXPECT_EQ(1, record.NestingCount);
    HFONT inUse = static_cast<HFONT>(GetCurrentObject(context, OBJ_FONT));
    GetObjectA(inUse, sizeof description, &description);
    EXPECT_EQ(-MulDiv(20, pixelsPerInch, 72), description.lfHeight);
    SetControlFont(&record, "Verdana", 22, 400, 0, 0);
    // Replacing the font again deletes the one selected before, while the context is still lent.
    EXPECT_FALSE(IsLiveObject(inUse)) << "a font replaced inside the pairing is deleted once";
    inUse = static_cast<HFONT>(GetCurrentObject(context, OBJ_FONT));
    // The end stores the font in use into the record, so the earlier stored font and the one
    // selected while lent are both gone afterwards.
    EndWindowDraw(&record, context, 1);
    EXPECT_FALSE(IsLiveObject(second));
    EXPECT_FALSE(IsLiveObject(inUse)) << "the stored copy replaces the font selected while lent";
    GetObjectA(record.Font, sizeof description, &description);
    // The record's font now has the 22-point height.
    EXPECT_EQ(-MulDiv(22, pixelsPerInch, 72), description.lfHeight);
}
