// The runtime gallery, started and driven from outside as a user would: the frame opens its children, the
// "&Window" menu places them, the text child round-trips files through stream in and out, the list child lists a
// folder, the drawing survives covering, the controls child's message box is centred and answered, and closing
// the frame ends the program with exit code 0 after the runtime freed every window's bitmap, pen and font.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gallery_commands.h"
#include "gallery_driver.h"
#include "prepared_files.h"

namespace {

constexpr UINT CASCADE_ID = 0x8005;  // the reserved ids of the "&Window" menu
constexpr UINT TILE_ID = 0x8006;

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool Overlap(const RECT& one, const RECT& other) {
    RECT common;
    return IntersectRect(&common, &one, &other) != 0;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Waits until a file exists and holds at least one byte, then reads it whole.
std::string ReadWhenWritten(const std::string& path) {
    std::string content;
    for (DWORD started = GetTickCount(); GetTickCount() - started < 10000; Sleep(50)) {
        if (ReadWholeFile(path, content) && !content.empty()) break;
    }
    return content;
}

// The screen's pixels in a window's client area, row by row.
std::vector<COLORREF> ClientPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; y += 3) {
        for (int x = 0; x < client.right; x += 3) pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

void PumpFor(DWORD milliseconds) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < milliseconds; Sleep(10)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

// Reads a window's pixels every 200 ms until the condition holds of a reading, ten seconds at most; the last one.
template <typename Condition> std::vector<COLORREF> ReadPixelsUntil(HWND window, Condition condition) {
    std::vector<COLORREF> reading = ClientPixels(window);
    for (DWORD started = GetTickCount(); GetTickCount() - started < 10000 && !condition(reading);) {
        PumpFor(200);
        reading = ClientPixels(window);
    }
    return reading;
}

// Starts the gallery in the folder and opens one child from the frame's menu; the child, or null.
HWND StartWithChild(RunningGallery& gallery, const std::string& folder, UINT command, const char* sourceFile) {
    if (!gallery.Start(folder)) return nullptr;
    gallery.Command(command);
    return gallery.ChildOf(sourceFile);
}

}  // namespace

TEST(Gallery, FrameOpensEachChildFromItsMenuAndTheStatusBarNamesTheActiveOne) {
    ScratchTree folder;
    RunningGallery gallery;
    ASSERT_TRUE(gallery.Start(folder.Root()));
    EXPECT_TRUE(gallery.Children().empty());
    const struct {
        UINT Command;
        const char* SourceFile;
    } children[] = {{CMD_OPEN_TEXT, "text_child.cpp"},
                    {CMD_OPEN_LIST, "list_child.cpp"},
                    {CMD_OPEN_DRAWING, "drawing_child.cpp"},
                    {CMD_OPEN_SCALED, "drawing_child.cpp"},
                    {CMD_OPEN_CONTROLS, "controls_child.cpp"}};
    size_t opened = 0;
    for (const auto& child : children) {
        gallery.Command(child.Command);
        ++opened;
        ASSERT_EQ(opened, gallery.Children().size()) << child.SourceFile;
        HWND active =
            reinterpret_cast<HWND>(SendWithin(FindChildOfClass(gallery.Frame(), "MDIClient"), WM_MDIGETACTIVE, 0, 0));
        EXPECT_NE(std::string::npos, WindowText(active).find("(gallery/" + std::string(child.SourceFile) + ")"));
        EXPECT_EQ(WindowText(active), gallery.StatusText(STATUS_ACTIVE));
    }
    EXPECT_EQ("5 children open", gallery.StatusText(STATUS_CHILDREN));
    gallery.Command(CMD_OPEN_TEXT);  // an open child is brought forward, not opened twice
    EXPECT_EQ(5u, gallery.Children().size());
    EXPECT_EQ(0u, gallery.Close());
}

TEST(Gallery, TileAndCascadeOfTheWindowMenuPlaceTheChildren) {
    ScratchTree folder;
    RunningGallery gallery;
    ASSERT_TRUE(gallery.Start(folder.Root()));
    gallery.Command(CMD_OPEN_ALL);
    std::vector<HWND> children = gallery.Children();
    ASSERT_EQ(5u, children.size());

    gallery.Command(TILE_ID);
    for (size_t one = 0; one < children.size(); ++one) {
        for (size_t other = one + 1; other < children.size(); ++other)
            EXPECT_FALSE(Overlap(WindowRectOf(children[one]), WindowRectOf(children[other]))) << one << " " << other;
    }

    gallery.Command(CASCADE_ID);
    std::vector<RECT> rects;
    for (HWND child : children) rects.push_back(WindowRectOf(child));
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    const LONG stepX = rects[1].left - rects[0].left;
    const LONG stepY = rects[1].top - rects[0].top;
    EXPECT_GT(stepX, 0);
    EXPECT_GT(stepY, 0);
    for (size_t index = 1; index < rects.size(); ++index) {
        EXPECT_EQ(stepX, rects[index].left - rects[index - 1].left) << index;
        EXPECT_EQ(stepY, rects[index].top - rects[index - 1].top) << index;
        EXPECT_TRUE(Overlap(rects[index], rects[index - 1])) << index;
    }
    EXPECT_EQ(0u, gallery.Close());
}

TEST(Gallery, TextChildRoundTripsPlainTextAndRtfThroughStreamInAndOut) {
    ScratchTree folder;
    // Plain text: opened, the file removed, saved again: the same bytes come back.
    const std::string plain = "First line\r\n\tSecond line, indented\r\nThird: 1,234.5 & <more>\r\n";
    const std::string textPath = folder.Root() + "notes.txt";
    ASSERT_TRUE(WriteWholeFile(textPath, plain));
    {
        RunningGallery gallery;
        ASSERT_TRUE(gallery.Start(folder.Root(), "\"" + textPath + "\""));
        ASSERT_TRUE(gallery.WaitForStatus(STATUS_DETAIL, "Opened " + textPath));
        ASSERT_NE(nullptr, gallery.ChildOf("text_child.cpp"));
        ASSERT_TRUE(DeleteFileA(textPath.c_str()));
        gallery.Command(CMD_TEXT_SAVE);
        EXPECT_EQ(plain, ReadWhenWritten(textPath));
        EXPECT_EQ(0u, gallery.Close());
    }

    // RTF: what the control writes, read back and written again, is the same to the byte.
    const std::string rtfPath = folder.Root() + "styled.rtf";
    ASSERT_TRUE(WriteWholeFile(rtfPath, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Plain "
                                        "{\\b bold} and {\\i italic}\\par\n}"));
    std::string written[2];
    for (std::string& save : written) {
        RunningGallery gallery;
        ASSERT_TRUE(gallery.Start(folder.Root(), "\"" + rtfPath + "\""));
        ASSERT_TRUE(gallery.WaitForStatus(STATUS_DETAIL, "Opened " + rtfPath));
        ASSERT_TRUE(DeleteFileA(rtfPath.c_str()));
        gallery.Command(CMD_TEXT_SAVE);
        save = ReadWhenWritten(rtfPath);
        EXPECT_EQ(0u, gallery.Close());
    }
    EXPECT_EQ(0u, written[0].find("{\\rtf1"));
    EXPECT_NE(std::string::npos, written[0].find("bold"));
    EXPECT_NE(std::string::npos, written[0].find("\\b"));
    EXPECT_EQ(written[0], written[1]);
}

TEST(Gallery, ListChildShowsTheEntriesOfItsFolderWithTheirSizes) {
    ScratchTree folder;
    ASSERT_TRUE(WriteFileOfSize(folder.Root() + "leftover.o", 1234));
    ASSERT_TRUE(WriteFileOfSize(folder.Root() + "large.bin", 5000000));
    ASSERT_TRUE(MakeDirectory(folder.Root() + "sub"));
    RunningGallery gallery;
    HWND child = StartWithChild(gallery, folder.Root(), CMD_OPEN_LIST, "list_child.cpp");
    ASSERT_NE(nullptr, child);
    HWND list = FindChildOfClass(child, "SysListView32");
    ASSERT_NE(nullptr, list);

    std::vector<std::vector<std::string>> rows = ListViewCells(gallery.Process(), list, 3);
    std::sort(rows.begin(), rows.end());
    WIN32_FILE_ATTRIBUTE_DATA program{};
    ASSERT_TRUE(GetFileAttributesExA((folder.Root() + "gallery.exe").c_str(), GetFileExInfoStandard, &program));
    const std::vector<std::vector<std::string>> expected = {
        {"gallery.exe", GroupedDigits(program.nFileSizeLow), "file", "ticked"},
        {"large.bin", "5,000,000", "file", "ticked"},
        {"leftover.o", "1,234", "file", "ticked"},
        {"sub", "", "folder", ""},
    };
    ASSERT_EQ(expected.size(), rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row][1] = Trimmed(rows[row][1]);
        EXPECT_EQ(expected[row], rows[row]) << row;
    }
    EXPECT_EQ(0u, gallery.StatusText(STATUS_DETAIL).find("3 files, ")) << gallery.StatusText(STATUS_DETAIL);
    EXPECT_NE(std::string::npos, gallery.StatusText(STATUS_DETAIL).find(" bytes in " + folder.Root()));
    EXPECT_EQ(0u, gallery.Close());
}

