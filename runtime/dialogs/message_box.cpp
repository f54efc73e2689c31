// Message boxes centred on their owner by a computer-based-training hook held while the box is shown.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

namespace {

// One ShowMessageBox call in progress: its hook and the box it has placed
struct HookEntry {
    HHOOK Hook;
    HWND PlacedBox;
};

// Calls in progress, innermost last: a box opened while another is open (from a timer, say) pushes its own entry,
// so each call removes exactly the hook it installed and the hook always passes on with a live handle.
constexpr int32_t MAX_HOOK_NESTING = 64;
HookEntry InstalledHooks[MAX_HOOK_NESTING];
int32_t InstalledHookCount;

HHOOK InnermostHook() { return InstalledHookCount > 0 ? InstalledHooks[InstalledHookCount - 1].Hook : nullptr; }

bool WasPlaced(HWND box) {
    for (int32_t index = 0; index < InstalledHookCount; ++index) {
        if (InstalledHooks[index].PlacedBox == box) return true;
    }
    return false;
}

// Top-left corner that centres a box of the given size on the reference window, kept inside the work area.
POINT CentredPlace(HWND reference, int32_t width, int32_t height) {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT bounds;
    GetWindowRect(reference ? reference : GetDesktopWindow(), &bounds);
    // Kept right of and below the screen origin, and inside the work area's right and bottom edges.
    RECT limits = {0, 0, area.right, area.bottom};
    return CentredPosition(bounds, {width, height}, limits, HALVE_SPARE_SPACE);
}

bool IsDialogBoxWindow(HWND window) { return HasClassName(window, SYSTEM_DIALOG_CLASS); }

}  // namespace

// Shows a message box centred on the record's window (or the desktop); result the button pressed.
int32_t ShowMessageBox(DialogRecord* owner, const char* text, const char* caption, uint32_t flags) {
    HWND ownerWindow = owner ? owner->Window : nullptr;
    HHOOK hook = SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, GetCurrentThreadId());
    bool recorded = hook && InstalledHookCount < MAX_HOOK_NESTING;
    if (recorded) InstalledHooks[InstalledHookCount++] = {hook, nullptr};
    int32_t result = MessageBoxA(ownerWindow, text, caption, flags ? flags : MB_OK | MB_ICONEXCLAMATION);
    if (hook) {
        UnhookWindowsHookEx(hook);
        if (recorded) {
            // Remove this call's entry wherever it sits, in case an inner box outlived an outer one
            for (int32_t index = InstalledHookCount - 1; index >= 0; --index) {
                if (InstalledHooks[index].Hook != hook) continue;
                for (int32_t next = index + 1; next < InstalledHookCount; ++next)
                    InstalledHooks[next - 1] = InstalledHooks[next];
                --InstalledHookCount;
                break;
            }
        }
    }
    return result;
}

// Centres each popup or dialog-framed window being created on its parent (or the desktop), and the message box
// itself again when it is first activated.
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        CBT_CREATEWNDA* creation = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        CREATESTRUCTA* create = creation ? creation->lpcs : nullptr;
        if (create && (static_cast<uint32_t>(create->style) & (WS_DLGFRAME | WS_POPUP))) {
            POINT place = CentredPlace(create->hwndParent, create->cx, create->cy);
            create->x = place.x;
            create->y = place.y;
            return 0;
        }
    } else if (code == HCBT_ACTIVATE && InstalledHookCount > 0) {
        // The box sizes and positions itself while it initialises (Wine centres it on the work area), after
        // creation; placing it once more at its first activation, with its final size, is what holds.
        HWND box = reinterpret_cast<HWND>(wParam);
        if (IsDialogBoxWindow(box) && !WasPlaced(box)) {
            InstalledHooks[InstalledHookCount - 1].PlacedBox = box;
            RECT bounds;
            GetWindowRect(box, &bounds);
            POINT place =
                CentredPlace(GetWindow(box, GW_OWNER), bounds.right - bounds.left, bounds.bottom - bounds.top);
            SetWindowPos(box, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return CallNextHookEx(InnermostHook(), code, wParam, lParam);
}
