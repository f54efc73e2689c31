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
    if (copy.empty() || !process_.Start(copy, arguments, folder)) return false;
    frame_ = WaitForWindowTitled(process_, FRAME_TITLE, WindowState::ShownAndAnswering);
    client_ = frame_ != nullptr ? FindChildOfClass(frame_, "MDIClient") : nullptr;
    return client_ != nullptr;
}

// Lists the children of the MDI client from the top of its order.
std::vector<HWND> RunningGallery::Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(client_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Finds the child by the source file its title names.
HWND RunningGallery::ChildOf(const std::string& sourceFile) const {
    for (HWND child : Children()) {
        if (WindowText(child).find("(gallery/" + sourceFile + ")") != std::string::npos) return child;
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
        if (StatusText(part) == text) return true;
    }
    return false;
}

// Posts the close, as the close box does, and waits for the gallery to end.
DWORD RunningGallery::Close() const {
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    process_.WaitForEnd(STEP_LIMIT_MILLISECONDS);
    return process_.ExitCode();
}
