// Frame windows: the "&Window" menu, the MDI client, MDI children and their arrangement on the reserved menu ids,
// bars beside the client, default processing.
#include "windows_test_support.h"

#include <commctrl.h>

#include <string>

namespace {

// A frame with two MDI children, each with the recording handler.
struct FrameWithChildren {
    // Declared with the frame last, so the frame member is destroyed first, then Second, then
    // First.
    ScopedWindow First;
    ScopedWindow Second;
    ScopedWindow Frame;
    FrameWithChildren() {
        EXPECT_EQ(1, OpenWindow(&Frame.Record, 0, 0, 600, 450, WF_MDIFRAME, nullptr, "Frame", RecordingHandler));
        EXPECT_EQ(1, OpenWindow(&First.Record, 10, 10, 200, 150, 0, &Frame.Record, "First", RecordingHandler));
        EXPECT_EQ(1, OpenWindow(&Second.Record, 40, 40, 200, 150, 0, &Frame.Record, "Second", RecordingHandler));
        // Handles the messages queued while the windows were opened, so each test starts from an
        // empty queue.
        PumpMessages();
    }
    HWND Client() const { return Frame.Record.ClientChild; }
};

// The text of the item at a position; stays empty when the item has none, as the buffer starts
// empty.
std::string MenuText(HMENU menu, UINT position) {
    char text[64] = "";
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// Filled inside the handler when it sees RTM_MENUPICK, so the rectangles show the arrangement as
// it stood at that moment.
RECT WindowRectsAtMenuPick[2];

// Counts the RTM_MENUPICK messages among those the recording handler has seen so far.
int MenuPicksSeen() {
    int picks = 0;
    for (const SeenMessage& seen : SeenMessages) {
        if (seen.Context.Message == RTM_MENUPICK) ++picks;
    }
    return picks;
}

// The MDI client's own procedure, and the arrange messages the client was sent with the picks seen by then
WNDPROC ClientProcedure;
struct ArrangeMessage {
    UINT Message;
    int PicksSeenBefore;
};
// One entry for each arrange message the client received; PicksSeenBefore of 0 means the
// arrangement came before the handler saw the pick.
std::vector<ArrangeMessage> ArrangeMessages;

LRESULT CALLBACK RecordArrangeMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The range from WM_MDITILE to WM_MDIICONARRANGE covers tile, cascade and icon arrangement.
    if (message >= WM_MDITILE && message <= WM_MDIICONARRANGE) ArrangeMessages.push_back({message, MenuPicksSeen()});
    return CallWindowProcA(ClientProcedure, window, message, wParam, lParam);
}

}  // namespace

TEST(FrameWindow, HasAWindowMenuAndAnMdiClientFillingItsClientArea) {
    ScopedWindow frame;
    DialogRecord& record = frame.Record;
    ASSERT_EQ(1, OpenWindow(&record, 0, 0, 500, 400, WF_MDIFRAME, nullptr, "Frame", nullptr));
    HMENU bar = GetMenu(record.Window);
    ASSERT_NE(nullptr, bar);
    // Exactly one top-level item: the frame adds "&Window" and nothing else.
    ASSERT_EQ(1, GetMenuItemCount(bar));
    EXPECT_EQ("&Window", MenuText(bar, 0));
    HMENU windowMenu = GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, windowMenu);
    struct Item {
        const char* Text;
        UINT Id;
    } items[] = {{"&Cascade", IDM_CASCADE}, {"&Tile", IDM_TILE}, {"&Arrange Icons", IDM_ARRANGEICONS}};
    // At least three, since items may follow the three fixed ones.
    ASSERT_GE(GetMenuItemCount(windowMenu), 3);
    for (UINT position = 0; position < 3; ++position) {
        EXPECT_EQ(items[position].Text, MenuText(windowMenu, position));
        EXPECT_EQ(items[position].Id, GetMenuItemID(windowMenu, position));
    }

    HWND client = record.ClientChild;
    ASSERT_NE(nullptr, client);
    char className[32] = "";
    GetClassNameA(client, className, sizeof(className));
    EXPECT_EQ(0, lstrcmpiA("MDICLIENT", className));
    EXPECT_EQ(record.Window, GetParent(client));
    EXPECT_EQ(MDI_CLIENT_ID, GetDlgCtrlID(client));
    // The class atom of a real MDI client must equal MdiClientAtom, which the runtime uses to
    // recognise it.
    EXPECT_EQ(static_cast<ATOM>(GetClassWord(client, GCW_ATOM)), MdiClientAtom);
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(client, GWL_STYLE));
    EXPECT_EQ(static_cast<uint32_t>(WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE),
              style & (WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE));

    // Without bars the frame's own processing keeps the client over the whole client area.
    SetClientSize(record.Window, 420, 300);
    // In the frame's client coordinates, so a client filling the area spans 0,0 to 420,300.
    RECT placed = WindowRectIn(client, record.Window);
    EXPECT_EQ(0, placed.left);
    EXPECT_EQ(0, placed.top);
    EXPECT_EQ(420, placed.right);
    EXPECT_EQ(300, placed.bottom);
}