TEST(Gallery, DrawingSurvivesBeingCoveredAndUncovered) {
    ScratchTree folder;
    RunningGallery gallery;
    HWND drawing = StartWithChild(gallery, folder.Root(), CMD_OPEN_DRAWING, "drawing_child.cpp");
    ASSERT_NE(nullptr, drawing);
    // Other tests' windows come and go on the same screen: the gallery stays above them while it is read.
    SetWindowPos(gallery.Frame(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The picture is on the screen once two readings a moment apart agree.
    std::vector<COLORREF> previous;
    const std::vector<COLORREF> before = ReadPixelsUntil(drawing, [&](const std::vector<COLORREF>& reading) {
        bool settled = reading == previous;
        previous = reading;
        return settled;
    });
    const size_t drawn = before.size() - std::count(before.begin(), before.end(), RGB(255, 255, 255));
    EXPECT_GT(drawn, 100u) << "text and lines are on the screen";

    RECT area = WindowRectOf(drawing);
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, cover);
    PumpFor(300);
    EXPECT_NE(before, ClientPixels(drawing)) << "the cover hides the drawing";
    DestroyWindow(cover);
    // The window repaints itself from its bitmap when it is uncovered, without the program drawing again.
    EXPECT_EQ(before,
              ReadPixelsUntil(drawing, [&](const std::vector<COLORREF>& reading) { return reading == before; }));
    EXPECT_EQ(0u, gallery.Close());
}

TEST(Gallery, ControlsChildShowsAMessageBoxCentredOnItsOwnerAndReportsTheAnswer) {
    ScratchTree folder;
    RunningGallery gallery;
    HWND controls = StartWithChild(gallery, folder.Root(), CMD_OPEN_CONTROLS, "controls_child.cpp");
    ASSERT_NE(nullptr, controls);
    HWND button = FindWindowExA(controls, nullptr, "Button", "Show Message");
    ASSERT_NE(nullptr, button);
    PostMessageA(button, BM_CLICK, 0, 0);

    HWND box = nullptr;
    for (DWORD started = GetTickCount(); GetTickCount() - started < 10000 && box == nullptr; Sleep(50)) {
        for (HWND window : TopLevelWindowsOf(gallery.ProcessId(), "#32770")) {
            if (IsWindowVisible(window) && WindowText(window) == "Gallery message") box = window;
        }
    }
    ASSERT_NE(nullptr, box);
    // The system gives a message box a top-level owner: the frame that holds the child.
    ASSERT_EQ(gallery.Frame(), GetWindow(box, GW_OWNER));
    RECT owner = WindowRectOf(gallery.Frame());
    RECT shown = WindowRectOf(box);
    EXPECT_NEAR((owner.left + owner.right) / 2, (shown.left + shown.right) / 2, 1);
    EXPECT_NEAR((owner.top + owner.bottom) / 2, (shown.top + shown.bottom) / 2, 1);
    EXPECT_TRUE(PressDialogButton(box, IDOK));
    for (DWORD started = GetTickCount(); GetTickCount() - started < 5000 && IsWindow(box); Sleep(50)) {
    }
    EXPECT_EQ("Message box answered: OK", gallery.StatusText(STATUS_DETAIL));
    EXPECT_EQ(0u, gallery.Close());
}

// The gallery checks, after its frame closed, that the backing bitmap, pen and font of every window it opened
// are no live objects any more; it ends with 3 when one is.
TEST(Gallery, ClosingTheFrameWithEveryChildOpenExitsZeroHavingFreedTheirObjects) {
    ScratchTree folder;
    RunningGallery gallery;
    ASSERT_TRUE(gallery.Start(folder.Root(), "--open-all"));
    // The children open once the frame is on the screen.
    for (DWORD started = GetTickCount(); GetTickCount() - started < 10000 && gallery.Children().size() < 5; Sleep(50)) {
    }
    ASSERT_EQ(5u, gallery.Children().size());
    EXPECT_EQ(0u, gallery.Close());
}
