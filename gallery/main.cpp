// The runtime gallery: every layer of the runtime in one program. Start it with a text or RTF file's name to
// open that file in the text child, or with --open-all to open every child at once.
#include "gallery.h"

#include <stdlib.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RuntimeStartup();
    ProgramModule = GetModuleHandleA(nullptr);
    OpenGalleryFrame();
    for (int argument = 1; argument < __argc; argument++) {
        if (strcmp(__argv[argument], "--open-all") == 0) {
            SendMessageA(GalleryFrame.Window, WM_COMMAND, CMD_OPEN_ALL, 0);
        } else {
            OpenTextChild(__argv[argument]);
        }
    }
    // Runtime windows have no modal loop of their own: the program runs the message loop, with the MDI keys.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (GalleryFrame.ClientChild && TranslateMDISysAccel(GalleryFrame.ClientChild, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    ReleaseDialogDefinitions();
    RuntimeShutdown();
    ExitProcess(static_cast<UINT>(GalleryExitCode));
}
