// Drives the runtime gallery from outside its process (see gallery_driver.h).
#include "gallery_driver.h"

#include <commctrl.h>

#include "gallery_commands.h"

namespace {

constexpr char FRAME_TITLE[] = "Vara Zurured Runtime Gallery";
constexpr char PROGRAM_NAME[] = "gallery.exe";
constexpr SIZE_T TEXT_CAPACITY = 1024;

}  // namespace

// Copies the built gallery into the folder, starts it with the arguments and finds its frame and MDI client.
bool RunningGallery::Start(const std::string& folder, const std::string& arguments) {
    std::string copy = CopyProgramInto(WinePathOf(VZ_GALLERY_PATH), folder, PROGRAM_NAME);
    if (copy.empty() || !process_.Start(copy, arguments, folder)) {
        return false;
    }
    frame_ = WaitForWindowTitled(process_, FRAME_TITLE, WindowState::ShownAndAnswering);
    client_ = frame_ != nullptr ? FindChildOfClass(frame_, "MDIClient") : nullptr;
    return client_ != nullptr;
}

// Lists the children of the MDI client from the top of its order.
std::vector<HWND> RunningGallery::Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(client_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// Finds the child by the source file its title names.
HWND RunningGallery::ChildOf(const std::string& sourceFile) const {
    for (HWND child : Children()) {
        if (WindowText(child).find("(gallery/" + sourceFile + ")") != std::string::npos) {
            return child;
        }
    }
    return nullptr;
}

// Reads a part of the status bar with SB_GETTEXT, whose buffer must be in the gallery's memory.
std::string RunningGallery::StatusText(int part) const {
    HWND bar = GetDlgItem(frame_, ID_STATUS_BAR);
    RemoteMemory buffer(process_.Handle(), TEXT_CAPACITY);
    buffer.ClearText(0, TEXT_CAPACITY);
    SendWithin(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer.Address()));
    return buffer.ReadText(0, TEXT_CAPACITY);
}

// Reads the part again until it says the text, at most for the step limit.
bool RunningGallery::WaitForStatus(int part, const std::string& text) const {
    for (DWORD started = GetTickCount(); GetTickCount() - started < STEP_LIMIT_MILLISECONDS; Sleep(POLL_MILLISECONDS)) {
        if (StatusText(part) == text) {
            return true;
        }
    }
    return false;
}

// Posts the close, as the close box does, and waits for the gallery to end.
DWORD RunningGallery::Close() const {
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    process_.WaitForEnd(STEP_LIMIT_MILLISECONDS);
    return process_.ExitCode();
}

// Reads every cell and the tick of every row through a buffer in the gallery's memory.
std::vector<std::vector<std::string>> ListViewCells(const RunningGallery& gallery, HWND list, int columns) {
    constexpr SIZE_T CELL_CAPACITY = 512;
    RemoteMemory buffer(gallery.Process(), sizeof(LVITEMA) + CELL_CAPACITY);
    std::vector<std::vector<std::string>> rows;
    LRESULT count = SendWithin(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < count; ++row) {
        rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            LVITEMA request{};
            request.iSubItem = column;
            request.pszText = buffer.Address(sizeof(LVITEMA));
            request.cchTextMax = CELL_CAPACITY - 1;
            buffer.Write(0, &request, sizeof(request));
            buffer.ClearText(sizeof(LVITEMA), CELL_CAPACITY);
            SendWithin(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(buffer.Address()));
            rows.back().push_back(buffer.ReadText(sizeof(LVITEMA), CELL_CAPACITY));
        }
        LRESULT state = SendWithin(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
        rows.back().push_back((state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? "ticked" : "");
    }
    return rows;
}
