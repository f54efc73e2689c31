// The gallery's command and control ids, shared with the tests that drive it from outside.
#pragma once

#include <stdint.h>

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
