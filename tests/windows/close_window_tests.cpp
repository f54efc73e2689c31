// Closing runtime windows: the window, its backing bitmap, pen and font go, the record is cleared, twice is safe.
#include "windows_test_support.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

// The handles a window owns, copied out of its record before closing, because closing clears the
// record and they are still needed to check that each object was freed.
struct OwnedObjects {
    HBITMAP Bitmap;
    HPEN Pen;
    HFONT Font;
};

OwnedObjects ObjectsOf(const DialogRecord& record) { return {record.BackingBitmap, record.Pen, record.Font}; }

void ExpectGone(const OwnedObjects& objects, const char* name) {
    EXPECT_FALSE(IsLiveObject(objects.Bitmap)) << name << ": backing bitmap";
    EXPECT_FALSE(IsLiveObject(objects.Pen)) << name << ": pen";
    EXPECT_FALSE(IsLiveObject(objects.Font)) << name << ": font";
}

// Cleared means every byte matches a record value-initialised with {}, so any field left set by
// the close makes this false.
bool IsCleared(const DialogRecord& record) {
    DialogRecord empty{};
    return memcmp(&record, &empty, sizeof(record)) == 0;
}

// The windows that saw WM_DESTROY, in order, through a procedure put in front of their own.
std::vector<HWND> DestroyedInOrder;

// The earlier procedure is read from the property before anything else, so the message is still
// passed on at WM_NCDESTROY after the property is removed; removing it there leaves no property on
// the dead window.
LRESULT CALLBACK NoteDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, "NoteDestroyPrevious"));
    if (message == WM_DESTROY) DestroyedInOrder.push_back(window);
    if (message == WM_NCDESTROY) RemovePropA(window, "NoteDestroyPrevious");
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

// SetWindowLongPtrA returns the procedure it replaces, which is kept as a property for NoteDestroy
// to chain to; this must happen before the window is destroyed.
void WatchDestroy(HWND window) {
    SetPropA(
        window, "NoteDestroyPrevious",
        reinterpret_cast<HANDLE>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteDestroy))));
}

// The index in DestroyedInOrder; a window that never saw WM_DESTROY gets the list's size, after
// every recorded window.
size_t DestroyPosition(HWND window) {
    return static_cast<size_t>(std::find(DestroyedInOrder.begin(), DestroyedInOrder.end(), window) -
                               DestroyedInOrder.begin());
}

}  // namespace

TEST(CloseRuntimeWindow, DestroysTheWindowFreesItsObjectsAndClearsTheRecord) {
    // One case for each kind of backing bitmap, and one for a frame, which also has a menu and an
    // MDI client.
    struct Case {
        const char* Name;
        uint32_t Flags;
    } cases[] = {
        {"screen-sized bitmap", 0},
        {"no bitmap", WF_NOAUTODRAW},
        {"scaled bitmap", WF_SCALEDBITMAP},
        {"frame window", WF_MDIFRAME},
    };
    for (const Case& test : cases) {
        // Clears earlier messages so SawMessage below sees only what this case's window received.
        ForgetSeenMessages();
        DialogRecord record{};
        ASSERT_EQ(1, OpenWindow(&record, 0, 0, 300, 200, test.Flags, nullptr, test.Name, RecordingHandler));
        HWND window = record.Window;
        // Taken now because the window, and the handle to reach its menu, are gone after the
        // close.
        HMENU menu = GetMenu(window);
        // A pen and a font chosen while drawing become the window's own, and are freed with it.
        HDC context = BeginWindowDraw(&record);
        SelectObject(context, CreatePen(PS_SOLID, 2, RGB(1, 2, 3)));
        EndWindowDraw(&record, context, 1);
        // Registering a handler for WM_APP gives the window a handler table, so AnyHandlerTables
        // after the close shows whether the close removed it.
        SetMessageHandler(&record, WM_APP, RecordingHandler);
        ASSERT_TRUE(AnyHandlerTables()) << test.Name;
        // Copied before the close because the close clears these fields in the record.
        OwnedObjects objects = ObjectsOf(record);
        ASSERT_TRUE(IsLiveObject(objects.Pen)) << test.Name;

        EXPECT_EQ(1, CloseRuntimeWindow(&record)) << test.Name;
        EXPECT_FALSE(IsWindow(window)) << test.Name;
        EXPECT_TRUE(SawMessage(WM_DESTROY)) << test.Name << ": the handler sees its window end";
        ExpectGone(objects, test.Name);
        EXPECT_TRUE(IsCleared(record)) << test.Name;
        EXPECT_FALSE(AnyHandlerTables()) << test.Name << ": the window's handler tables went with it";
        if (test.Flags & WF_MDIFRAME) {
            EXPECT_FALSE(IsMenu(menu)) << test.Name;
        }

        // A cleared record has no window, so a second close returns 0 and leaves the record
        // cleared.
        EXPECT_EQ(0, CloseRuntimeWindow(&record)) << test.Name << ": closing again does nothing";
        EXPECT_TRUE(IsCleared(record)) << test.Name;
        ForgetSeenMessages();
    }
    // A null record is accepted and returns 0.
    EXPECT_EQ(0, CloseRuntimeWindow(nullptr));
}

