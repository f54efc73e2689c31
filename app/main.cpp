// Vara Zurured: finds and deletes compiler leftovers (.A, .O, .AOUT files).
#include "vara_zurured.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RuntimeStartup();
    ProgramModule = GetModuleHandleA(nullptr);
    PrepareApplication();
    DefineMainDialog();
    RunDialogModal(&MainDialog, nullptr);
    EndProgram();
}
