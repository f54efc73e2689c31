// Speed of runtime windows against plain platform windows doing the same work: repainting from a backing bitmap
// (as it is and stretched), and opening and closing windows.
#include "runtime_core.h"
#include "runtime_windows.h"

#include <stdio.h>

namespace {

double NowMilliseconds() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Work> double TimeMilliseconds(Work work) {
    double start = NowMilliseconds();
    work();
    return NowMilliseconds() - start;
}

void Report(const char* name, double ours, double baseline) {
    printf("%s: ours %.1f ms, baseline %.1f ms, ratio %.2f\n", name, ours, baseline,
           baseline > 0 ? ours / baseline : 0);
    fflush(stdout);
}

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
