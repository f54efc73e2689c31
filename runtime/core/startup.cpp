// Runtime start-up and shut-down: floating-point mode, the runtime mutex, the heap, exit procedures.
#include "core_internal.h"

#include <xmmintrin.h>

namespace {

// All x87 exceptions masked, 64-bit precision, rounding to nearest with ties to even
constexpr uint16_t FLOATING_POINT_CONTROL_WORD = 0x033F;
// All SSE exceptions masked, rounding to nearest, flags clear
constexpr unsigned int SSE_CONTROL_STATUS = 0x1F80;

HANDLE RuntimeMutex;

// Loads the runtime's control word into the x87 unit and the matching mode into the SSE unit.
void LoadFloatingPointMode() {
    uint16_t controlWord = FLOATING_POINT_CONTROL_WORD;
    __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
    // Arithmetic runs on SSE2 (-mfpmath=sse), so its rounding mode must agree with the x87 one.
    _mm_setcsr(SSE_CONTROL_STATUS);
}

}  // namespace

// Resets the floating-point unit and loads the runtime's mode, then starts the runtime.
void RuntimeStartup() {
    __asm__ __volatile__("fninit");
    LoadFloatingPointMode();
    RuntimeStart();
}

// Creates the runtime mutex and the runtime heap.
void RuntimeStart() {
    if (!RuntimeMutex) RuntimeMutex = CreateMutexA(nullptr, FALSE, nullptr);
    CreateRuntimeHeap();
}

// Runs the exit procedures newest first, destroys the heap and closes the runtime mutex.
void RuntimeShutdown() {
    RunExitProcedures();
    DestroyRuntimeHeap();
    if (RuntimeMutex) {
        CloseHandle(RuntimeMutex);
        RuntimeMutex = nullptr;
    }
}

// Clears pending floating-point exceptions and loads the runtime's control word again.
void ResetFloatingPoint() {
    __asm__ __volatile__("fnclex");
    LoadFloatingPointMode();
}

// Waits without time limit for the runtime mutex.
void RuntimeLock() {
    if (RuntimeMutex) WaitForSingleObject(RuntimeMutex, INFINITE);
}

// Releases the runtime mutex.
void RuntimeUnlock() {
    if (RuntimeMutex) ReleaseMutex(RuntimeMutex);
}
