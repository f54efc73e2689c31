// Message dispatch: real messages sent to a real dialog reach the handler translated, with the context restored.
#include "dialog_test_support.h"

#include <commctrl.h>

namespace {

// A modeless dialog with a button (3), a combo box (6), a scroll bar (8) and a list view (1), open for one test.
struct OpenDialog {
    // The record's owner comes first among the members, so it is destroyed last: its destructor
    // destroys the window after Log and Window are gone.
    DefinedDialog Dialog;
    HWND Window = nullptr;
    HandlerLog Log;
    OpenDialog() {
        // TestHandler is the handler, so every call in these tests reaches whatever
        // TestHandlerBody holds at that moment.
        DefineDialog(&Dialog.Record, 0, 0, 300, 200, 0x80C80080, nullptr, "Dispatch", TestHandler);
        // The ids 3, 6, 8 and 1 are the ones the cases below name in LParamControl and expect back
        // as ControlId.
        AddControl(&Dialog.Record, KIND_CHECKBOX, "Check", 0, 0, 80, 20, 0, 3);
        AddControl(&Dialog.Record, KIND_COMBOBOX, "", 0, 30, 80, 80, CBS_DROPDOWNLIST, 6);
        AddControl(&Dialog.Record, KIND_SCROLLBAR, "", 0, 60, 80, 16, SBS_HORZ, 8);
        AddControl(&Dialog.Record, KIND_LISTVIEW, "", 100, 0, 100, 100, LVS_REPORT, 1);
        // The body is installed before the dialog is shown, so messages sent during creation also
        // reach a body. The log is then cleared, so each test starts with no calls recorded.
        TestHandlerBody = [this]() -> int32_t {
            Log.Record();
            return 0;
        };
        Window = ShowDialogModeless(&Dialog.Record, nullptr);
        Log.Calls.clear();
    }
    // GetDlgItem finds the child with that id; it gives nullptr when no child has it.
    HWND Control(int id) const { return GetDlgItem(Window, id); }
};

// What one incoming message should look like to the handler
struct TranslationCase {
    const char* Name;
    UINT Message;
    WPARAM WParam;
    int LParamControl;  // id of the control whose window is lParam; 0 for the raw lParam below
    LPARAM LParam;
    // The message and wParam the handler reads from HandlerContext after translation.
    uint32_t SeenMessage;
    uint32_t SeenWParam;
    int64_t SeenLParam;  // -1: the lParam that was sent
    // Coordinates taken from a mouse message's lParam; 0 for every other kind.
    uint32_t MouseX, MouseY;
    // Values the handler context should hold; 0 where the translation sets none.
    int32_t ControlId, MenuId, NotifyCode;
};

TEST(Dispatch, TranslatesEachMessageKindForTheHandler) {
    const int64_t SENT = -1;
    // Each row pairs a sent message with what the handler should read. A WM_COMMAND that carries a
    // control's window becomes RTM_CONTROL with the id and code split out. In the high notify code
    // row, 0xFFFEFFFF splits into ControlId 0xFFFF and NotifyCode 0xFFFE, with no sign extension.
    // With lParam 0 the command becomes RTM_MENUPICK and MenuId is the low word: 0x1234, whatever
    // the high word 1 says.
    const TranslationCase cases[] = {
        {"button click", WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 3, 0, RTM_CONTROL, MAKEWPARAM(3, 0), SENT, 0, 0, 3, 0,
         0},
        {"combo selection", WM_COMMAND, MAKEWPARAM(6, CBN_SELCHANGE), 6, 0, RTM_CONTROL, MAKEWPARAM(6, 1), SENT, 0, 0,
         6, 0, 1},
        {"high notify code", WM_COMMAND, MAKEWPARAM(0xFFFF, 0xFFFE), 6, 0, RTM_CONTROL, 0xFFFEFFFF, SENT, 0, 0, 0xFFFF,
         0, 0xFFFE},
        {"raw control message", RTM_CONTROL, MAKEWPARAM(3, NOTIFY_CODE_ENTER), 3, 0, RTM_CONTROL,
         MAKEWPARAM(3, NOTIFY_CODE_ENTER), SENT, 0, 0, 3, 0, NOTIFY_CODE_ENTER},
        {"menu command", WM_COMMAND, MAKEWPARAM(0x1234, 1), 0, 0, RTM_MENUPICK, MAKEWPARAM(0x1234, 1), 0, 0, 0, 0,
         0x1234, 0},
        {"raw menu message", RTM_CONTROL, 0x8765, 0, 0, RTM_MENUPICK, 0x8765, 0, 0, 0, 0, 0x8765, 0},
        {"horizontal scroll", WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 77), 8, 0, WM_HSCROLL, SB_THUMBPOSITION, 77, 0,
         0, 8, 0, 0},
        {"window scroll", WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, 0, WM_VSCROLL, SB_LINEDOWN, 0, 0, 0, 0, 0, 0},
        {"left button", WM_LBUTTONDOWN, MK_LBUTTON, 0, MAKELPARAM(300, 20), WM_LBUTTONDOWN, MK_LBUTTON, MK_LBUTTON, 300,
         20, 0, 0, 0},
        {"mouse move", WM_MOUSEMOVE, MK_SHIFT, 0, MAKELPARAM(65535, 2), WM_MOUSEMOVE, MK_SHIFT, MK_SHIFT, 65535, 2, 0,
         0, 0},
        {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON, 0, MAKELPARAM(5, 6), WM_RBUTTONDBLCLK, MK_RBUTTON,
         MK_RBUTTON, 5, 6, 0, 0, 0},
        {"message outside the table", WM_USER + 5, 11, 0, 22, WM_USER + 5, 11, 22, 0, 0, 0, 0, 0},
        {"mouse wheel is not a button", WM_MOUSEWHEEL, 1, 0, MAKELPARAM(9, 9), WM_MOUSEWHEEL, 1, SENT, 0, 0, 0, 0, 0},
    };
    OpenDialog dialog;
    // One dialog serves every row, and the log is cleared per row, so a row sees only the calls
    // its own message caused.
    for (const TranslationCase& test : cases) {
        SCOPED_TRACE(test.Name);
        dialog.Log.Calls.clear();
        // A nonzero LParamControl puts that control's window in lParam; that window is what marks
        // a command as coming from a control, as the menu rows, which use 0, show.
        LPARAM lParam = test.LParamControl ? reinterpret_cast<LPARAM>(dialog.Control(test.LParamControl)) : test.LParam;
        SendMessageA(dialog.Window, test.Message, test.WParam, lParam);
        ASSERT_FALSE(dialog.Log.Calls.empty());
        const HandlerContextValues& seen = dialog.Log.Calls.front();
        EXPECT_EQ(test.SeenMessage, seen.Message);
        EXPECT_EQ(test.SeenWParam, seen.WParam);
        // For scrolls and mouse messages the expected lParam is a translated value rather than the
        // one sent: 77 is the thumb position from the horizontal scroll row's wParam, and
        // MK_LBUTTON is the left button row's wParam.
        EXPECT_EQ(test.SeenLParam == SENT ? static_cast<uint32_t>(lParam) : static_cast<uint32_t>(test.SeenLParam),
                  seen.LParam);
        EXPECT_EQ(test.MouseX, seen.MouseX);
        EXPECT_EQ(test.MouseY, seen.MouseY);
        // The context names the dialog by its record's address, not by its window handle.
        EXPECT_EQ(&dialog.Dialog.Record, seen.Window);
        EXPECT_EQ(test.ControlId, seen.ControlId);
        EXPECT_EQ(test.MenuId, seen.MenuId);
        EXPECT_EQ(test.NotifyCode, seen.NotifyCode);
    }
    // Every dispatch restored the context it found
    EXPECT_EQ(0u, HandlerContext.Message);
    // The zeroed context shows that each dispatch put back the values it found, which outside any
    // dispatch are all 0.
    EXPECT_EQ(nullptr, HandlerContext.Window);
}

