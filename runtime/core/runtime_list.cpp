// The runtime's doubly linked list, addressed by a sentinel node.
#include "core_internal.h"

namespace {

// Allocates a zero-filled node holding data.
RuntimeListNode* NewNode(void* data) {
    auto* node = static_cast<RuntimeListNode*>(MemAlloc(sizeof(RuntimeListNode)));
    if (node) node->Data = data;
    return node;
}

}  // namespace

// Creates an empty list: a sentinel node without data.
RuntimeList* ListNew() { return NewNode(nullptr); }

// Links a new node holding data right after node; returns data (not inserted when node is null).
void* ListInsertAfter(RuntimeListNode* node, void* data) {
    if (!node) return data;
    RuntimeListNode* inserted = NewNode(data);
    if (!inserted) return data;
    inserted->Previous = node;
    inserted->Next = node->Next;
    if (node->Next) node->Next->Previous = inserted;
    node->Next = inserted;
    return data;
}

// Links a new node holding data at the end of the list that node belongs to; returns data.
void* ListAppend(RuntimeListNode* node, void* data) {
    if (!node) return data;
    while (node->Next) node = node->Next;
    return ListInsertAfter(node, data);
}

// Gives the node after node, or null.
RuntimeListNode* ListNext(RuntimeListNode* node) { return node ? node->Next : nullptr; }

// Gives the data of node, or null.
void* ListData(RuntimeListNode* node) { return node ? node->Data : nullptr; }

// Frees every node from the sentinel on; with freeData, each node's data first.
void ListFree(RuntimeList* list, bool freeData) {
    while (list) {
        RuntimeListNode* next = list->Next;
        if (freeData && list->Data) MemFree(list->Data);
        MemFree(list);
        list = next;
    }
}
