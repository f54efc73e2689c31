// Helpers shared by the control tests.
#include "control_test_support.h"

#include <string.h>

// The host window class is registered under this name, and HostWindow creates its top-level window
// with it.
const char* const HOST_WINDOW_CLASS = "ControlTestHost";

namespace {

// HostWindow::HostWindow stores the owning HostWindow in the window's user data. Messages sent
// while CreateWindowExA is still running arrive before that, so they find host null and skip the
// recording branches.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HostWindow* host = reinterpret_cast<HostWindow*>(GetWindowLongA(window, GWL_USERDATA));
    // Test messages: WM_APP echoes lParam, WM_APP + 1 names the window that received it.
    if (message == WM_APP) return lParam;
    if (message == WM_APP + 1) return reinterpret_cast<LRESULT>(window);
    bool handled = false;
    // Reflection is tried before the host check, so colour and draw requests still reach their
    // control when no HostWindow is attached yet. Anything the reflection answers never reaches
    // the recording code or DefWindowProcA.
    LRESULT reflected = ReflectControlMessage(window, message, wParam, lParam, &handled);
    if (handled) return reflected;
    if (host != nullptr) {
        // With DefaultButtonId 7 the reply has 7 in the low word and DC_HASDEFID in the high word.
        // An id of 0 answers 0, meaning no default button.
        if (message == DM_GETDEFID) return host->DefaultButtonId ? MAKELRESULT(host->DefaultButtonId, DC_HASDEFID) : 0;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            // BeginPaint validates the update region, so the window is not sent WM_PAINT again for
            // the same area. LastPaint keeps the rectangle that this paint covered.
            BeginPaint(window, &paint);
            host->LastPaint = paint.rcPaint;
            ++host->PaintCount;
            EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_COMMAND) {
            // The raw wParam and lParam are kept in arrival order. Returning 0 here keeps
            // WM_COMMAND away from DefWindowProcA.
            host->Commands.push_back({wParam, lParam});
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterHostClass() {
    // The flag makes registration and common-control initialisation happen once per process.
    // RegisterClassA would refuse a second class with the same name.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HostProcedure;
    windowClass.hInstance = ProgramModuleHandle();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class brush given as a system colour index must be the index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = HOST_WINDOW_CLASS;
    RegisterClassA(&windowClass);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    // This loads the common control classes before any test creates one with AddChild.
    InitCommonControlsEx(&controls);
    registered = true;
}

}  // namespace

HostWindow::HostWindow(int width, int height) {
    RegisterHostClass();
    uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
    HWND window = CreateWindowExA(0, HOST_WINDOW_CLASS, "control test", style, 20, 20, width, height, nullptr, nullptr,
                                  ProgramModuleHandle(), nullptr);
    // Copying is deleted in the header, so the pointer stored here stays the one HostProcedure
    // reads for the window's whole life.
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG>(this));
    Record.Window = window;
    PumpMessages();
}

HostWindow::~HostWindow() {
    // The window may be null if creation failed, so it is only destroyed when present.
    if (Record.Window != nullptr) DestroyWindow(Record.Window);
    PumpMessages();
}

HWND HostWindow::AddChild(const char* className, const char* text, uint32_t style, int id, int x, int y, int width,
                          int height, uint32_t extendedStyle) {
    // The id travels in the menu parameter, which for a WS_CHILD window is its control id.
    // WS_CHILD and WS_VISIBLE are always added to the caller's style.
    HWND child = CreateWindowExA(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                 Record.Window, reinterpret_cast<HMENU>(id), ProgramModuleHandle(), nullptr);
    return child;
}

HWND HostWindow::AddControl(int kind, const char* className, const char* text, uint32_t style, int id, int x, int y,
                            int width, int height) {
    HWND child = AddChild(className, text, style, id, x, y, width, height);
    // Subclassing happens after creation, so messages sent during CreateWindowExA reach the
    // control's own procedure only.
    SubclassControl(child, kind);
    return child;
}

