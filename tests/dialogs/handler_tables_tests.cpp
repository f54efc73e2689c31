// Integer maps and per-window handler tables.
#include "dialog_test_support.h"

#include <algorithm>
#include <iterator>

namespace {

// Follows ListNext from map->Blocks until it returns null and counts each node it passes.
int32_t CountBlocks(const IntMap* map) {
    int32_t count = 0;
    for (RuntimeListNode* node = ListNext(map->Blocks); node; node = ListNext(node)) ++count;
    return count;
}

struct BucketCase {
    int32_t Key;
    int32_t Bucket;
};

TEST(IntMaps, KeysGoToBucketsByRemainderMadeNonNegative) {
    // The bucket is the key's remainder by 17 with its sign dropped rather than wrapped: -1 goes
    // to 1, not 16, and -18 also goes to 1. INT32_MIN % 17 is -9, which gives bucket 9; INT32_MAX
    // % 17 is 8.
    const BucketCase cases[] = {{1, 1},   {18, 1},  {35, 1},   {-1, 1},        {-18, 1},      {17, 0},
                                {-17, 0}, {16, 16}, {-16, 16}, {INT32_MIN, 9}, {INT32_MAX, 8}};
    IntMap* map = IntMapCreate();
    // Values are computed in uint32_t, so INT32_MIN and INT32_MAX wrap instead of overflowing.
    for (const BucketCase& test : cases) IntMapSet(map, test.Key, static_cast<uint32_t>(test.Key) * 3 + 1);
    for (const BucketCase& test : cases) {
        SCOPED_TRACE(test.Key);
        IntMapEntry* entry = IntMapFind(map, test.Key);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(test.Bucket, entry->BucketIndex);
        EXPECT_EQ(static_cast<uint32_t>(test.Key) * 3 + 1, IntMapGet(map, test.Key));
    }
    // All 11 keys are distinct, so each one adds exactly one entry.
    EXPECT_EQ(static_cast<int32_t>(sizeof(cases) / sizeof(cases[0])), map->EntryCount);
    IntMapClear(map);
    FreeBlock(map);
}

TEST(IntMaps, KeyZeroIsStoredButNeverFoundAndAbsentKeysGiveZero) {
    IntMap* map = IntMapCreate();
    EXPECT_EQ(nullptr, IntMapFind(map, 5));
    // Key 0 is counted but lookups skip it. Key 34 is also 0 mod 17, so it lands in the same
    // bucket and is still found and replaced normally.
    IntMapSet(map, 0, 42);
    EXPECT_EQ(1, map->EntryCount);
    EXPECT_EQ(nullptr, IntMapFind(map, 0));
    EXPECT_EQ(0u, IntMapGet(map, 0));
    IntMapSet(map, 0, 43);  // not found, so stored again
    EXPECT_EQ(2, map->EntryCount);
    EXPECT_EQ(0u, IntMapGet(map, 34));
    IntMapSet(map, 34, 7);
    IntMapSet(map, 34, 8);  // replaces
    EXPECT_EQ(8u, IntMapGet(map, 34));
    EXPECT_EQ(3, map->EntryCount);
    IntMapClear(map);
    FreeBlock(map);
}

TEST(IntMaps, EntriesComeTenToABlockAndClearFreesThemAll) {
    IntMap* map = IntMapCreate();
    // Buckets stays null until the first Set; the map starts with 17 buckets and blocks of 10
    // entries.
    EXPECT_EQ(17, map->BucketCount);
    EXPECT_EQ(10, map->BlockSize);
    EXPECT_EQ(nullptr, map->Buckets);
    EXPECT_EQ(0, CountBlocks(map));
    IntMapSet(map, 1, 100);
    ASSERT_EQ(1, CountBlocks(map));
    // The block's first entry is handed out first
    EXPECT_EQ(ListData(ListNext(map->Blocks)), IntMapFind(map, 1));
    // Keys 1 to 10 fill the first block exactly, leaving no free entries, so key 11 needs a second
    // block.
    for (int32_t key = 2; key <= 10; ++key) IntMapSet(map, key, key * 100);
    EXPECT_EQ(1, CountBlocks(map));
    EXPECT_EQ(nullptr, map->FreeEntries);
    IntMapSet(map, 11, 1100);
    EXPECT_EQ(2, CountBlocks(map));
    EXPECT_EQ(11, map->EntryCount);
    for (int32_t key = 1; key <= 11; ++key) EXPECT_EQ(static_cast<uint32_t>(key * 100), IntMapGet(map, key));
    IntMapClear(map);
    EXPECT_EQ(nullptr, map->Buckets);
    EXPECT_EQ(nullptr, map->Blocks);
    EXPECT_EQ(nullptr, map->FreeEntries);
    EXPECT_EQ(0, map->EntryCount);
    EXPECT_EQ(nullptr, IntMapFind(map, 1));
    // Usable again after a new init
    IntMapInit(map, 17, 10);
    IntMapSet(map, 3, 33);
    EXPECT_EQ(33u, IntMapGet(map, 3));
    IntMapClear(map);
    FreeBlock(map);
}

TEST(IntMaps, IterationVisitsEveryEntryOnce) {
    IntMap* map = IntMapCreate();
    // On an empty map the start position is nullptr, and Next from that position also gives
    // nullptr.
    EXPECT_EQ(nullptr, IntMapIterateStart(map));
    IntMapEntry* position = IntMapIterateStart(map);
    EXPECT_EQ(nullptr, IntMapIterateNext(map, &position));
    // Several keys share buckets: 1, 18, 35 and -1 go to 1, 16 and 33 to 16, and 17 to 0. This
    // checks that iteration walks each bucket's chain fully.
    const int32_t keys[] = {1, 18, 35, -1, 2, 16, 33, 100, -200, 17};
    for (int32_t key : keys) IntMapSet(map, key, 1);
    std::vector<int32_t> visited;
    position = IntMapIterateStart(map);
    // On a non-empty map, Start gives the INTMAP_BEFORE_START marker rather than an entry, and the
    // first Next gives the first entry.
    EXPECT_EQ(INTMAP_BEFORE_START, position);
    while (IntMapEntry* entry = IntMapIterateNext(map, &position)) visited.push_back(entry->Key);
    std::vector<int32_t> expected(std::begin(keys), std::end(keys));
    std::sort(expected.begin(), expected.end());
    std::vector<int32_t> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(expected, sorted);
    // Bucket order: indexes never go down
    int32_t lastBucket = -1;
    for (int32_t key : visited) {
        int32_t bucket = IntMapFind(map, key)->BucketIndex;
        EXPECT_GE(bucket, lastBucket);
        lastBucket = bucket;
    }
    IntMapClear(map);
    FreeBlock(map);
}

// Calls of the table handlers, in order, by name
std::vector<std::string> HandlerCalls;
int32_t ControlHandlerResult;

// The handlers return distinct bits (1, 4 and 8, or ControlHandlerResult), so a combined result
// shows which of them ran.
int32_t ControlHandler() {
    HandlerCalls.push_back("control");
    return ControlHandlerResult;
}
int32_t OtherControlHandler() {
    HandlerCalls.push_back("other control");
    return 1;
}
int32_t MessageHandler() {
    HandlerCalls.push_back("message");
    return 4;
}
int32_t MenuHandler() {
    HandlerCalls.push_back("menu");
    return 8;
}

// A modeless dialog with a check box (5), open for one test; its main handler returns 0.
struct TableDialog {
    DefinedDialog Dialog;
    HWND Window = nullptr;
    TableDialog() {
        HandlerCalls.clear();
        ControlHandlerResult = 1;
        DefineDialog(&Dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "Tables", TestHandler);
        AddControl(&Dialog.Record, KIND_CHECKBOX, "Box", 0, 0, 80, 20, 0, 5);
        // With no body, the main handler returns 0, so only the table handlers' calls and results
        // show.
        TestHandlerBody = nullptr;
        Window = ShowDialogModeless(&Dialog.Record, nullptr);
    }
    // The destructor body runs before the members are destroyed, so the tables are released while
    // the window and its property still exist.
    ~TableDialog() { ReleaseHandlerTables(&Dialog.Record); }
    // lParam is always the check box's window, so each click is a control command for the id
    // given.
    void Click(int id, int code) {
        SendMessageA(Window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(Window, 5)));
    }
};

