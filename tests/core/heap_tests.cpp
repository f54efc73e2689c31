// Heap, temporary strings, concatenation, exit procedures, global blocks, runtime list, floating-point mode.
#include <gtest/gtest.h>

#include "core_internal.h"
#include "core_test_support.h"

#include <string.h>
#include <xmmintrin.h>

#include <string>
#include <vector>

namespace {

// Messages passed to the runtime's debugger output, in the order they were sent.
std::vector<std::string> DebugMessages;

// Its signature must match DebugOutputProc so that it can be stored in RuntimeDebugOutput.
void WINAPI CaptureDebugOutput(LPCSTR text) { DebugMessages.push_back(text); }

// Redirects the runtime's debugger output into DebugMessages for one test.
struct CapturedDebugOutput {
    // Read by the member initializer before the constructor replaces it, so the destructor puts
    // back whatever hook was in place.
    DebugOutputProc saved = RuntimeDebugOutput;
    CapturedDebugOutput() {
        DebugMessages.clear();
        RuntimeDebugOutput = CaptureDebugOutput;
    }
    ~CapturedDebugOutput() {
        RuntimeDebugOutput = saved;
        // Empties the temporary-string stack so that no test leaves entries behind for the next
        // one.
        TempFreeAll();
    }
};

// True while block is an allocated block of the runtime heap.
bool IsLiveBlock(void* block) { return HeapValidate(RuntimeHeap, 0, block) != FALSE; }

}  // namespace

// Counts of zero or below pop nothing: the one recorded block stays live and no message is sent.
TEST(TempStrings, PopOfZeroDoesNothingAndReportsNothing) {
    CapturedDebugOutput capture;
    void* block = MemAlloc(4);
    TempPush(block);
    TempPop(0);
    TempPop(-3);
    EXPECT_EQ(TempCount(), 1);
    EXPECT_TRUE(IsLiveBlock(block));
    EXPECT_TRUE(DebugMessages.empty());
}

TEST(TempStrings, FullStackRefusesPushWithHeapOverflowAndPopFreesTheLastRecorded) {
    CapturedDebugOutput capture;
    std::vector<void*> recorded;
    // Filling exactly to capacity must not send any message.
    for (int32_t index = 0; index < TEMP_STRING_CAPACITY; ++index) {
        recorded.push_back(MemAlloc(8));
        TempPush(recorded.back());
    }
    EXPECT_TRUE(DebugMessages.empty());
    void* refused = MemAlloc(8);
    // One push too many is refused: it sends one "Heap Overflow", the block is not recorded and
    // stays live, so the test frees it itself.
    TempPush(refused);
    EXPECT_EQ(DebugMessages, std::vector<std::string>{"Heap Overflow"});
    EXPECT_EQ(TempCount(), TEMP_STRING_CAPACITY);
    TempPop(1);
    EXPECT_EQ(TempCount(), TEMP_STRING_CAPACITY - 1);
    // A pop frees the newest recorded block, while the oldest stays live until TempFreeAll.
    EXPECT_FALSE(IsLiveBlock(recorded.back()));
    EXPECT_TRUE(IsLiveBlock(refused));
    EXPECT_TRUE(IsLiveBlock(recorded.front()));
    MemFree(refused);
    TempFreeAll();
    EXPECT_EQ(TempCount(), 0);
    EXPECT_FALSE(IsLiveBlock(recorded.front()));
}

// Popping 3 with 1 recorded frees that block and sends one "Heap Underflow" for each of the 2
// missing entries.
TEST(TempStrings, PoppingMoreThanRecordedReportsHeapUnderflowPerMissingEntry) {
    CapturedDebugOutput capture;
    void* block = MemAlloc(4);
    TempPush(block);
    TempPop(3);
    EXPECT_EQ(TempCount(), 0);
    EXPECT_FALSE(IsLiveBlock(block));
    EXPECT_EQ(DebugMessages, (std::vector<std::string>{"Heap Underflow", "Heap Underflow"}));
}

