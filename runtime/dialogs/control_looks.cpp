// Control colours, hot colours and fonts set by a program after creation, and the naming rule of control pictures.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <string.h>

namespace {

constexpr int32_t BITMAP_NAME_LIMIT = MAX_PATH - 1;
constexpr double LARGEST_RESOURCE_NUMBER = 0xFFFF;

HANDLE ColorProperty(COLORREF color) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(color)); }

// Stores a new solid brush in a property and deletes the brush it replaces.
void ReplaceBrushProperty(HWND control, const char* property, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previous = static_cast<HGDIOBJ>(GetPropA(control, property));
    SetPropA(control, property, brush);
    if (previous != nullptr) DeleteObject(previous);
}

// Builds the font description of a face, size in points, weight and the shared font flags.
LOGFONTA DescribeFont(const char* face, int32_t points, int32_t weight, uint32_t flags, int pixelsPerInch) {
    LOGFONTA font = {};
    if (face != nullptr) lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    font.lfHeight = -MulDiv(points, pixelsPerInch, 72);
    font.lfWeight = weight;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = 0;
    if (flags != 0) {
        font.lfCharSet = static_cast<BYTE>(flags >> 16);
        font.lfItalic = (flags & FONT_ITALIC) ? 1 : 0;
        font.lfUnderline = (flags & FONT_UNDERLINE) ? 1 : 0;
        font.lfStrikeOut = (flags & FONT_STRIKEOUT) ? 1 : 0;
    }
    return font;
}

// Dots per inch of a drawing context, or of the screen when there is none.
int PixelsPerInch(HDC context) {
    if (context != nullptr) return GetDeviceCaps(context, LOGPIXELSY);
    HDC screen = GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

// Gives a control a new font, which the control owns, and deletes the fonts it replaces: the one made for the control
// before, and the one the control reported unless that is the font of the record's window. Scroll bars, frame and
// picture statics, a program's own classes and Wine's rich edit keep no font and report none, so the control's own
// font is remembered in a property.
void ReplaceControlFont(DialogRecord* record, HWND control, const LOGFONTA& description) {
    HFONT font = CreateFontIndirectA(&description);
    HFONT previous = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HFONT windowFont = reinterpret_cast<HFONT>(SendMessageA(record->Window, WM_GETFONT, 0, 0));
    SendMessageA(control, WM_SETFONT, 0, FALSE);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    HFONT made = static_cast<HFONT>(GetPropA(control, PROP_CONTROL_FONT));
    SetPropA(control, PROP_CONTROL_FONT, font);
    if (made != nullptr && made != font) DeleteObject(made);
    if (previous != nullptr && previous != windowFont && previous != font && previous != made) DeleteObject(previous);
}

// Makes a font the record's text-output font through its drawing context.
void ReplaceOutputFont(DialogRecord* record, HDC context, const LOGFONTA& description) {
    HFONT font = CreateFontIndirectA(&description);
    SelectObject(context, font);
    EndWindowDraw(record, context, 1);
    bool stillHeld =
        context == record->LentContext || context == record->FixedContext1 || context == record->FixedContext2;
    if (!stillHeld) {
        // The outermost end stored a copy of the font as the record's own; this one is no longer selected.
        DeleteObject(font);
        return;
    }
    // Inside an enclosing draw the font stays selected and becomes the record's font; the record's previous font
    // is no longer selected there and is deleted once, here.
    if (record->Font != nullptr && record->Font != font) DeleteObject(record->Font);
    record->Font = font;
}

}  // namespace

// Sets a control's text and background colours and replaces its background brush; 0.
int32_t SetControlColor(DialogRecord* record, int32_t controlId, COLORREF text, COLORREF background) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr) return 0;
    SetPropA(control, PROP_TEXT_COLOR, ColorProperty(text));
    SetPropA(control, PROP_BACKGROUND_COLOR, ColorProperty(background));
    ReplaceBrushProperty(control, PROP_BACKGROUND_BRUSH, background);
    InvalidateRect(control, nullptr, TRUE);
    return 0;
}

// Sets a custom button's hot (mouse-over) colour and replaces its hot brush; 0, and nothing done for any other control,
// which would neither draw nor release a hot look.
int32_t SetHotColor(DialogRecord* record, int32_t controlId, COLORREF hot) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr || !IsCustomButton(control)) return 0;
    SetPropA(control, PROP_HOT_COLOR, ColorProperty(hot));
    ReplaceBrushProperty(control, PROP_HOT_BRUSH, hot);
    InvalidateRect(control, nullptr, TRUE);
    return 0;
}

// Sets the font of a control, or with control id 0 the window's text-output font; 0.
int32_t SetControlFont(DialogRecord* record, const char* face, int32_t points, int32_t weight, uint32_t flags,
                       int32_t controlId) {
    if (record == nullptr || record->Window == nullptr) return 0;
    HDC context = BeginWindowDraw(record);
    LOGFONTA description = DescribeFont(face, points, weight, flags, PixelsPerInch(context));
    if (controlId != 0) {
        HWND control = GetDlgItem(record->Window, controlId);
        if (control != nullptr) ReplaceControlFont(record, control, description);
        EndWindowDraw(record, context, 1);
        return 0;
    }
    if (context != nullptr) ReplaceOutputFont(record, context, description);
    return 0;
}

// Loads the picture a control's text names: a file path (text with ":"), a resource number, or a resource name.
HBITMAP LoadNamedBitmap(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    char text[BITMAP_NAME_LIMIT + 1];
    lstrcpynA(text, name, sizeof text);
    UINT flags = LR_CREATEDIBSECTION;
    HINSTANCE module = ProgramModuleHandle();
    if (strchr(text, ':') != nullptr)
        return static_cast<HBITMAP>(LoadImageA(nullptr, text, IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE));
    double number = TextToNumber(text);
    // Resource numbers are 16-bit; a larger number would be taken for the address of a name.
    if (number > 0 && number <= LARGEST_RESOURCE_NUMBER) {
        WORD resource = static_cast<WORD>(RoundToInt32(number));
        if (resource == 0) return nullptr;
        return static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(resource), IMAGE_BITMAP, 0, 0, flags));
    }
    return static_cast<HBITMAP>(LoadImageA(module, text, IMAGE_BITMAP, 0, 0, flags));
}