struct TableOrderCase {
    const char* Name;
    int32_t ControlResult;
    std::vector<std::string> Calls;
};

TEST(HandlerTables, ControlHandlerFirstMessageHandlerWhenItReturnsZero) {
    const TableOrderCase cases[] = {
        {"control handler answers", 1, {"control"}},
        {"control handler declines", 0, {"control", "message"}},
    };
    for (const TableOrderCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TableDialog dialog;
        // Set after construction, because the constructor resets it to 1.
        ControlHandlerResult = test.ControlResult;
        SetControlHandler(&dialog.Dialog.Record, 5, 0, ControlHandler);
        SetMessageHandler(&dialog.Dialog.Record, RTM_CONTROL, MessageHandler);
        dialog.Click(5, BN_CLICKED);
        EXPECT_EQ(test.Calls, HandlerCalls);
    }
}

TEST(HandlerTables, NotifyCodesSelectTheirHandlers) {
    TableDialog dialog;
    SetControlHandler(&dialog.Dialog.Record, 5, 0, ControlHandler);
    SetControlHandler(&dialog.Dialog.Record, 5, -2, OtherControlHandler);
    // ControlHandlers maps a control id to an inner IntMap, which maps notify codes to handlers.
    HandlerTables* tables = static_cast<HandlerTables*>(GetPropA(dialog.Window, PROP_HANDLER_TABLES));
    ASSERT_NE(nullptr, tables);
    IntMap* notifications = reinterpret_cast<IntMap*>(IntMapGet(tables->ControlHandlers, 5));
    ASSERT_NE(nullptr, notifications);
    // A notify code of 0 is stored under -1, because a key of 0 would never be found.
    EXPECT_EQ(reinterpret_cast<uint32_t>(ControlHandler), IntMapGet(notifications, -1));  // code 0 kept as -1
    // The menu and message tables stay null until something is registered in them.
    EXPECT_EQ(nullptr, tables->MenuHandlers);
    EXPECT_EQ(nullptr, tables->MessageHandlers);

    dialog.Click(5, BN_CLICKED);
    NMHDR header{GetDlgItem(dialog.Window, 5), 5, static_cast<UINT>(-2)};
    SendMessageA(dialog.Window, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header));
    // Code 7 has no handler, so nothing is logged for it.
    dialog.Click(5, 7);  // no handler for this code
    EXPECT_EQ((std::vector<std::string>{"control", "other control"}), HandlerCalls);
}

