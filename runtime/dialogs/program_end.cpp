// The end of the program: release what the runtime still holds and end the process with exit code 0.
#include "runtime_core.h"
#include "runtime_dialogs.h"

// Releases the dialog definitions, shuts the runtime down and ends the process with exit code 0.
void EndProgram() {
    ReleaseDialogDefinitions();
    RuntimeShutdown();
    ExitProcess(0);
}
