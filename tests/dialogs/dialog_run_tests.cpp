// Running real dialogs: size, controls, record lifecycle, closing, modeless dialogs and nesting.
#include "dialog_test_support.h"

#include <commctrl.h>

#include <string>

namespace {

// Posts a close to the dialog as soon as its handler sees WM_INITDIALOG, after running `atStart`.
void CloseAtStart(std::function<void(HWND)> atStart) {
    // Assigns the shared TestHandlerBody, so it replaces any body set before and stays in force
    // until a test sets another. `atStart` is copied into the lambda, so it lives as long as the
    // body does.
    TestHandlerBody = [atStart]() -> int32_t {
        if (HandlerContext.Message == WM_INITDIALOG) {
            HWND window = HandlerContext.Window->Window;
            if (atStart) atStart(window);
            // The close is posted rather than sent, so the dialog's message loop handles it after
            // WM_INITDIALOG has returned and the dialog is fully set up; every other message just
            // returns 0.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        return 0;
    };
}

TEST(DialogRuns, MainDialogSizeGivesAnEightHundredBySixHundredClientArea) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 800, 600, 0x80C80080, nullptr, "Main", TestHandler);
    RECT client{}, outer{};
    // The sizes must be read inside the handler, because the window no longer exists once
    // RunDialogModal returns.
    CloseAtStart([&](HWND window) {
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
    });
    // Closing through WM_CLOSE makes the modal run return 2, the same value the close tests below
    // check.
    EXPECT_EQ(2, RunDialogModal(&dialog.Record, nullptr));
    // Allows 2 pixels either way, so any client width from 798 to 802 passes.
    EXPECT_NEAR(800, client.right, 2);
    EXPECT_NEAR(600, client.bottom, 2);
    EXPECT_GT(outer.bottom - outer.top, client.bottom);  // a caption and frame around it
}

TEST(DialogRuns, CreatesRecordedControlsInOrder) {
    struct ExpectedControl {
        int32_t Kind;
        uint32_t Style;
        int32_t Id;
        const char* ClassName;
        bool Visible;
    };
    // Listed in the order AddControl records them, which is the order the children are expected to
    // come back in.
    const ExpectedControl controls[] = {
        {KIND_LISTVIEW, LVS_REPORT, 1, "SysListView32", true},
        {KIND_COMBOBOX, CBS_DROPDOWN, 6, "ComboBox", true},
        {KIND_RADIOBUTTON, 0, 5, "Button", true},
        {KIND_PLAINBUTTON, 0, 2, "Button", true},
        {KIND_EDIT, ES_READONLY, 4, "Edit", true},
        {KIND_STATIC, CONTROL_STYLE_HIDDEN, 9, "Static", false},
    };
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 400, 300, 0x80C80080, nullptr, "Controls", TestHandler);
    for (const ExpectedControl& control : controls)
        AddControl(&dialog.Record, control.Kind, "c", 10, 10, 80, 20, control.Style, control.Id);
    std::vector<int> ids;
    std::vector<std::string> classes;
    std::vector<bool> visible;
    CloseAtStart([&](HWND window) {
        // GW_CHILD followed by GW_HWNDNEXT walks the children in z-order, which for controls
        // created one after another is creation order.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            ids.push_back(GetDlgCtrlID(child));
            classes.push_back(ClassNameOf(child));
            visible.push_back((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0);
        }
    });
    RunDialogModal(&dialog.Record, nullptr);
    // An ASSERT here means a missing or extra child stops the test before the loop can index past
    // the end of `controls`.
    ASSERT_EQ(sizeof(controls) / sizeof(controls[0]), ids.size());
    for (size_t index = 0; index < ids.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(controls[index].Id, ids[index]);
        // Window class names are case-insensitive, so the reported name may differ in case from
        // the expected one, as in "Button" and "BUTTON".
        EXPECT_EQ(0, lstrcmpiA(controls[index].ClassName, classes[index].c_str())) << classes[index];
        // Only the control created with CONTROL_STYLE_HIDDEN should lack WS_VISIBLE.
        EXPECT_EQ(controls[index].Visible, visible[index]);
    }
}

