// The runtime heap and its blocks (typed ones among them), and global memory blocks.
#include "core_internal.h"

HANDLE RuntimeHeap;
DebugOutputProc RuntimeDebugOutput = OutputDebugStringA;

namespace {

constexpr uint32_t RUNTIME_HEAP_INITIAL_SIZE = 0x80000;

// Element sizes of the type tags 0 to 41
// clang-format off
constexpr uint16_t TypeSizeTable[] = {
    256, 1, 4, 4, 4, 4, 4, 4, 4, 4,  // 0-9
    4, 4, 1, 2, 8, 1, 4, 8, 8, 4,    // 10-19
    0, 8, 0, 0, 0, 0, 1, 4, 4, 4,    // 20-29
    2, 1, 512, 2, 4, 0, 0, 0, 0, 0,  // 30-39
    0, 0,                            // 40-41
};
// clang-format on

}  // namespace

// Creates the private growable heap unless it exists.
void CreateRuntimeHeap() {
    if (!RuntimeHeap) {
        // Out of memory ends the program: the heap raises STATUS_NO_MEMORY instead of answering null, uncaught.
        RuntimeHeap = HeapCreate(HEAP_GENERATE_EXCEPTIONS, RUNTIME_HEAP_INITIAL_SIZE, 0);
    }
}

// Destroys the heap and with it every block still allocated; recorded temporaries are forgotten with them.
void DestroyRuntimeHeap() {
    if (RuntimeHeap) {
        HeapDestroy(RuntimeHeap);
        RuntimeHeap = nullptr;
    }
    ForgetTempStrings();
    ForgetExitProcedures();
}

// Returns a zero-filled block of size + 3 bytes, compacting the heap and retrying once; null without a heap.
void* MemAlloc(uint32_t size) {
    // A request so large that the spare bytes would wrap around to a tiny block is refused.
    if (!RuntimeHeap || size > LARGEST_REQUEST) return nullptr;
    void* block = HeapAlloc(RuntimeHeap, HEAP_GENERATE_EXCEPTIONS | HEAP_ZERO_MEMORY, size + SPARE_BYTES);
    // A heap that raises on failure rarely answers null; when it does, compacting may free room for one retry.
    if (!block) {
        HeapCompact(RuntimeHeap, 0);
        block = HeapAlloc(RuntimeHeap, HEAP_ZERO_MEMORY, size + SPARE_BYTES);
    }
    return block;
}

// Resizes a block (growth zero-filled); a null block is allocated afresh.
void* MemRealloc(void* block, uint32_t size) {
    if (!block) return MemAlloc(size);
    if (!RuntimeHeap || size > LARGEST_REQUEST) return nullptr;
    // The spare bytes are kept so that a resized string block stays safe for word-wise reads.
    return HeapReAlloc(RuntimeHeap, HEAP_GENERATE_EXCEPTIONS | HEAP_ZERO_MEMORY, block, size + SPARE_BYTES);
}

// Returns a block to the heap; null is ignored.
void MemFree(void* block) {
    if (RuntimeHeap && block) HeapFree(RuntimeHeap, 0, block);
}

// Gives the size in bytes of one element of a type tag (low 16 bits).
uint32_t TypeSize(uint32_t tag) {
    uint32_t type = tag & TAG_TYPE_MASK;
    return type < sizeof(TypeSizeTable) / sizeof(TypeSizeTable[0]) ? TypeSizeTable[type] : 0;
}

// Allocates count elements of a type tag's size.
void* AllocTyped(uint32_t tag, uint32_t count) {
    uint64_t bytes = static_cast<uint64_t>(TypeSize(tag)) * count;
    return bytes > LARGEST_REQUEST ? nullptr : MemAlloc(static_cast<uint32_t>(bytes));
}

// Frees a block when it is not null.
void FreeBlock(void* block) {
    if (block) MemFree(block);
}

// Allocates zero-filled global memory of count x elementSize bytes into the variable: 0 on success, -1 on failure.
int32_t GlobalBlockAlloc(HGLOBAL* variable, uint32_t count, uint32_t elementSize) {
    uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    HGLOBAL block = bytes > 0xFFFFFFFFu ? nullptr : GlobalAlloc(GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
    if (variable) *variable = block;
    return block ? 0 : -1;
}

// Frees a global memory block; returns 0.
int32_t GlobalBlockFree(HGLOBAL block) {
    GlobalFree(block);
    return 0;
}
