// The window procedure: creation messages through PendingWindow, set-up held back, closing left to the handler,
// sizing, mouse focus, the cursor (by the same rule as the dialog procedure's) and control reflection.
#include "windows_test_support.h"

namespace {

// Index of the first call with the message, or -1 if there is none. The order checks compare these
// first occurrences.
int IndexOf(uint32_t message) {
    for (size_t index = 0; index < SeenMessages.size(); ++index) {
        if (SeenMessages[index].Context.Message == message) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace

TEST(WindowProcedure, CreationMessagesReachTheHandlerThroughPendingWindowButSetUpMessagesDoNot) {
    ForgetSeenMessages();
    static DialogRecord* pendingAtCreate;
    Reaction = [] {
        // PendingWindow is read at WM_CREATE, because it is expected to be cleared once OpenWindow
        // returns.
        if (HandlerContext.Message == WM_CREATE) pendingAtCreate = PendingWindow;
        return 0;
    };
    ScopedWindow frame;
    DialogRecord& record = frame.Record;
    // As an MDI frame, the window creates its MDI client during set-up, which would produce
    // WM_PARENTNOTIFY.
    ASSERT_EQ(1, OpenWindow(&record, 0, 0, 400, 300, WF_MDIFRAME, nullptr, "Frame", RecordingHandler));
    int create = IndexOf(WM_CREATE);
    ASSERT_GE(create, 0);
    ASSERT_GE(IndexOf(WM_NCCREATE), 0);
    // WM_NCCREATE must reach the handler before WM_CREATE.
    EXPECT_LT(IndexOf(WM_NCCREATE), create);
    const SeenMessage& seen = SeenMessages[create];
    EXPECT_EQ(&record, seen.Context.Window);
    // WindowOfRecord is the snapshot RecordingHandler took, so the record already held its handle
    // inside WM_CREATE.
    EXPECT_EQ(record.Window, seen.WindowOfRecord) << "the handle is in the record while it is created";
    EXPECT_EQ(&record, pendingAtCreate);
    EXPECT_EQ(nullptr, PendingWindow);
    // Creating the MDI client during set-up tells the frame, but not the handler.
    EXPECT_EQ(-1, IndexOf(WM_PARENTNOTIFY));
    EXPECT_EQ(&RecordingHandler, record.Handler) << "restored after the set-up";

    ForgetSeenMessages();
    // After set-up, an arbitrary application message must reach the handler once, with its
    // parameters unchanged.
    SendMessageA(record.Window, WM_APP + 5, 6, 7);
    ASSERT_EQ(1u, SeenMessages.size());
    EXPECT_EQ(static_cast<uint32_t>(WM_APP + 5), SeenMessages[0].Context.Message);
    EXPECT_EQ(6u, SeenMessages[0].Context.WParam);
    EXPECT_EQ(7u, SeenMessages[0].Context.LParam);
    ForgetSeenMessages();
}

TEST(WindowProcedure, CreationFailureReturnsZeroAndLeavesHandleZero) {
    DialogRecord badParent{};
    // The case calls this handle a parent that is no window.
    badParent.Window = reinterpret_cast<HWND>(0x7654);
    struct Case {
        const char* Name;
        DialogRecord* Parent;
        bool RefuseCreate;
    } cases[] = {{"the handler refuses WM_CREATE", nullptr, true}, {"a parent that is no window", &badParent, false}};
    for (const Case& test : cases) {
        ForgetSeenMessages();
        // Only the refusing case sets a reaction. Otherwise ForgetSeenMessages has cleared it, and
        // the handler answers 0. Returning -1 from WM_CREATE makes window creation fail.
        if (test.RefuseCreate) Reaction = [] { return HandlerContext.Message == WM_CREATE ? -1 : 0; };
        DialogRecord record{};
        // On failure the record must be left without a window, bitmap, pen or font, and
        // PendingWindow must be cleared again.
        EXPECT_EQ(0, OpenWindow(&record, 0, 0, 200, 100, 0, test.Parent, "", RecordingHandler)) << test.Name;
        EXPECT_EQ(nullptr, record.Window) << test.Name;
        EXPECT_EQ(nullptr, record.BackingBitmap) << test.Name;
        EXPECT_EQ(nullptr, record.Pen) << test.Name;
        EXPECT_EQ(nullptr, record.Font) << test.Name;
        EXPECT_EQ(nullptr, PendingWindow) << test.Name;
        // A bad parent is expected to fail before any WM_CREATE reaches the handler.
        EXPECT_EQ(test.RefuseCreate, SawMessage(WM_CREATE)) << test.Name;
    }
    ForgetSeenMessages();
}

TEST(WindowProcedure, CloseRequestOnlyTellsTheHandler) {
    ForgetSeenMessages();
    ScopedWindow opened;
    ASSERT_EQ(1, OpenWindow(&opened.Record, 0, 0, 200, 100, 0, nullptr, "", RecordingHandler));
    SendMessageA(opened.Record.Window, WM_CLOSE, 0, 0);
    SendMessageA(opened.Record.Window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Any close that was posted would be handled here, before the window is checked.
    PumpMessages();
    EXPECT_TRUE(IsWindow(opened.Record.Window));
    EXPECT_NE(nullptr, opened.Record.Window);
    int closes = 0;
    for (const SeenMessage& seen : SeenMessages) {
        if (seen.Context.Message == RTM_CLOSEWINDOW) ++closes;
    }
    // One RTM_CLOSEWINDOW each for WM_CLOSE and SC_CLOSE, and neither one destroys the window.
    EXPECT_EQ(2, closes);
    ForgetSeenMessages();
}

TEST(WindowProcedure, CloseRequestDestroysAWindowOfTheClassWithoutARecord) {
    RegisterWindowClasses();
    // A window of the runtime class created directly, with no record behind it.
    HWND window = CreateWindowExA(0, RUNTIME_WINDOW_CLASS, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  ProgramModuleHandle(), nullptr);
    ASSERT_NE(nullptr, window);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // Cleans up only when the check above failed.
    if (IsWindow(window)) DestroyWindow(window);
}

TEST(WindowProcedure, SizingReachesTheHandlerAsRtmSizeFirst) {
    ForgetSeenMessages();
    ScopedWindow opened;
    ASSERT_EQ(1, OpenWindow(&opened.Record, 0, 0, 200, 100, WF_SCALEDBITMAP, nullptr, "", RecordingHandler));
    HWND window = opened.Record.Window;
    UpdateWindow(window);
    // Clears the messages from the initial paint, so only the resize is recorded.
    ForgetSeenMessages();
    // SetWindowPos sends the size messages synchronously, so they are recorded before the next
    // line.
    SetClientSize(window, 250, 140);
    int rtmSize = IndexOf(RTM_SIZE);
    int size = IndexOf(WM_SIZE);
    ASSERT_GE(rtmSize, 0);
    ASSERT_GE(size, 0);
    EXPECT_LT(rtmSize, size);
    // RTM_SIZE carries the window handle in its LParam.
    EXPECT_EQ(reinterpret_cast<uint32_t>(window), SeenMessages[rtmSize].Context.LParam);
    // MAKELPARAM puts the width in the low word and the height in the high word.
    EXPECT_EQ(static_cast<uint32_t>(MAKELPARAM(250, 140)), SeenMessages[size].Context.LParam);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    // The update area starts at 0, not at the old width of 200. Only the strip from 200 to 250 was
    // newly exposed, but the whole scaled window must be repainted.
    EXPECT_EQ(0, update.left) << "a scaled window is repainted whole";
    EXPECT_EQ(250, update.right);

    ForgetSeenMessages();
    RECT dragged = {0, 0, 300, 200};
    // The drag is sent directly with WMSZ_RIGHT. The handler must see RTM_SIZE carrying the edge
    // code, then WM_SIZING carrying the same rectangle pointer.
    SendMessageA(window, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&dragged));
    ASSERT_EQ(2u, SeenMessages.size());
    EXPECT_EQ(static_cast<uint32_t>(RTM_SIZE), SeenMessages[0].Context.Message);
    EXPECT_EQ(static_cast<uint32_t>(WMSZ_RIGHT), SeenMessages[0].Context.WParam);
    EXPECT_EQ(static_cast<uint32_t>(WM_SIZING), SeenMessages[1].Context.Message);
    EXPECT_EQ(reinterpret_cast<uint32_t>(&dragged), SeenMessages[1].Context.LParam);
    ForgetSeenMessages();
}

TEST(WindowProcedure, LeftButtonFocusesTheWindowAndTheClientAreaShowsTheRecordsCursor) {
    ForgetSeenMessages();
    ScopedWindow other;
    ScopedWindow opened;
    ASSERT_EQ(1, OpenWindow(&opened.Record, 0, 0, 200, 100, 0, nullptr, "", RecordingHandler));
    ASSERT_EQ(1, OpenWindow(&other.Record, 300, 0, 200, 100, 0, nullptr, "", nullptr));
    HWND window = opened.Record.Window;
    // Focus is put on the other window first, so that moving it back shows the click did it.
    SetFocus(other.Record.Window);
    // The lParam packs x = 30 and y = 40. The handler context is expected to unpack them into
    // MouseX and MouseY.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    EXPECT_EQ(window, GetFocus());
    int click = IndexOf(WM_LBUTTONDOWN);
    ASSERT_GE(click, 0);
    EXPECT_EQ(30u, SeenMessages[click].Context.MouseX);
    EXPECT_EQ(40u, SeenMessages[click].Context.MouseY);

    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    opened.Record.Cursor = cross;
    // The arrow is set first, so the cross can only come from the procedure.
    SetCursor(arrow);
    // The low word is the hit-test code and the high word the mouse message.
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(cross, GetCursor());
    SetCursor(arrow);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(arrow, GetCursor()) << "only over the client area";
    ForgetSeenMessages();
}

TEST(WindowProcedure, ColourRequestsGoToTheControlNotTheHandler) {
    ForgetSeenMessages();
    ScopedWindow opened;
    ASSERT_EQ(1, OpenWindow(&opened.Record, 0, 0, 300, 200, 0, nullptr, "", RecordingHandler));
    AddControl(&opened.Record, KIND_STATIC, "Label", 10, 10, 100, 20, 0, 5);
    HWND label = GetDlgItem(opened.Record.Window, 5);
    ASSERT_NE(nullptr, label);
    // The test expects the second colour as the background chosen for the control.
    SetControlColor(&opened.Record, 5, RGB(255, 255, 255), RGB(0, 128, 0));
    ForgetSeenMessages();
    HDC context = GetDC(label);
    // The parent receives the colour request for the label, and is expected to return the brush
    // the control chose.
    LRESULT brush = SendMessageA(opened.Record.Window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                 reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(reinterpret_cast<HGDIOBJ>(brush)));
    EXPECT_EQ(RGB(0, 128, 0), GetBkColor(context)) << "the control chose its colours";
    ReleaseDC(label, context);
    // The request must be answered without calling the handler at all.
    EXPECT_TRUE(SeenMessages.empty());
}

TEST(CursorRule, DialogsAndRuntimeWindowsShowTheRecordsCursorOnlyOverTheirOwnClientArea) {
    ForgetSeenMessages();
    // A child of a class without a cursor, so that nothing after the rule sets one over it
    WNDCLASSA childClass = {};
    childClass.lpfnWndProc = DefWindowProcA;
    childClass.hInstance = ProgramModuleHandle();
    childClass.lpszClassName = "CursorTestChild";
    // The result is ignored. If the class already exists, registration fails and the existing
    // class is used.
    RegisterClassA(&childClass);
    // The two procedures that apply the rule, each with one such child (id 5)
    DialogRecord dialog{};
    DefineDialog(&dialog, 0, 0, 200, 120, 0, nullptr, "Cursor", RecordingHandler);
    AddCustomControl(&dialog, "CursorTestChild", "", 0, 0, 50, 20, 0, 0, 5);
    // A modeless dialog, so the dialog procedure is running while the loop below sends to it.
    ASSERT_NE(nullptr, ShowDialogModeless(&dialog, nullptr));
    ScopedWindow window;
    ASSERT_EQ(1, OpenWindow(&window.Record, 300, 0, 200, 120, 0, nullptr, "", RecordingHandler));
    AddCustomControl(&window.Record, "CursorTestChild", "", 0, 0, 50, 20, 0, 0, 5);
    struct Case {
        const char* Name;
        bool OverChild;
        WORD HitTest;
        int32_t HandlerAnswer;
        bool RecordsCursor;
    } cases[] = {
        {"its own client area", false, HTCLIENT, 0, true},
        {"its caption", false, HTCAPTION, 0, false},
        {"a child's client area", true, HTCLIENT, 0, false},
        {"a handler that answered", false, HTCLIENT, 1, false},
    };
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // The same four cases are run through the dialog procedure and the runtime window procedure.
    for (DialogRecord* record : {&dialog, &window.Record}) {
        const char* user = record == &dialog ? "dialog" : "runtime window";
        record->Cursor = cross;
        for (const Case& test : cases) {
            int32_t answer = test.HandlerAnswer;
            // The answer is captured by value for each case. A handler answer of 1 is expected to
            // stop the rule from setting the record's cursor.
            Reaction = [answer] { return HandlerContext.Message == WM_SETCURSOR ? answer : 0; };
            // When the cursor is over the child, wParam names the child, and the record's cursor
            // must not be used.
            HWND under = test.OverChild ? GetDlgItem(record->Window, 5) : record->Window;
            ASSERT_NE(nullptr, under) << user;
            // The arrow is reset before each case, so the cross shows only where the rule applied.
            SetCursor(arrow);
            SendMessageA(record->Window, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                         MAKELPARAM(test.HitTest, WM_MOUSEMOVE));
            EXPECT_EQ(test.RecordsCursor ? cross : arrow, GetCursor()) << user << ", " << test.Name;
        }
    }
    // The dialog is destroyed here. The runtime window is closed by ScopedWindow.
    DestroyWindow(dialog.Window);
    ReleaseDialogDefinitions();
    ForgetSeenMessages();
}
