// Owner-drawn push buttons and custom buttons rendered into a DIB section and checked pixel by pixel.
#include "control_test_support.h"

namespace {

// Red, green, grey and black all differ, so a pixel's colour tells which step painted it. Any grey
// left on the canvas is a pixel nothing painted.
const COLORREF TEXT_RED = RGB(255, 0, 0);
const COLORREF FACE_GREEN = RGB(0, 255, 0);
const COLORREF CANVAS_GREY = RGB(128, 128, 128);
const COLORREF BLACK = RGB(0, 0, 0);

// A canvas with a crisp (not anti-aliased) font selected, so text pixels have exactly the text colour.
struct ButtonCanvas : PixelCanvas {
    HFONT Font;
    HGDIOBJ PreviousFont;
    // The font is selected into the canvas context, which the drawing routines receive. The
    // destructor selects the previous font back before deleting this one, because a GDI object
    // still selected into a context cannot be deleted.
    ButtonCanvas(int width, int height) : PixelCanvas(width, height, CANVAS_GREY) {
        Font = CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
        PreviousFont = SelectObject(Context, Font);
    }
    ~ButtonCanvas() {
        SelectObject(Context, PreviousFont);
        DeleteObject(Font);
    }
};

// Builds the item a parent would receive for a full redraw of the button. The button's client
// rectangle is the item rectangle and the canvas is the target, so drawing routines can be called
// directly without a paint cycle.
DRAWITEMSTRUCT DrawItemFor(HWND button, HDC context, UINT state) {
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = GetDlgCtrlID(button);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button;
    item.hDC = context;
    GetClientRect(button, &item.rcItem);
    return item;
}

// A button of the given kind with the test colours.
HWND AddColoredButton(HostWindow& host, int kind, const char* text, uint32_t style, int id, int width, int height) {
    // BS_OWNERDRAW is always added, so the routines under test do the drawing. The colours give
    // red text on a green face.
    HWND button = host.AddControl(kind, "BUTTON", text, BS_OWNERDRAW | style, id, 10, 10, width, height);
    SetControlColor(&host.Record, id, TEXT_RED, FACE_GREEN);
    return button;
}

// A 32-bit bitmap of the given size whose left half and right half have two colours.
HBITMAP TwoColorBitmap(int width, int height, COLORREF left, COLORREF right) {
    // The source canvas starts in the left colour and its right half is painted over. For a width
    // of 40 the split falls between columns 19 and 20.
    PixelCanvas source(width, height, left);
    HBRUSH brush = CreateSolidBrush(right);
    RECT half = {width / 2, 0, width, height};
    FillRect(source.Context, &half, brush);
    DeleteObject(brush);
    HDC screen = GetDC(nullptr);
    // The pixels are copied into a screen-compatible bitmap that outlives the temporary canvas.
    // The caller owns it and deletes it after removing it from a button.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC copy = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, source.Context, 0, 0, SRCCOPY);
    SelectObject(copy, previous);
    DeleteDC(copy);
    return bitmap;
}

// EqualRect answers a BOOL; this turns it into a bool for EXPECT_TRUE.
bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace

TEST(PushButtonDrawing, FramesTextAndStates) {
    HostWindow host;
    HWND button = AddColoredButton(host, KIND_PUSHBUTTON, "XX", 0, 7, 60, 30);
    ButtonCanvas canvas(60, 30);
    // Each render first fills the canvas grey, so any grey left afterwards was not painted by the
    // routine.
    auto render = [&](UINT state) {
        canvas.Fill(CANVAS_GREY);
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, state);
        EXPECT_EQ(0, DrawPushButton(button, &item));
    };