TEST(CloseRuntimeWindow, ClosingAFrameReleasesItsChildrenAndAChildClosesAlone) {
    DialogRecord frame{};
    DialogRecord first{};
    DialogRecord second{};
    ASSERT_EQ(1, OpenWindow(&frame, 0, 0, 500, 400, WF_MDIFRAME, nullptr, "Frame", nullptr));
    ASSERT_EQ(1, OpenWindow(&first, 0, 0, 200, 150, 0, &frame, "First", nullptr));
    ASSERT_EQ(1, OpenWindow(&second, 30, 30, 200, 150, 0, &frame, "Second", nullptr));
    // Kept because closing the frame clears ClientChild in its record.
    HWND client = frame.ClientChild;
    OwnedObjects firstObjects = ObjectsOf(first);
    OwnedObjects secondObjects = ObjectsOf(second);

    EXPECT_EQ(1, CloseRuntimeWindow(&second));
    ExpectGone(secondObjects, "closed child");
    EXPECT_TRUE(IsCleared(second));
    EXPECT_TRUE(IsWindow(frame.Window));
    // With Second gone from the client's list, WM_MDIGETACTIVE reports First, the only child left.
    EXPECT_EQ(first.Window, reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)))
        << "the client knows the child is gone";

    // Only the frame's record is passed, yet the close must also free First's objects and clear
    // its record.
    EXPECT_EQ(1, CloseRuntimeWindow(&frame));
    ExpectGone(firstObjects, "child of the closed frame");
    EXPECT_TRUE(IsCleared(first));
    EXPECT_TRUE(IsCleared(frame));
    // First was cleared by the frame's close, so closing it again returns 0.
    EXPECT_EQ(0, CloseRuntimeWindow(&first));
}

// The MDI client frees its list of children when it sees WM_DESTROY; a child ending after that would make it walk
// freed memory and renumber the control ids of whatever windows it reads there, other programs' windows included.
// However the frame goes, its children end before its client.
TEST(CloseRuntimeWindow, AFrameGoingEndsItsChildrenBeforeItsMdiClient) {
    const bool throughTheRuntime[] = {true, false};
    for (bool runtime : throughTheRuntime) {
        SCOPED_TRACE(runtime ? "CloseRuntimeWindow" : "DestroyWindow");
        DialogRecord frame{};
        DialogRecord children[3] = {};
        ASSERT_EQ(1, OpenWindow(&frame, 0, 0, 500, 400, WF_MDIFRAME, nullptr, "Frame", nullptr));
        for (int index = 0; index < 3; index++)
            ASSERT_EQ(1, OpenWindow(&children[index], 20 * index, 20 * index, 200, 150, 0, &frame, "Child", nullptr));
        // Emptied after opening, so only the destruction below is recorded.
        DestroyedInOrder.clear();
        HWND frameWindow = frame.Window;
        WatchDestroy(frameWindow);
        WatchDestroy(frame.ClientChild);
        HWND client = frame.ClientChild;
        for (DialogRecord& child : children) WatchDestroy(child.Window);
        // Saved because both ways of ending the frame clear the child records.
        HWND childWindows[3] = {children[0].Window, children[1].Window, children[2].Window};

        if (runtime) {
            EXPECT_EQ(1, CloseRuntimeWindow(&frame));
        } else {
            EXPECT_TRUE(DestroyWindow(frameWindow));
        }
        // Five: the frame, its MDI client and the three children.
        ASSERT_EQ(5u, DestroyedInOrder.size());
        EXPECT_EQ(frameWindow, DestroyedInOrder.front()) << "the frame's handler sees the end first";
        // Each child must reach WM_DESTROY before the client frees its list of children.
        for (HWND child : childWindows) EXPECT_LT(DestroyPosition(child), DestroyPosition(client));
        for (DialogRecord& child : children) EXPECT_TRUE(IsCleared(child));
        EXPECT_TRUE(IsCleared(frame));
    }
}

