// Dialog definitions: stored styles, recorded controls, dialog units, field limits and release.
#include "dialog_test_support.h"

#include <commctrl.h>

namespace {

// Given is the style passed to DefineDialog, and Stored is the style the definition keeps.
struct DialogStyleCase {
    uint32_t Given;
    uint32_t Stored;
};

TEST(DialogDefinitions, StoresStyleWithVisibilityAndTemplateBits) {
    // Every stored style has 0x800000C0 set. The visible bit 0x10000000 is added unless
    // DIALOG_STYLE_HIDDEN was given, and the hidden bit itself is not kept. So a given style of 0
    // is stored as 0x900000C0.
    const DialogStyleCase cases[] = {
        {0x80C80080, 0x90C800C0},                        // caption, system menu, modal frame: made visible
        {0x80C80080 | DIALOG_STYLE_HIDDEN, 0x80C800C0},  // the hidden bit is cleared: the dialog stays hidden
        {0x00000000, 0x900000C0},
        {DIALOG_STYLE_HIDDEN, 0x800000C0},
        {0x10000000, 0x900000C0},
    };
    for (const DialogStyleCase& test : cases) {
        DefinedDialog dialog;
        // DefineDialog returns 1 and hangs a new definition on the record.
        EXPECT_EQ(1, DefineDialog(&dialog.Record, 0, 0, 100, 100, test.Given, nullptr, "t", nullptr));
        ASSERT_NE(nullptr, dialog.Record.Definition);
        EXPECT_EQ(test.Stored, dialog.Record.Definition->Style) << std::hex << test.Given;
        EXPECT_EQ(0u, dialog.Record.Definition->ExtendedStyle);
    }
}

TEST(DialogDefinitions, FillsRecordFields) {
    // Only the parent's Window is read, and it becomes the definition's Parent.
    DialogRecord parent{};
    parent.Window = reinterpret_cast<HWND>(0x1234);
    DefinedDialog dialog;
    DialogRecord& record = dialog.Record;
    record.Window = reinterpret_cast<HWND>(0x55);
    // The handle and the fields set to 9 show which record state DefineDialog resets to zero.
    record.BackgroundMode = record.DrawingMode = record.NestingCount = 9;
    record.WindowColor = 0x00ABCDEF;
    DefineDialog(&record, 0, 0, 10, 10, 0, &parent, "Title", TestHandler);
    EXPECT_EQ(nullptr, record.Window);
    EXPECT_EQ(0, record.BackgroundMode);
    EXPECT_EQ(0, record.DrawingMode);
    EXPECT_EQ(0, record.NestingCount);
    EXPECT_EQ(0x00ABCDEFu, record.WindowColor);  // drawing state the definition leaves alone
    EXPECT_EQ(0, record.Reserved10);
    EXPECT_EQ(1, record.Reserved11);
    EXPECT_EQ(1, record.Reserved15);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)), record.Cursor);
    EXPECT_EQ(1, record.IsDialog);
    EXPECT_EQ(TestHandler, record.Handler);
    ASSERT_NE(nullptr, record.Definition);
    EXPECT_EQ(parent.Window, record.Definition->Parent);
    EXPECT_STREQ("Title", record.Definition->Title);
    EXPECT_EQ(nullptr, record.Definition->Controls);
    EXPECT_EQ(0, record.Definition->Modeless);
}

TEST(DialogDefinitions, DialogUnitFontIsTheEightPointTemplateFont) {
    int32_t unitWidth = 0, unitHeight = 0;
    // MeasureDialogUnitFont reports the average character width plus one and the full cell height
    // of DIALOG_UNIT_FONT's face at 8 points.
    MeasureDialogUnitFont(&unitWidth, &unitHeight);
    // The same face at 8 points, as the system creates it for a DS_SETFONT template
    HDC context = CreateCompatibleDC(nullptr);
    LOGFONTA font{};
    // The point size becomes a negative pixel height. At 96 pixels per inch, MulDiv(8, 96, 72)
    // rounds 10.67 to 11, so lfHeight is -11.
    font.lfHeight = -MulDiv(8, GetDeviceCaps(context, LOGPIXELSY), 72);
    lstrcpyA(font.lfFaceName, DIALOG_UNIT_FONT.Face);
    HFONT handle = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(context, handle);
    TEXTMETRICA metrics{};
    GetTextMetricsA(context, &metrics);
    SelectObject(context, previous);
    DeleteObject(handle);
    DeleteDC(context);
    EXPECT_EQ(metrics.tmAveCharWidth + 1, unitWidth);
    EXPECT_EQ(metrics.tmHeight, unitHeight);
    EXPECT_GE(unitHeight, 11);  // a height of 8 pixels would be far below the 8-point cell
}

