// Subclassing of runtime controls: colours kept as window properties, Tab/Enter notifications, bitmap pictures,
// owner drawing, and the release of everything a control owns when it is destroyed.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <commctrl.h>
#include <string.h>

namespace {

// The type bits of SS_BITMAP; SS_ENHMETAFILE holds them all too and is taken for a bitmap as well.
constexpr uint32_t STATIC_IMAGE_MASK = SS_BITMAP;

// The window procedure the control had before it was subclassed, or null once it was put back.
WNDPROC PreviousProcedure(HWND control) {
    return reinterpret_cast<WNDPROC>(GetMirroredProperty(control, MIRROR_PREVIOUS_PROCEDURE));
}

LRESULT CallPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = PreviousProcedure(control);
    if (previous == nullptr) return 0;
    return CallWindowProcA(previous, control, message, wParam, lParam);
}

// Removes a property and deletes the GDI object it held, if any.
void RemoveAndDelete(HWND control, const char* property) {
    HGDIOBJ object = static_cast<HGDIOBJ>(RemovePropA(control, property));
    if (object != nullptr) DeleteObject(object);
}

// Sets the colours of a colour request's device context from the control's properties.
void ApplyStoredColors(HWND control, HDC context) {
    SetTextColor(context, static_cast<COLORREF>(reinterpret_cast<uintptr_t>(GetPropA(control, PROP_TEXT_COLOR))));
    SetBkColor(context, static_cast<COLORREF>(reinterpret_cast<uintptr_t>(GetPropA(control, PROP_BACKGROUND_COLOR))));
}

LRESULT AnswerColorRequest(HWND control, WPARAM wParam) {
    ApplyStoredColors(control, reinterpret_cast<HDC>(wParam));
    return reinterpret_cast<LRESULT>(GetPropA(control, PROP_BACKGROUND_BRUSH));
}

// Deletes the fonts the control owns, each once: the font made for it, and the font it reports unless that is the
// font its parent gives all its controls.
void DeleteControlFont(HWND control) {
    HFONT made = static_cast<HFONT>(RemovePropA(control, PROP_CONTROL_FONT));
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (font != nullptr) {
        HWND parent = GetParent(control);
        HFONT parentFont = parent ? reinterpret_cast<HFONT>(SendMessageA(parent, WM_GETFONT, 0, 0)) : nullptr;
        if (font != parentFont) {
            // The control must not draw with a deleted font during the rest of its destruction.
            SendMessageA(control, WM_SETFONT, 0, FALSE);
            DeleteObject(font);
        }
    }
    if (made != nullptr && made != font) DeleteObject(made);
}

// Removes the colour and notification properties and deletes the background brush.
void ReleaseCommonProperties(HWND control) {
    RemoveAndDelete(control, PROP_BACKGROUND_BRUSH);
    RemovePropA(control, PROP_BACKGROUND_COLOR);
    RemovePropA(control, PROP_TEXT_COLOR);
    RemovePropA(control, PROP_NOTIFY_TAB);
    RemovePropA(control, PROP_NOTIFY_ENTER);
}

// Restores the previous procedure and lets it see the WM_DESTROY that started the release.
LRESULT FinishDestroy(HWND control, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = reinterpret_cast<WNDPROC>(RemoveMirroredProperty(control, MIRROR_PREVIOUS_PROCEDURE));
    if (previous == nullptr) return 0;
    SetWindowLongA(control, GWL_WNDPROC, reinterpret_cast<LONG>(previous));
    return CallWindowProcA(previous, control, WM_DESTROY, wParam, lParam);
}