// WM_NOTIFY becomes RTM_CONTROL, with NotifyCode taken from the header's code, ControlId from
// idFrom, and LParam the header's address. The codes include negative common-control codes and
// 0x7FFFFFFF, so both ends of the signed range survive the UINT round trip.
TEST(Dispatch, NotificationsCarryTheirCodeAndSender) {
    OpenDialog dialog;
    const int32_t codes[] = {static_cast<int32_t>(NM_CLICK), static_cast<int32_t>(LVN_ITEMCHANGED), 1, 0x7FFFFFFF};
    for (int32_t code : codes) {
        dialog.Log.Calls.clear();
        NMHDR header{};
        header.hwndFrom = dialog.Control(1);
        header.idFrom = 1;
        header.code = static_cast<UINT>(code);
        SendMessageA(dialog.Window, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
        ASSERT_FALSE(dialog.Log.Calls.empty());
        EXPECT_EQ(RTM_CONTROL, dialog.Log.Calls[0].Message);
        EXPECT_EQ(code, dialog.Log.Calls[0].NotifyCode);
        EXPECT_EQ(1, dialog.Log.Calls[0].ControlId);
        // The header lives on this stack frame, so a handler can only use this address during the
        // send.
        EXPECT_EQ(reinterpret_cast<uint32_t>(&header), dialog.Log.Calls[0].LParam);
    }
}

// Each size message gives the handler two calls. The first is RTM_SIZE, with the dialog's own
// window as lParam and the size type as wParam. The second is the original message with its lParam
// unchanged.
TEST(Dispatch, SizeChangesReachTheHandlerTwice) {
    OpenDialog dialog;
    const UINT messages[] = {WM_SIZE, WM_SIZING};
    for (UINT message : messages) {
        dialog.Log.Calls.clear();
        RECT sizing = {0, 0, 10, 10};
        // WM_SIZE packs 123 by 45 into lParam, while WM_SIZING's lParam points at a RECT; the
        // second call must pass either one through as it came.
        LPARAM lParam = message == WM_SIZE ? MAKELPARAM(123, 45) : reinterpret_cast<LPARAM>(&sizing);
        SendMessageA(dialog.Window, message, SIZE_RESTORED, lParam);
        ASSERT_EQ(2u, dialog.Log.Calls.size());
        EXPECT_EQ(RTM_SIZE, dialog.Log.Calls[0].Message);
        EXPECT_EQ(reinterpret_cast<uint32_t>(dialog.Window), dialog.Log.Calls[0].LParam);
        EXPECT_EQ(static_cast<uint32_t>(SIZE_RESTORED), dialog.Log.Calls[0].WParam);
        EXPECT_EQ(message, dialog.Log.Calls[1].Message);
        EXPECT_EQ(static_cast<uint32_t>(lParam), dialog.Log.Calls[1].LParam);
    }
}

TEST(Dispatch, ColourAndDrawRequestsGoToControlsNotToTheHandler) {
    OpenDialog dialog;
    HDC context = GetDC(dialog.Window);
    const UINT reflected[] = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT,      WM_CTLCOLORLISTBOX,
                              WM_CTLCOLORBTN,    WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC};
    for (UINT message : reflected) {
        // Each colour request names the check box as its sender; the log, checked after the loop,
        // must stay empty.
        SendMessageA(dialog.Window, message, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(dialog.Control(3)));
        // Without a control the procedure answers 0 and leaves the request to the system's default processing
        EXPECT_EQ(0, DialogProcedure(dialog.Window, message, reinterpret_cast<WPARAM>(context), 0));
    }
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    // An owner-drawn menu item has no control to draw it, so the answer is 0 and the handler is
    // not called.
    EXPECT_EQ(0, DialogProcedure(dialog.Window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_TRUE(dialog.Log.Calls.empty());

    // The dialog's own background request is the handler's: its brush is what the system gets
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The handler returns the brush through its int32_t result, and SendMessageA hands the same
    // value back as the LRESULT.
    TestHandlerBody = [&]() -> int32_t {
        return HandlerContext.Message == WM_CTLCOLORDLG ? reinterpret_cast<int32_t>(brush) : 0;
    };
    EXPECT_EQ(reinterpret_cast<LRESULT>(brush),
              SendMessageA(dialog.Window, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context),
                           reinterpret_cast<LPARAM>(dialog.Window)));
    ReleaseDC(dialog.Window, context);
    DeleteObject(brush);
}

TEST(Dispatch, NestedDispatchRestoresAllNineValues) {
    OpenDialog dialog;
    HandlerContextValues before{}, after{}, nested{};
    int depth = 0;
    TestHandlerBody = [&]() -> int32_t {
        // depth keeps a nested send from entering this branch again while the outer RTM_CONTROL is
        // still being handled.
        if (HandlerContext.Message == RTM_CONTROL && depth == 0) {
            ++depth;
            before = HandlerContext;
            // Mouse, menu and scroll translations change values the control message left alone
            SendMessageA(dialog.Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8));
            SendMessageA(dialog.Window, WM_COMMAND, MAKEWPARAM(99, 0), 0);
            SendMessageA(dialog.Window, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 3),
                         reinterpret_cast<LPARAM>(dialog.Control(8)));
            SendMessageA(dialog.Window, WM_USER + 1, 0, 0);
            // after is read once all nested sends have returned; comparing it byte for byte with
            // before shows that every field came back.
            after = HandlerContext;
            --depth;
        } else if (HandlerContext.Message == WM_USER + 1) {
            nested = HandlerContext;
        }
        return 0;
    };
    // The combo selection arrives as RTM_CONTROL with ControlId 6 and NotifyCode 1, the values the
    // nested WM_USER + 1 should still see.
    SendMessageA(dialog.Window, WM_COMMAND, MAKEWPARAM(6, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.Control(6)));
    EXPECT_EQ(0, memcmp(&before, &after, sizeof(before)));
    EXPECT_EQ(RTM_CONTROL, before.Message);
    // A nested dispatch keeps the enclosing dispatch's values where its own translation sets nothing
    EXPECT_EQ(6, nested.ControlId);
    EXPECT_EQ(1, nested.NotifyCode);
    // The nested WM_LBUTTONDOWN set MouseX to 7, but that value was put back when it returned, so
    // WM_USER + 1 sees 0.
    EXPECT_EQ(0u, nested.MouseX);
    HandlerContextValues zero{};
    // Once the outermost dispatch returns, the context is all zero again.
    EXPECT_EQ(0, memcmp(&zero, &HandlerContext, sizeof(zero)));
}

