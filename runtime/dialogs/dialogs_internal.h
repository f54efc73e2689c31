// Runtime dialogs: names and lookups shared between the dialog layer's own files.
#pragma once

#include "runtime_types.h"

#include <commctrl.h>

// Window classes of the runtime's dialogs, windows and frame windows; windows and frames keep their record in
// window-extra word 0
inline constexpr char RUNTIME_DIALOG_CLASS[] = "DovavudiDlgClass";
inline constexpr char RUNTIME_WINDOW_CLASS[] = "DovavudiWndClass";
inline constexpr char RUNTIME_FRAME_CLASS[] = "DovavudiFrameClass";
constexpr int RUNTIME_WINDOW_RECORD_OFFSET = 0;

// The face and size of the font every runtime dialog template names; dialog units are measured in it
inline constexpr char DIALOG_FONT_FACE[] = "MS Sans Serif";
constexpr int32_t DIALOG_FONT_POINTS = 8;

// System classes as ReadUpperClassName gives them
inline constexpr char UPPER_BUTTON_CLASS[] = "BUTTON";
inline constexpr char UPPER_EDIT_CLASS[] = "EDIT";
inline constexpr char UPPER_LIST_BOX_CLASS[] = "LISTBOX";
inline constexpr char UPPER_COMBO_BOX_CLASS[] = "COMBOBOX";
inline constexpr char UPPER_RICH_EDIT_CLASS[] = "RICHEDIT";
inline constexpr char UPPER_LIST_VIEW_CLASS[] = "SYSLISTVIEW32";
inline constexpr char UPPER_STATUS_BAR_CLASS[] = "MSCTLS_STATUSBAR32";
inline constexpr char UPPER_TOOLBAR_CLASS[] = "TOOLBARWINDOW32";

// The system's dialog class by name, as message boxes have it
inline constexpr char SYSTEM_DIALOG_CLASS[] = "#32770";

// Window properties of runtime dialogs and controls
inline constexpr char PROP_DIALOG_RECORD[] = "DLGPTR";
inline constexpr char PROP_HANDLER_TABLES[] = "KT_HANDLERS";
inline constexpr char PROP_PREVIOUS_PROCEDURE[] = "LPFN";
inline constexpr char PROP_TEXT_COLOR[] = "FGRND";
inline constexpr char PROP_BACKGROUND_COLOR[] = "BGRND";
inline constexpr char PROP_BACKGROUND_BRUSH[] = "BBRUSH";
inline constexpr char PROP_NOTIFY_TAB[] = "NOTIFY_TAB";
inline constexpr char PROP_NOTIFY_ENTER[] = "NOTIFY_ENTER";
inline constexpr char PROP_HOT_COLOR[] = "HTCLR";
inline constexpr char PROP_HOT_BRUSH[] = "HBRUSH";
inline constexpr char PROP_BORDER_WIDTH[] = "BORDERWIDTH";
inline constexpr char PROP_MOUSE_OVER[] = "DOHOT";
inline constexpr char PROP_HOT_BITMAP[] = "HOTBMP";
inline constexpr char PROP_NORMAL_BITMAP[] = "NORBMP";
inline constexpr char PROP_SELECTED_BITMAP[] = "SELBMP";

// Toolbar and status-bar styles that say which edge of the parent the bar sits on
constexpr uint32_t BAR_ALIGNMENT_MASK = CCS_TOP | CCS_NOMOVEY | CCS_BOTTOM;

// Runtime windows
bool IsRuntimeWindow(HWND window);
DialogRecord* RecordOfRuntimeWindow(HWND window);

// Control lookup: class names read and upper-cased before comparison
int32_t ReadUpperClassName(HWND control, char* buffer, int32_t capacity);
HWND FindDialogControl(const DialogRecord* record, int32_t controlId);
bool ReadIntegerArgument(TypedArgument argument, int32_t* value);
bool ReadTextArgument(TypedArgument argument, char** text);

// Edit and rich-edit commands: the parts that live in their own files
int32_t TextStorageCharacters(TypedArgument storageSize);
int32_t SetRichEditFont(HWND control, WPARAM scope, TypedArgument face, TypedArgument points, TypedArgument bold,
                        TypedArgument flags);
int32_t SetRichEditColor(HWND control, WPARAM scope, TypedArgument color);
int32_t SetRichEditAlignment(HWND control, TypedArgument alignment);
int32_t SetRichEditOffset(HWND control, TypedArgument offset);
int32_t StreamRichEdit(HWND control, bool out, TypedArgument target, TypedArgument rtf, TypedArgument storageSize);
int32_t AttachRichEditCallback(HWND control);
