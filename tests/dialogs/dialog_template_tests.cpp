// Dialog templates: the exact byte layout, and a measured size that always covers what is written.
#include "dialog_test_support.h"

namespace {

// Little-endian writer for the expected bytes
struct ExpectedBytes {
    std::vector<uint8_t> Bytes;
    // Low byte first, then high byte, matching the little-endian layout of the template.
    void Word(uint16_t value) {
        Bytes.push_back(value & 0xFF);
        Bytes.push_back(value >> 8);
    }
    void Long(uint32_t value) {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    // Widens each byte to one 16-bit unit and also writes the terminating zero, because the
    // do-while writes the character before testing it; for example, "" yields a single zero word.
    // This matches the builder's output only for ASCII text.
    void Text(const char* text) {
        do Word(static_cast<uint8_t>(*text));
        while (*text++);
    }
    // Zero-fills to the next multiple of 4, because each item in a template must start on a 4-byte
    // boundary.
    void Pad() {
        while (Bytes.size() % 4) Bytes.push_back(0);
    }
};

// The builder takes no size, so the measured size passed in here is the only bound on it; the
// block starts zeroed.
std::vector<uint8_t> BuildInto(const DialogDefinition* definition, uint32_t size) {
    std::vector<uint8_t> block(size, 0);
    BuildDialogTemplate(block.data(), definition);
    return block;
}

TEST(DialogTemplates, WritesHeaderItemsStringsAndPadding) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 10, 10, 0x80C80080, nullptr, "Ab", nullptr);
    DialogDefinition* definition = dialog.Record.Definition;
    definition->X = 3;
    definition->Y = -2;
    definition->Width = 300;
    definition->Height = 200;
    AppendControlRecord(&dialog.Record, 0x200, "BUTTON", "OK", 0x50010001, 1, 2, 50, 14, 0x1234, KIND_PLAINBUTTON, 1);
    AppendControlRecord(&dialog.Record, 0, "EDIT", "", 0x50800000, -1, 40, 60, 12, 7, KIND_EDIT, 0);

    ExpectedBytes expected;
    // The header style is not the defined 0x80C80080: the builder sets further bits, among them
    // DS_SETFONT (0x40), which makes the system read the point size and face that follow the
    // title.
    expected.Long(0x90C800C0);
    expected.Long(0);
    // Item count 2, then x 3 and y -2, which as a 16-bit word is 0xFFFE.
    expected.Word(2);
    expected.Word(3);
    expected.Word(0xFFFE);
    expected.Word(300);
    expected.Word(200);
    // A zero menu word means the dialog has no menu.
    expected.Word(0);
    expected.Text(RUNTIME_DIALOG_CLASS);
    expected.Text("Ab");
    expected.Word(8);
    expected.Text(DIALOG_UNIT_FONT.Face);
    // The 18 header bytes, the menu word, the class, "Ab" (6 bytes with its terminator), the point
    // size and the face come to 90, so after padding the first item starts at 92.
    ASSERT_EQ(90u, expected.Bytes.size());
    expected.Pad();
    expected.Long(0x50010001);
    expected.Long(0x200);
    expected.Word(1);
    expected.Word(2);
    expected.Word(50);
    expected.Word(14);
    expected.Word(0x1234);
    // In the first item, 8 bytes of styles and 10 of position, size and id take it from 92 to 110.
    // "BUTTON" with its terminator adds 14, "OK" adds 6 and the creation-data word adds 2, ending
    // at 132.
    expected.Text("BUTTON");
    expected.Text("OK");
    expected.Word(0);
    ASSERT_EQ(132u, expected.Bytes.size());
    expected.Pad();
    // The second item starts at 132 with no padding needed. Its x of -1 is written as 0xFFFF, and
    // the item ends at 164, already aligned.
    expected.Long(0x50800000);
    expected.Long(0);
    expected.Word(0xFFFF);
    expected.Word(40);
    expected.Word(60);
    expected.Word(12);
    expected.Word(7);
    expected.Text("EDIT");
    expected.Text("");
    expected.Word(0);
    expected.Pad();