TEST(DialogRuns, ControlsCarryRecordedIdsClassesAndStyles) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 400, 300, 0x80C80080, nullptr, "Controls", TestHandler);
    AddControl(&dialog.Record, KIND_LISTVIEW, "", 0, 0, 200, 100, LVS_REPORT, 1);
    AddControl(&dialog.Record, KIND_COMBOBOX, "", 0, 110, 200, 100, CBS_DROPDOWN, 6);
    AddControl(&dialog.Record, KIND_RADIOBUTTON, "Sub", 0, 140, 80, 20, 0, 5);
    AddControl(&dialog.Record, KIND_EDIT, "Summary", 0, 170, 200, 20, ES_READONLY, 4);
    AddControl(&dialog.Record, KIND_STATIC, "hidden", 0, 200, 80, 20, CONTROL_STYLE_HIDDEN, 9);
    struct Seen {
        int Id;
        std::string ClassName;
        uint32_t Style;
        uint32_t ExtendedStyle;
        std::string Text;
    };
    std::vector<Seen> seen;
    CloseAtStart([&](HWND window) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[32] = {};
            GetWindowTextA(child, text, sizeof(text));
            seen.push_back({GetDlgCtrlID(child), ClassNameOf(child),
                            static_cast<uint32_t>(GetWindowLongA(child, GWL_STYLE)),
                            static_cast<uint32_t>(GetWindowLongA(child, GWL_EXSTYLE)), text});
        }
    });
    RunDialogModal(&dialog.Record, nullptr);
    ASSERT_EQ(5u, seen.size());
    // Walks the recorded list in step with the children, relying on the creation order the
    // previous test checks, so each window is matched to the record at the same position.
    const ControlRecord* recorded = dialog.Record.Definition->Controls;
    for (const Seen& control : seen) {
        SCOPED_TRACE(control.Id);
        EXPECT_EQ(recorded->Id, control.Id);
        EXPECT_EQ(0, lstrcmpiA(recorded->ClassName, control.ClassName.c_str())) << control.ClassName;
        // Compares only the low word, which holds the class-specific style bits, and WS_VISIBLE,
        // so other window bits that differ between the record and the created window don't fail
        // the test.
        EXPECT_EQ(recorded->Style & 0xFFFF, control.Style & 0xFFFF);
        EXPECT_EQ(recorded->Style & WS_VISIBLE, control.Style & WS_VISIBLE);
        // A combo box drops the client edge it is created with (it draws its own) under Wine
        if (recorded->Kind != KIND_COMBOBOX) {
            EXPECT_EQ(recorded->ExtendedStyle & WS_EX_CLIENTEDGE, control.ExtendedStyle & WS_EX_CLIENTEDGE);
        }
        if (recorded->Kind != KIND_COMBOBOX && recorded->Kind != KIND_LISTVIEW) {
            EXPECT_EQ(recorded->Text, control.Text);
        }
        recorded = recorded->Next;
    }
    // The static was added last, so with children in creation order it is the last entry seen.
    EXPECT_EQ(0u, seen.back().Style & WS_VISIBLE);  // the hidden static
}

TEST(DialogRuns, RecordHoldsTheWindowFromInitialisationUntilDestruction) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "Life", TestHandler);
    HWND atStart = nullptr, seenAtDestroy = nullptr;
    void* property = nullptr;
    bool sawMessageBeforeStart = false;
    bool started = false;
    TestHandlerBody = [&]() -> int32_t {
        HWND window = HandlerContext.Window->Window;
        if (HandlerContext.Message == WM_INITDIALOG) {
            started = true;
            atStart = window;
            // The record pointer is read from the window property during initialisation, which
            // shows it is attached by then.
            property = GetPropA(window, PROP_DIALOG_RECORD);
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (!started) {
            sawMessageBeforeStart = true;  // such as WM_SETFONT while the dialog is created
        }
        if (HandlerContext.Message == WM_DESTROY) seenAtDestroy = window;
        return 0;
    };
    RunDialogModal(&dialog.Record, nullptr);
    EXPECT_FALSE(sawMessageBeforeStart);
    ASSERT_NE(nullptr, atStart);
    EXPECT_EQ(&dialog.Record, property);
    EXPECT_EQ(atStart, seenAtDestroy);  // the handler still sees its window at WM_DESTROY
    // After the run the record no longer names the window, and the window itself is gone.
    EXPECT_EQ(nullptr, dialog.Record.Window);
    EXPECT_FALSE(IsWindow(atStart));
}

struct CloseCase {
    const char* Name;
    UINT Message;
    WPARAM WParam;
};

