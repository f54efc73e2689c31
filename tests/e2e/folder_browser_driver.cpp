// The system's folder browser the cleaner shows, driven from outside (see folder_browser_driver.h).
#include "folder_browser_driver.h"

#include <commctrl.h>

namespace {

// The text of a tree item, read through a buffer in the program's memory.
std::string TreeItemText(const RunningProgram& program, HWND tree, HTREEITEM item) {
    constexpr SIZE_T TEXT_CAPACITY = 512;
    RemoteMemory remote(program.Process(), sizeof(TVITEMA) + TEXT_CAPACITY);
    if (!remote.IsValid()) return std::string();
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = remote.Address(sizeof(TVITEMA));
    request.cchTextMax = TEXT_CAPACITY - 1;
    remote.ClearText(sizeof(TVITEMA), TEXT_CAPACITY);
    remote.Write(0, &request, sizeof(request));
    SendWithin(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address()));
    return remote.ReadText(sizeof(TVITEMA), TEXT_CAPACITY);
}

// The item in the relation to another (its first child, its next sibling, the root, the selection).
HTREEITEM TreeNeighbour(HWND tree, HTREEITEM item, WPARAM relation) {
    return reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Finds the child of an item whose text satisfies the test, expanding the item first so its children exist.
template <typename Matches>
HTREEITEM FindTreeChild(const RunningProgram& program, HWND tree, HTREEITEM parent, Matches matches) {
    SendWithin(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (HTREEITEM child = TreeNeighbour(tree, parent, TVGN_CHILD); child != nullptr;
         child = TreeNeighbour(tree, child, TVGN_NEXT)) {
        if (matches(TreeItemText(program, tree, child))) return child;
    }
    return nullptr;
}

}  // namespace

// Waits for the program's folder browser: a dialog of the process that holds a folder tree.
HWND WaitForFolderBrowser(DWORD processId, DWORD timeoutMilliseconds) {
    DWORD started = GetTickCount();
    do {
        for (HWND window : TopLevelWindowsOf(processId, "#32770")) {
            if (IsWindowVisible(window) && FindChildOfClass(window, "SysTreeView32") != nullptr) return window;
        }
        Sleep(POLL_MILLISECONDS);
    } while (GetTickCount() - started < timeoutMilliseconds);
    return nullptr;
}

// Reads the text of the folder browser's selected tree item.
std::string SelectedFolderItemText(const RunningProgram& program, HWND browser) {
    HWND tree = FindChildOfClass(browser, "SysTreeView32");
    HTREEITEM selected = TreeNeighbour(tree, nullptr, TVGN_CARET);
    return selected == nullptr ? std::string() : TreeItemText(program, tree, selected);
}

// Walks the folder tree from the desktop down a path ("C:\dir\sub") and selects the folder, as a user would.
bool SelectFolderPath(const RunningProgram& program, HWND browser, const std::string& path) {
    HWND tree = FindChildOfClass(browser, "SysTreeView32");
    HTREEITEM desktop = TreeNeighbour(tree, nullptr, TVGN_ROOT);
    if (tree == nullptr || desktop == nullptr || path.size() < 3 || path[1] != ':') return false;
    // Drives hang below the computer item and show their letter as "(C:)".
    std::string driveMark = "(" + path.substr(0, 2) + ")";
    HTREEITEM current = nullptr;
    SendWithin(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(desktop));
    for (HTREEITEM top = TreeNeighbour(tree, desktop, TVGN_CHILD); top != nullptr && current == nullptr;
         top = TreeNeighbour(tree, top, TVGN_NEXT)) {
        current = FindTreeChild(program, tree, top,
                                [&](const std::string& text) { return text.find(driveMark) != std::string::npos; });
    }
    size_t position = 3;
    while (current != nullptr && position < path.size()) {
        size_t end = path.find('\\', position);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(position, end - position);
        position = end + 1;
        if (component.empty()) continue;
        current = FindTreeChild(program, tree, current, [&](const std::string& text) {
            return lstrcmpiA(text.c_str(), component.c_str()) == 0;
        });
    }
    if (current == nullptr) return false;
    SendWithin(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(current));
    return SendWithin(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current)) != 0;
}