PixelCanvas::PixelCanvas(int width, int height, COLORREF fill) : Width(width), Height(height) {
    BITMAPINFO information = {};
    information.bmiHeader.biSize = sizeof information.bmiHeader;
    information.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so Bits[y * Width + x] is row y counted from the
    // top.
    information.bmiHeader.biHeight = -height;
    information.bmiHeader.biPlanes = 1;
    information.bmiHeader.biBitCount = 32;
    information.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap = CreateDIBSection(nullptr, &information, DIB_RGB_COLORS, &bits, nullptr, 0);
    Bits = static_cast<uint32_t*>(bits);
    Context = CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so the destructor can select it back before deleting the context
    // and the bitmap.
    PreviousBitmap = SelectObject(Context, Bitmap);
    Fill(fill);
}

PixelCanvas::~PixelCanvas() {
    SelectObject(Context, PreviousBitmap);
    DeleteDC(Context);
    DeleteObject(Bitmap);
}

void PixelCanvas::Fill(COLORREF color) {
    // GdiFlush lets pending GDI drawing into the DIB finish before the bits are written directly.
    GdiFlush();
    // A 32-bit BI_RGB pixel keeps blue in the low byte while COLORREF keeps red there, so the
    // channels are swapped. For example, RGB(200, 10, 20) becomes pixel 0x00C80A14.
    uint32_t pixel = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int index = 0; index < Width * Height; ++index) Bits[index] = pixel;
}

COLORREF PixelCanvas::At(int x, int y) const {
    GdiFlush();
    // There is no range check on the index, so x and y must lie inside the canvas.
    uint32_t pixel = Bits[y * Width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

RECT PixelCanvas::BoundsOf(COLORREF color) const {
    RECT whole = {0, 0, Width, Height};
    return BoundsOf(color, whole);
}

RECT PixelCanvas::BoundsOf(COLORREF color, const RECT& within) const {
    // The rectangle starts inverted, so the first match sets all four sides. A single match at (3,
    // 4) gives {3, 4, 4, 5}.
    RECT bounds = {Width, Height, 0, 0};
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (At(x, y) != color) continue;
            if (x < bounds.left) bounds.left = x;
            if (y < bounds.top) bounds.top = y;
            if (x + 1 > bounds.right) bounds.right = x + 1;
            if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
        }
    }
    // Any match leaves right at 1 or more, so a right side still at 0 means no pixel matched.
    if (bounds.right == 0) SetRectEmpty(&bounds);
    return bounds;
}

int PixelCanvas::Count(COLORREF color) const {
    int count = 0;
    for (int y = 0; y < Height; ++y) {
        // Every pixel goes through At, which flushes GDI each time.
        for (int x = 0; x < Width; ++x) count += At(x, y) == color ? 1 : 0;
    }
    return count;
}

DWORD GdiObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

std::string ReadWindowText(HWND window) {
    char buffer[512] = "";
    // GetWindowTextA truncates to 511 characters plus the terminator.
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

TypedArgument ArgFloat(float value) {
    TypedArgument argument;
    // The float's bit pattern is copied unchanged into Value, and Tag says how to read it.
    memcpy(&argument.Value, &value, sizeof value);
    argument.Tag = TAG_FLOAT32;
    return argument;
}

EditDialog::EditDialog() {
    uint32_t multiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    DefineDialog(&Record, 0, 0, 700, 500, 0x80C80080, nullptr, "edits", nullptr);
    // The plain edit gets horizontal scrolling and ES_AUTOHSCROLL, while the rich edit below gets
    // neither.
    AddControl(&Record, KIND_EDIT, "", 10, 10, 600, 200, multiLine | ES_AUTOHSCROLL | WS_HSCROLL | WS_BORDER, EDIT_ID);
    AddControl(&Record, KIND_RICHEDIT, "", 10, 220, 600, 200, multiLine, RICH_EDIT_ID);
    ShowDialogModeless(&Record, nullptr);
    // The dialog is shown and pumped before any test sends a command to its controls.
    PumpMessages();
}

EditDialog::~EditDialog() {
    if (Record.Window != nullptr) DestroyWindow(Record.Window);
    PumpMessages();
}

int32_t EditDialog::Command(int id, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3,
                            TypedArgument a4) {
    // The id picks the control inside the dialog record, and the four typed arguments are
    // forwarded unchanged.
    return CommonControlCommand(&Record, id, command, a1, a2, a3, a4);
}
