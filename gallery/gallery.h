// The runtime gallery: an MDI frame window whose children each show one part of the runtime. Every child's title
// names the source file that builds it, so what is on the screen is found in the code at once.
#pragma once

#include "runtime_core.h"
#include "runtime_dialogs.h"
#include "runtime_windows.h"

// Menu and tool-bar commands of the frame
enum GalleryCommand : int32_t {
    CMD_OPEN_TEXT = 100,
    CMD_OPEN_LIST = 101,
    CMD_OPEN_DRAWING = 102,
    CMD_OPEN_SCALED = 103,
    CMD_OPEN_CONTROLS = 104,
    CMD_OPEN_ALL = 105,
    CMD_EXIT = 106,
    CMD_TEXT_OPEN = 200,
    CMD_TEXT_SAVE = 201,
    CMD_TEXT_SAVE_AS = 202,
    CMD_TEXT_BOLD = 203,
    CMD_TEXT_FACE = 204,
    CMD_TEXT_RED = 205,
    CMD_TEXT_CENTRE = 206,
    CMD_TEXT_MARGINS = 207,
    CMD_TEXT_PRINT = 208,
    CMD_TEXT_SIZE = 209,
    CMD_LIST_FOLDER = 300,
};

// Controls of the frame and the parts of its status bar
constexpr int32_t ID_TOOLBAR = 1;
constexpr int32_t ID_STATUS_BAR = 2;
enum StatusPart : int32_t { STATUS_ACTIVE = 0, STATUS_DETAIL = 1, STATUS_CHILDREN = 2 };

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
