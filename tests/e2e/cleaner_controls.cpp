// The controls of the cleaner's dialog, clicked and read from outside its process (see cleaner_controls.h).
#include "cleaner_controls.h"

#include <commctrl.h>

#include "control_ids.h"

namespace {

std::string WideToAnsi(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    int length =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(length, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0], length, nullptr, nullptr);
    return text;
}

// The list view's item and text message for one character type.
template <typename Character> struct ListViewText;
template <> struct ListViewText<char> {
    typedef LVITEMA Item;
    static constexpr UINT GetText = LVM_GETITEMTEXTA;
};
template <> struct ListViewText<wchar_t> {
    typedef LVITEMW Item;
    static constexpr UINT GetText = LVM_GETITEMTEXTW;
};

// Reads the rows of the file list from first up to end (every row to the last when end is -1) with the list's
// messages for one character type: the structure and the text buffer are placed in the program's memory, since
// pointers do not cross processes.
template <typename Row, typename Character>
std::vector<Row> ReadRows(const RunningProgram& program, int first = 0, int end = -1) {
    typedef typename ListViewText<Character>::Item Item;
    typedef std::basic_string<Character> Text;
    HWND list = program.Control(ID_FILELIST);
    std::vector<Row> rows;
    constexpr SIZE_T TEXT_CHARACTERS = 4096;
    RemoteMemory remote(program.Process(), sizeof(Item) + TEXT_CHARACTERS * sizeof(Character));
    if (!remote.IsValid()) return rows;
    auto cellText = [&](int row, int column) {
        Item request{};
        request.mask = LVIF_TEXT;
        request.iItem = row;
        request.iSubItem = column;
        request.pszText = reinterpret_cast<Character*>(remote.Address(sizeof(Item)));
        request.cchTextMax = TEXT_CHARACTERS - 1;
        Text text(TEXT_CHARACTERS, Character());
        remote.Write(sizeof(Item), text.data(), TEXT_CHARACTERS * sizeof(Character));
        remote.Write(0, &request, sizeof(request));
        SendWithin(list, ListViewText<Character>::GetText, row, reinterpret_cast<LPARAM>(remote.Address()));
        remote.Read(sizeof(Item), &text[0], (TEXT_CHARACTERS - 1) * sizeof(Character));
        return Text(text.c_str());
    };
    LRESULT count = SendWithin(list, LVM_GETITEMCOUNT, 0, 0);
    if (end >= 0 && end < count) count = end;
    for (int row = first; row < count; ++row) {
        Row read;
        read.Name = cellText(row, 0);
        read.Directory = cellText(row, 1);
        read.SizeText = cellText(row, 2);
        LRESULT state = SendWithin(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
        read.Ticked = (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        rows.push_back(read);
    }
    return rows;
}

}  // namespace

// Sends what a click on a button sends to its dialog.
bool ClickButton(RunningProgram& program, int id, std::vector<SeenMessageBox>& boxes) {
    return program.Command(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(program.Control(id)),
                           boxes);
}

// Selects an entry of the history box the way the box does when the user picks it.
bool SelectHistoryEntry(RunningProgram& program, int index, std::vector<SeenMessageBox>& boxes) {
    HWND history = program.Control(ID_HISTORY);
    SendWithin(history, CB_SETCURSEL, index, 0);
    return program.Command(WM_COMMAND, MAKEWPARAM(ID_HISTORY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(history), boxes);
}

// Reads the entries of the history box, top first.
std::vector<std::string> HistoryEntries(const RunningProgram& program) {
    HWND history = program.Control(ID_HISTORY);
    std::vector<std::string> entries;
    LRESULT count = SendWithin(history, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        LRESULT length = SendWithin(history, CB_GETLBTEXTLEN, index, 0);
        std::wstring text(length > 0 ? length + 1 : 1, L'\0');
        DWORD_PTR copied = 0;
        // Wine copies UTF-16 into the buffer of an ANSI CB_GETLBTEXT sent across processes; the wide message works.
        SendMessageTimeoutW(history, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 5000,
                            &copied);
        text.resize(copied);
        entries.push_back(WideToAnsi(text));
    }
    return entries;
}

// Returns the index of the selected history entry, -1 when none is selected.
int SelectedHistoryIndex(const RunningProgram& program) {
    DWORD_PTR selected = 0;
    if (SendMessageTimeoutA(program.Control(ID_HISTORY), CB_GETCURSEL, 0, 0, SMTO_NORMAL, 5000, &selected) == 0)
        return -2;
    return static_cast<int>(static_cast<LRESULT>(selected));
}

// Tells whether the sub-directory option is checked.
bool OptionChecked(const RunningProgram& program) {
    return SendWithin(program.Control(ID_SUBDIRS), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Reads the summary line.
std::string SummaryText(const RunningProgram& program) { return WindowText(program.Control(ID_SUMMARY)); }

// Returns the width of a file-list column in pixels.
int ColumnWidth(const RunningProgram& program, int column) {
    return static_cast<int>(SendWithin(program.Control(ID_FILELIST), LVM_GETCOLUMNWIDTH, column, 0));
}

// Reads the title of a file-list column.
std::string ColumnTitle(const RunningProgram& program, int column) {
    constexpr SIZE_T TEXT_CAPACITY = 256;
    RemoteMemory remote(program.Process(), sizeof(LVCOLUMNA) + TEXT_CAPACITY);
    if (!remote.IsValid()) return std::string();
    LVCOLUMNA request{};
    request.mask = LVCF_TEXT;
    request.pszText = remote.Address(sizeof(LVCOLUMNA));
    request.cchTextMax = TEXT_CAPACITY - 1;
    remote.ClearText(sizeof(LVCOLUMNA), TEXT_CAPACITY);
    remote.Write(0, &request, sizeof(request));
    if (SendWithin(program.Control(ID_FILELIST), LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(remote.Address())) ==
        0) {
        return "(no column)";
    }
    return remote.ReadText(sizeof(LVCOLUMNA), TEXT_CAPACITY);
}

// Reads every row of the program's file list: name, directory, size text and tick.
std::vector<FileListRow> ReadFileList(const RunningProgram& program) { return ReadRows<FileListRow, char>(program); }

// Reads one row of the program's file list; an empty row when there is none.
FileListRow ReadFileListRow(const RunningProgram& program, int row) {
    std::vector<FileListRow> rows = ReadRows<FileListRow, char>(program, row, row + 1);
    return rows.empty() ? FileListRow() : rows.front();
}

// Reads every row of the program's file list in the list's own Unicode text, as the user sees it.
std::vector<WideFileListRow> ReadWideFileList(const RunningProgram& program) {
    return ReadRows<WideFileListRow, wchar_t>(program);
}

// Changes state bits of a row (selection, focus, check box) the way the list view does for a click.
bool SetRowStateFromOutside(const RunningProgram& program, int row, UINT state, UINT stateMask) {
    RemoteMemory remote(program.Process(), sizeof(LVITEMA));
    if (!remote.IsValid()) return false;
    LVITEMA request{};
    request.mask = LVIF_STATE;
    request.state = state;
    request.stateMask = stateMask;
    remote.Write(0, &request, sizeof(request));
    return SendWithin(program.Control(ID_FILELIST), LVM_SETITEMSTATE, row,
                      reinterpret_cast<LPARAM>(remote.Address())) != 0;
}

// Ticks or unticks a row's check box as a click on it would.
bool SetRowTickedFromOutside(const RunningProgram& program, int row, bool ticked) {
    return SetRowStateFromOutside(program, row, INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// Two rows are the same when all their texts and their check boxes agree.
bool operator==(const FileListRow& left, const FileListRow& right) {
    return left.Name == right.Name && left.Directory == right.Directory && left.SizeText == right.SizeText &&
           left.Ticked == right.Ticked;
}

// Prints a row for a test failure, with the blanks of the size visible.
void PrintTo(const FileListRow& row, std::ostream* out) {
    *out << "{\"" << row.Name << "\", \"" << row.Directory << "\", \"" << row.SizeText << "\""
         << (row.Ticked ? ", ticked" : ", not ticked") << "}";
}