TEST(DialogRuns, CloseBoxEndsModalDialogWithTwoAndTellsTheHandler) {
    const CloseCase cases[] = {
        {"WM_CLOSE", WM_CLOSE, 0},
        {"system menu close", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const CloseCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case builds its own record and log, so the messages of one close path can't satisfy
        // the other's check.
        DefinedDialog dialog;
        DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "Close", TestHandler);
        HandlerLog log;
        TestHandlerBody = [&]() -> int32_t {
            // Every message the handler sees is logged, so RTM_CLOSEWINDOW can be looked for after
            // the run.
            log.Record();
            if (HandlerContext.Message == WM_INITDIALOG)
                PostMessageA(HandlerContext.Window->Window, test.Message, test.WParam, 0);
            return 0;
        };
        EXPECT_EQ(2, RunDialogModal(&dialog.Record, nullptr));
        EXPECT_TRUE(log.Saw(RTM_CLOSEWINDOW));
    }
}

TEST(DialogRuns, ProgramSideEndValueIsReturned) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "End", TestHandler);
    TestHandlerBody = []() -> int32_t {
        // EndDialog during WM_INITDIALOG ends the run before any loop message arrives, and its
        // value 17 comes back unchanged as RunDialogModal's result.
        if (HandlerContext.Message == WM_INITDIALOG) EndDialog(HandlerContext.Window->Window, 17);
        return 0;
    };
    EXPECT_EQ(17, RunDialogModal(&dialog.Record, nullptr));
}

TEST(DialogRuns, UndefinedRecordsAreNotRun) {
    DialogRecord never{};
    // A zero-initialised record has never been defined: the modal run returns 0 and the modeless
    // show returns null.
    EXPECT_EQ(0, RunDialogModal(&never, nullptr));
    EXPECT_EQ(nullptr, ShowDialogModeless(&never, nullptr));
    DefinedDialog window;
    DefineDialog(&window.Record, 0, 0, 200, 100, 0, nullptr, "Window", nullptr);
    window.Record.IsDialog = 2;  // a record of another kind
    // A defined record whose IsDialog holds another kind's value is refused in the same way, and
    // no window gets attached to it.
    EXPECT_EQ(0, RunDialogModal(&window.Record, nullptr));
    EXPECT_EQ(nullptr, window.Record.Window);
}

TEST(DialogRuns, ModelessDialogStaysOpenOnClose) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80880, nullptr, "Modeless", TestHandler);
    HandlerLog log;
    TestHandlerBody = [&]() -> int32_t {
        log.Record();
        return 0;
    };
    // ShowDialogModeless returns at once with the window, which stays open after the call, unlike
    // a modal run.
    HWND window = ShowDialogModeless(&dialog.Record, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, dialog.Record.Window);
    // Showing the dialog modelessly sets the definition's Modeless to 1.
    EXPECT_EQ(1, dialog.Record.Definition->Modeless);
    EXPECT_TRUE(IsWindowVisible(window));  // shown, although defined hidden
    // Sent rather than posted, so the handler has already run by the time the next checks execute.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(log.Saw(RTM_CLOSEWINDOW));
    // Destroying the window directly, without any dialog-ending call, still clears the record's
    // window.
    DestroyWindow(window);
    EXPECT_EQ(nullptr, dialog.Record.Window);
}

TEST(DialogRuns, OneDefinitionRunsTwiceAndPicksUpLaterControls) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "Twice", TestHandler);
    AddControl(&dialog.Record, KIND_EDIT, "one", 0, 0, 50, 20, 0, 1);
    std::vector<int> counts;
    CloseAtStart([&](HWND window) {
        int count = 0;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        counts.push_back(count);
    });
    EXPECT_EQ(2, RunDialogModal(&dialog.Record, nullptr));
    // The control added between the runs shows up in the second run, so each run takes the control
    // list as it stands at that moment; the counts come out as {1, 2}.
    AddControl(&dialog.Record, KIND_EDIT, "two", 0, 30, 50, 20, 0, 2);
    EXPECT_EQ(2, RunDialogModal(&dialog.Record, nullptr));
    EXPECT_EQ((std::vector<int>{1, 2}), counts);
    EXPECT_EQ(nullptr, dialog.Record.Window);
}

