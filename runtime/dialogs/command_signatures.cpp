// The numbered commands' signatures, one table per control family: each command's number and constant (both taken
// from the family's enum) and what each of its four arguments must be, as the family's code reads them.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <iterator>

namespace {

// These short aliases keep each row on one line. NO marks an argument the command ignores;
// ArgumentFitsKind accepts only a TAG_NONE argument there, so anything passed in that place is
// reported as ignored.
constexpr ArgumentKind NO = ARG_UNUSED;
// INTEGER accepts a signed or unsigned integer, either by value or through a non-null variable, by
// the same reading as ReadIntegerArgument.
constexpr ArgumentKind INTEGER = ARG_INTEGER;
// TEXT accepts a string with a non-null address, by value or by reference; the rarer kinds are
// spelt out in full in the rows that use them.
constexpr ArgumentKind TEXT = ARG_TEXT;

// A row: the constant gives the number and, spelt out, the name.
#define COMMAND(constant, a1, a2, a3, a4)                                                                              \
    {                                                                                                                  \
        constant, #constant, { a1, a2, a3, a4 }                                                                        \
    }

// This table is checked for list-view controls. For example, LIST_VIEW_SET_ITEM_TEXT given an
// integer by value as its third argument is reported as "takes text as argument 3, not an
// integer".
constexpr CommandSignature LIST_VIEW_COMMANDS[] = {
    COMMAND(LIST_VIEW_DELETE_ALL_ITEMS, NO, NO, NO, NO),
    COMMAND(LIST_VIEW_DELETE_COLUMN, INTEGER, NO, NO, NO),
    COMMAND(LIST_VIEW_DELETE_ITEM, INTEGER, NO, NO, NO),
    COMMAND(LIST_VIEW_INSERT_ITEM, INTEGER, TEXT, NO, NO),
    COMMAND(LIST_VIEW_INSERT_COLUMN, INTEGER, TEXT, NO, NO),
    COMMAND(LIST_VIEW_SET_ITEM_TEXT, INTEGER, INTEGER, TEXT, NO),
    COMMAND(LIST_VIEW_GET_ITEM_TEXT, INTEGER, INTEGER, ARG_TEXT_VARIABLE, NO),
    COMMAND(LIST_VIEW_GET_SELECTED_COUNT, NO, NO, NO, NO),
    COMMAND(LIST_VIEW_SET_COLUMN, INTEGER, TEXT, NO, NO),
    COMMAND(LIST_VIEW_GET_COLUMN, INTEGER, ARG_TEXT_VARIABLE, NO, NO),
    COMMAND(LIST_VIEW_SET_COLUMN_WIDTH, INTEGER, INTEGER, NO, NO),
    COMMAND(LIST_VIEW_GET_COLUMN_WIDTH, INTEGER, NO, NO, NO),
    COMMAND(LIST_VIEW_SELECT_ITEM, INTEGER, NO, NO, NO),
    COMMAND(LIST_VIEW_GET_ITEM_SELECTED, INTEGER, NO, NO, NO),
    COMMAND(LIST_VIEW_FIND_ITEM, TEXT, NO, NO, NO),
    COMMAND(LIST_VIEW_GET_TOP_INDEX, NO, NO, NO, NO),
    COMMAND(LIST_VIEW_GET_ITEM_COUNT, NO, NO, NO, NO),
};

// This table serves both rich edit and plain edit controls. No count check covers it below, so its
// numbers may skip values; only their order and its last row are asserted.
constexpr CommandSignature EDIT_COMMANDS[] = {
    COMMAND(EDIT_CAN_UNDO, NO, NO, NO, NO),
    COMMAND(EDIT_CLEAR, NO, NO, NO, NO),
    COMMAND(EDIT_COPY, NO, NO, NO, NO),
    COMMAND(EDIT_CUT, NO, NO, NO, NO),
    COMMAND(EDIT_EMPTY_UNDO_BUFFER, NO, NO, NO, NO),
    COMMAND(EDIT_FIND_TEXT, TEXT, INTEGER, INTEGER, NO),
    COMMAND(EDIT_GET_EVENT_MASK, NO, NO, NO, NO),
    COMMAND(EDIT_SET_EVENT_MASK, INTEGER, NO, NO, NO),
    COMMAND(EDIT_GET_FIRST_VISIBLE_LINE, NO, NO, NO, NO),
    COMMAND(EDIT_LIMIT_TEXT, INTEGER, NO, NO, NO),
    COMMAND(EDIT_GET_LIMIT_TEXT, NO, NO, NO, NO),
    COMMAND(EDIT_GET_LINE, INTEGER, ARG_TEXT_VARIABLE, ARG_OPTIONAL_INTEGER, NO),
    COMMAND(EDIT_GET_LINE_COUNT, NO, NO, NO, NO),
    COMMAND(EDIT_GET_MODIFY, NO, NO, NO, NO),
    COMMAND(EDIT_SET_MODIFY, INTEGER, NO, NO, NO),
    COMMAND(EDIT_SET_SELECTION, INTEGER, INTEGER, NO, NO),
    COMMAND(EDIT_GET_SELECTION, ARG_INTEGER_VARIABLE, ARG_INTEGER_VARIABLE, NO, NO),
    COMMAND(EDIT_GET_SELECTED_TEXT, ARG_TEXT_VARIABLE, NO, NO, NO),
    COMMAND(EDIT_GET_TEXT_LENGTH, NO, NO, NO, NO),
    COMMAND(EDIT_HIDE_SELECTION, INTEGER, NO, NO, NO),
    COMMAND(EDIT_LINE_FROM_CHAR, INTEGER, NO, NO, NO),
    COMMAND(EDIT_LINE_LENGTH, INTEGER, NO, NO, NO),
    COMMAND(EDIT_LINE_SCROLL, INTEGER, INTEGER, NO, NO),
    COMMAND(EDIT_PASTE, NO, NO, NO, NO),
    COMMAND(EDIT_REPLACE_SELECTION, TEXT, NO, NO, NO),
    COMMAND(EDIT_SET_DEFAULT_FONT, TEXT, INTEGER, INTEGER, INTEGER),
    COMMAND(EDIT_SET_DEFAULT_COLOR, INTEGER, NO, NO, NO),
    COMMAND(EDIT_SET_SELECTION_FONT, TEXT, INTEGER, INTEGER, INTEGER),
    COMMAND(EDIT_SET_SELECTION_COLOR, INTEGER, NO, NO, NO),
    COMMAND(EDIT_SET_MARGINS, INTEGER, INTEGER, NO, NO),
    COMMAND(EDIT_SET_TARGET_DEVICE, INTEGER, NO, NO, NO),
    COMMAND(EDIT_UNDO, NO, NO, NO, NO),
    COMMAND(EDIT_STREAM_OUT, ARG_FILE_OR_TEXT_VARIABLE, INTEGER, NO, NO),
    COMMAND(EDIT_STREAM_IN, ARG_FILE_OR_TEXT, INTEGER, NO, NO),
    COMMAND(EDIT_PASTE_SPECIAL, NO, NO, NO, NO),
    COMMAND(EDIT_SET_ALIGNMENT, INTEGER, NO, NO, NO),
    COMMAND(EDIT_SET_OFFSET, INTEGER, NO, NO, NO),
    COMMAND(EDIT_PRINT, ARG_OPTIONAL_INTEGER, NO, NO, NO),
    COMMAND(EDIT_LINE_INDEX, INTEGER, NO, NO, NO),
};

// ARG_INTEGER_ARRAY asks only for a non-null argument passed by reference; the element type is not
// examined.
constexpr CommandSignature STATUS_BAR_COMMANDS[] = {
    COMMAND(STATUS_BAR_SET_PARTS, INTEGER, ARG_INTEGER_ARRAY, NO, NO),
    COMMAND(STATUS_BAR_SET_TEXT, INTEGER, TEXT, NO, NO),
    COMMAND(STATUS_BAR_FIT_PARENT, NO, NO, NO, NO),
};

// Toolbar rows follow the same order and count rules as the list-view and status-bar tables.
constexpr CommandSignature TOOLBAR_COMMANDS[] = {
    COMMAND(TOOLBAR_AUTOSIZE, NO, NO, NO, NO),
    COMMAND(TOOLBAR_SET_BITMAP_SIZE, INTEGER, INTEGER, NO, NO),
    COMMAND(TOOLBAR_SET_BUTTON_SIZE, INTEGER, INTEGER, NO, NO),
    COMMAND(TOOLBAR_ENABLE_BUTTON, INTEGER, INTEGER, NO, NO),
    COMMAND(TOOLBAR_ADD_STRINGS, TEXT, NO, NO, NO),
    COMMAND(TOOLBAR_SET_BUTTON_STYLE, INTEGER, INTEGER, NO, NO),
    COMMAND(TOOLBAR_IS_BUTTON_CHECKED, INTEGER, NO, NO, NO),
    COMMAND(TOOLBAR_GET_BUTTON_WIDTH, NO, NO, NO, NO),
    COMMAND(TOOLBAR_GET_BUTTON_HEIGHT, NO, NO, NO, NO),
    COMMAND(TOOLBAR_SET_TOOLTIP, INTEGER, TEXT, NO, NO),
};

#undef COMMAND

// Rows stand in the order of their numbers, each number once.
template <size_t COUNT> constexpr bool Ascending(const CommandSignature (&rows)[COUNT]) {
    // Starting at 1 compares each row with the one before it, so an empty table or a one-row table
    // passes.
    for (size_t index = 1; index < COUNT; ++index) {
        // The >= rejects a row out of order and also a repeated number: both 3, 3 and 4, 2 fail.
        if (rows[index - 1].Number >= rows[index].Number) return false;
    }
    return true;
}
// Checking order at compile time stops the build on a reordered or duplicated constant. Otherwise
// FindCommandSignature would quietly return the first of two rows with the same number.
static_assert(Ascending(LIST_VIEW_COMMANDS) && Ascending(EDIT_COMMANDS) && Ascending(STATUS_BAR_COMMANDS) &&
                  Ascending(TOOLBAR_COMMANDS),
              "rows in the order of their numbers");
// The families numbered without gaps have a row for every number up to their last constant.
static_assert(std::size(LIST_VIEW_COMMANDS) == LIST_VIEW_GET_ITEM_COUNT + 1, "a row for each list-view command");
// Three status-bar rows satisfy this only if STATUS_BAR_FIT_PARENT is 2; adding a constant without
// adding a row breaks the build.
static_assert(std::size(STATUS_BAR_COMMANDS) == STATUS_BAR_FIT_PARENT + 1, "a row for each status-bar command");
static_assert(std::size(TOOLBAR_COMMANDS) == TOOLBAR_SET_TOOLTIP + 1, "a row for each toolbar command");
// The edit table is checked only at its end. The last row must be EDIT_LINE_INDEX, so a later edit
// command needs its own row here.
static_assert(std::end(EDIT_COMMANDS)[-1].Number == EDIT_LINE_INDEX, "the edit table ends with the last command");

// Each word is indexed by an ArgumentKind value, so the words must follow the enum's order.
const char* const ARGUMENT_KIND_WORDS[] = {
    "unused", "integer",       "optional integer", "integer variable",      "integer array",
    "text",   "text variable", "file or text",     "file or text variable",
};
// This catches a missing or extra word, but not two words that have been swapped.
static_assert(std::size(ARGUMENT_KIND_WORDS) == ARG_FILE_OR_TEXT_VARIABLE + 1, "a word for every kind");

}  // namespace