TEST(FrameWindow, ChildrenOfAFrameAreMdiChildrenOfItsClient) {
    FrameWithChildren frame;
    HWND child = frame.Second.Record.Window;
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(frame.Client(), GetParent(child));
    EXPECT_NE(0u, static_cast<uint32_t>(GetWindowLongA(child, GWL_EXSTYLE)) & WS_EX_MDICHILD);
    // Window slot 0 holds the address of the child's record, as for any runtime window.
    EXPECT_EQ(reinterpret_cast<LONG>(&frame.Second.Record), GetWindowLongA(child, 0));
    // The child opened last is the active one.
    EXPECT_EQ(child, reinterpret_cast<HWND>(SendMessageA(frame.Client(), WM_MDIGETACTIVE, 0, 0)));

    // Maximising through the child's default processing (DefMDIChildProcA) maximises it inside the client,
    // which puts the child's system menu and buttons into the frame's menu bar.
    SendMessageA(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages();
    BOOL maximized = FALSE;
    // WM_MDIGETACTIVE also writes whether the active child is maximised through lParam.
    SendMessageA(frame.Client(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    EXPECT_TRUE(maximized);
    // More than one item because the maximised child's system menu and buttons join "&Window" in
    // the frame's bar.
    EXPECT_GT(GetMenuItemCount(GetMenu(frame.Frame.Record.Window)), 1);
    // Restores the child before the FrameWithChildren members end.
    SendMessageA(frame.Client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
}

TEST(FrameWindow, TileAndCascadeActBeforeTheHandlerSeesTheMenuPickOfTheActiveChild) {
    struct Case {
        const char* Name;
        UINT MenuId;
        bool Tiled;
    } cases[] = {{"&Tile", IDM_TILE, true}, {"&Cascade", IDM_CASCADE, false}};
    for (const Case& test : cases) {
        FrameWithChildren frame;
        HWND first = frame.First.Record.Window;
        HWND second = frame.Second.Record.Window;
        ForgetSeenMessages();
        // Runs inside the handler; with both children live it snapshots their places only for the
        // pick, not other messages.
        Reaction = [&] {
            if (HandlerContext.Message == RTM_MENUPICK) {
                WindowRectsAtMenuPick[0] = WindowRectIn(first, frame.Client());
                WindowRectsAtMenuPick[1] = WindowRectIn(second, frame.Client());
            }
            return 0;
        };
        // A WM_COMMAND whose wParam is the menu id and lParam 0 is the form a menu choice takes.
        SendMessageA(frame.Frame.Record.Window, WM_COMMAND, test.MenuId, 0);
        const SeenMessage* pick = nullptr;
        // Keeps the last pick seen, if there are several.
        for (const SeenMessage& seen : SeenMessages) {
            if (seen.Context.Message == RTM_MENUPICK) pick = &seen;
        }
        ASSERT_NE(nullptr, pick) << test.Name;
        EXPECT_EQ(static_cast<int32_t>(test.MenuId), pick->Context.MenuId) << test.Name;
        // The pick goes to Second, the child opened last and so the active one.
        EXPECT_EQ(&frame.Second.Record, pick->Context.Window) << test.Name << ": attributed to the active child";

        RECT client;
        GetClientRect(frame.Client(), &client);
        const RECT& a = WindowRectsAtMenuPick[0];
        const RECT& b = WindowRectsAtMenuPick[1];
        RECT overlap;
        bool overlapping = IntersectRect(&overlap, &a, &b) != FALSE;
        if (test.Tiled) {
            // Tiled horizontally: side by side vertically, each as wide as the client.
            EXPECT_FALSE(overlapping) << test.Name;
            // The client rectangle starts at 0, so right is its width; a horizontal tile makes
            // each child that wide.
            EXPECT_EQ(client.right, a.right - a.left) << test.Name;
            EXPECT_EQ(client.right, b.right - b.left) << test.Name;
        } else {
            // Cascaded: overlapping, each lower and further right than the one behind it.
            EXPECT_TRUE(overlapping) << test.Name;
            EXPECT_NE(a.left, b.left) << test.Name;
            EXPECT_NE(a.top, b.top) << test.Name;
            EXPECT_EQ(a.right - a.left, b.right - b.left) << test.Name;
        }
        ForgetSeenMessages();
    }
}

TEST(FrameWindow, ReservedMenuIdsArrangeTheMdiClientBeforeTheHandlerSeesThePick) {
    struct Case {
        const char* Name;
        UINT MenuId;
        UINT Arrangement;  // 0: none
    } cases[] = {
        {"&Cascade", IDM_CASCADE, WM_MDICASCADE},
        {"&Tile", IDM_TILE, WM_MDITILE},
        {"&Arrange Icons", IDM_ARRANGEICONS, WM_MDIICONARRANGE},
        {"the id after them", IDM_ARRANGEICONS + 1, 0},
        {"a program's own menu id", 0x100, 0},
    };
    FrameWithChildren frame;
    // Puts RecordArrangeMessages in front of the client's procedure and keeps the old one so it
    // can pass every message on.
    ClientProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongA(frame.Client(), GWL_WNDPROC, reinterpret_cast<LONG>(RecordArrangeMessages)));
    for (const Case& test : cases) {
        ForgetSeenMessages();
        ArrangeMessages.clear();
        SendMessageA(frame.Frame.Record.Window, WM_COMMAND, test.MenuId, 0);
        // Exactly one pick for every id, including those that arrange nothing: the handler sees
        // each menu id.
        EXPECT_EQ(1, MenuPicksSeen()) << test.Name;
        if (!test.Arrangement) {
            // The id after the three reserved ones and an ordinary id must not reach the client as
            // arrange messages.
            EXPECT_TRUE(ArrangeMessages.empty()) << test.Name;
            continue;
        }
        ASSERT_EQ(1u, ArrangeMessages.size()) << test.Name;
        EXPECT_EQ(test.Arrangement, ArrangeMessages[0].Message) << test.Name;
        EXPECT_EQ(0, ArrangeMessages[0].PicksSeenBefore) << test.Name << ": arranged before the handler saw the pick";
    }
    // The client's procedure is put back before the frame and children are closed.
    SetWindowLongA(frame.Client(), GWL_WNDPROC, reinterpret_cast<LONG>(ClientProcedure));
    ForgetSeenMessages();
}

TEST(FrameWindow, StatusBarAndTopToolBarShrinkTheMdiClientInsteadOfTheFramesOwnSizing) {
    ScopedWindow frame;
    DialogRecord& record = frame.Record;
    ASSERT_EQ(1, OpenWindow(&record, 0, 0, 600, 450, WF_MDIFRAME, nullptr, "Frame", nullptr));
    HWND toolBar = AddCustomControl(&record, TOOLBARCLASSNAME, "", CCS_TOP, 0, 0, 0, 0, 0, 70);
    ASSERT_NE(nullptr, toolBar);
    AddControl(&record, KIND_STATUSBAR, "Ready", 0, 0, 0, 0, 0, 71);
    // Found by its id, 71, since the status bar's handle is not returned.
    HWND statusBar = GetDlgItem(record.Window, 71);
    ASSERT_NE(nullptr, statusBar);
    RECT toolBarRect;
    RECT statusBarRect;
    GetWindowRect(toolBar, &toolBarRect);
    GetWindowRect(statusBar, &statusBarRect);
    int toolBarHeight = toolBarRect.bottom - toolBarRect.top;
    int statusBarHeight = statusBarRect.bottom - statusBarRect.top;
    ASSERT_GT(toolBarHeight, 0);
    ASSERT_GT(statusBarHeight, 0);

    // Resizing makes the frame lay out its children again, so the bars take their space and the
    // client gets the rest.
    SetClientSize(record.Window, 500, 380);
    RECT placed = WindowRectIn(record.ClientChild, record.Window);
    EXPECT_EQ(0, placed.left);
    // With, say, a 26-pixel tool bar and a 20-pixel status bar, the client spans from 26 down to
    // 360 of the 380-pixel area.
    EXPECT_EQ(toolBarHeight, placed.top);
    EXPECT_EQ(500, placed.right);
    EXPECT_EQ(380 - statusBarHeight, placed.bottom);
}
