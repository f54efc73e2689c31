// Owner drawing of runtime push buttons and custom buttons: colours, hot look, state bitmaps, shaped borders.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <string.h>

namespace {

constexpr int32_t BUTTON_TEXT_CAPACITY = STRING_VARIABLE_SIZE - 1;
constexpr UINT FRAME_PUSHED = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | DFCS_PUSHED;
constexpr UINT FRAME_RAISED = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;

COLORREF ColorProperty(HWND button, const char* property) {
    return static_cast<COLORREF>(reinterpret_cast<uintptr_t>(GetPropA(button, property)));
}

// What both buttons work from: state, rectangles, text and style.
struct ButtonDrawing {
    HDC Context;
    UINT State;
    uint32_t Style;
    RECT Frame;
    RECT TextArea;
    char Text[BUTTON_TEXT_CAPACITY + 1];
    COLORREF TextColor;
};

// The common preparation: default state from the parent, rectangles, text, multi-line margins, pressed offset.
void PrepareButton(HWND button, const DRAWITEMSTRUCT* item, ButtonDrawing* drawing) {
    drawing->Context = item->hDC;
    drawing->State = item->itemState;
    drawing->Style = static_cast<uint32_t>(GetWindowLongA(button, GWL_STYLE));
    // Only an answer that carries DC_HASDEFID names a default button; a window that does not know the message
    // answers 0, which would otherwise make a control with id 0 the default.
    LRESULT defaultId = SendMessageA(GetParent(button), DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID && LOWORD(defaultId) == LOWORD(item->CtlID)) drawing->State |= ODS_DEFAULT;
    drawing->Frame = item->rcItem;
    drawing->TextArea = item->rcItem;
    drawing->Text[0] = '\0';
    GetWindowTextA(button, drawing->Text, sizeof drawing->Text);
    if (drawing->Style & BS_MULTILINE)
        InflateRect(&drawing->TextArea, -2 * GetSystemMetrics(SM_CXEDGE), -2 * GetSystemMetrics(SM_CYEDGE));
    if (drawing->State & ODS_SELECTED) OffsetRect(&drawing->TextArea, 1, 1);
    drawing->TextColor = ColorProperty(button, PROP_TEXT_COLOR);
}

bool IsFocusedOrDefault(const ButtonDrawing& drawing) { return (drawing.State & (ODS_FOCUS | ODS_DEFAULT)) != 0; }

// Draws the outline of a rectangle in the current pen without filling it.
void OutlineRectangle(HDC context, const RECT& area) {
    HGDIOBJ previousBrush = SelectObject(context, GetStockObject(NULL_BRUSH));
    Rectangle(context, area.left, area.top, area.right, area.bottom);
    SelectObject(context, previousBrush);
}

void FillArea(HDC context, const RECT& area, COLORREF color) {
    FillSolidRect(context, area.left, area.top, area.right - area.left, area.bottom - area.top, color);
}

// Draws the button's text centred in its text area, embossed grey when the button is disabled.
void DrawButtonText(const ButtonDrawing& drawing) {
    int32_t length = static_cast<int32_t>(strlen(drawing.Text));
    if (length == 0) return;
    HDC context = drawing.Context;
    int previousMode = SetBkMode(context, TRANSPARENT);
    COLORREF previousColor = GetTextColor(context);
    RECT area = drawing.TextArea;
    UINT format = DT_CENTER | DT_VCENTER;
    bool multiLine = (drawing.Style & BS_MULTILINE) != 0;
    if (multiLine) {
        RECT measured = area;
        DrawTextA(context, drawing.Text, length, &measured, format | DT_CALCRECT | DT_WORDBREAK);
        area.top += (area.bottom - area.top) / 2 - (measured.bottom - measured.top) / 2;
        format |= DT_WORDBREAK;
    } else {
        format |= DT_SINGLELINE;
    }
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(context, drawing.Text, length, &extent);
    int32_t x = (area.left + area.right) / 2 - extent.cx / 2;
    int32_t y = (area.top + area.bottom) / 2 - extent.cy / 2;
    if (drawing.State & ODS_DISABLED) {
        y -= 1;
        SetTextColor(context, GetSysColor(COLOR_GRAYTEXT));
        if (multiLine) {
            DrawTextA(context, drawing.Text, length, &area, format);
        } else {
            DrawStateA(context, nullptr, nullptr, reinterpret_cast<LPARAM>(drawing.Text), length, x, y, extent.cx,
                       extent.cy, DST_TEXT | DSS_DISABLED);
        }
    } else {
        SetTextColor(context, drawing.TextColor);
        DrawTextA(context, drawing.Text, length, &area, format);
    }
    SetTextColor(context, previousColor);
    SetBkMode(context, previousMode);
}

// Copies a bitmap into a rectangle: pixel for pixel at its own size, else stretched with halftoning.
void DrawFittedBitmap(HDC context, HDC bitmapContext, HBITMAP bitmap, const RECT& area) {
    BITMAP description;
    if (GetObjectA(bitmap, sizeof description, &description) != sizeof description) return;
    HGDIOBJ previous = SelectObject(bitmapContext, bitmap);
    if (previous == nullptr) return;
    int32_t width = area.right - area.left;
    int32_t height = area.bottom - area.top;
    if (description.bmWidth == width && description.bmHeight == height) {
        BitBlt(context, area.left, area.top, width, height, bitmapContext, 0, 0, SRCCOPY);
    } else {
        int previousMode = SetStretchBltMode(context, HALFTONE);
        POINT previousOrigin;
        SetBrushOrgEx(context, 0, 0, &previousOrigin);
        StretchBlt(context, area.left, area.top, width, height, bitmapContext, 0, 0, description.bmWidth,
                   description.bmHeight, SRCCOPY);
        SetBrushOrgEx(context, previousOrigin.x, previousOrigin.y, nullptr);
        SetStretchBltMode(context, previousMode);
    }
    SelectObject(bitmapContext, previous);
}

// Copies a bitmap unscaled at (0, 0) in the size of the item.
void CopyBitmapAtOrigin(HDC context, HDC bitmapContext, HBITMAP bitmap, const RECT& item) {
    HGDIOBJ previous = SelectObject(bitmapContext, bitmap);
    if (previous == nullptr) return;
    BitBlt(context, 0, 0, item.right - item.left, item.bottom - item.top, bitmapContext, 0, 0, SRCCOPY);
    SelectObject(bitmapContext, previous);
}

// Tints what is already drawn with a colour by merging it in (destination OR colour).
void TintRegion(HDC context, HRGN region, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    int previousMix = SetROP2(context, R2_MERGEPEN);
    HGDIOBJ previousBrush = SelectObject(context, brush);
    PaintRgn(context, region);
    SelectObject(context, previousBrush);
    SetROP2(context, previousMix);
    DeleteObject(brush);
}

void TintRectangle(HDC context, const RECT& area, COLORREF color) {
    HRGN region = CreateRectRgnIndirect(&area);
    TintRegion(context, region, color);
    DeleteObject(region);
}

void FillRegionWithColor(HDC context, HRGN region, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRgn(context, region, brush);
    DeleteObject(brush);
}

// Fills the part of a region that the region shifted by (offset, offset) does not cover.
void FillBand(HDC context, HRGN region, int32_t offset, int colorIndex) {
    HRGN shifted = CreateRectRgn(0, 0, 0, 0);
    HRGN band = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(shifted, region, nullptr, RGN_COPY);
    OffsetRgn(shifted, offset, offset);
    CombineRgn(band, region, shifted, RGN_DIFF);
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    FillRgn(context, band, brush);
    DeleteObject(brush);
    DeleteObject(band);
    DeleteObject(shifted);
}

// The custom button's look: hot state, bitmaps and colour.
struct CustomLook {
    bool Hot;
    COLORREF Color;
    HBITMAP HotBitmap;
    HBITMAP NormalBitmap;
    bool HasHotBrush;
};

// Paints a custom button's background: its hot picture while hot, else its normal picture (tinted with the hot
// colour while hot), else its colour. A region-shaped button is painted inside its region with the picture at the
// item's origin; a rectangular one into its frame rectangle with the picture fitted to it.
void PaintBackground(HDC context, HDC bitmapContext, HRGN region, const RECT& area, const CustomLook& look) {
    bool hotPicture = look.Hot && look.HotBitmap != nullptr;
    HBITMAP picture = hotPicture ? look.HotBitmap : look.NormalBitmap;
    if (picture == nullptr) {
        if (region != nullptr) {
            FillRegionWithColor(context, region, look.Color);
        } else {
            FillArea(context, area, look.Color);
        }
        return;
    }
    if (region != nullptr) {
        CopyBitmapAtOrigin(context, bitmapContext, picture, area);
    } else {
        DrawFittedBitmap(context, bitmapContext, picture, area);
    }
    if (hotPicture || !look.Hot || !look.HasHotBrush) return;
    if (region != nullptr) {
        TintRegion(context, region, look.Color);
    } else {
        TintRectangle(context, area, look.Color);
    }
}

// Draws the custom button's border of the given width around its frame rectangle or region.
void DrawCustomBorder(HWND button, ButtonDrawing* drawing, HRGN region, int32_t borderWidth) {
    HDC context = drawing->Context;
    bool pressed = (drawing->State & ODS_SELECTED) != 0;
    if (drawing->Style & BS_FLAT) {
        COLORREF shadow = GetSysColor(COLOR_3DDKSHADOW);
        if (region != nullptr) {
            HBRUSH brush = CreateSolidBrush(shadow);
            FrameRgn(context, region, brush, borderWidth, borderWidth);
            DeleteObject(brush);
        } else {
            HPEN pen = CreatePen(PS_SOLID, borderWidth, shadow);
            HGDIOBJ previousPen = SelectObject(context, pen);
            OutlineRectangle(context, drawing->Frame);
            SelectObject(context, previousPen);
            DeleteObject(pen);
        }
        InflateRect(&drawing->Frame, -1, -1);
    } else if (region != nullptr) {
        DrawRegionBorder(button, context, region, pressed ? 1 : 0, borderWidth);
    } else {
        DrawFrameControl(context, &drawing->Frame, DFC_BUTTON, pressed ? FRAME_PUSHED : FRAME_RAISED);
    }
}

}  // namespace

