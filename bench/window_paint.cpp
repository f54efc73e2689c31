// Speed of runtime windows against plain platform windows doing the same work: repainting from a backing bitmap
// (as it is and stretched), and opening and closing windows.
#include "bench_timing.h"
#include "runtime_core.h"
#include "runtime_windows.h"

#include <stdio.h>

namespace {

// The baseline window: paints its client area from a bitmap of the same size in WM_PAINT.
HBITMAP BaselineBitmap;
LRESULT CALLBACK BaselineProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    HDC memory = CreateCompatibleDC(paint.hdc);
    HGDIOBJ previous = SelectObject(memory, BaselineBitmap);
    const RECT& area = paint.rcPaint;
    BitBlt(paint.hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
           SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    EndPaint(window, &paint);
    return 0;
}

HWND CreateBaselineWindow(int width, int height, uint32_t visibility) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA baseline = {};
        baseline.lpfnWndProc = BaselineProcedure;
        baseline.hInstance = GetModuleHandleA(nullptr);
        baseline.lpszClassName = "BenchBaseline";
        RegisterClassA(&baseline);
        registered = true;
    }
    return CreateWindowExA(0, "BenchBaseline", "", WS_POPUP | visibility, 0, 0, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void Repaint(HWND window, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
}

// Whole-window repaints of a 400 x 300 window from its backing bitmap, unscaled and stretched to twice its size.
void BenchRepaint() {
    const int rounds = 300;
    DialogRecord record{};
    OpenWindow(&record, 0, 0, 400, 300, WF_NOCAPTION, nullptr, "", nullptr);
    HWND baseline = CreateBaselineWindow(400, 300, WS_VISIBLE);
    HDC screen = GetDC(nullptr);
    BaselineBitmap = CreateCompatibleBitmap(screen, 400, 300);
    ReleaseDC(nullptr, screen);
    double ours = TimeMilliseconds([&] { Repaint(record.Window, rounds); });
    double plain = TimeMilliseconds([&] { Repaint(baseline, rounds); });
    Report("repaint from backing bitmap", ours, plain);
    CloseRuntimeWindow(&record);

    OpenWindow(&record, 0, 0, 200, 150, WF_NOCAPTION | WF_SCALEDBITMAP, nullptr, "", nullptr);
    SetWindowPos(record.Window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    ours = TimeMilliseconds([&] { Repaint(record.Window, rounds); });
    Report("repaint stretched from scaled bitmap", ours, plain);
    CloseRuntimeWindow(&record);
    DestroyWindow(baseline);
    DeleteObject(BaselineBitmap);
}

// Opening and closing a window with a screen-sized backing bitmap, against creating and destroying a plain
// window that makes and frees a bitmap of the same size.
void BenchOpenClose() {
    const int rounds = 100;
    double ours = TimeMilliseconds([&] {
        for (int round = 0; round < rounds; ++round) {
            DialogRecord record{};
            OpenWindow(&record, 0, 0, 200, 150, WF_HIDDEN, nullptr, "", nullptr);
            CloseRuntimeWindow(&record);
        }
    });
    double plain = TimeMilliseconds([&] {
        for (int round = 0; round < rounds; ++round) {
            HWND window = CreateBaselineWindow(200, 150, 0);
            HDC context = GetDC(window);
            HBITMAP bitmap =
                CreateCompatibleBitmap(context, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
            ReleaseDC(window, context);
            DeleteObject(bitmap);
            DestroyWindow(window);
        }
    });
    Report("open and close a window", ours, plain);
}

}  // namespace

int main() {
    RuntimeStartup();
    BenchRepaint();
    BenchOpenClose();
    RuntimeShutdown();
    return 0;
}
