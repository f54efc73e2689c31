// Integer-keyed hash maps: chained buckets, entries handed out from blocks that are freed together.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

const char EmptyDescriptor[] = "";

int32_t BucketOf(const IntMap* map, int32_t key) {
    int32_t count = map->BucketCount > 0 ? map->BucketCount : 1;
    int32_t remainder = key % count;
    return remainder < 0 ? -remainder : remainder;
}

// The head of the first non-empty bucket from index `from` on, or null.
IntMapEntry* FirstEntryFrom(const IntMap* map, int32_t from) {
    if (!map->Buckets) return nullptr;
    for (int32_t index = from; index < map->BucketCount; ++index) {
        if (map->Buckets[index]) return map->Buckets[index];
    }
    return nullptr;
}

}  // namespace

// A new map from the runtime heap, initialised with 17 buckets and blocks of 10 entries.
IntMap* IntMapCreate() {
    IntMap* map = static_cast<IntMap*>(AllocTyped(TAG_RECORD, sizeof(IntMap)));
    if (map) IntMapInit(map, INTMAP_BUCKETS, INTMAP_BLOCK_SIZE);
    return map;
}

// Makes the map empty with the given bucket count and entry block size.
void IntMapInit(IntMap* map, int32_t bucketCount, int32_t blockSize) {
    map->Descriptor = EmptyDescriptor;
    map->Buckets = nullptr;
    map->BucketCount = bucketCount > 0 ? bucketCount : 1;
    map->EntryCount = 0;
    map->FreeEntries = nullptr;
    map->Reserved = 0;
    map->BlockSize = blockSize > 0 ? blockSize : 1;
    map->Blocks = ListNew();
}

// The entry with the key, or null; a key of 0 is never found.
IntMapEntry* IntMapFind(const IntMap* map, int32_t key) {
    if (!map || !map->Buckets) return nullptr;
    for (IntMapEntry* entry = map->Buckets[BucketOf(map, key)]; entry; entry = entry->Next) {
        if (entry->Key != 0 && entry->Key == key) return entry;
    }
    return nullptr;
}

// The value stored under the key, or 0.
uint32_t IntMapGet(const IntMap* map, int32_t key) {
    IntMapEntry* entry = IntMapFind(map, key);
    return entry ? entry->Value : 0;
}

// Stores the value under the key, replacing an earlier value.
void IntMapSet(IntMap* map, int32_t key, uint32_t value) {
    if (IntMapEntry* entry = IntMapFind(map, key)) {
        entry->Value = value;
        return;
    }
    if (!map->Buckets) {
        map->Buckets = static_cast<IntMapEntry**>(AllocTyped(TAG_UINT, map->BucketCount));
        if (!map->Buckets) return;
    }
    if (!map->FreeEntries) {
        IntMapEntry* block = static_cast<IntMapEntry*>(AllocTyped(TAG_UINT8, map->BlockSize * sizeof(IntMapEntry)));
        if (!block) return;
        if (!map->Blocks) map->Blocks = ListNew();
        ListAppend(map->Blocks, block);
        // Pushed from the last to the first, so the block's first entry is taken first
        for (int32_t index = map->BlockSize - 1; index >= 0; --index) {
            block[index].Next = map->FreeEntries;
            map->FreeEntries = &block[index];
        }
    }
    IntMapEntry* entry = map->FreeEntries;
    map->FreeEntries = entry->Next;
    ++map->EntryCount;
    entry->BucketIndex = BucketOf(map, key);
    entry->Key = key;
    entry->Next = map->Buckets[entry->BucketIndex];
    map->Buckets[entry->BucketIndex] = entry;
    entry->Value = value;
}

// Frees the buckets and every entry block; the map must be initialised again before reuse.
void IntMapClear(IntMap* map) {
    if (!map) return;
    FreeBlock(map->Buckets);
    map->Buckets = nullptr;
    map->EntryCount = 0;
    map->FreeEntries = nullptr;
    if (map->Blocks) ListFree(map->Blocks, true);
    map->Blocks = nullptr;
}

// The starting position of an iteration: before the start when the map has entries, else the end (null).
IntMapEntry* IntMapIterateStart(const IntMap* map) {
    return map && map->EntryCount > 0 ? INTMAP_BEFORE_START : nullptr;
}

// The entry at the position, advancing the position to the following entry; null at the end.
IntMapEntry* IntMapIterateNext(const IntMap* map, IntMapEntry** position) {
    if (*position == INTMAP_BEFORE_START) *position = FirstEntryFrom(map, 0);
    IntMapEntry* entry = *position;
    if (!entry) return nullptr;
    *position = entry->Next ? entry->Next : FirstEntryFrom(map, entry->BucketIndex + 1);
    return entry;
}