    render(0);
    // The bounding box of red pixels is where the label landed. The pressed render is compared
    // against it.
    RECT normalText = canvas.BoundsOf(TEXT_RED);
    ASSERT_FALSE(IsRectEmpty(&normalText)) << "the label is drawn in the text colour";
    EXPECT_EQ(FACE_GREEN, canvas.At(4, 4)) << "the face has the background colour";
    EXPECT_NE(BLACK, canvas.At(0, 0)) << "no outer frame without focus or default";
    EXPECT_EQ(0, canvas.Count(CANVAS_GREY)) << "the whole item is painted";

    render(ODS_SELECTED);
    RECT pressedText = canvas.BoundsOf(TEXT_RED);
    RECT shifted = normalText;
    // A pressed label must occupy the same box moved by one pixel. A box from (20, 8) to (40, 22)
    // would become (21, 9) to (41, 23).
    OffsetRect(&shifted, 1, 1);
    EXPECT_TRUE(SameRect(shifted, pressedText)) << "pressed text moves one pixel right and down";

    struct OutlineCase {
        const char* Name;
        UINT State;
        int DefaultId;
    } outlines[] = {
        {"focused", ODS_FOCUS, 0},
        {"default without focus", 0, 7},
        {"default and pressed", ODS_SELECTED, 7},
    };
    // Focus alone, being the default alone, and default while pressed must each draw a black
    // frame. The button counts as default when the host's DefaultButtonId equals its id, 7.
    // Corners and the top middle are sampled, and (5, 5) must still be face green, so the frame
    // stays thin.
    for (const OutlineCase& test : outlines) {
        host.DefaultButtonId = test.DefaultId;
        render(test.State);
        for (POINT corner : {POINT{0, 0}, POINT{59, 0}, POINT{0, 29}, POINT{59, 29}, POINT{30, 0}}) {
            EXPECT_EQ(BLACK, canvas.At(corner.x, corner.y)) << test.Name << " at " << corner.x << "," << corner.y;
        }
        EXPECT_EQ(FACE_GREEN, canvas.At(5, 5)) << test.Name;
    }
    // The default id is reset so the disabled render below is drawn without an outline.
    host.DefaultButtonId = 0;

    // A disabled label must contain no red and must have some pixels in the button shadow colour.
    render(ODS_DISABLED);
    EXPECT_EQ(0, canvas.Count(TEXT_RED)) << "a disabled label is not drawn in the text colour";
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_BTNSHADOW)), 0) << "it is embossed in the shadow colour";
}

TEST(PushButtonDrawing, FlatButtonsAndButtonsWithoutText) {
    HostWindow host;
    // The 40 by 20 flat button has an empty label. The black one-pixel outline leaves a 38 by 18
    // inside, and all 684 of those pixels must be face green, so nothing else was drawn there.
    HWND flat = AddColoredButton(host, KIND_PUSHBUTTON, "", BS_FLAT, 8, 40, 20);
    ButtonCanvas canvas(40, 20);
    DRAWITEMSTRUCT item = DrawItemFor(flat, canvas.Context, 0);
    DrawPushButton(flat, &item);
    EXPECT_EQ(BLACK, canvas.At(0, 0)) << "a flat button is outlined in the current pen";
    EXPECT_EQ(BLACK, canvas.At(39, 19));
    EXPECT_EQ(FACE_GREEN, canvas.At(1, 1)) << "and filled right inside the outline";
    EXPECT_EQ(38 * 18, canvas.Count(FACE_GREEN)) << "no text drawn for an empty label";
}

TEST(PushButtonDrawing, OnlyAnAnswerWithDefIdMakesTheDefault) {
    HostWindow host;
    // A window that does not know DM_GETDEFID answers 0; a control with id 0 is not the default for that.
    HWND button = AddColoredButton(host, KIND_PUSHBUTTON, "", 0, 0, 40, 20);
    ButtonCanvas canvas(40, 20);
    DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, 0);
    DrawPushButton(button, &item);
    EXPECT_NE(BLACK, canvas.At(0, 0));
}

