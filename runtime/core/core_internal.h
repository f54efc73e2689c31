// Runtime core: state shared between the core's own files.
#pragma once

#include "runtime_core.h"

// The runtime's private heap (null before start-up and after shut-down)
extern HANDLE RuntimeHeap;

// Heap lifetime
void CreateRuntimeHeap();
void DestroyRuntimeHeap();

// Exit procedures, newest first
void RunExitProcedures();

// Rounds to the nearest integer (ties to even) and saturates to [minimum, maximum]; NaN gives 0
int64_t RoundToRange(double value, int64_t minimum, int64_t maximum);
