// Helpers shared by the dialog tests.
#include "dialog_test_support.h"

std::function<int32_t()> TestHandlerBody;

// Returns 0 when no body is set, so a dialog shown while TestHandlerBody is empty, or after a test
// sets it to nullptr, gets 0 from its handler.
int32_t TestHandler() { return TestHandlerBody ? TestHandlerBody() : 0; }

namespace {

// Copies two bytes at offset into a host-order value and advances offset by 2, so successive calls
// walk the block field by field; copying bytes instead of casting the pointer lets offset be any
// value, aligned or not.
uint16_t ReadWord(const uint8_t* block, uint32_t& offset) {
    uint16_t value;
    CopyMemory(&value, block + offset, 2);
    offset += 2;
    return value;
}

uint32_t ReadLong(const uint8_t* block, uint32_t& offset) {
    uint32_t value;
    CopyMemory(&value, block + offset, 4);
    offset += 4;
    return value;
}

// Reads 16-bit units until a zero unit, which is consumed but not stored, so offset always moves
// by 2 * (length + 1); an empty string takes exactly two bytes.
std::wstring ReadString(const uint8_t* block, uint32_t& offset) {
    std::wstring text;
    for (;;) {
        uint16_t character = ReadWord(block, offset);
        if (!character) break;
        text.push_back(static_cast<wchar_t>(character));
    }
    return text;
}

// Rounds up to the next multiple of 4: 18 gives 20, 20 stays 20, 21 gives 24.
uint32_t Align(uint32_t offset) { return (offset + 3) & ~3u; }

}  // namespace

// Reads the header fields in their fixed order, then the class, title and face strings, then
// aligns to where the first item starts. Each item's Offset is taken before its fields are read
// and the offset is aligned after each one, so End is the aligned offset after the last item, or
// after the header when ItemCount is 0.
ParsedTemplate ParseTemplate(const uint8_t* block) {
    ParsedTemplate parsed;
    uint32_t offset = 0;
    parsed.Style = ReadLong(block, offset);
    parsed.ExtendedStyle = ReadLong(block, offset);
    parsed.ItemCount = ReadWord(block, offset);
    // Coordinates are cast to int16_t so that negative positions read back signed: 0xFFFF becomes
    // -1.
    parsed.X = static_cast<int16_t>(ReadWord(block, offset));
    parsed.Y = static_cast<int16_t>(ReadWord(block, offset));
    parsed.Width = static_cast<int16_t>(ReadWord(block, offset));
    parsed.Height = static_cast<int16_t>(ReadWord(block, offset));
    parsed.Menu = ReadWord(block, offset);
    parsed.ClassName = ReadString(block, offset);
    parsed.Title = ReadString(block, offset);
    parsed.PointSize = ReadWord(block, offset);
    parsed.FaceName = ReadString(block, offset);
    offset = Align(offset);
    for (uint16_t index = 0; index < parsed.ItemCount; ++index) {
        ParsedItem item;
        item.Offset = offset;
        item.Style = ReadLong(block, offset);
        item.ExtendedStyle = ReadLong(block, offset);
        item.X = static_cast<int16_t>(ReadWord(block, offset));
        item.Y = static_cast<int16_t>(ReadWord(block, offset));
        item.Width = static_cast<int16_t>(ReadWord(block, offset));
        item.Height = static_cast<int16_t>(ReadWord(block, offset));
        item.Id = ReadWord(block, offset);
        item.ClassName = ReadString(block, offset);
        item.Text = ReadString(block, offset);
        item.CreationDataSize = ReadWord(block, offset);
        offset = Align(offset);
        parsed.Items.push_back(item);
    }
    parsed.End = offset;
    return parsed;
}

// Only a record that was shown has a window to destroy; a record that was defined but never shown
// goes straight to the release.
DefinedDialog::~DefinedDialog() {
    if (Record.Window) DestroyWindow(Record.Window);
    // Releases every definition made so far, so no list node outlives the record it names
    ReleaseDialogDefinitions();
}
