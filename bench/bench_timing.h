// Timing and reporting shared by the benchmarks: every line compares ours with a baseline measured in the same run.
#pragma once

#include <windows.h>

#include <stdio.h>

// The performance counter in milliseconds.
inline double NowMilliseconds() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// How long one run of the work takes.
template <typename Work> double TimeMilliseconds(Work work) {
    double start = NowMilliseconds();
    work();
    return NowMilliseconds() - start;
}

// Prints "name: ours X ms, baseline Y ms, ratio R".
inline void Report(const char* name, double ours, double baseline) {
    printf("%s: ours %.1f ms, baseline %.1f ms, ratio %.2f\n", name, ours, baseline,
           baseline > 0 ? ours / baseline : 0);
    fflush(stdout);
}
