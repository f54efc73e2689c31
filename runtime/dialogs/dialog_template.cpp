// In-memory dialog templates: a DLGTEMPLATE header followed by one DLGITEMTEMPLATE per recorded control.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

constexpr int32_t TITLE_ROOM = 512;
constexpr int32_t FACE_ROOM = 512;
constexpr int32_t ITEM_CLASS_ROOM = 32;
constexpr int32_t ITEM_TEXT_ROOM = 65535;

// Wide characters the text needs, terminator included; at least 1, since the builder always writes a terminator.
int32_t WideLength(const char* text) {
    if (!text) return 1;
    int32_t length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    return length > 0 ? length : 1;
}

// Converts text into at most `room` wide characters and always ends it with a terminator; result the characters
// written, terminator included. Never writes past what WideLength counted, so the measured size holds; whatever
// happens, the string ends exactly where the returned count says, so the next field is where the system looks.
int32_t WriteWideText(WCHAR* destination, const char* text, int32_t room) {
    int32_t needed = WideLength(text);
    if (!text || needed <= 1) {
        destination[0] = 0;
        return 1;
    }
    if (needed <= room) {
        int32_t written = MultiByteToWideChar(CP_ACP, 0, text, -1, destination, needed);
        if (written != needed) {
            destination[0] = 0;
            return 1;
        }
        destination[needed - 1] = 0;
        return needed;
    }
    // Too long for its room: convert it whole aside, keep what fits and end it in the last slot
    WCHAR* whole = static_cast<WCHAR*>(MemAlloc(needed * sizeof(WCHAR)));
    if (!whole || MultiByteToWideChar(CP_ACP, 0, text, -1, whole, needed) != needed) {
        MemFree(whole);
        destination[0] = 0;
        return 1;
    }
    CopyMemory(destination, whole, (room - 1) * sizeof(WCHAR));
    destination[room - 1] = 0;
    MemFree(whole);
    return room;
}

uint8_t* AlignToFour(uint8_t* start, uint8_t* position) {
    uint32_t offset = static_cast<uint32_t>(position - start);
    return start + ((offset + 3) & ~3u);
}

void WriteWord(uint8_t*& position, uint16_t value) {
    CopyMemory(position, &value, 2);
    position += 2;
}

void WriteLong(uint8_t*& position, uint32_t value) {
    CopyMemory(position, &value, 4);
    position += 4;
}

void WriteText(uint8_t*& position, const char* text, int32_t room) {
    position += 2 * WriteWideText(reinterpret_cast<WCHAR*>(position), text, room);
}

}  // namespace

// Upper bound of the template's size in bytes for the definition.
uint32_t MeasureDialogTemplate(const DialogDefinition* definition) {
    if (!definition) return 0;
    uint32_t size =
        2 * (lstrlenA(RUNTIME_DIALOG_CLASS) + lstrlenA(DIALOG_UNIT_FONT.Face) + WideLength(definition->Title)) + 39;
    for (const ControlRecord* control = definition->Controls; control; control = control->Next) {
        // A control without text still gets its terminator, so it is always counted
        size = (size + 18 + 2 * WideLength(control->ClassName) + 2 * WideLength(control->Text) + 5) & ~3u;
    }
    return size;
}

// Writes the definition's template into the zero-filled block; result 0.
int32_t BuildDialogTemplate(void* block, const DialogDefinition* definition) {
    if (!block || !definition) return 0;
    uint8_t* start = static_cast<uint8_t*>(block);
    uint8_t* position = start;

    uint16_t itemCount = 0;
    for (const ControlRecord* control = definition->Controls; control; control = control->Next) ++itemCount;

    WriteLong(position, definition->Style);
    WriteLong(position, definition->ExtendedStyle);
    WriteWord(position, itemCount);
    WriteWord(position, static_cast<uint16_t>(definition->X));
    WriteWord(position, static_cast<uint16_t>(definition->Y));
    WriteWord(position, static_cast<uint16_t>(definition->Width));
    WriteWord(position, static_cast<uint16_t>(definition->Height));
    WriteWord(position, 0);
    WriteText(position, RUNTIME_DIALOG_CLASS, 2 * lstrlenA(RUNTIME_DIALOG_CLASS) + 2);
    WriteText(position, definition->Title, TITLE_ROOM);
    WriteWord(position, DIALOG_UNIT_FONT.Points);
    WriteText(position, DIALOG_UNIT_FONT.Face, FACE_ROOM);
    position = AlignToFour(start, position);

    for (const ControlRecord* control = definition->Controls; control; control = control->Next) {
        WriteLong(position, control->Style);
        WriteLong(position, control->ExtendedStyle);
        WriteWord(position, static_cast<uint16_t>(control->X));
        WriteWord(position, static_cast<uint16_t>(control->Y));
        WriteWord(position, static_cast<uint16_t>(control->Width));
        WriteWord(position, static_cast<uint16_t>(control->Height));
        WriteWord(position, static_cast<uint16_t>(control->Id));
        WriteText(position, control->ClassName, ITEM_CLASS_ROOM);
        WriteText(position, control->Text, ITEM_TEXT_ROOM);
        WriteWord(position, 0);
        position = AlignToFour(start, position);
    }
    return 0;
}
