// List box and combo box commands addressed by dialog record and control id: entries, their texts and the
// selection.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

enum class ListClass { None, ListBox, ComboBox };

// The messages of one list class.
struct ListMessages {
    UINT Insert;
    UINT Delete;
    UINT Count;
    UINT TextLength;
    UINT Text;
    UINT SetSelection;
};

const ListMessages LIST_BOX_MESSAGES = {LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT,
                                        LB_GETTEXTLEN,   LB_GETTEXT,      LB_SETCURSEL};
const ListMessages COMBO_BOX_MESSAGES = {CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT,
                                         CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_SETCURSEL};

// A control of the record's window and whether it is a list box or a combo box.
struct ListControl {
    HWND Window;
    ListClass Class;
    const ListMessages* Messages;
};

ListControl FindListControl(DialogRecord* record, int32_t controlId) {
    ListControl found = {FindDialogControl(record, controlId), ListClass::None, nullptr};
    if (found.Window == nullptr) return found;
    if (HasClassName(found.Window, UPPER_LIST_BOX_CLASS)) {
        found.Class = ListClass::ListBox;
        found.Messages = &LIST_BOX_MESSAGES;
    } else if (HasClassName(found.Window, UPPER_COMBO_BOX_CLASS)) {
        found.Class = ListClass::ComboBox;
        found.Messages = &COMBO_BOX_MESSAGES;
    }
    return found;
}

// A new empty runtime string; null when the heap has no room even for that.
char* EmptyString() { return static_cast<char*>(MemAlloc(2)); }

}  // namespace

// Inserts a text at an index of a list box or combo box (-1 appends); 0.
int32_t InsertListString(DialogRecord* record, int32_t controlId, int32_t index, const char* text) {
    ListControl list = FindListControl(record, controlId);
    if (list.Messages == nullptr) return 0;
    // A missing text is inserted as an empty entry.
    const char* entry = text != nullptr ? text : "";
    SendToControlWindow(list.Window, list.Messages->Insert, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(entry));
    return 0;
}

// Deletes the entry at an index of a list box or combo box; 0.
int32_t DeleteListString(DialogRecord* record, int32_t controlId, int32_t index) {
    ListControl list = FindListControl(record, controlId);
    if (list.Messages == nullptr) return 0;
    SendToControlWindow(list.Window, list.Messages->Delete, static_cast<WPARAM>(index), 0);
    return 0;
}

// The number of entries of a list box or combo box; -1 for a missing control or another class.
int32_t GetListCount(DialogRecord* record, int32_t controlId) {
    ListControl list = FindListControl(record, controlId);
    if (list.Messages == nullptr) return -1;
    return SendToControlWindow(list.Window, list.Messages->Count, 0, 0);
}

// A new runtime string with the text of an entry of a list box or combo box; empty when anything fails.
char* GetListString(DialogRecord* record, int32_t controlId, int32_t index) {
    ListControl list = FindListControl(record, controlId);
    if (list.Messages == nullptr) return EmptyString();
    int32_t length = SendToControlWindow(list.Window, list.Messages->TextLength, static_cast<WPARAM>(index), 0);
    if (length <= 0) return EmptyString();
    // The length message may understate the bytes of a text the system converts from UTF-16 to a multi-byte
    // code page; twice the length plus the terminator holds any such conversion.
    uint32_t capacity = static_cast<uint32_t>(length) * 2 + 2;
    char* text = static_cast<char*>(MemAlloc(capacity));
    if (text == nullptr) return EmptyString();
    int32_t copied = SendToControlWindow(list.Window, list.Messages->Text, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(text));
    if (copied <= 0) {
        text[0] = '\0';
    } else if (static_cast<uint32_t>(copied) < capacity) {
        text[copied] = '\0';
    } else {
        text[capacity - 1] = '\0';
    }
    return text;
}

// Selects an entry of a list box or combo box (-1 clears the selection); 0.
int32_t SetListSelection(DialogRecord* record, int32_t controlId, int32_t index) {
    ListControl list = FindListControl(record, controlId);
    if (list.Messages == nullptr) return 0;
    SendToControlWindow(list.Window, list.Messages->SetSelection, static_cast<WPARAM>(index), 0);
    return 0;
}

// 1 when the entry at the index is selected, else 0 (also for a missing control or another class).
int32_t IsListItemSelected(DialogRecord* record, int32_t controlId, int32_t index) {
    ListControl list = FindListControl(record, controlId);
    if (list.Class == ListClass::ListBox) {
        int32_t selected = SendToControlWindow(list.Window, LB_GETSEL, static_cast<WPARAM>(index), 0);
        return selected == -1 ? 0 : selected;
    }
    if (list.Class == ListClass::ComboBox) {
        int32_t current = SendToControlWindow(list.Window, CB_GETCURSEL, 0, 0);
        // With no selection (CB_ERR) no index is selected, not even -1.
        return current >= 0 && current == index ? 1 : 0;
    }
    return 0;
}