// Tells the parent that Tab or Enter was pressed when the program asked for it; true when the key was consumed.
bool NotifyKey(HWND control, WPARAM character) {
    uint32_t code;
    if (character == VK_TAB && GetPropA(control, PROP_NOTIFY_TAB) != nullptr) {
        code = NOTIFY_CODE_TAB;
    } else if (character == VK_RETURN && GetPropA(control, PROP_NOTIFY_ENTER) != nullptr) {
        code = NOTIFY_CODE_ENTER;
    } else {
        return false;
    }
    WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code));
    SendControlMessage(ArgWindow(GetParent(control)), WM_COMMAND, command, ArgWindow(control), 0);
    return true;
}

// Loads the picture a bitmap control's text names, sets it with the given message and deletes the one it replaces.
void ReplacePicture(HWND control, UINT setMessage, const char* name) {
    HBITMAP picture = name != nullptr ? LoadNamedBitmap(name) : nullptr;
    HGDIOBJ previous =
        reinterpret_cast<HGDIOBJ>(SendMessageA(control, setMessage, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
    if (previous != nullptr && previous != picture) DeleteObject(previous);
}

void DeletePicture(HWND control, UINT getMessage) {
    HGDIOBJ picture = reinterpret_cast<HGDIOBJ>(SendMessageA(control, getMessage, IMAGE_BITMAP, 0));
    if (picture != nullptr) DeleteObject(picture);
}

// Procedure of check boxes, radio buttons, group boxes, edits, lists, combos, scroll bars and all other kinds.
LRESULT CALLBACK GeneralControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        DeleteControlFont(control);
        ReleaseCommonProperties(control);
        return FinishDestroy(control, wParam, lParam);
    case WM_CTLCOLOR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return AnswerColorRequest(control, wParam);
    case WM_CHAR:
        if (NotifyKey(control, wParam)) return 1;
        break;
    }
    return CallPrevious(control, message, wParam, lParam);
}

// The text of a WM_SETTEXT or the current window text of a control, for the bitmap naming rule.
void ReadControlText(HWND control, char* buffer, int capacity) {
    buffer[0] = '\0';
    GetWindowTextA(control, buffer, capacity);
}

// Common part of the two button procedures: pictures of bitmap buttons, colours, release.
bool HandleButtonMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(control, GWL_STYLE));
    switch (message) {
    case WM_CREATE:
        if (style & BS_BITMAP) {
            char text[MAX_PATH];
            ReadControlText(control, text, sizeof text);
            ReplacePicture(control, BM_SETIMAGE, text);
        }
        return false;
    case WM_SETTEXT:
        if (style & BS_BITMAP) ReplacePicture(control, BM_SETIMAGE, reinterpret_cast<const char*>(lParam));
        return false;
    case WM_CTLCOLOR:
        *result = AnswerColorRequest(control, wParam);
        return true;
    }
    return false;
}

// The two button procedures: owner-drawn push buttons, and custom buttons with their hot look and state bitmaps
enum ButtonProcedureKind { PUSH_BUTTON_PROCEDURE, CUSTOM_BUTTON_PROCEDURE };

// Releases what a button owns when it is destroyed: its font, its picture, its colour and notification properties
// and, for a custom button, its hot look and state bitmaps; then the previous procedure sees the WM_DESTROY.
LRESULT ReleaseButton(HWND control, WPARAM wParam, LPARAM lParam, ButtonProcedureKind kind) {
    DeleteControlFont(control);
    DeletePicture(control, BM_GETIMAGE);
    ReleaseCommonProperties(control);
    if (kind == CUSTOM_BUTTON_PROCEDURE) {
        RemoveAndDelete(control, PROP_HOT_BRUSH);
        RemovePropA(control, PROP_MOUSE_OVER);
        RemovePropA(control, PROP_HOT_COLOR);
        RemovePropA(control, PROP_BORDER_WIDTH);
        RemoveAndDelete(control, PROP_HOT_BITMAP);
        RemoveAndDelete(control, PROP_NORMAL_BITMAP);
        RemoveAndDelete(control, PROP_SELECTED_BITMAP);
    }
    return FinishDestroy(control, wParam, lParam);
}

