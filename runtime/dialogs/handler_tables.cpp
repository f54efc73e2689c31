// Per-window handler tables: control, menu and message handlers kept under a window property.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

// The window's tables, created and attached when absent.
HandlerTables* TablesOf(HWND window) {
    HandlerTables* tables = static_cast<HandlerTables*>(GetPropA(window, PROP_HANDLER_TABLES));
    if (!tables) {
        tables = static_cast<HandlerTables*>(AllocTyped(TAG_RECORD, sizeof(HandlerTables)));
        if (tables) {
            SetPropA(window, PROP_HANDLER_TABLES, tables);
            CountHandlerTables(+1);
        }
    }
    return tables;
}

// Notify code 0 would be a key that is never found, so it is stored as -1.
int32_t NotifyKey(int32_t notifyCode) { return notifyCode == 0 ? -1 : notifyCode; }

int32_t CallHandler(uint32_t value) {
    HandlerProc handler = reinterpret_cast<HandlerProc>(value);
    return handler ? handler() : 0;
}

void FreeMap(IntMap* map) {
    if (!map) return;
    IntMapClear(map);
    FreeBlock(map);
}

// Puts a handler under its key in one table of an open window's tables, made when absent; result 0.
int32_t SetKeyedHandler(DialogRecord* record, IntMap* HandlerTables::*table, int32_t key, HandlerProc handler) {
    if (!record || !record->Window) return 0;
    HandlerTables* tables = TablesOf(record->Window);
    if (!tables) return 0;
    if (!(tables->*table)) tables->*table = IntMapCreate();
    if (tables->*table) IntMapSet(tables->*table, key, reinterpret_cast<uint32_t>(handler));
    return 0;
}

}  // namespace

// Registers a handler for one notification of one control of an open window; result 0.
int32_t SetControlHandler(DialogRecord* record, int32_t controlId, int32_t notifyCode, HandlerProc handler) {
    if (!record || !record->Window) return 0;
    HandlerTables* tables = TablesOf(record->Window);
    if (!tables) return 0;
    if (!tables->ControlHandlers) tables->ControlHandlers = IntMapCreate();
    if (!tables->ControlHandlers) return 0;
    IntMap* notifications = reinterpret_cast<IntMap*>(IntMapGet(tables->ControlHandlers, controlId));
    if (!notifications) {
        notifications = IntMapCreate();
        if (!notifications) return 0;
        IntMapSet(tables->ControlHandlers, controlId, reinterpret_cast<uint32_t>(notifications));
    }
    IntMapSet(notifications, NotifyKey(notifyCode), reinterpret_cast<uint32_t>(handler));
    return 0;
}

// Registers a handler for one menu command of an open window; result 0.
int32_t SetMenuHandler(DialogRecord* record, int32_t menuId, HandlerProc handler) {
    return SetKeyedHandler(record, &HandlerTables::MenuHandlers, menuId, handler);
}

// Registers a handler for one (translated) message of an open window; result 0.
int32_t SetMessageHandler(DialogRecord* record, uint32_t message, HandlerProc handler) {
    return SetKeyedHandler(record, &HandlerTables::MessageHandlers, static_cast<int32_t>(message), handler);
}

// Calls the table handlers that match the current handler context: the specific control or menu handler first,
// then the message handler when the first found nothing or returned 0; result the last handler's result.
int32_t DispatchHandlerTables(HWND window, uint32_t message) {
    // Reading the property is a window-server round trip under Wine: skip it while no window has tables.
    if (!window || !AnyHandlerTables()) return 0;
    const HandlerTables* tables = static_cast<const HandlerTables*>(GetPropA(window, PROP_HANDLER_TABLES));
    if (!tables) return 0;
    int32_t result = 0;
    if (message == RTM_CONTROL && tables->ControlHandlers) {
        const IntMap* notifications =
            reinterpret_cast<const IntMap*>(IntMapGet(tables->ControlHandlers, HandlerContext.ControlId));
        if (notifications) result = CallHandler(IntMapGet(notifications, NotifyKey(HandlerContext.NotifyCode)));
    } else if (message == RTM_MENUPICK && tables->MenuHandlers) {
        result = CallHandler(IntMapGet(tables->MenuHandlers, HandlerContext.MenuId));
    }
    if (result == 0 && tables->MessageHandlers)
        result = CallHandler(IntMapGet(tables->MessageHandlers, static_cast<int32_t>(message)));
    return result;
}

// Frees all handler tables of the record's window and removes the property; result 0.
int32_t ReleaseHandlerTables(DialogRecord* record) {
    if (!record || !record->Window) return 0;
    HandlerTables* tables = static_cast<HandlerTables*>(GetPropA(record->Window, PROP_HANDLER_TABLES));
    if (!tables) return 0;
    FreeMap(tables->MessageHandlers);
    tables->MessageHandlers = nullptr;
    FreeMap(tables->MenuHandlers);
    tables->MenuHandlers = nullptr;
    if (IntMap* controls = tables->ControlHandlers) {
        IntMapEntry* position = IntMapIterateStart(controls);
        while (IntMapEntry* entry = IntMapIterateNext(controls, &position))
            FreeMap(reinterpret_cast<IntMap*>(entry->Value));
        FreeMap(controls);
        tables->ControlHandlers = nullptr;
    }
    FreeBlock(tables);
    RemovePropA(record->Window, PROP_HANDLER_TABLES);
    CountHandlerTables(-1);
    return 0;
}
