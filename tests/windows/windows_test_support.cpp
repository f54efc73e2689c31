// Helpers for the window tests.
#include "windows_test_support.h"

std::vector<SeenMessage> SeenMessages;
std::function<int32_t()> Reaction;

int32_t RecordingHandler() {
    DialogRecord* record = HandlerContext.Window;
    // The record's current handle is stored with each call, so tests can see whether the handle
    // was already set, for example during WM_CREATE. If there is no record, nullptr is stored.
    SeenMessages.push_back({HandlerContext, record ? record->Window : nullptr});
    return Reaction ? Reaction() : 0;
}

void ForgetSeenMessages() {
    SeenMessages.clear();
    // The reaction is cleared as well, so a lambda from one test never answers in the next.
    Reaction = nullptr;
}

bool SawMessage(uint32_t message) {
    for (const SeenMessage& seen : SeenMessages) {
        if (seen.Context.Message == message) return true;
    }
    return false;
}

COLORREF ClientPixel(HWND window, int x, int y) {
    HDC context = GetDC(window);
    COLORREF pixel = GetPixel(context, x, y);
    ReleaseDC(window, context);
    return pixel;
}

void SetClientSize(HWND window, int width, int height) {
    RECT client;
    RECT outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    // The frame and caption size is kept. For example, an outer width of 216 around a client width
    // of 200 gives 16, so asking for 250 sets an outer width of 266.
    int extraWidth = (outer.right - outer.left) - client.right;
    int extraHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, width + extraWidth, height + extraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
