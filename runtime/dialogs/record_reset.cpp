// Resetting a record for a dialog or a runtime window: the fields DefineDialog and OpenWindow both set, whatever
// the record held before. A dialog resets both parts at once. A window resets the handler and contexts before it
// is created, so that its creation messages reach the new handler, and the cursor and reserved words only once it
// has taken its drawing state: a window that could not be created leaves them as they were.
#include "dialogs_internal.h"

// Sets the handler and the is-dialog flag and clears the contexts the drawing commands hand out (fixed, lent and
// surface contexts, with the nesting count) and reserved word 25.
void ResetRecordHandlerAndContexts(DialogRecord* record, RecordKind kind, HandlerProc handler) {
    record->Handler = handler;
    record->IsDialog = kind == RECORD_OF_DIALOG ? 1 : 0;
    record->FixedContext1 = nullptr;
    record->FixedContext2 = nullptr;
    record->LentContext = nullptr;
    record->NestingCount = 0;
    record->SurfaceFlag = 0;
    record->SurfaceObject = nullptr;
    record->Reserved25 = 0;
}

// Sets the arrow cursor and reserved words 10, 11 and 15.
void ResetRecordCursorAndReservedWords(DialogRecord* record, RecordKind kind) {
    record->Cursor = LoadCursorA(nullptr, IDC_ARROW);
    record->Reserved10 = 0;
    record->Reserved11 = 1;
    // The one reserved word set differently: 1 in a dialog's record, 0 in a window's.
    record->Reserved15 = kind == RECORD_OF_DIALOG ? 1 : 0;
}
