// Control ids of the main dialog: the program's own contract with whatever drives it from outside.
#pragma once

enum MainDialogControlId : int {
    ID_FILELIST = 1,
    ID_BROWSE = 2,
    ID_DELETE = 3,
    ID_SUMMARY = 4,
    ID_SUBDIRS = 5,
    ID_HISTORY = 6,
};

// Commands of the file list's context menu (menu ids: WM_COMMAND with no control)
enum FileListMenuId : int {
    ID_MENU_TICK_ALL = 101,
    ID_MENU_UNTICK_ALL = 102,
    ID_MENU_INVERT_TICKS = 103,
    ID_MENU_TICK_SELECTED = 104,
    ID_MENU_UNTICK_SELECTED = 105,
    ID_MENU_SELECT_ALL = 106,
    ID_MENU_OPEN_FOLDER = 107,
};
