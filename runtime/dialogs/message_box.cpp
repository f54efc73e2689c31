// Message boxes centred on their owner by a computer-based-training hook held while the box is created.
#include "runtime_dialogs.h"

namespace {

// Installed hooks, innermost last: a box opened while another is open (from a timer, say) pushes its own hook,
// so each box removes exactly the hook it installed and the hook always passes on with a live handle.
constexpr int32_t MAX_HOOK_NESTING = 64;
HHOOK InstalledHooks[MAX_HOOK_NESTING];
int32_t InstalledHookCount;

HHOOK InnermostHook() {
    return InstalledHookCount > 0 ? InstalledHooks[InstalledHookCount - 1] : nullptr;
}

}  // namespace

// Shows a message box centred on the record's window (or the desktop); result the button pressed.
int32_t ShowMessageBox(DialogRecord* owner, const char* text, const char* caption, uint32_t flags) {
    HWND ownerWindow = owner ? owner->Window : nullptr;
    HHOOK hook = SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, GetCurrentThreadId());
    bool recorded = hook && InstalledHookCount < MAX_HOOK_NESTING;
    if (recorded) InstalledHooks[InstalledHookCount++] = hook;
    int32_t result = MessageBoxA(ownerWindow, text, caption, flags ? flags : MB_OK | MB_ICONEXCLAMATION);
    if (hook) {
        UnhookWindowsHookEx(hook);
        if (recorded) {
            // Remove this call's entry wherever it sits, in case an inner box outlived an outer one
            for (int32_t index = InstalledHookCount - 1; index >= 0; --index) {
                if (InstalledHooks[index] != hook) continue;
                for (int32_t next = index + 1; next < InstalledHookCount; ++next) {
                    InstalledHooks[next - 1] = InstalledHooks[next];
                }
                --InstalledHookCount;
                break;
            }
        }
    }
    return result;
}

// Moves each popup or dialog-framed window being created to the centre of its parent (or of the desktop).
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        CBT_CREATEWNDA* creation = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        CREATESTRUCTA* create = creation ? creation->lpcs : nullptr;
        if (create && (static_cast<uint32_t>(create->style) & (WS_DLGFRAME | WS_POPUP))) {
            RECT area;
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
            HWND reference = create->hwndParent ? create->hwndParent : GetDesktopWindow();
            RECT bounds;
            GetWindowRect(reference, &bounds);
            int32_t x = bounds.left + (bounds.right - bounds.left - create->cx) / 2;
            int32_t y = bounds.top + (bounds.bottom - bounds.top - create->cy) / 2;
            if (x < 0) {
                x = 0;
            } else if (x + create->cx > area.right) {
                x = area.right - create->cx;
            }
            if (y < 0) {
                y = 0;
            } else if (y + create->cy > area.bottom) {
                y = area.bottom - create->cy;
            }
            create->x = x;
            create->y = y;
            return 0;
        }
    }
    return CallNextHookEx(InnermostHook(), code, wParam, lParam);
}