// Each family gives a display name, then the noun completing "is not …" when a number is missing,
// then its table and row count. The count is narrowed to int32_t for FindCommandSignature's loop.
const CommandFamily LIST_VIEW_COMMAND_FAMILY = {"List view", "a list-view command", LIST_VIEW_COMMANDS,
                                                static_cast<int32_t>(std::size(LIST_VIEW_COMMANDS))};
const CommandFamily EDIT_COMMAND_FAMILY = {"Edit and rich edit", "an edit command", EDIT_COMMANDS,
                                           static_cast<int32_t>(std::size(EDIT_COMMANDS))};
const CommandFamily STATUS_BAR_COMMAND_FAMILY = {"Status bar", "a status-bar command", STATUS_BAR_COMMANDS,
                                                 static_cast<int32_t>(std::size(STATUS_BAR_COMMANDS))};
const CommandFamily TOOLBAR_COMMAND_FAMILY = {"Toolbar", "a toolbar command", TOOLBAR_COMMANDS,
                                              static_cast<int32_t>(std::size(TOOLBAR_COMMANDS))};
// The families are listed in the order list view, edit, status bar, toolbar.
const CommandFamily* const COMMAND_FAMILIES[COMMAND_FAMILY_COUNT] = {
    &LIST_VIEW_COMMAND_FAMILY, &EDIT_COMMAND_FAMILY, &STATUS_BAR_COMMAND_FAMILY, &TOOLBAR_COMMAND_FAMILY};

// The kind is used directly as the index. It must therefore be at most ARG_FILE_OR_TEXT_VARIABLE,
// the last value the assertion above ties to a word.
const char* ArgumentKindWord(ArgumentKind kind) { return ARGUMENT_KIND_WORDS[kind]; }