TEST(CustomButtonDrawing, BackgroundsBordersAndBitmaps) {
    HostWindow host;
    // Id 9 with no text. The border width, the flat style and the bitmaps are changed between
    // renders through window properties and the style.
    HWND button = AddColoredButton(host, KIND_CUSTOMBUTTON, "", 0, 9, 40, 20);
    ButtonCanvas canvas(40, 20);
    auto render = [&](UINT state) {
        canvas.Fill(CANVAS_GREY);
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, state);
        EXPECT_EQ(0, DrawCustomButton(button, &item));
    };

    // Border width 1 (the default): a raised frame, the face inside it.
    render(0);
    // With the default border the corner is neither face nor canvas, so a frame was drawn there.
    // (1, 1) is not face either, while (2, 2) is.
    EXPECT_NE(FACE_GREEN, canvas.At(0, 0));
    EXPECT_NE(CANVAS_GREY, canvas.At(0, 0));
    EXPECT_EQ(FACE_GREEN, canvas.At(2, 2));
    EXPECT_NE(FACE_GREEN, canvas.At(1, 1));

    // A flat button: an outline in the dark shadow colour, the face right inside it.
    LONG style = GetWindowLongA(button, GWL_STYLE);
    // BS_FLAT is added for a single render and the original style is put back right after, so
    // later renders use the raised look again.
    SetWindowLongA(button, GWL_STYLE, style | BS_FLAT);
    render(0);
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), canvas.At(0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), canvas.At(39, 19));
    EXPECT_EQ(FACE_GREEN, canvas.At(1, 1));
    SetWindowLongA(button, GWL_STYLE, style);

    // Border width 0: no frame, the background covers the whole item.
    SetPropA(button, PROP_BORDER_WIDTH, nullptr);
    render(0);
    EXPECT_EQ(40 * 20, canvas.Count(FACE_GREEN));

    // A normal bitmap of exactly the item's size is copied pixel for pixel.
    const COLORREF BLUE = RGB(0, 0, 255);
    const COLORREF YELLOW = RGB(255, 255, 0);
    // The bitmap matches the item size. There must be 400 blue and 400 yellow pixels, and the
    // split between columns 19 and 20 shows there is no offset or scaling.
    SetPropA(button, PROP_NORMAL_BITMAP, TwoColorBitmap(40, 20, BLUE, YELLOW));
    render(0);
    EXPECT_EQ(20 * 20, canvas.Count(BLUE));
    EXPECT_EQ(20 * 20, canvas.Count(YELLOW));
    EXPECT_EQ(BLUE, canvas.At(19, 10));
    EXPECT_EQ(YELLOW, canvas.At(20, 10));

    // A bitmap of another size is stretched over the whole item.
    DeleteObject(RemovePropA(button, PROP_NORMAL_BITMAP));
    // A 4 by 2 bitmap stretched to 40 by 20 scales by ten, so column 2 lands in the blue half and
    // column 37 in the yellow one. No grey may remain.
    SetPropA(button, PROP_NORMAL_BITMAP, TwoColorBitmap(4, 2, BLUE, YELLOW));
    render(0);
    EXPECT_EQ(0, canvas.Count(CANVAS_GREY));
    EXPECT_EQ(BLUE, canvas.At(2, 10));
    EXPECT_EQ(YELLOW, canvas.At(37, 10));
    DeleteObject(RemovePropA(button, PROP_NORMAL_BITMAP));
}