TEST(Dispatch, MenuCommandsStayWithTheDialogWhoseTopControlHoldsData) {
    OpenDialog dialog;
    // The top control is a ticked check box: its window data is the box's state, not a record
    SendMessageA(dialog.Control(3), BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(dialog.Control(3));
    // IDCANCEL with lParam 0 is a menu pick, and it must still name this dialog's record even
    // though focus sits on the ticked box.
    SendMessageA(dialog.Window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    ASSERT_FALSE(dialog.Log.Calls.empty());
    EXPECT_EQ(RTM_MENUPICK, dialog.Log.Calls[0].Message);
    EXPECT_EQ(&dialog.Dialog.Record, dialog.Log.Calls[0].Window);
}

// A stand-in for a runtime window: the lookup the windows layer would give knows this one window and its record.
HWND StandInRuntimeWindow;
DialogRecord StandInRuntimeRecord;

// Sets *record to StandInRuntimeRecord when window equals StandInRuntimeWindow, otherwise to
// nullptr, and returns whether it set one.
bool FindStandInRecord(HWND window, DialogRecord** record) {
    *record = window == StandInRuntimeWindow ? &StandInRuntimeRecord : nullptr;
    return *record != nullptr;
}

const RuntimeWindowServices STAND_IN_SERVICES = {FindStandInRecord};
// Installs the services on construction and removes them on destruction, so they are gone for
// later tests even when an ASSERT ends a test early.
struct StandInServices {
    StandInServices() { SetRuntimeWindowServices(&STAND_IN_SERVICES); }
    ~StandInServices() { SetRuntimeWindowServices(nullptr); }
};

TEST(Dispatch, AMenuPickIsTheHandlersOfTheRuntimeWindowOnTop) {
    OpenDialog dialog;
    StandInServices standIns;
    for (bool runtimeWindowOnTop : {false, true}) {
        SCOPED_TRACE(runtimeWindowOnTop ? "a runtime window on top" : "a control on top");
        dialog.Log.Calls.clear();
        // GetTopWindow gives the dialog's topmost child. When FindStandInRecord knows that window,
        // the menu pick goes to StandInRuntimeRecord; otherwise it goes to the dialog's own
        // record.
        StandInRuntimeWindow = runtimeWindowOnTop ? GetTopWindow(dialog.Window) : nullptr;
        SendMessageA(dialog.Window, WM_COMMAND, 0x1234, 0);
        ASSERT_EQ(1u, dialog.Log.Calls.size());
        EXPECT_EQ(RTM_MENUPICK, dialog.Log.Calls[0].Message);
        EXPECT_EQ(runtimeWindowOnTop ? &StandInRuntimeRecord : &dialog.Dialog.Record, dialog.Log.Calls[0].Window);
    }
    // Cleared so the global keeps no handle of a window that is about to be destroyed.
    StandInRuntimeWindow = nullptr;
}

// The client child of the dialog under test: a window that logs the MDI arrangement messages it receives, in
// one list with the handler's calls so that their order shows.
std::vector<UINT>* ArrangementLog;

// Logs each arrangement message as message * 0x10000 + wParam; for example, a horizontal tile logs
// WM_MDITILE * 0x10000 + MDITILE_HORIZONTAL. It logs only while ArrangementLog is set, and every
// message still gets default processing.
LRESULT CALLBACK LoggingClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ArrangementLog && (message == WM_MDICASCADE || message == WM_MDITILE || message == WM_MDIICONARRANGE))
        ArrangementLog->push_back(message * 0x10000 + static_cast<UINT>(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// Dispatch alone, with no runtime window ever opened and nothing of the windows layer linked: a record whose client
// child is set arranges it on the reserved menu ids before its handler runs, and only on those.
TEST(Dispatch, ReservedMenuIdsArrangeTheClientChildBeforeTheHandler) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = LoggingClientProcedure;
    windowClass.lpszClassName = "DispatchTestClient";
    // The result is not checked, because the class stays usable when it is already registered.
    RegisterClassA(&windowClass);
    OpenDialog dialog;
    HWND client =
        CreateWindowExA(0, "DispatchTestClient", "", WS_CHILD, 0, 0, 10, 10, dialog.Window, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, client);
    // ClientChild is set on the open record after showing, which is what enables arrangement on
    // the reserved ids.
    dialog.Dialog.Record.ClientChild = client;
    std::vector<UINT> order;
    ArrangementLog = &order;
    // No arrangement entry can equal 0, because each one is a nonzero message times 0x10000, so
    // HANDLER is always distinguishable in the order.
    const UINT HANDLER = 0;
    TestHandlerBody = [&]() -> int32_t {
        order.push_back(HANDLER);
        return 0;
    };
    struct Case {
        const char* Name;
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
        std::vector<UINT> Order;  // arrangement message * 0x10000 + its wParam, or HANDLER
    } cases[] = {
        {"cascade", WM_COMMAND, IDM_CASCADE, 0, {WM_MDICASCADE * 0x10000, HANDLER}},
        {"tile", WM_COMMAND, IDM_TILE, 0, {WM_MDITILE * 0x10000 + MDITILE_HORIZONTAL, HANDLER}},
        {"arrange icons", WM_COMMAND, IDM_ARRANGEICONS, 0, {WM_MDIICONARRANGE * 0x10000, HANDLER}},
        {"raw menu message", RTM_CONTROL, IDM_TILE, 0, {WM_MDITILE * 0x10000 + MDITILE_HORIZONTAL, HANDLER}},
        {"accelerator", WM_COMMAND, MAKEWPARAM(IDM_CASCADE, 1), 0, {WM_MDICASCADE * 0x10000, HANDLER}},
        {"the id after them", WM_COMMAND, IDM_ARRANGEICONS + 1, 0, {HANDLER}},
        {"the id before them", WM_COMMAND, IDM_CASCADE - 1, 0, {HANDLER}},
        {"a control's command with a reserved id", WM_COMMAND, IDM_TILE, 1, {HANDLER}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        order.clear();
        // A nonzero LParam puts the check box's window in lParam, which makes the command a
        // control's even when its id is a reserved one.
        LPARAM lParam = test.LParam ? reinterpret_cast<LPARAM>(dialog.Control(3)) : 0;
        SendMessageA(dialog.Window, test.Message, test.WParam, lParam);
        // In each arranging case, the arrangement entry comes before HANDLER; the ids just outside
        // the range, and a control's command, log HANDLER alone.
        EXPECT_EQ(test.Order, order);
    }
    // Without a client child a reserved id is an ordinary pick
    dialog.Dialog.Record.ClientChild = nullptr;
    order.clear();
    SendMessageA(dialog.Window, WM_COMMAND, IDM_CASCADE, 0);
    EXPECT_EQ(std::vector<UINT>{HANDLER}, order);
    ArrangementLog = nullptr;
    DestroyWindow(client);
}

TEST(Dispatch, ClientAreaShowsTheRecordCursor) {
    OpenDialog dialog;
    HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515));
    HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    dialog.Dialog.Record.Cursor = cross;
    // The cursor is reset to the arrow before each request, so a cursor that changed afterwards
    // can only have been set by the dialog.
    SetCursor(arrow);
    // Only a request for the dialog's own window with HTCLIENT selects Record.Cursor; a request
    // for a child, or one on the caption, leaves it alone.
    SendMessageA(dialog.Window, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(cross, GetCursor());
    SetCursor(arrow);
    SendMessageA(dialog.Window, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Control(3)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(cross, GetCursor());
    SetCursor(arrow);
    SendMessageA(dialog.Window, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.Window),
                 MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_NE(cross, GetCursor());
}

TEST(Dispatch, WindowWithoutRecordIsAnsweredWithZero) {
    // A null window and a window with no record are both answered with 0, and calls shows the
    // handler never ran.
    EXPECT_EQ(0, DialogProcedure(nullptr, WM_COMMAND, 1, 0));
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    int calls = 0;
    TestHandlerBody = [&]() -> int32_t { return ++calls; };
    EXPECT_EQ(0, DialogProcedure(plain, WM_USER, 0, 0));
    EXPECT_EQ(0, calls);
    DestroyWindow(plain);
}

}  // namespace