// What both button procedures do alike: release what the button owns at WM_DESTROY, and draw the kind's look at
// WM_DRAWITEM (the previous procedure still sees the message); true when the message was one of the two.
bool HandleButtonEnds(HWND control, UINT message, WPARAM wParam, LPARAM lParam, ButtonProcedureKind kind,
                      LRESULT* result) {
    if (message == WM_DESTROY) {
        *result = ReleaseButton(control, wParam, lParam, kind);
        return true;
    }
    if (message != WM_DRAWITEM) return false;
    const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (kind == CUSTOM_BUTTON_PROCEDURE) {
        DrawCustomButton(control, item);
    } else {
        DrawPushButton(control, item);
    }
    CallPrevious(control, message, wParam, lParam);
    *result = TRUE;
    return true;
}

// Procedure of owner-drawn push buttons.
LRESULT CALLBACK PushButtonProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleButtonEnds(control, message, wParam, lParam, PUSH_BUTTON_PROCEDURE, &result)) return result;
    if (HandleButtonMessage(control, message, wParam, lParam, &result)) return result;
    return CallPrevious(control, message, wParam, lParam);
}

// Procedure of custom buttons: push buttons with a hot look, state bitmaps and a border width.
LRESULT CALLBACK CustomButtonProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleButtonEnds(control, message, wParam, lParam, CUSTOM_BUTTON_PROCEDURE, &result)) return result;
    switch (message) {
    case WM_CTLCOLOR:
        ApplyStoredColors(control, reinterpret_cast<HDC>(wParam));
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_MOUSEMOVE:
        if (GetPropA(control, PROP_MOUSE_OVER) == nullptr) {
            TRACKMOUSEEVENT tracking = {};
            tracking.cbSize = sizeof tracking;
            tracking.dwFlags = TME_LEAVE;
            tracking.hwndTrack = control;
            _TrackMouseEvent(&tracking);
            SetPropA(control, PROP_MOUSE_OVER, reinterpret_cast<HANDLE>(1));
            InvalidateRect(control, nullptr, TRUE);
        }
        break;
    case WM_MOUSELEAVE:
        RemovePropA(control, PROP_MOUSE_OVER);
        InvalidateRect(control, nullptr, TRUE);
        break;
    }
    if (HandleButtonMessage(control, message, wParam, lParam, &result)) return result;
    return CallPrevious(control, message, wParam, lParam);
}

// The window record behind a static's parent: runtime windows keep it in their first window-extra word, runtime
// dialogs in their dialog-record property; any other parent has none.
DialogRecord* ParentRecord(HWND parent) {
    DialogRecord* record = nullptr;
    if (FindRuntimeWindowRecord(parent, &record)) return record;
    return static_cast<DialogRecord*>(GetMirroredProperty(parent, MIRROR_DIALOG_RECORD));
}

// Copies what the parent shows under a transparent static into the static's device context.
void CopyParentBackground(HWND control, HDC context) {
    HWND parent = GetParent(control);
    if (parent == nullptr) return;
    DialogRecord* record = ParentRecord(parent);
    if (record == nullptr || record->Window != parent) return;
    RECT bounds;
    if (!GetWindowRect(control, &bounds)) return;
    POINT corner = {bounds.left, bounds.top};
    ScreenToClient(parent, &corner);
    HDC parentContext = BeginWindowDraw(record);
    if (parentContext == nullptr) return;
    BitBlt(context, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, parentContext, corner.x, corner.y,
           SRCCOPY);
    EndWindowDraw(record, parentContext, 1);
}