struct DialogUnitCase {
    int32_t UnitWidth, UnitHeight;
    int32_t X, Y, Width, Height;
    int32_t ExpectedX, ExpectedY, ExpectedWidth, ExpectedHeight;
};

TEST(DialogDefinitions, ConvertsEdgesToDialogUnitsWithHalvesToEven) {
    // Each edge is converted on its own, with halves rounded to even: horizontal edges as pixels *
    // 4 / UnitWidth and vertical edges as pixels * 8 / UnitHeight. Width and height are the
    // differences of the converted edges. In the first case the right edge 800 * 4 / 7 = 457.1
    // gives 457, and the bottom 600 * 8 / 13 = 369.2 gives 369. In the second, the right edge 796
    // * 4 / 7 = 454.9 rounds to 455, and subtracting a left of 1 gives 454. Units of 4 and 8 leave
    // every value unchanged, negative ones included.
    const DialogUnitCase cases[] = {
        {7, 13, 0, 0, 800, 600, 0, 0, 457, 369}, {7, 13, 2, 2, 794, 596, 1, 1, 454, 367},
        {8, 16, 1, 1, 2, 2, 0, 0, 2, 2},  // edges 0.5 -> 0 and 1.5 -> 2: size 2, where 2 pixels alone give 1
        {8, 16, 3, 3, 2, 2, 2, 2, 0, 0},  // 1.5 -> 2 and 2.5 -> 2
        {8, 16, 5, 5, 0, 0, 2, 2, 0, 0},  // 2.5 -> 2
        {8, 16, 7, 7, 1, 1, 4, 4, 0, 0},  // 3.5 -> 4
        {4, 8, -3, -5, 10, 10, -3, -5, 10, 10},
    };
    for (const DialogUnitCase& test : cases) {
        int32_t result[4] = {};
        // result receives x, y, width and height, in that order.
        PixelsToDialogUnits(test.UnitWidth, test.UnitHeight, test.X, test.Y, test.Width, test.Height, result);
        SCOPED_TRACE(testing::Message() << test.X << "," << test.Y << " " << test.Width << "x" << test.Height);
        EXPECT_EQ(test.ExpectedX, result[0]);
        EXPECT_EQ(test.ExpectedY, result[1]);
        EXPECT_EQ(test.ExpectedWidth, result[2]);
        EXPECT_EQ(test.ExpectedHeight, result[3]);
    }
}

struct ControlKindCase {
    int32_t Kind;
    uint32_t Style;
    const char* ClassName;
    uint32_t RecordedStyle;
    uint32_t RecordedExtendedStyle;
    int32_t DefaultFlag;
};