// Every block has 3 zero-filled spare bytes beyond the request, so even MemAlloc(0) gives a 3-byte
// block; MemFree and FreeBlock accept null.
TEST(Heap, BlocksAreZeroFilledWithThreeSpareBytes) {
    void* empty = MemAlloc(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(HeapSize(RuntimeHeap, 0, empty), 3u);
    EXPECT_EQ(std::string(static_cast<char*>(empty), 3), std::string(3, '\0'));
    MemFree(empty);
    MemFree(nullptr);
    FreeBlock(nullptr);

    struct Case {
        uint32_t Tag;
        uint32_t Count;
        SIZE_T Bytes;
    };
    // Each case expects count times the tag's element size plus 3, e.g. TAG_FLOAT64 with 3 gives
    // 24 + 3 = 27; TAG_NONE and the unknown tag 99 give only the 3 spare bytes.
    const Case cases[] = {
        {TAG_STRING, 2, 512 + 3},        {TAG_RECORD, 584, 584 + 3},
        {TAG_FLOAT64, 3, 24 + 3},        {TAG_WSTRING, 1, 512 + 3},
        {TAG_INT16, 5, 10 + 3},          {TAG_NONE, 7, 3},
        {TAG_INT | TAG_BYREF, 2, 8 + 3}, {99, 4, 3},
    };
    for (const Case& c : cases) {
        void* block = AllocTyped(c.Tag, c.Count);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(HeapSize(RuntimeHeap, 0, block), c.Bytes) << "tag " << c.Tag << " count " << c.Count;
        FreeBlock(block);
    }
    // A size whose spare bytes would wrap around the 32-bit range is refused instead of giving a tiny block.
    EXPECT_EQ(MemAlloc(0xFFFFFFFEu), nullptr);
    // A count this large is refused with null rather than yielding a short block.
    EXPECT_EQ(AllocTyped(TAG_STRING, 0x01000000u), nullptr);
}

TEST(Heap, ReallocationKeepsContentAndZeroFillsGrowth) {
    char* block = static_cast<char*>(MemAlloc(4));
    // "abcd" and its terminator take 5 bytes of a 4-byte request; this fits only because of the 3
    // spare bytes.
    CopyString(block, "abcd");
    block = static_cast<char*>(MemRealloc(block, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abcd");
    // The 63 bytes after "abcd" run through the new spare bytes (64 + 3 = 67 in all), so the
    // growth and the spare bytes must be zero.
    EXPECT_EQ(std::string(block + 4, 63), std::string(63, '\0'));
    EXPECT_GE(HeapSize(RuntimeHeap, 0, block), 64u + 3u);
    MemFree(block);
    void* fresh = MemRealloc(nullptr, 10);
    // MemRealloc of null acts as a fresh allocation.
    EXPECT_NE(fresh, nullptr);
    MemFree(fresh);
}

// ConcatStrings skips null operands and returns a new block, distinct from every operand even when
// there is only one.
TEST(Concatenation, JoinsOperandsIntoANewString) {
    struct Case {
        std::initializer_list<const char*> Operands;
        const char* Expected;
    };
    const Case cases[] = {
        {{"", ""}, ""},
        {{"a", "b", "c"}, "abc"},
        {{"only"}, "only"},
        {{"C:\\dir\\", "Vara Zurured.ini"}, "C:\\dir\\Vara Zurured.ini"},
        {{"x", nullptr, "y", ""}, "xy"},
    };
    for (const Case& c : cases) {
        char* result = ConcatStrings(c.Operands);
        ASSERT_NE(result, nullptr);
        for (const char* operand : c.Operands)
            EXPECT_NE(static_cast<const void*>(result), static_cast<const void*>(operand));
        EXPECT_EQ(Take(result), c.Expected);
    }
}

TEST(GlobalBlocks, AllocateZeroFilledOrReportFailure) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(1);
    // 16 times 4 gives a 64-byte zero-filled block and 0; the handle starts as 1, so the test can
    // see it being overwritten.
    ASSERT_EQ(GlobalBlockAlloc(&block, 16, 4), 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 64), std::string(64, '\0'));
    GlobalUnlock(block);
    EXPECT_EQ(GlobalBlockFree(block), 0);

    // The product overflowing 32 bits is a failure, not a small block.
    HGLOBAL failed = reinterpret_cast<HGLOBAL>(1);
    // 0x10000 times 0x10001 is 0x100010000, past 32 bits; the call must return -1 and set the
    // handle to null.
    EXPECT_EQ(GlobalBlockAlloc(&failed, 0x10000, 0x10001), -1);
    EXPECT_EQ(failed, nullptr);
    failed = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(GlobalBlockAlloc(&failed, 0xFFFFFFF0u, 1), -1);
    EXPECT_EQ(failed, nullptr);
}

TEST(RuntimeListTest, InsertAppendWalkAndFree) {
    // ListNew gives a head node with no data and no next node; entries hang after it.
    RuntimeList* list = ListNew();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListNext(list), nullptr);
    EXPECT_EQ(ListData(list), nullptr);
    int values[4] = {};
    // Traced order: append 1 gives [1]; insert 0 after the head gives [0,1]; append 3 gives
    // [0,1,3]; insert 2 after the second node gives [0,1,2,3].
    EXPECT_EQ(ListAppend(list, &values[1]), &values[1]);
    EXPECT_EQ(ListInsertAfter(list, &values[0]), &values[0]);
    EXPECT_EQ(ListAppend(list, &values[3]), &values[3]);
    EXPECT_EQ(ListInsertAfter(ListNext(ListNext(list)), &values[2]), &values[2]);
    std::vector<void*> order;
    RuntimeListNode* last = list;
    for (RuntimeListNode* node = ListNext(list); node; node = ListNext(node)) {
        // Each node's Previous must point at the node before it, the head for the first one.
        EXPECT_EQ(node->Previous, last);
        order.push_back(ListData(node));
        last = node;
    }
    EXPECT_EQ(order, (std::vector<void*>{&values[0], &values[1], &values[2], &values[3]}));
    // With a null list or node, these calls still return the data pointer they were given.
    EXPECT_EQ(ListInsertAfter(nullptr, &values[0]), &values[0]);
    EXPECT_EQ(ListAppend(nullptr, &values[0]), &values[0]);
    EXPECT_EQ(ListNext(nullptr), nullptr);
    EXPECT_EQ(ListData(nullptr), nullptr);
    // false leaves the data alone, which is needed here because the values live on the stack.
    ListFree(list, false);

    RuntimeList* owning = ListNew();
    void* data = MemAlloc(8);
    ListAppend(owning, data);
    // true frees the data blocks as well, which the IsLiveBlock check confirms.
    ListFree(owning, true);
    EXPECT_FALSE(IsLiveBlock(data));
}