TEST(HandlerTables, MenuAndMessageHandlersAndCombinedResult) {
    TableDialog dialog;
    SetMenuHandler(&dialog.Dialog.Record, 40001, MenuHandler);
    SetMessageHandler(&dialog.Dialog.Record, WM_USER + 3, MessageHandler);
    SetMessageHandler(&dialog.Dialog.Record, 0, MessageHandler);  // key 0: never found
    HandlerProc mainHandler = []() -> int32_t { return HandlerContext.Message == RTM_MENUPICK ? 3 : 0; };
    dialog.Dialog.Record.Handler = mainHandler;
    // The main handler's 3 and the menu handler's 8 are combined by OR into 11.
    EXPECT_EQ(11, DispatchToHandler(&dialog.Dialog.Record, WM_COMMAND, 40001, 0));  // 3 | 8
    SendMessageA(dialog.Window, WM_USER + 3, 0, 0);
    // Menu id 40002 has no table handler; the main handler runs but logs nothing, so only "menu"
    // and "message" appear.
    SendMessageA(dialog.Window, WM_COMMAND, 40002, 0);
    EXPECT_EQ((std::vector<std::string>{"menu", "message"}), HandlerCalls);
    // A handler registered as 0 makes its key inert
    SetMenuHandler(&dialog.Dialog.Record, 40001, nullptr);
    HandlerCalls.clear();
    SendMessageA(dialog.Window, WM_COMMAND, 40001, 0);
    EXPECT_TRUE(HandlerCalls.empty());
}

TEST(HandlerTables, RegistrationNeedsAnOpenWindowAndReleaseRemovesTables) {
    DialogRecord closed{};
    // With no window, registration returns 0 and no table is created.
    EXPECT_EQ(0, SetControlHandler(&closed, 1, 0, ControlHandler));
    EXPECT_EQ(0, SetMenuHandler(&closed, 1, MenuHandler));
    EXPECT_EQ(0, SetMessageHandler(&closed, 1, MessageHandler));
    EXPECT_EQ(0, ReleaseHandlerTables(&closed));
    EXPECT_EQ(0, DispatchHandlerTables(nullptr, RTM_CONTROL));

    TableDialog dialog;
    EXPECT_EQ(0, ReleaseHandlerTables(&dialog.Dialog.Record));  // never had any
    // Twelve ids are more than the 10 entries one block holds, so the control table spans two
    // blocks when it is released.
    for (int32_t id = 1; id <= 12; ++id) SetControlHandler(&dialog.Dialog.Record, id, id, ControlHandler);
    SetMenuHandler(&dialog.Dialog.Record, 2, MenuHandler);
    SetMessageHandler(&dialog.Dialog.Record, WM_USER, MessageHandler);
    EXPECT_NE(nullptr, GetPropA(dialog.Window, PROP_HANDLER_TABLES));
    EXPECT_EQ(0, ReleaseHandlerTables(&dialog.Dialog.Record));
    // The release removes the tables property, so WM_USER no longer reaches MessageHandler.
    EXPECT_EQ(nullptr, GetPropA(dialog.Window, PROP_HANDLER_TABLES));
    SendMessageA(dialog.Window, WM_USER, 0, 0);
    EXPECT_TRUE(HandlerCalls.empty());
}

}  // namespace