// Procedure of static text and bitmap statics, including the transparent static.
LRESULT CALLBACK StaticControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(control, GWL_STYLE));
    bool isBitmap = (style & STATIC_IMAGE_MASK) == SS_BITMAP;
    bool isTransparent = (style & STATIC_STYLE_TRANSPARENT) != 0;
    switch (message) {
    case WM_CREATE:
    case WM_SETTEXT: {
        if (isBitmap) {
            char text[MAX_PATH];
            const char* name = reinterpret_cast<const char*>(lParam);
            if (message == WM_CREATE) {
                ReadControlText(control, text, sizeof text);
                name = text;
            }
            ReplacePicture(control, STM_SETIMAGE, name);
        }
        LRESULT result = CallPrevious(control, message, wParam, lParam);
        if (isTransparent) InvalidateRect(control, nullptr, TRUE);
        return result;
    }
    case WM_ERASEBKGND:
        if (isTransparent) CopyParentBackground(control, reinterpret_cast<HDC>(wParam));
        break;
    case WM_CTLCOLOR: {
        HDC context = reinterpret_cast<HDC>(wParam);
        SetTextColor(context, static_cast<COLORREF>(reinterpret_cast<uintptr_t>(GetPropA(control, PROP_TEXT_COLOR))));
        if (isTransparent) {
            SetBkMode(context, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        return AnswerColorRequest(control, wParam);
    }
    case WM_DESTROY:
        DeleteControlFont(control);
        if (isBitmap) DeletePicture(control, STM_GETIMAGE);
        ReleaseCommonProperties(control);
        return FinishDestroy(control, wParam, lParam);
    }
    return CallPrevious(control, message, wParam, lParam);
}

}  // namespace

// True when the control runs the custom-button procedure (a custom button that nobody subclassed after the runtime).
bool IsCustomButton(HWND control) {
    return GetWindowLongA(control, GWL_WNDPROC) == reinterpret_cast<LONG>(CustomButtonProcedure);
}

// Gives a new control its default colours and brush as properties and installs the runtime procedure of its kind.
int32_t SubclassControl(HWND control, int32_t kind) {
    if (control == nullptr) return 0;
    // Subclassing twice would make the procedure its own previous procedure.
    if (GetPropA(control, PROP_PREVIOUS_PROCEDURE) != nullptr) return 0;
    WNDPROC procedure = GeneralControlProcedure;
    int backgroundIndex = COLOR_WINDOW;
    switch (kind) {
    case KIND_PUSHBUTTON:
        procedure = PushButtonProcedure;
        backgroundIndex = COLOR_BTNFACE;
        break;
    case KIND_CUSTOMBUTTON:
        procedure = CustomButtonProcedure;
        backgroundIndex = COLOR_BTNFACE;
        break;
    case KIND_CHECKBOX:
    case KIND_RADIOBUTTON:
    case KIND_GROUPBOX:
    case KIND_PLAINBUTTON:
        backgroundIndex = COLOR_BTNFACE;
        break;
    case KIND_STATIC:
        procedure = StaticControlProcedure;
        backgroundIndex = COLOR_BTNFACE;
        break;
    case KIND_SCROLLBAR:
        backgroundIndex = COLOR_SCROLLBAR;
        break;
    case KIND_RICHEDIT:
        AttachRichEditCallback(control);
        break;
    }
    COLORREF background = GetSysColor(backgroundIndex);
    SetPropA(control, PROP_TEXT_COLOR, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetSysColor(COLOR_BTNTEXT))));
    SetPropA(control, PROP_BACKGROUND_COLOR, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(background)));
    if (kind != KIND_SCROLLBAR) SetPropA(control, PROP_BACKGROUND_BRUSH, CreateSolidBrush(background));
    if (kind == KIND_CUSTOMBUTTON) {
        SetPropA(control, PROP_HOT_COLOR, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(background)));
        SetPropA(control, PROP_BORDER_WIDTH, reinterpret_cast<HANDLE>(1));
    }
    LONG previous = GetWindowLongA(control, GWL_WNDPROC);
    SetMirroredProperty(control, MIRROR_PREVIOUS_PROCEDURE, reinterpret_cast<void*>(previous));
    SetWindowLongA(control, GWL_WNDPROC, reinterpret_cast<LONG>(procedure));
    return 0;
}
