// Exit procedures: routines a program registers to run at shut-down, newest first.
#include "core_internal.h"

namespace {

RuntimeList* ExitProcedureList;

struct ExitProcedureEntry {
    ExitProcedure Procedure;
    uint32_t Argument;
};

}  // namespace

// Registers a procedure to run with its argument at shut-down; the newest runs first. Null is ignored.
void AtExitRegister(ExitProcedure procedure, uint32_t argument) {
    if (!procedure) return;
    RuntimeLock();
    if (!ExitProcedureList) ExitProcedureList = ListNew();
    auto* entry = static_cast<ExitProcedureEntry*>(AllocTyped(TAG_RECORD, sizeof(ExitProcedureEntry)));
    if (ExitProcedureList && entry) {
        ListInsertAfter(ExitProcedureList, entry);
        entry->Procedure = procedure;
        entry->Argument = argument;
    }
    RuntimeUnlock();
}

// Calls every registered exit procedure, newest first, then frees the list and its entries.
void RunExitProcedures() {
    RuntimeList* list = ExitProcedureList;
    if (!list) return;
    ExitProcedureList = nullptr;
    for (RuntimeListNode* node = ListNext(list); node; node = ListNext(node)) {
        auto* entry = static_cast<ExitProcedureEntry*>(ListData(node));
        if (entry && entry->Procedure) entry->Procedure(entry->Argument);
    }
    ListFree(list, true);
}

// Forgets the registered procedures without running them: the heap that held the list is gone.
void ForgetExitProcedures() { ExitProcedureList = nullptr; }
