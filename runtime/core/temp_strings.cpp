// The temporary-string stack: string results recorded for release by count, guarded by the runtime mutex.
#include "core_internal.h"

namespace {

void* TempStringStack[TEMP_STRING_CAPACITY];
int32_t TempStringCount;

}  // namespace

// Records a string block on the temporary-string stack; a full stack reports "Heap Overflow" and keeps the block.
void TempPush(void* block) {
    RuntimeLock();
    if (TempStringCount < TEMP_STRING_CAPACITY) {
        TempStringStack[TempStringCount++] = block;
    } else {
        RuntimeDebugOutput("Heap Overflow");
    }
    RuntimeUnlock();
}

// Frees the count newest recorded blocks; each missing entry reports "Heap Underflow".
void TempPop(int32_t count) {
    RuntimeLock();
    for (int32_t popped = 0; popped < count; ++popped) {
        if (TempStringCount > 0) {
            --TempStringCount;
            MemFree(TempStringStack[TempStringCount]);
            TempStringStack[TempStringCount] = nullptr;
        } else {
            RuntimeDebugOutput("Heap Underflow");
        }
    }
    RuntimeUnlock();
}

// Frees every recorded block, oldest first, and empties the stack.
void TempFreeAll() {
    RuntimeLock();
    for (int32_t index = 0; index < TempStringCount; ++index) {
        MemFree(TempStringStack[index]);
        TempStringStack[index] = nullptr;
    }
    TempStringCount = 0;
    RuntimeUnlock();
}

// Gives the number of recorded temporary strings.
int32_t TempCount() { return TempStringCount; }

// Forgets every recorded block without freeing it: the heap that held them is gone.
void ForgetTempStrings() { TempStringCount = 0; }