TEST(CustomButtonDrawing, HotLookTintAndHotBitmap) {
    HostWindow host;
    HWND button = AddColoredButton(host, KIND_CUSTOMBUTTON, "", 0, 9, 40, 20);
    // With no border, the sampled centre pixel (20, 10) is always face or bitmap, never frame.
    SetPropA(button, PROP_BORDER_WIDTH, nullptr);
    const COLORREF HOT_BLUE = RGB(0, 0, 255);
    SetHotColor(&host.Record, 9, HOT_BLUE);
    ButtonCanvas canvas(40, 20);
    auto render = [&](UINT state) {
        canvas.Fill(CANVAS_GREY);
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, state);
        DrawCustomButton(button, &item);
        return canvas.At(20, 10);
    };
    // The mouse-over property decides whether the button is hot. Hot turns the face blue, and a
    // disabled button ignores hover. A red normal bitmap under hot blue reads (255, 0, 255), with
    // both red and blue channels full. A hot bitmap replaces the normal one only while hot.
    struct Case {
        const char* Name;
        bool MouseOver;
        UINT State;
        HBITMAP Normal;
        HBITMAP Hot;
        COLORREF Expected;
    } cases[] = {
        {"not hot", false, 0, nullptr, nullptr, FACE_GREEN},
        {"hot", true, 0, nullptr, nullptr, HOT_BLUE},
        {"disabled is never hot", true, ODS_DISABLED, nullptr, nullptr, FACE_GREEN},
        {"normal bitmap, not hot", false, 0, TwoColorBitmap(40, 20, TEXT_RED, TEXT_RED), nullptr, TEXT_RED},
        {"normal bitmap tinted when hot", true, 0, TwoColorBitmap(40, 20, TEXT_RED, TEXT_RED), nullptr,
         RGB(255, 0, 255)},
        {"hot bitmap when hot", true, 0, TwoColorBitmap(40, 20, TEXT_RED, TEXT_RED),
         TwoColorBitmap(40, 20, RGB(0, 128, 0), RGB(0, 128, 0)), RGB(0, 128, 0)},
        {"hot bitmap unused when not hot", false, 0, TwoColorBitmap(40, 20, TEXT_RED, TEXT_RED),
         TwoColorBitmap(40, 20, RGB(0, 128, 0), RGB(0, 128, 0)), TEXT_RED},
    };
    for (const Case& test : cases) {
        if (test.MouseOver) {
            // Value 1 under the mouse-over property marks hover, and removing the property marks
            // it off.
            SetPropA(button, PROP_MOUSE_OVER, reinterpret_cast<HANDLE>(1));
        } else {
            RemovePropA(button, PROP_MOUSE_OVER);
        }
        // Cases without bitmaps set null properties, so a bitmap from an earlier case never
        // carries over. The bitmaps made in the case table are deleted after their render.
        SetPropA(button, PROP_NORMAL_BITMAP, test.Normal);
        SetPropA(button, PROP_HOT_BITMAP, test.Hot);
        EXPECT_EQ(test.Expected, render(test.State)) << test.Name;
        if (test.Normal) DeleteObject(RemovePropA(button, PROP_NORMAL_BITMAP));
        if (test.Hot) DeleteObject(RemovePropA(button, PROP_HOT_BITMAP));
    }
    RemovePropA(button, PROP_NORMAL_BITMAP);
    RemovePropA(button, PROP_HOT_BITMAP);
}

