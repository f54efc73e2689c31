// The list child: a list view with check boxes and fitted columns, filled from a directory search of a folder
// (the program's own at first, then one the user picks), sizes laid out with a picture, a summary in the status
// bar.
#include "gallery.h"

#include <commctrl.h>
#include <shlobj.h>

DialogRecord ListChild;

namespace {

constexpr char TITLE[] = "List: list view and directory search (gallery/list_child.cpp)";
constexpr int32_t ID_FILES = 1;
constexpr int32_t COLUMN_COUNT = 3;

int32_t ListCommand(int32_t command, TypedArgument a1 = ArgNone(), TypedArgument a2 = ArgNone(),
                    TypedArgument a3 = ArgNone()) {
    return CommonControlCommand(&ListChild, ID_FILES, command, a1, a2, a3);
}

void TickRow(int32_t row) {
    LVITEMA state = {};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(2);
    SendControlMessage(ArgRecord(&ListChild), LVM_SETITEMSTATE, row, ArgRecord(&state), ID_FILES);
}

// One row: the name, the size under a grouping picture (directories show none), and what the entry is; files
// start ticked.
void AddRow(int32_t row, const char* name, uint32_t attributes, int64_t size) {
    bool isDirectory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    ListCommand(LIST_VIEW_INSERT_ITEM, ArgInt(row), ArgText(name));
    char* sizeText = isDirectory ? DuplicateString("") : FormatPicture("%q###,###,###,###", size);
    ListCommand(LIST_VIEW_SET_ITEM_TEXT, ArgInt(row), ArgInt(1), ArgText(sizeText));
    ListCommand(LIST_VIEW_SET_ITEM_TEXT, ArgInt(row), ArgInt(2), ArgText(isDirectory ? "folder" : "file"));
    MemFree(sizeText);
    if (!isDirectory) TickRow(row);
}

// Lists every entry of a folder (its path ends in a backslash) and writes the summary.
void FillList(const char* folder) {
    ListCommand(LIST_VIEW_DELETE_ALL_ITEMS);
    char* pattern = ConcatStrings({folder, "*.*"});
    FindRecord* search = FindOpen(pattern);
    MemFree(pattern);
    int32_t files = 0;
    int64_t bytes = 0;
    int32_t row = 0;
    uint32_t attributes = 0;
    for (char* name = FindNext(search, &attributes); name[0] != 0; name = FindNext(search, &attributes)) {
        if (lstrcmpA(name, ".") != 0 && lstrcmpA(name, "..") != 0) {
            AddRow(row++, name, attributes, FindEntrySize(search));
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                files++;
                bytes += FindEntrySize(search);
            }
        }
        MemFree(name);
    }
    FindEnd(search);
    for (int32_t column = 0; column < COLUMN_COUNT; column++)
        ListCommand(LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column), ArgInt(LVSCW_AUTOSIZE_USEHEADER));
    char* count = GroupedNumberText(files);
    char* total = GroupedNumberText(bytes);
    char* summary = ConcatStrings({count, " files, ", total, " bytes in ", folder});
    SetStatusText(STATUS_DETAIL, summary);
    for (char* text : {summary, total, count}) MemFree(text);
}

void FitList() {
    RECT client = {};
    GetClientRect(ListChild.Window, &client);
    MoveWindow(GetDlgItem(ListChild.Window, ID_FILES), 0, 0, client.right, client.bottom, TRUE);
}

void AddListView() {
    AddControl(&ListChild, KIND_LISTVIEW, "", 0, 0, 100, 100, LVS_REPORT | LVS_SHOWSELALWAYS, ID_FILES);
    SendControlMessage(ArgRecord(&ListChild), LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                       ArgInt(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), ID_FILES);
    const char* headings[COLUMN_COUNT] = {"Name", "Size", "Kind"};
    for (int32_t column = 0; column < COLUMN_COUNT; column++)
        ListCommand(LIST_VIEW_INSERT_COLUMN, ArgInt(column), ArgText(headings[column]));
    FitList();
}

int32_t ListChildHandler() {
    if (HandlerContext.Message == RTM_SIZE) {
        FitList();
        return 0;
    }
    return CommonChildMessage(&ListChild, TITLE);
}

// The runtime has no folder browser: the shell's asks for the folder.
bool AskFolder(char* folder) {
    BROWSEINFOA request = {};
    request.hwndOwner = GalleryFrame.Window;
    request.lpszTitle = "Folder to list";
    request.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST item = SHBrowseForFolderA(&request);
    if (item == nullptr) return false;
    bool found = SHGetPathFromIDListA(item, folder) != FALSE;
    CoTaskMemFree(item);
    if (found && folder[0] != 0 && folder[StringLength(folder) - 1] != '\\') AppendString(folder, "\\");
    return found;
}

}  // namespace

// Lists a folder the user picks, in the list child (opened first when it is not open).
int32_t ChooseListFolder() {
    OpenListChild();
    char folder[MAX_PATH + 2] = "";
    if (AskFolder(folder)) FillList(folder);
    return 1;
}

// Opens the list child (or brings it forward); a new one lists the program's own folder.
void OpenListChild() {
    bool wasOpen = ListChild.Window != nullptr;
    if (!OpenChild(&ListChild, TITLE, WF_NOAUTODRAW, 560, 360, ListChildHandler) || wasOpen) return;
    AddListView();
    char* folder = GetStartPath();
    FillList(folder);
    MemFree(folder);
}
