// A process-local mirror of the window properties the runtime reads on every message.
//
// The properties stay the contract; the mirror holds the same values for the runtime's own reads, is updated
// wherever the runtime sets or removes them; a window it does not know is read from the window itself.
// Wine 8 makes every GetPropA a round trip to the window server, and a list being filled passes each message here.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <unordered_map>

namespace {

std::unordered_map<HWND, void*>& MirrorOf(MirroredProperty property) {
    static std::unordered_map<HWND, void*> previousProcedures;
    static std::unordered_map<HWND, void*> dialogRecords;
    return property == MIRROR_PREVIOUS_PROCEDURE ? previousProcedures : dialogRecords;
}

const char* PropertyName(MirroredProperty property) {
    return property == MIRROR_PREVIOUS_PROCEDURE ? PROP_PREVIOUS_PROCEDURE : PROP_DIALOG_RECORD;
}

int32_t WindowsWithHandlerTables = 0;

}  // namespace

// Sets a mirrored property on the window and in the mirror.
void SetMirroredProperty(HWND window, MirroredProperty property, void* value) {
    SetPropA(window, PropertyName(property), value);
    MirrorOf(property)[window] = value;
}

// Removes a mirrored property from the window and the mirror; result the value it held.
void* RemoveMirroredProperty(HWND window, MirroredProperty property) {
    MirrorOf(property).erase(window);
    return RemovePropA(window, PropertyName(property));
}

// The value of a mirrored property: from the mirror when it knows the window, else from the window itself.
void* GetMirroredProperty(HWND window, MirroredProperty property) {
    std::unordered_map<HWND, void*>& mirror = MirrorOf(property);
    auto found = mirror.find(window);
    if (found != mirror.end()) return found->second;
    return GetPropA(window, PropertyName(property));
}

// Counts windows that hold handler tables, so that dispatch asks a window for them only when some exist.
void CountHandlerTables(int32_t change) { WindowsWithHandlerTables += change; }

// True when some window may hold handler tables.
bool AnyHandlerTables() { return WindowsWithHandlerTables > 0; }