TEST(CustomButtonDrawing, CircularRegionPaintsNothingOutsideIt) {
    HostWindow host;
    const int SIZE = 40;
    // Ten wide letters overflow a 40 by 40 circle, so any text painted outside it would show in
    // the outside count.
    HWND button = AddColoredButton(host, KIND_CUSTOMBUTTON, "WWWWWWWWWW", 0, 9, SIZE, SIZE);
    // The system owns a region passed to SetWindowRgn, so the test keeps a second, identical
    // region for its own point checks and deletes only that one.
    SetWindowRgn(button, CreateEllipticRgn(0, 0, SIZE, SIZE), FALSE);
    HRGN circle = CreateEllipticRgn(0, 0, SIZE, SIZE);
    ButtonCanvas canvas(SIZE, SIZE);
    struct Case {
        const char* Name;
        UINT State;
        uint32_t Style;
        int TopColor;
        int BottomColor;
    } cases[] = {
        {"raised", 0, 0, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW},
        {"pressed", ODS_SELECTED, 0, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT},
        {"flat", 0, BS_FLAT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW},
    };
    // Scanning up from row 39 in the centre column finds the lowest row inside the circle, where
    // the bottom-edge colour is sampled.
    int bottomRow = SIZE - 1;
    while (bottomRow > 0 && !PtInRegion(circle, SIZE / 2, bottomRow)) --bottomRow;
    uint32_t baseStyle = static_cast<uint32_t>(GetWindowLongA(button, GWL_STYLE));
    for (const Case& test : cases) {
        // The flat style is added to the base style for each case and replaced by the next, so one
        // case's style does not leak into the next.
        SetWindowLongA(button, GWL_STYLE, baseStyle | test.Style);
        canvas.Fill(CANVAS_GREY);
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, test.State);
        DrawCustomButton(button, &item);
        int outsidePainted = 0;
        int textInside = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                bool inside = PtInRegion(circle, x, y) != FALSE;
                COLORREF pixel = canvas.At(x, y);
                if (!inside && pixel != CANVAS_GREY) ++outsidePainted;
                if (inside && pixel == TEXT_RED) ++textInside;
            }
        }
        EXPECT_EQ(0, outsidePainted) << test.Name;
        EXPECT_GT(textInside, 0) << test.Name << ": the text is drawn, clipped to the circle";
        // The top and left points sample the top-left band and the bottom point samples the
        // bottom-right band. Raised draws highlight over dark shadow, pressed reverses them, and
        // flat uses dark shadow on both.
        EXPECT_EQ(GetSysColor(test.TopColor), canvas.At(SIZE / 2, 0)) << test.Name;
        EXPECT_EQ(GetSysColor(test.BottomColor), canvas.At(SIZE / 2, bottomRow)) << test.Name;
        EXPECT_EQ(GetSysColor(test.TopColor), canvas.At(0, SIZE / 2)) << test.Name;
    }
    DeleteObject(circle);
}

TEST(RegionBorder, BandsOfSystemColoursByWidthAndPressedState) {
    struct Case {
        const char* Name;
        int Width;
        int Pressed;
        int Outer, Inner;              // top-left edge, from the outside in
        int OuterBottom, InnerBottom;  // bottom-right edge
    } cases[] = {
        {"width 2 raised", 2, 0, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW},
        {"width 2 pressed", 2, 1, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT},
        {"width 1 raised", 1, 0, COLOR_BTNHIGHLIGHT, -1, COLOR_3DDKSHADOW, -1},
        {"width 3 pressed", 3, 1, COLOR_3DDKSHADOW, -1, COLOR_BTNHIGHLIGHT, -1},
    };
    for (const Case& test : cases) {
        // On a 20 by 20 square, column 0 and row 0 hold the outer top-left band, and column 19 and
        // row 19 hold the outer bottom-right band. Width 2 adds a second band at 1 and 18. Widths
        // 1 and 3 each draw one band, so column 1 stays grey.
        PixelCanvas canvas(20, 20, CANVAS_GREY);
        HRGN square = CreateRectRgn(0, 0, 20, 20);
        // The routine answers 0 here with a null first argument, drawing only through the given
        // context and region.
        EXPECT_EQ(0, DrawRegionBorder(nullptr, canvas.Context, square, test.Pressed, test.Width));
        DeleteObject(square);
        EXPECT_EQ(GetSysColor(test.Outer), canvas.At(0, 10)) << test.Name;
        EXPECT_EQ(GetSysColor(test.Outer), canvas.At(10, 0)) << test.Name;
        EXPECT_EQ(GetSysColor(test.OuterBottom), canvas.At(19, 10)) << test.Name;
        EXPECT_EQ(GetSysColor(test.OuterBottom), canvas.At(10, 19)) << test.Name;
        if (test.Inner >= 0) {
            EXPECT_EQ(GetSysColor(test.Inner), canvas.At(1, 10)) << test.Name;
            EXPECT_EQ(GetSysColor(test.InnerBottom), canvas.At(18, 10)) << test.Name;
            EXPECT_EQ(CANVAS_GREY, canvas.At(2, 10)) << test.Name;
        } else {
            EXPECT_EQ(CANVAS_GREY, canvas.At(1, 10)) << test.Name;
        }
        EXPECT_EQ(CANVAS_GREY, canvas.At(10, 10)) << test.Name << ": the inside is left alone";
    }
}