TEST(DialogRuns, DialogOpenedFromAnotherDialogsHandler) {
    DefinedDialog outer;
    DefinedDialog inner;
    DefineDialog(&outer.Record, 0, 0, 300, 200, 0x80C80080, nullptr, "Outer", TestHandler);
    DefineDialog(&inner.Record, 0, 0, 100, 80, 0x80C80080, nullptr, "Inner", TestHandler);
    HWND innerWindow = nullptr, innerOwner = nullptr;
    int32_t innerResult = 0;
    HandlerContextValues outerAfterInner{};
    TestHandlerBody = [&]() -> int32_t {
        if (HandlerContext.Message != WM_INITDIALOG) return 0;
        // One handler body serves both dialogs, and HandlerContext.Window tells which record the
        // current message belongs to.
        if (HandlerContext.Window == &inner.Record) {
            innerWindow = inner.Record.Window;
            innerOwner = GetWindow(innerWindow, GW_OWNER);
            PostMessageA(innerWindow, WM_CLOSE, 0, 0);
            return 0;
        }
        // The inner modal run happens inside the outer dialog's WM_INITDIALOG, with the outer
        // record as parent, and returns 2 after the inner handler posts its close.
        innerResult = RunDialogModal(&inner.Record, &outer.Record);
        // Captured right after the nested run returns, to show that HandlerContext again describes
        // the outer dialog's WM_INITDIALOG and not the inner dialog's last message.
        outerAfterInner = HandlerContext;
        PostMessageA(outer.Record.Window, WM_CLOSE, 0, 0);
        return 0;
    };
    EXPECT_EQ(2, RunDialogModal(&outer.Record, nullptr));
    EXPECT_EQ(2, innerResult);
    EXPECT_NE(nullptr, innerWindow);
    EXPECT_NE(nullptr, innerOwner);  // owned by the outer dialog given as parent
    EXPECT_EQ(static_cast<uint32_t>(WM_INITDIALOG), outerAfterInner.Message);
    EXPECT_EQ(&outer.Record, outerAfterInner.Window);
    EXPECT_EQ(nullptr, inner.Record.Window);
    // No dialog is left pending once both runs are over.
    EXPECT_EQ(nullptr, PendingDialog);
}

TEST(DialogRuns, DefaultFlaggedButtonBecomesTheDefaultId) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80080, nullptr, "Default", TestHandler);
    AddControl(&dialog.Record, KIND_PLAINBUTTON, "A", 0, 0, 50, 20, BS_DEFPUSHBUTTON, 7);
    AddControl(&dialog.Record, KIND_PLAINBUTTON, "B", 0, 30, 50, 20, BS_DEFPUSHBUTTON, 8);
    LRESULT defaultId = 0;
    // DM_GETDEFID puts the default id in the low word and, when a default exists, DC_HASDEFID in
    // the high word.
    CloseAtStart([&](HWND window) { defaultId = SendMessageA(window, DM_GETDEFID, 0, 0); });
    RunDialogModal(&dialog.Record, nullptr);
    // Both buttons carry BS_DEFPUSHBUTTON; id 8 was added after 7 and is the one reported, giving
    // MAKELONG(8, DC_HASDEFID).
    EXPECT_EQ(MAKELONG(8, DC_HASDEFID), defaultId);  // the last flagged button wins
}

}  // namespace

namespace {

TEST(DialogRuns, TitlesAndTextsKeepTheirNonAsciiLetters) {
    const std::string title = "Gr\xFC\xDF"
                              "e \xE9t\xE9";  // letters of the system's ANSI code page
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0x80C80880, nullptr, title.c_str(), TestHandler);
    AddControl(&dialog.Record, KIND_STATIC, title.c_str(), 0, 0, 150, 20, 0, 4);
    TestHandlerBody = nullptr;
    // A modeless dialog stays open after the call, so its texts can be read afterwards without a
    // handler.
    HWND window = ShowDialogModeless(&dialog.Record, nullptr);
    ASSERT_NE(nullptr, window);
    wchar_t caption[64] = {}, text[64] = {};
    GetWindowTextW(window, caption, 64);
    GetWindowTextW(GetDlgItem(window, 4), text, 64);
    // The wide reads check that the ANSI title and control text were converted with the same
    // mapping Widen uses, and the ANSI read below must give back the original bytes.
    EXPECT_EQ(Widen(title), caption);
    EXPECT_EQ(Widen(title), text);
    char ansi[64] = {};
    GetWindowTextA(window, ansi, sizeof(ansi));
    EXPECT_EQ(title, ansi);
}

}  // namespace