TEST(DialogDefinitions, RecordsControlKindsWithTheirClassesAndStyles) {
    // Every recorded style includes 0x50000000. Push and custom buttons are recorded as
    // 0x5000000B, and a given low bit 1 becomes DefaultFlag; if 0x80 is set, the given style is
    // kept instead. Edit, list box and combo box always get extended style 0x200, while rich edit
    // and tree view get it only when 0x800000 is given. CONTROL_STYLE_HIDDEN removes WS_VISIBLE,
    // leaving 0x40000000.
    const ControlKindCase cases[] = {
        {KIND_PUSHBUTTON, 0x50000000, "BUTTON", 0x5000000B, 0, 0},
        {KIND_PUSHBUTTON, 0x50000080, "BUTTON", 0x50000080, 0, 0},  // bitmap buttons are not owner-drawn
        {KIND_PUSHBUTTON, 0x50000001, "BUTTON", 0x5000000B, 0, 1},
        {KIND_CHECKBOX, 0, "BUTTON", 0x50000003, 0, 0},
        {KIND_RADIOBUTTON, 0, "BUTTON", 0x50000009, 0, 0},
        {KIND_EDIT, 0x50800800, "EDIT", 0x50800800, 0x200, 0},
        {KIND_LISTBOX, 0, "LISTBOX", 0x50800140, 0x200, 0},
        {KIND_COMBOBOX, 3, "COMBOBOX", 0x50800603, 0x200, 0},
        {KIND_STATIC, 0, "STATIC", 0x50000000, 0, 0},
        {KIND_SCROLLBAR, 1, "SCROLLBAR", 0x50000001, 0, 0},
        {KIND_GROUPBOX, 0, "BUTTON", 0x50000007, 0, 0},
        {KIND_RICHEDIT, 0, "RichEdit", 0x50000000, 0, 0},
        {KIND_RICHEDIT, 0x800000, "RichEdit", 0x50800000, 0x200, 0},
        {KIND_LISTVIEW, 1, "SysListView32", 0x50000001, 0, 0},
        {KIND_STATUSBAR, 0, "msctls_statusbar32", 0x50000000, 0, 0},
        {KIND_PLAINBUTTON, 0x1, "BUTTON", 0x50000001, 0, 1},
        {KIND_TREEVIEW, 0, "SysTreeView32", 0x50000000, 0, 0},
        {KIND_TREEVIEW, 0x800000, "SysTreeView32", 0x50800000, 0x200, 0},
        {KIND_CUSTOMBUTTON, 0x1, "BUTTON", 0x5000000B, 0, 1},
        {KIND_CUSTOMBUTTON, 0x80, "BUTTON", 0x50000080, 0, 0},
        {15, 0, "", 0x50000000, 0, 0},  // unknown kinds record an empty class
        {KIND_STATIC, WS_VISIBLE | CONTROL_STYLE_HIDDEN, "STATIC", 0x40000000, 0, 0},  // a hidden control
    };
    for (const ControlKindCase& test : cases) {
        DefinedDialog dialog;
        DefineDialog(&dialog.Record, 0, 0, 200, 100, 0, nullptr, "t", nullptr);
        // AddControl returns 0 when it records into a definition.
        EXPECT_EQ(0, AddControl(&dialog.Record, test.Kind, "text", 1, 2, 30, 40, test.Style, 77));
        const ControlRecord* control = dialog.Record.Definition->Controls;
        SCOPED_TRACE(testing::Message() << "kind " << test.Kind << " style " << std::hex << test.Style);
        ASSERT_NE(nullptr, control);
        EXPECT_STREQ(test.ClassName, control->ClassName);
        EXPECT_EQ(test.RecordedStyle, control->Style);
        EXPECT_EQ(test.RecordedExtendedStyle, control->ExtendedStyle);
        EXPECT_EQ(test.DefaultFlag, control->DefaultFlag);
        EXPECT_EQ(test.Kind, control->Kind);
        EXPECT_EQ(77, control->Id);
        EXPECT_STREQ("text", control->Text);
    }
}

TEST(DialogDefinitions, KeepsControlsInOrderAndIgnoresRepeatedIds) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 200, 100, 0, nullptr, "t", nullptr);
    const DialogDefinition* definition = dialog.Record.Definition;
    char text[] = "first";
    AddControl(&dialog.Record, KIND_STATIC, text, 7, 14, 70, 28, 0, 3);
    text[0] = 'F';  // the record keeps its own copy
    AddControl(&dialog.Record, KIND_EDIT, "second", 0, 0, 10, 10, 0, 1);
    // Id 3 is already taken, so this checkbox is not recorded. The edit with id 2 that follows is
    // dropped in the same way once the custom control holds 2.
    AddControl(&dialog.Record, KIND_CHECKBOX, "again", 0, 0, 10, 10, 0, 3);
    AddCustomControl(&dialog.Record, "msctls_progress32", "third", 0, 0, 10, 10, 0, 0x20000, 2);
    AddControl(&dialog.Record, KIND_EDIT, "again", 0, 0, 10, 10, 0, 2);

    int32_t dialogUnits[4];
    // The recorded rectangle is the dialog-unit conversion using the definition's own unit
    // measures.
    PixelsToDialogUnits(definition->UnitWidth, definition->UnitHeight, 7, 14, 70, 28, dialogUnits);
    std::vector<int32_t> ids;
    for (const ControlRecord* control = definition->Controls; control; control = control->Next)
        ids.push_back(control->Id);
    EXPECT_EQ((std::vector<int32_t>{3, 1, 2}), ids);
    const ControlRecord* first = definition->Controls;
    EXPECT_STREQ("first", first->Text);
    EXPECT_EQ(dialogUnits[0], first->X);
    EXPECT_EQ(dialogUnits[1], first->Y);
    EXPECT_EQ(dialogUnits[2], first->Width);
    EXPECT_EQ(dialogUnits[3], first->Height);
    const ControlRecord* custom = first->Next->Next;
    EXPECT_STREQ("msctls_progress32", custom->ClassName);
    EXPECT_EQ(KIND_CUSTOMCONTROL, custom->Kind);
    EXPECT_EQ(0x20000u, custom->ExtendedStyle);
    // A custom control gets 0x50000000 added to its style and keeps its extended style as given.
    EXPECT_EQ(0x50000000u, custom->Style);
    EXPECT_EQ(0, custom->DefaultFlag);
}