TEST(PushButtonDrawing, RuntimeDialogDrawsItsDefaultButtonThroughReflection) {
    DialogRecord record{};
    DefineDialog(&record, 0, 0, 300, 200, 0x80C80080, nullptr, "owner drawn", nullptr);
    // Button 3 carries BS_DEFPUSHBUTTON and button 4 does not, so only button 3 should get the
    // default outline.
    AddControl(&record, KIND_PUSHBUTTON, "", 20, 20, 100, 30, BS_DEFPUSHBUTTON, 3);
    AddControl(&record, KIND_PUSHBUTTON, "", 20, 70, 100, 30, 0, 4);
    HWND dialog = ShowDialogModeless(&record, nullptr);
    ASSERT_NE(nullptr, dialog);
    // Colours are set after the dialog exists. The forced redraw with update-now, plus the message
    // pump, is what makes both buttons paint in them.
    for (int id : {3, 4}) SetControlColor(&record, id, TEXT_RED, FACE_GREEN);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    struct Case {
        int Id;
        bool Outlined;
    } cases[] = {{3, true}, {4, false}};
    for (const Case& test : cases) {
        HWND button = GetDlgItem(dialog, test.Id);
        RECT client;
        GetClientRect(button, &client);
        // Pixels are read from the screen through the button's own context, so this checks what
        // the dialog really painted.
        HDC screen = GetDC(button);
        EXPECT_EQ(test.Outlined, GetPixel(screen, 0, 0) == BLACK) << "button " << test.Id;
        EXPECT_EQ(FACE_GREEN, GetPixel(screen, client.right / 2, client.bottom / 2)) << "button " << test.Id;
        ReleaseDC(button, screen);
    }
    DestroyWindow(dialog);
    PumpMessages();
}

TEST(PushButtonDrawing, MultiLineLabelsWrapInsideTheEdges) {
    HostWindow host;
    // Three words on a 60 by 60 button must wrap. Ink taller than one line height shows there is
    // more than one line.
    HWND button = AddColoredButton(host, KIND_PUSHBUTTON, "WWW WWW WWW", BS_MULTILINE, 7, 60, 60);
    ButtonCanvas canvas(60, 60);
    TEXTMETRICA metrics;
    GetTextMetricsA(canvas.Context, &metrics);
    // Ink must stay at least twice the system edge width in from each side.
    int edgeX = 2 * GetSystemMetrics(SM_CXEDGE);
    struct Case {
        const char* Name;
        UINT State;
        COLORREF Ink;
    } cases[] = {
        {"enabled", 0, TEXT_RED},
        {"disabled", ODS_DISABLED, GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const Case& test : cases) {
        canvas.Fill(CANVAS_GREY);
        DRAWITEMSTRUCT item = DrawItemFor(button, canvas.Context, test.State);
        DrawPushButton(button, &item);
        // Inside the frame only: the grey text colour may also be one of the frame's colours.
        RECT inside = {2, 2, 58, 58};
        RECT ink = canvas.BoundsOf(test.Ink, inside);
        ASSERT_FALSE(IsRectEmpty(&ink)) << test.Name;
        EXPECT_GT(ink.bottom - ink.top, metrics.tmHeight) << test.Name << ": the label wraps onto several lines";
        EXPECT_GE(ink.left, edgeX) << test.Name;
        EXPECT_LE(ink.right, 60 - edgeX) << test.Name;
        int above = ink.top;
        int below = 60 - ink.bottom;
        // Space above and below that differs by no more than one line height counts as centred.
        EXPECT_LE(abs(above - below), metrics.tmHeight) << test.Name << ": the block is centred vertically";
    }
}