namespace {

// The arguments the exit procedures received, in the order they ran.
std::vector<uint32_t> ExitCalls;

void RecordExit(uint32_t argument) { ExitCalls.push_back(argument); }

void RecordExitTimesTen(uint32_t argument) { ExitCalls.push_back(argument * 10); }

}  // namespace

// RuntimeShutdown runs the procedures newest first: 3, then 2 times 10 = 20, then 1; the null one
// registered with 99 adds nothing; then the heap is gone and MemAlloc returns null.
TEST(Shutdown, RunsExitProceduresNewestFirstThenDestroysTheHeap) {
    ExitCalls.clear();
    AtExitRegister(RecordExit, 1);
    AtExitRegister(nullptr, 99);
    AtExitRegister(RecordExitTimesTen, 2);
    AtExitRegister(RecordExit, 3);
    // Leaves a temporary string outstanding at shutdown; after RuntimeStart the stack must be
    // empty.
    TempPush(DuplicateString("left over"));
    RuntimeShutdown();
    EXPECT_EQ(ExitCalls, (std::vector<uint32_t>{3, 20, 1}));
    EXPECT_EQ(RuntimeHeap, nullptr);
    EXPECT_EQ(MemAlloc(4), nullptr);
    RuntimeStart();
    ASSERT_NE(RuntimeHeap, nullptr);
    EXPECT_EQ(TempCount(), 0);
    // The list went with the heap: a second shut-down runs nothing again.
    ExitCalls.clear();
    RuntimeShutdown();
    EXPECT_TRUE(ExitCalls.empty());
    // Restarted so that the tests after this one have a heap.
    RuntimeStart();
    void* block = MemAlloc(4);
    EXPECT_NE(block, nullptr);
    MemFree(block);
}

namespace {

// The x87 control word as loaded; bit 6 is reserved and always reads as 1, so it is left out.
uint16_t CurrentControlWord() {
    uint16_t word = 0;
    // fnstcw stores the control word without first checking for pending exceptions.
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word & ~0x40;
}

}  // namespace

// Both the x87 rounding and the SSE rounding are changed, and ResetFloatingPoint must bring both
// back to the startup state.
TEST(FloatingPoint, StartupLoadsControlWordAndResetRestoresIt) {
    EXPECT_EQ(CurrentControlWord(), 0x033F);
    EXPECT_EQ(_mm_getcsr() & 0x6000u, 0u);  // SSE rounds to nearest
    uint16_t truncating = 0x0F7F;
    __asm__ __volatile__("fldcw %0" : : "m"(truncating));
    _mm_setcsr(_mm_getcsr() | 0x6000u);
    ResetFloatingPoint();
    EXPECT_EQ(CurrentControlWord(), 0x033F);
    EXPECT_EQ(_mm_getcsr() & 0x6000u, 0u);

    // Decimal places are summed in binary one by one: 0.3 reads as 3 x 0.1, one bit away from 0.3.
    volatile double tenth = 0.1;
    // tenth is volatile, so the product is computed at run time instead of being folded into a
    // constant.
    double threeTenths = 3 * tenth;
    double read = TextToNumber("0.3");
    // memcmp demands identical bits, not only equal values.
    EXPECT_EQ(memcmp(&read, &threeTenths, sizeof(double)), 0);
    EXPECT_NE(read, 0.3);
}

// Ties go to the even neighbour, values out of range saturate at the type's limits, and NaN gives
// 0; 4503599627370497 is 2^52 + 1, exact as a double, so it saturates in 32 bits and stays exact
// in 64.
TEST(FloatingPoint, RoundingIsToNearestWithTiesToEvenAndSaturates) {
    struct Case {
        double Value;
        int32_t Expected32;
        int64_t Expected64;
    };
    const double nan = __builtin_nan("");
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-0.5, 0, 0},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {2.4999, 2, 2},
        {-7.6, -8, -8},
        {4503599627370497.0, INT32_MAX, 4503599627370497LL},
        {1e10, INT32_MAX, 10000000000LL},
        {-1e10, INT32_MIN, -10000000000LL},
        {1e30, INT32_MAX, INT64_MAX},
        {-1e30, INT32_MIN, INT64_MIN},
        {nan, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt32(c.Value), c.Expected32) << c.Value;
        EXPECT_EQ(RoundToInt64(c.Value), c.Expected64) << c.Value;
    }
}