// Draws an owner-drawn push button in its stored colours: frame, background, default outline and text; 0.
int32_t DrawPushButton(HWND button, const DRAWITEMSTRUCT* item) {
    if (button == nullptr || item == nullptr || item->hDC == nullptr) return 0;
    ButtonDrawing drawing;
    PrepareButton(button, item, &drawing);
    HDC context = drawing.Context;
    if (IsFocusedOrDefault(drawing)) InflateRect(&drawing.Frame, -1, -1);
    if (drawing.Style & BS_FLAT) {
        OutlineRectangle(context, drawing.Frame);
        InflateRect(&drawing.Frame, -1, -1);
    } else {
        DrawFrameControl(context, &drawing.Frame, DFC_BUTTON,
                         (drawing.State & ODS_SELECTED) ? FRAME_PUSHED : FRAME_RAISED);
    }
    FillArea(context, drawing.Frame, ColorProperty(button, PROP_BACKGROUND_COLOR));
    if (IsFocusedOrDefault(drawing)) OutlineRectangle(context, item->rcItem);
    DrawButtonText(drawing);
    return 0;
}

// Draws a custom button: hot colour or bitmaps, border of its width, optional window-region shape, text; 0.
int32_t DrawCustomButton(HWND button, const DRAWITEMSTRUCT* item) {
    if (button == nullptr || item == nullptr || item->hDC == nullptr) return 0;
    int32_t borderWidth = static_cast<int32_t>(reinterpret_cast<intptr_t>(GetPropA(button, PROP_BORDER_WIDTH)));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(button, region) == ERROR) {
        DeleteObject(region);
        region = nullptr;
    }
    HDC bitmapContext = CreateCompatibleDC(item->hDC);
    ButtonDrawing drawing;
    PrepareButton(button, item, &drawing);
    HDC context = drawing.Context;

    CustomLook look;
    look.HotBitmap = static_cast<HBITMAP>(GetPropA(button, PROP_HOT_BITMAP));
    look.NormalBitmap = static_cast<HBITMAP>(GetPropA(button, PROP_NORMAL_BITMAP));
    look.HasHotBrush = GetPropA(button, PROP_HOT_BRUSH) != nullptr;
    look.Hot = GetPropA(button, PROP_MOUSE_OVER) != nullptr && (drawing.State & ODS_DISABLED) == 0;
    look.Color = ColorProperty(button, PROP_BACKGROUND_COLOR);
    if (look.Hot && look.HasHotBrush) look.Color = ColorProperty(button, PROP_HOT_COLOR);

    int savedState = SaveDC(context);
    if (region != nullptr) {
        SelectClipRgn(context, region);
        PaintBackground(context, bitmapContext, region, item->rcItem, look);
    }
    if (borderWidth != 0) DrawCustomBorder(button, &drawing, region, borderWidth);
    if (region == nullptr) {
        PaintBackground(context, bitmapContext, nullptr, drawing.Frame, look);
        if (IsFocusedOrDefault(drawing)) OutlineRectangle(context, item->rcItem);
    }
    DrawButtonText(drawing);
    RestoreDC(context, savedState);

    if (region != nullptr) DeleteObject(region);
    DeleteDC(bitmapContext);
    return 0;
}

// Paints the three-dimensional border of a region-shaped button as bands of system colours; 0.
int32_t DrawRegionBorder(HWND button, HDC context, HRGN region, int32_t pressed, int32_t borderWidth) {
    (void)button;
    if (context == nullptr || region == nullptr) return 0;
    if (borderWidth == 2) {
        FillBand(context, region, 2, pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
        FillBand(context, region, 1, pressed ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
        FillBand(context, region, -2, pressed ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
        FillBand(context, region, -1, pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    } else {
        FillBand(context, region, 1, pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
        FillBand(context, region, -1, pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    }
    return 0;
}
