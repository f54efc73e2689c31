// Text output: typed items formatted one after another, written to standard output or drawn into a window.
#include "core_internal.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// The items of one statement are formatted into this buffer; what would not fit is cut.
constexpr uint32_t OUTPUT_BUFFER_SIZE = 32768;

char OutputBuffer[OUTPUT_BUFFER_SIZE + 1];
DialogRecord* CurrentOutputWindow;

// Appends formatted text after position, cutting at the buffer's end; returns the new position.
uint32_t AppendFormatted(uint32_t position, const char* format, ...) __attribute__((format(ms_printf, 2, 3)));
uint32_t AppendFormatted(uint32_t position, const char* format, ...) {
    uint32_t room = OUTPUT_BUFFER_SIZE - position;
    if (room == 0) return position;
    va_list arguments;
    va_start(arguments, format);
    // msvcrt's _vsnprintf returns -1 when it cut the text.
    int written = _vsnprintf(OutputBuffer + position, room, format, arguments);
    va_end(arguments);
    if (written < 0 || static_cast<uint32_t>(written) > room) written = static_cast<int>(room);
    return position + static_cast<uint32_t>(written);
}

// Appends length characters of text after position, cutting at the buffer's end; returns the new position.
uint32_t AppendText(uint32_t position, const char* text, uint32_t length) {
    uint32_t room = OUTPUT_BUFFER_SIZE - position;
    uint32_t taken = length < room ? length : room;
    CopyMemory(OutputBuffer + position, text, taken);
    return position + taken;
}

// Appends a 64-bit integer in full, signed for TAG_INT64 and unsigned for TAG_UINT64; returns the new position.
uint32_t AppendInteger64(uint32_t position, uint32_t tag, uint64_t bits) {
    char digits[32];
    uint32_t low = static_cast<uint32_t>(bits);
    uint32_t high = static_cast<uint32_t>(bits >> 32);
    uint32_t length = tag == TAG_INT64 ? FormatSigned64(digits, low, high) : FormatUnsigned64(digits, low, high);
    return AppendText(position, digits, length);
}

// Appends one item of the given tag, taken from the argument list; returns the new position.
uint32_t AppendItem(uint32_t position, uint32_t tag, va_list* items) {
    switch (tag) {
    case TAG_STRING: {
        const char* text = va_arg(*items, const char*);
        return text ? AppendText(position, text, StringLength(text)) : position;
    }
    case TAG_WSTRING: {
        const wchar_t* text = va_arg(*items, const wchar_t*);
        return text ? AppendFormatted(position, "%S", text) : position;
    }
    case TAG_UINT8:
    case TAG_INT8:
        return AppendFormatted(position, "%c", static_cast<int>(va_arg(*items, uint32_t) & 0xFF));
    case TAG_INT:
        return AppendFormatted(position, "%d ", va_arg(*items, int32_t));
    case TAG_UINT16:
        return AppendFormatted(position, "%hu ", static_cast<unsigned short>(va_arg(*items, uint32_t)));
    case TAG_INT16:
        return AppendFormatted(position, "%hd ", static_cast<short>(va_arg(*items, uint32_t)));
    case TAG_FLOAT32: {
        uint32_t bits = va_arg(*items, uint32_t);
        float single;
        memcpy(&single, &bits, sizeof(single));
        return AppendFormatted(position, "% .*f", DisplayPrecision, static_cast<double>(single));
    }
    case TAG_FLOAT64:
        return AppendFormatted(position, "% .*f", DisplayPrecision, va_arg(*items, double));
    case TAG_INT64:
    case TAG_UINT64:
        return AppendInteger64(position, tag, va_arg(*items, unsigned long long));
    default:
        // Windows after the first item are printed as numbers, like every other tag
        return AppendFormatted(position, "%u ", va_arg(*items, uint32_t));
    }
}

// Writes the buffer's first length characters to standard output, or draws them into the current output window.
void WriteOutput(uint32_t length) {
    OutputBuffer[length] = '\0';
    if (!CurrentOutputWindow) {
        DWORD written = 0;
        // Without a console the handle is unusable and the write fails; nothing is reported.
        if (length) WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), OutputBuffer, length, &written, nullptr);
        return;
    }
    int32_t windowLength = WindowTextLength(OutputBuffer, static_cast<int32_t>(length));
    if (windowLength > 0) DrawOutputText(CurrentOutputWindow, OutputBuffer, windowLength);
}

}  // namespace

// Gives how many characters of window output remain once one trailing LF (or CR LF) is dropped.
int32_t WindowTextLength(const char* text, int32_t length) {
    if (length > 0 && text[length - 1] == '\n') {
        --length;
        if (length > 0 && text[length - 1] == '\r') --length;
    }
    return length;
}

// Formats count typed items (tag, value; 64-bit tags 14, 17, 18 take a double or long long) and writes the
// text to standard output, or draws it into the current output window once a first item of tag 9 named one.
void PrintValues(int32_t count, ...) {
    uint32_t position = 0;
    va_list items;
    va_start(items, count);
    for (int32_t index = 0; index < count; ++index) {
        uint32_t tag = va_arg(items, uint32_t);
        if (index == 0 && tag == TAG_WINDOW) {
            CurrentOutputWindow = va_arg(items, DialogRecord*);
            continue;
        }
        position = AppendItem(position, tag, &items);
    }
    va_end(items);
    WriteOutput(position);
}