TEST(CloseRuntimeWindow, AnEarlierWindowOfAReopenedRecordLeavesTheRecordToTheNewerOne) {
    // The ScopedWindow holds the record, so the newer window is also ended if a check fails.
    ScopedWindow opened;
    DialogRecord& record = opened.Record;
    ASSERT_EQ(1, OpenWindow(&record, 0, 0, 200, 100, WF_HIDDEN, nullptr, "", nullptr));
    HWND earlier = record.Window;
    // Opening the same record again moves it to a second window while the earlier window still
    // exists.
    ASSERT_EQ(1, OpenWindow(&record, 0, 0, 200, 100, WF_HIDDEN, nullptr, "", nullptr));
    OwnedObjects newer = ObjectsOf(record);
    HWND window = record.Window;
    // Destroying the earlier window must not clear the record or free the objects, which now
    // belong to the newer window.
    DestroyWindow(earlier);
    EXPECT_EQ(window, record.Window);
    EXPECT_TRUE(IsLiveObject(newer.Bitmap));
    EXPECT_TRUE(IsLiveObject(newer.Pen));
    EXPECT_TRUE(IsLiveObject(newer.Font));
    EXPECT_EQ(1, CloseRuntimeWindow(&record));
    ExpectGone(newer, "newer window");
}

TEST(CloseRuntimeWindow, LeavesDialogsAndOtherWindowsAlone) {
    // A window of the system's STATIC class, none of the runtime's own.
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DialogRecord foreign{};
    foreign.Window = plain;
    foreign.Handler = RecordingHandler;
    // Returns 0 and leaves the window and every field of the foreign record as they were.
    EXPECT_EQ(0, CloseRuntimeWindow(&foreign));
    EXPECT_TRUE(IsWindow(plain));
    EXPECT_EQ(plain, foreign.Window);
    EXPECT_EQ(&RecordingHandler, foreign.Handler);
    DestroyWindow(plain);
}

TEST(CloseRuntimeWindow, ManyWindowsOpenedAndClosedLeaveNoObjectBehind) {
    // Every bitmap variant plus a frame, each opened hidden.
    const uint32_t flags[] = {0, WF_NOAUTODRAW, WF_SCALEDBITMAP, WF_WINDOWBITMAP, WF_MDIFRAME};
    std::vector<OwnedObjects> owned;
    std::vector<HMENU> menus;
    // 12 rounds of 5 flags open 60 windows and 12 MDI children, so a leak of one object per window
    // adds up.
    for (int round = 0; round < 12; ++round) {
        for (uint32_t flag : flags) {
            DialogRecord record{};
            DialogRecord child{};
            ASSERT_EQ(1, OpenWindow(&record, 0, 0, 160, 120, flag | WF_HIDDEN, nullptr, "", nullptr));
            if (flag & WF_MDIFRAME) {
                // The child is never closed on its own; closing the frame must free its objects
                // and the frame's menu.
                ASSERT_EQ(1, OpenWindow(&child, 0, 0, 80, 60, 0, &record, "", nullptr));
                owned.push_back(ObjectsOf(child));
                menus.push_back(GetMenu(record.Window));
            }
            DrawOutputText(&record, "text", 4);
            owned.push_back(ObjectsOf(record));
            // The return value is not checked here; all the handles are checked together after the
            // last round.
            CloseRuntimeWindow(&record);
        }
    }
    int live = 0;
    for (const OwnedObjects& objects : owned)
        live += IsLiveObject(objects.Bitmap) + IsLiveObject(objects.Pen) + IsLiveObject(objects.Font);
    EXPECT_EQ(0, live);
    for (HMENU menu : menus) EXPECT_FALSE(IsMenu(menu));
}
