// Picture formatting: digit positions, decimals, thousands grouping, alignment, zero fill, literal text.
#include "core_internal.h"

#include <stdarg.h>
#include <string.h>

namespace {

// The working buffer holds 511 characters and a terminator; longer results are cut.
constexpr uint32_t PICTURE_BUFFER_SIZE = 512;

enum class ValueType { None, Float32, Float64, Int64 };

// What the picture has said about the field being collected
struct FieldState {
    int32_t IntegerPositions = 0;
    int32_t DecimalPositions = 0;
    bool PointSeen = false;
    bool GroupThousands = false;
    bool LeftAligned = false;
    bool ZeroFill = false;
    ValueType Type = ValueType::None;
};

// Text built up to a fixed capacity; appends beyond it are cut
struct BoundedText {
    char* Characters;
    uint32_t Capacity;  // including the terminator
    uint32_t Length = 0;

    void Append(const char* text, uint32_t length) {
        uint32_t room = Capacity - 1 - Length;
        uint32_t taken = length < room ? length : room;
        CopyMemory(Characters + Length, text, taken);
        Length += taken;
        Characters[Length] = '\0';
    }
    void Append(const char* text) { Append(text, StringLength(text)); }
    void Repeat(char character, uint32_t count) {
        while (count-- > 0 && Length < Capacity - 1) Characters[Length++] = character;
        Characters[Length] = '\0';
    }
};

// Pads a laid-out number to k characters in front of its point (or in all): left-aligned fields get
// blanks at the end, zero-filled fields zeros behind the sign, others blanks in front.
void PadField(BoundedText& field, const char* number, const FieldState& state) {
    uint32_t length = StringLength(number);
    const char* point = strchr(number, '.');
    uint32_t inFront = point ? static_cast<uint32_t>(point - number) : length;
    uint32_t wanted = state.IntegerPositions > 0 ? static_cast<uint32_t>(state.IntegerPositions) : 0;
    uint32_t padding = inFront < wanted ? wanted - inFront : 0;
    if (padding == 0) {
        field.Append(number, length);
    } else if (state.LeftAligned) {
        field.Append(number, length);
        field.Repeat(' ', padding);
    } else if (state.ZeroFill) {
        // The sign stays in front of the zeros, as in the integer field.
        uint32_t signLength = number[0] == '-' ? 1 : 0;
        field.Append(number, signLength);
        field.Repeat('0', padding);
        field.Append(number + signLength, length - signLength);
    } else {
        field.Repeat(' ', padding);
        field.Append(number, length);
    }
}

// Lays out the integer field: a signed 32-bit value as "%<k>d" (blanks in front up to k characters), "%-<k>d"
// (blanks behind) or "%.<k>d" (the sign, then zeros in front of the digits up to k digits) lays it out. The digits
// are written here rather than by the formatted output, which costs more than the rest of a picture together.
void LayOutIntegerField(BoundedText& field, const FieldState& state, int32_t value) {
    char buffer[12];
    char* end = buffer + sizeof(buffer);
    char* digits = end;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--digits = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    uint32_t digitCount = static_cast<uint32_t>(end - digits);
    uint32_t width = static_cast<uint32_t>(state.IntegerPositions);
    bool negative = value < 0;
    if (state.ZeroFill) {
        if (negative) field.Append("-", 1);
        field.Repeat('0', digitCount < width ? width - digitCount : 0);
        field.Append(digits, digitCount);
        return;
    }
    uint32_t length = digitCount + (negative ? 1 : 0);
    uint32_t padding = length < width ? width - length : 0;
    if (!state.LeftAligned) field.Repeat(' ', padding);
    if (negative) field.Append("-", 1);
    field.Append(digits, digitCount);
    if (state.LeftAligned) field.Repeat(' ', padding);
}

// Writes text with a comma between every three digits left of its point (or its end) into result, which holds
// a third more characters than the text and a terminator; returns the characters written.
uint32_t GroupThousandsInto(const char* text, uint32_t length, char* result) {
    const char* point = static_cast<const char*>(memchr(text, '.', length));
    uint32_t groupedLength = point ? static_cast<uint32_t>(point - text) : length;
    // Built back to front, then turned round in place: at most one comma per three characters of the grouped part.
    uint32_t written = 0;
    int32_t counter = 0;
    for (uint32_t position = groupedLength; position-- > 0;) {
        result[written++] = text[position];
        if (position > 0 && static_cast<unsigned char>(text[position]) > 0x2F &&
            static_cast<unsigned char>(text[position - 1]) > 0x2F && ++counter == 3) {
            result[written++] = ',';
            counter = 0;
        }
    }
    for (uint32_t front = 0, back = written; front + 1 < back; ++front, --back) {
        char swapped = result[front];
        result[front] = result[back - 1];
        result[back - 1] = swapped;
    }
    CopyMemory(result + written, text + groupedLength, length - groupedLength);
    written += length - groupedLength;
    result[written] = '\0';
    return written;
}

// Lays out the floating field: "% .*f" with j decimals, leading blanks removed, padded to k in front.
void LayOutFloatingField(BoundedText& field, const FieldState& state, double value) {
    char number[PICTURE_BUFFER_SIZE];
    FormatInto(number, sizeof(number), "% .*f", state.DecimalPositions, value);
    const char* trimmed = number;
    while (*trimmed == ' ') ++trimmed;
    PadField(field, trimmed, state);
}

// Lays out the 64-bit integer field: the decimal digits (and sign), padded to k.
void LayOutInt64Field(BoundedText& field, const FieldState& state, int64_t value) {
    char number[32];
    uint32_t written = FormatSigned64(number, static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
    number[written - 1] = '\0';  // drops the trailing blank
    // Digits only, so the whole text counts as standing in front of the point.
    PadField(field, number, state);
}

// Lays out the pending field, consuming its value, and appends it to the output.
void LayOutField(BoundedText& output, const FieldState& state, va_list& values) {
    char fieldCharacters[PICTURE_BUFFER_SIZE];
    BoundedText field{fieldCharacters, sizeof(fieldCharacters)};
    fieldCharacters[0] = '\0';
    switch (state.Type) {
    case ValueType::Int64:
        LayOutInt64Field(field, state, va_arg(values, long long));
        break;
    case ValueType::Float32: {
        uint32_t bits = va_arg(values, uint32_t);
        float single;
        memcpy(&single, &bits, sizeof(single));
        LayOutFloatingField(field, state, single);
        break;
    }
    case ValueType::Float64:
        LayOutFloatingField(field, state, va_arg(values, double));
        break;
    case ValueType::None:
        if (state.PointSeen) {
            LayOutFloatingField(field, state, va_arg(values, double));
        } else {
            LayOutIntegerField(field, state, va_arg(values, int32_t));
        }
        break;
    }
    if (state.GroupThousands) {
        char grouped[PICTURE_BUFFER_SIZE + PICTURE_BUFFER_SIZE / 3 + 1];
        output.Append(grouped, GroupThousandsInto(fieldCharacters, field.Length, grouped));
    } else {
        output.Append(fieldCharacters, field.Length);
    }
}

}  // namespace

// Lays values out under a picture: "#" digit positions, "." point, "," grouping, "-" left alignment, "0" zero
// fill, "%f"/"%d"/"%q" value types, "%%" a percent sign, "&" an inserted text; the rest is literal.
// Integer fields read int32_t, "%d" and point fields double, "%q" long long, "%f" a word of float bits
// (PictureFloat), "&" const char*. The result is cut at 511 characters.
char* FormatPicture(const char* picture, ...) {
    char outputCharacters[PICTURE_BUFFER_SIZE];
    outputCharacters[0] = '\0';
    BoundedText output{outputCharacters, sizeof(outputCharacters)};
    FieldState state;
    va_list values;
    va_start(values, picture);
    for (const char* p = picture ? picture : ""; *p; ++p) {
        char c = *p;
        switch (c) {
        case '#':
            ++(state.PointSeen ? state.DecimalPositions : state.IntegerPositions);
            continue;
        case '.':
            state.PointSeen = true;
            continue;
        case ',':
            state.GroupThousands = true;
            continue;
        case '-':
            state.LeftAligned = true;
            continue;
        case '0':
            state.ZeroFill = true;
            continue;
        default:
            break;
        }
        if (state.IntegerPositions + state.DecimalPositions > 0) {
            LayOutField(output, state, values);
            state = FieldState();
        }
        if (c == '%') {
            if (!p[1]) {
                break;  // a "%" at the very end adds nothing
            }
            char directive = *++p;
            if (directive == 'f') {
                state.Type = ValueType::Float32;
            } else if (directive == 'd') {
                state.Type = ValueType::Float64;
            } else if (directive == 'q') {
                state.Type = ValueType::Int64;
            } else if (directive == '%') {
                output.Append("%", 1);
            }
        } else if (c == '&') {
            output.Append(va_arg(values, const char*));
        } else {
            output.Append(&c, 1);
        }
    }
    if (state.IntegerPositions + state.DecimalPositions > 0) LayOutField(output, state, values);
    va_end(values);
    return DuplicateString(outputCharacters);
}

// Returns a new text with a comma between every three digits left of the point (or the end).
char* GroupThousands(const char* text) {
    uint32_t length = StringLength(text);
    char* result = static_cast<char*>(MemAlloc(length + length / 3 + 1));
    if (result) GroupThousandsInto(text ? text : "", length, result);
    return result;
}