    uint32_t size = MeasureDialogTemplate(definition);
    // The measured size may exceed what is written, but must never fall short of it.
    ASSERT_GE(size, expected.Bytes.size());
    std::vector<uint8_t> block = BuildInto(definition, size);
    EXPECT_EQ(expected.Bytes, std::vector<uint8_t>(block.begin(), block.begin() + expected.Bytes.size()));
    // Anything past the expected bytes must stay zero; because the block starts zeroed, this
    // catches only stray nonzero writes.
    for (size_t offset = expected.Bytes.size(); offset < block.size(); ++offset) EXPECT_EQ(0, block[offset]);
}

TEST(DialogTemplates, HeaderOnlyWithoutControls) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 800, 600, 0, nullptr, "", nullptr);
    const DialogDefinition* definition = dialog.Record.Definition;
    uint32_t size = MeasureDialogTemplate(definition);
    std::vector<uint8_t> block = BuildInto(definition, size);
    ParsedTemplate parsed = ParseTemplate(block.data());
    // With no controls the item count is 0, and the block holds the header alone.
    EXPECT_EQ(0, parsed.ItemCount);
    EXPECT_EQ(definition->Width, parsed.Width);
    EXPECT_EQ(definition->Height, parsed.Height);
    EXPECT_EQ(L"", parsed.Title);
    // The face is compared by widening each byte of DIALOG_UNIT_FONT.Face.
    EXPECT_EQ(std::wstring(DIALOG_UNIT_FONT.Face, DIALOG_UNIT_FONT.Face + lstrlenA(DIALOG_UNIT_FONT.Face)),
              parsed.FaceName);
    EXPECT_EQ(DIALOG_UNIT_FONT.Points, parsed.PointSize);
    EXPECT_LE(parsed.End, size);
}

// One control to record for a guard-region case
struct GuardControl {
    const char* ClassName;
    std::string Text;
    // When set, the record's text is freed and set to null after appending, so the builder must
    // write an empty string in its place.
    bool WithoutText;
};

struct GuardCase {
    const char* Name;
    std::string Title;
    std::vector<GuardControl> Controls;
};

std::vector<GuardControl> ManyControls(int count, const std::string& text, bool withoutText) {
    std::vector<GuardControl> controls;
    for (int index = 0; index < count; ++index) {
        // Class names of odd and even lengths, so items end both on and off a multiple of 4
        const char* classes[] = {"EDIT", "LISTBOX", "msctls_statusbar32", "COMBOBOX"};
        controls.push_back({classes[index % 4], text, withoutText});
    }
    return controls;
}