TEST(DialogDefinitions, CutsLongTitlesAndClassNamesWithinTheirFields) {
    DialogRecord parent{};
    parent.Window = reinterpret_cast<HWND>(0x4321);
    DefinedDialog dialog;
    std::string title(300, 'T');
    DefineDialog(&dialog.Record, 0, 0, 10, 10, 0, &parent, title.c_str(), nullptr);
    const DialogDefinition* definition = dialog.Record.Definition;
    // The 300-character title is cut to 255 characters.
    EXPECT_EQ(std::string(255, 'T'), definition->Title);
    EXPECT_EQ(parent.Window, definition->Parent);  // the field after the title is untouched

    std::string className(40, 'C');
    AddCustomControl(&dialog.Record, className.c_str(), "x", 0, 0, 10, 10, 0, 0, 5);
    const ControlRecord* control = definition->Controls;
    ASSERT_NE(nullptr, control);
    // The 40-character class name is cut to 31.
    EXPECT_EQ(std::string(31, 'C'), control->ClassName);
    EXPECT_EQ(KIND_CUSTOMCONTROL, control->Kind);  // the field after the class name is untouched
}

TEST(DialogDefinitions, AddControlCreatesChildrenAtOnceInAnOpenWindow) {
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, host);
    DialogRecord window{};
    window.Window = host;
    // A record with a Window and no definition creates the control at once, at pixel coordinates
    // and with the given id; an edit also gets WS_EX_CLIENTEDGE.
    EXPECT_EQ(0, AddControl(&window, KIND_EDIT, "hello", 10, 20, 100, 24, 0, 9));
    HWND edit = GetDlgItem(host, 9);
    ASSERT_NE(nullptr, edit);
    RECT bounds;
    GetWindowRect(edit, &bounds);
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(10, bounds.left);
    EXPECT_EQ(20, bounds.top);
    EXPECT_EQ(100, bounds.right - bounds.left);
    EXPECT_EQ(24, bounds.bottom - bounds.top);
    EXPECT_EQ(WS_EX_CLIENTEDGE, GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ("hello", text);

    // A second control with the same id is not created; neither is anything for a closed window
    AddControl(&window, KIND_STATIC, "other", 0, 0, 10, 10, 0, 9);
    EXPECT_EQ(edit, GetDlgItem(host, 9));
    // No window follows the edit, so the static control with the duplicate id was not created.
    EXPECT_EQ(nullptr, GetWindow(edit, GW_HWNDNEXT));
    // AddCustomControl returns the new window, or nullptr when the id is taken or the record has
    // no window. AddControl returns 0 in every case shown.
    HWND custom = AddCustomControl(&window, "BUTTON", "b", 0, 0, 10, 10, 0, 0, 10);
    EXPECT_NE(nullptr, custom);
    EXPECT_EQ(custom, GetDlgItem(host, 10));
    EXPECT_EQ(nullptr, AddCustomControl(&window, "BUTTON", "b", 0, 0, 10, 10, 0, 0, 10));
    DialogRecord closed{};
    EXPECT_EQ(0, AddControl(&closed, KIND_EDIT, "x", 0, 0, 10, 10, 0, 1));
    EXPECT_EQ(nullptr, AddCustomControl(&closed, "EDIT", "x", 0, 0, 10, 10, 0, 0, 1));
    DestroyWindow(host);
}

