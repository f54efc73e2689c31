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
