// The runtime gallery: an MDI frame window whose children each show one part of the runtime. Every child's title
// names the source file that builds it, so what is on the screen is found in the code at once.
#pragma once

#include "gallery_commands.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"
#include "runtime_windows.h"

// The frame (frame_window.cpp)
extern DialogRecord GalleryFrame;
void OpenGalleryFrame();
void SetStatusText(StatusPart part, const char* text);
// Opens a child as an MDI child of the frame, or brings it forward when it is open; true when it is open.
bool OpenChild(DialogRecord* record, const char* title, uint32_t flags, int32_t width, int32_t height,
               HandlerProc handler);
// Reacts to what every child shares: activation (its title goes to the status bar) and the close box.
int32_t CommonChildMessage(DialogRecord* record, const char* title);
// The process's exit code once the message loop ends: 0, or 3 when a window's bitmap, pen or font outlived it.
extern int32_t GalleryExitCode;

// The children, each in its own file
extern DialogRecord TextChild;
void OpenTextChild(const char* path);
void RegisterTextCommands();
extern DialogRecord ListChild;
void OpenListChild();
int32_t ChooseListFolder();
extern DialogRecord DrawingChild;
extern DialogRecord ScaledChild;
void OpenDrawingChild();
void OpenScaledChild();
extern DialogRecord ControlsChild;
void OpenControlsChild();