TEST(DialogDefinitions, AddControlAndAddCustomControlRecordInADialogAndCreateSubclassedInAWindow) {
    struct Case {
        const char* Name;
        bool Custom;
        bool InDialog;
    } cases[] = {
        {"AddControl in a dialog", false, true},
        {"AddCustomControl in a dialog", true, true},
        {"AddControl in a window", false, false},
        {"AddCustomControl in a window", true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        DefinedDialog dialog;
        HWND host = nullptr;
        if (test.InDialog) {
            DefineDialog(&dialog.Record, 0, 0, 200, 100, 0, nullptr, "t", nullptr);
        } else {
            host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
            dialog.Record.Window = host;
        }
        DialogRecord& record = dialog.Record;
        HWND added = nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second with the same id adds nothing
            if (test.Custom) {
                HWND result = AddCustomControl(&record, "EDIT", "text", 7, 14, 70, 28, WS_BORDER, 0, 9);
                if (attempt == 0) {
                    added = result;
                } else {
                    EXPECT_EQ(nullptr, result);
                }
            } else {
                EXPECT_EQ(0, AddControl(&record, KIND_EDIT, "text", 7, 14, 70, 28, WS_BORDER, 9));
            }
        }
        int32_t kind = test.Custom ? KIND_CUSTOMCONTROL : KIND_EDIT;
        // In a definition the control is only recorded, in dialog units, so AddCustomControl gives
        // nullptr.
        if (test.InDialog) {
            EXPECT_EQ(nullptr, added);
            const ControlRecord* control = record.Definition->Controls;
            ASSERT_NE(nullptr, control);
            EXPECT_EQ(nullptr, control->Next);
            int32_t dialogUnits[4];
            PixelsToDialogUnits(record.Definition->UnitWidth, record.Definition->UnitHeight, 7, 14, 70, 28,
                                dialogUnits);
            EXPECT_EQ((std::vector<int32_t>{dialogUnits[0], dialogUnits[1], dialogUnits[2], dialogUnits[3]}),
                      (std::vector<int32_t>{control->X, control->Y, control->Width, control->Height}));
            EXPECT_EQ(kind, control->Kind);
            EXPECT_EQ(static_cast<uint32_t>(WS_CHILD | WS_VISIBLE), control->Style & (WS_CHILD | WS_VISIBLE));
            EXPECT_STREQ("text", control->Text);
            continue;
        }
        HWND control = GetDlgItem(host, 9);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(nullptr, GetWindow(control, GW_HWNDNEXT));
        EXPECT_EQ(test.Custom ? control : nullptr, added);
        RECT bounds;
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&bounds), 2);
        // In a window the control exists in pixels: 7,14 to 77,42 is the given position plus 70 by
        // 28.
        EXPECT_EQ((std::vector<LONG>{7, 14, 77, 42}),
                  (std::vector<LONG>{bounds.left, bounds.top, bounds.right, bounds.bottom}));
        EXPECT_EQ(static_cast<uint32_t>(WS_VISIBLE),
                  static_cast<uint32_t>(GetWindowLongA(control, GWL_STYLE)) & WS_VISIBLE);
        EXPECT_NE(nullptr, GetPropA(control, PROP_PREVIOUS_PROCEDURE)) << "given the runtime procedure of its kind";
        dialog.Record.Window = nullptr;
        DestroyWindow(host);
    }
}

TEST(DialogDefinitions, ReleaseFreesEveryDefinitionOnce) {
    static DialogRecord first, second;
    first = DialogRecord{};
    second = DialogRecord{};
    // Releasing first empties DialogList, so only this test's definitions get listed.
    ReleaseDialogDefinitions();
    DefineDialog(&first, 0, 0, 10, 10, 0, nullptr, "a", nullptr);
    AddControl(&first, KIND_EDIT, "x", 0, 0, 10, 10, 0, 1);
    DefineDialog(&second, 0, 0, 10, 10, 0, nullptr, "b", nullptr);
    DefineDialog(&first, 0, 0, 10, 10, 0, nullptr, "c", nullptr);  // a new definition, listed again
    std::vector<DialogRecord*> listed;
    // DialogList gets one node per DefineDialog call, in call order, so first appears twice.
    for (DialogListNode* node = DialogList; node; node = node->Next) listed.push_back(node->Record);
    EXPECT_EQ((std::vector<DialogRecord*>{&first, &second, &first}), listed);
    EXPECT_STREQ("c", first.Definition->Title);
    // Releasing sets every listed record's Definition to nullptr and empties the list.
    ReleaseDialogDefinitions();
    EXPECT_EQ(nullptr, first.Definition);
    EXPECT_EQ(nullptr, second.Definition);
    EXPECT_EQ(nullptr, DialogList);
}

}  // namespace