TEST(DialogTemplates, MeasuredSizeCoversEverythingWritten) {
    const std::string nonAscii = "Gr\xFC\xDF"
                                 "e \xE9t\xE9 \xC6\xD8\xC5";  // Windows-1252 letters
    const GuardCase cases[] = {
        {"empty", "", {}},
        {"long title", std::string(300, 'W'), {}},
        {"non-ASCII title", nonAscii, {}},
        {"empty texts", "t", ManyControls(3, "", false)},
        {"texts missing", "t", ManyControls(40, "", true)},
        {"long texts", "t", ManyControls(5, std::string(300, 'x'), false)},
        {"non-ASCII texts", nonAscii, ManyControls(7, nonAscii, false)},
        {"odd lengths", "ab", ManyControls(33, "abc", false)},
        {"many controls", "t", ManyControls(300, "OK", false)},
        {"longest class", "t", {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "x", false}}},
    };
    // Bytes past the measured size are filled with 0xCD and must come back unchanged. The measured
    // part is zeroed first, so parsing reads only what the builder wrote.
    constexpr uint32_t GUARD = 64;
    for (const GuardCase& test : cases) {
        SCOPED_TRACE(test.Name);
        DefinedDialog dialog;
        DefineDialog(&dialog.Record, 0, 0, 100, 100, 0, nullptr, test.Title.c_str(), nullptr);
        int32_t id = 1;
        for (const GuardControl& control : test.Controls) {
            AppendControlRecord(&dialog.Record, 0, control.ClassName, control.Text.c_str(), WS_CHILD, 0, 0, 1, 1, id,
                                KIND_CUSTOMCONTROL, 0);
            // The newest record is at the end of the list, so it is found by walking Next to the
            // last one.
            ControlRecord* last = dialog.Record.Definition->Controls;
            while (last->Next) last = last->Next;
            if (control.WithoutText) {
                FreeBlock(last->Text);
                last->Text = nullptr;
            }
            ++id;
        }
        const DialogDefinition* definition = dialog.Record.Definition;
        uint32_t size = MeasureDialogTemplate(definition);
        std::vector<uint8_t> block(size + GUARD, 0xCD);
        std::fill(block.begin(), block.begin() + size, 0);
        BuildDialogTemplate(block.data(), definition);
        for (uint32_t offset = size; offset < size + GUARD; ++offset)
            ASSERT_EQ(0xCD, block[offset]) << "written past the measured size at " << offset;
        ParsedTemplate parsed = ParseTemplate(block.data());
        // End is where parsing stopped, and it must lie within the measured size.
        EXPECT_LE(parsed.End, size);
        EXPECT_EQ(Widen(definition->Title), parsed.Title);
        ASSERT_EQ(test.Controls.size(), parsed.Items.size());
        for (size_t index = 0; index < parsed.Items.size(); ++index) {
            EXPECT_EQ(Widen(test.Controls[index].ClassName), parsed.Items[index].ClassName);
            // A control whose text pointer was nulled comes back with empty text.
            EXPECT_EQ(test.Controls[index].WithoutText ? L"" : Widen(test.Controls[index].Text),
                      parsed.Items[index].Text);
            // Every item must start on a 4-byte boundary, whatever the lengths of the class and
            // text that come before it.
            EXPECT_EQ(0u, parsed.Items[index].Offset % 4);
            EXPECT_EQ(0, parsed.Items[index].CreationDataSize);
        }
    }
}

TEST(DialogTemplates, TextLongerThanItsRoomIsCutAndTerminated) {
    DefinedDialog dialog;
    DefineDialog(&dialog.Record, 0, 0, 100, 100, 0, nullptr, "t", nullptr);
    // 70000 letters, more than the builder keeps for one text.
    std::string longText(70000, 'L');
    AppendControlRecord(&dialog.Record, 0, "STATIC", longText.c_str(), WS_CHILD, 0, 0, 1, 1, 1, KIND_STATIC, 0);
    AppendControlRecord(&dialog.Record, 0, "EDIT", "after", WS_CHILD, 0, 0, 1, 1, 2, KIND_EDIT, 0);
    const DialogDefinition* definition = dialog.Record.Definition;
    uint32_t size = MeasureDialogTemplate(definition);
    std::vector<uint8_t> block(size + 64, 0xCD);
    std::fill(block.begin(), block.begin() + size, 0);
    BuildDialogTemplate(block.data(), definition);
    // Even with the text cut short, nothing is written past the measured size.
    for (uint32_t offset = size; offset < size + 64; ++offset) ASSERT_EQ(0xCD, block[offset]);
    ParsedTemplate parsed = ParseTemplate(block.data());
    ASSERT_EQ(2u, parsed.Items.size());
    // The 70000-letter text comes back as 65534 letters, and it is terminated, since parsing goes
    // on to find the next item.
    EXPECT_EQ(65534u, parsed.Items[0].Text.size());
    EXPECT_EQ(L"EDIT", parsed.Items[1].ClassName);  // the next item is still where the system looks for it
    EXPECT_EQ(L"after", parsed.Items[1].Text);
    EXPECT_EQ(2, parsed.Items[1].Id);
}

}  // namespace
