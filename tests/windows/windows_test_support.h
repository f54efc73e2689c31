// Helpers for the window tests: a recording handler, message pumping, pixel and object checks.
#pragma once

#include <gtest/gtest.h>

#include "runtime_core.h"
#include "runtime_dialogs.h"
#include "runtime_windows.h"

#include "core_internal.h"
#include "dialogs_internal.h"
#include "window_checks.h"
#include "windows_internal.h"

#include <functional>
#include <vector>

// What the recording handler saw: the handler context, and the record's window handle at that moment
struct SeenMessage {
    HandlerContextValues Context;
    HWND WindowOfRecord;
};

// Every call of RecordingHandler, in order; Reaction (when set) gives the handler's result
extern std::vector<SeenMessage> SeenMessages;
extern std::function<int32_t()> Reaction;
int32_t RecordingHandler();
void ForgetSeenMessages();
bool SawMessage(uint32_t message);

// A window record that is closed when the test ends
struct ScopedWindow {
    DialogRecord Record{};
    ~ScopedWindow() { CloseRuntimeWindow(&Record); }
};

// The pixel of the window's client area as the screen shows it.
COLORREF ClientPixel(HWND window, int x, int y);
// Resizes the window so that its client area has the size given.
void SetClientSize(HWND window, int width, int height);
