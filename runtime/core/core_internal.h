// Runtime core: state and helpers shared between the core's own files and its tests.
#pragma once

#include "runtime_core.h"

// Diagnostics ("Heap Overflow", "Heap Underflow") go to the debugger output; tests redirect them here
typedef void(WINAPI* DebugOutputProc)(LPCSTR text);
extern DebugOutputProc RuntimeDebugOutput;

// The number of blocks on the temporary-string stack
int32_t TempCount();

// What the heap held, forgotten when it is destroyed
void ForgetTempStrings();
void ForgetExitProcedures();

// Every heap block carries this many zero bytes beyond the requested size, so word-wise string reads stay inside
// it; the largest request is the one whose spare bytes do not wrap around
constexpr uint32_t SPARE_BYTES = 3;
constexpr uint32_t LARGEST_REQUEST = 0xFFFFFFFFu - SPARE_BYTES;

// The runtime's private heap (null before start-up and after shut-down)
extern HANDLE RuntimeHeap;

// Heap lifetime
void CreateRuntimeHeap();
void DestroyRuntimeHeap();

// Exit procedures, newest first
void RunExitProcedures();

// Rounds to the nearest integer (ties to even) and saturates to [minimum, maximum]; NaN gives 0
int64_t RoundToRange(double value, int64_t minimum, int64_t maximum);

// Formats with the platform runtime library's formatted output into buffer (capacity includes the terminator);
// output that would not fit is cut. Always terminates; returns the characters written.
int32_t FormatInto(char* buffer, uint32_t capacity, const char* format, ...) __attribute__((format(ms_printf, 3, 4)));

// Rounds to the nearest integer (ties to even) and saturates to the unsigned 64-bit range; NaN gives 0
uint64_t RoundToUnsigned64(double value);

// Reads the next number of a text file; found tells whether one began before the end of the file
double ReadNumberText(HANDLE file, bool* found);

// The directory part of a path, up to and including its last backslash (a new string)
char* DirectoryOfPath(const char* path);

// Text output to a window: how much of the output buffer goes to the window, and the drawing itself
int32_t WindowTextLength(const char* text, int32_t length);
void DrawOutputText(DialogRecord* window, const char* text, int32_t length);
