// Number conversion: rounding, number to text, text to number, 64-bit integers as decimal text.
#include "core_internal.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int32_t DisplayPrecision = 2;

namespace {

// Capacity of the block that NumberToText returns
constexpr uint32_t NUMBER_TEXT_SIZE = 512;
// 2^52: from this magnitude on every double is a whole number
constexpr double WHOLE_NUMBER_THRESHOLD = 4503599627370496.0;
constexpr double TWO_TO_THE_63 = 9223372036854775808.0;
constexpr double TWO_TO_THE_64 = 18446744073709551616.0;

// Rounds to the nearest whole number, ties to even, under the SSE rounding mode that start-up sets.
double RoundHalfEven(double value) {
    if (!(fabs(value) < WHOLE_NUMBER_THRESHOLD)) return value;
    double shift = copysign(WHOLE_NUMBER_THRESHOLD, value);
    volatile double shifted = value + shift;
    return shifted - shift;
}

// Writes the digits of magnitude, a blank and a terminator; returns the characters written.
uint32_t WriteDigits(char* destination, uint64_t magnitude) {
    char reversed[20];
    uint32_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (uint32_t index = 0; index < count; ++index) destination[index] = reversed[count - 1 - index];
    destination[count] = ' ';
    destination[count + 1] = '\0';
    return count + 1;
}

}  // namespace

// Formats through msvcrt's _vsnprintf, cutting what does not fit and always terminating.
int32_t FormatInto(char* buffer, uint32_t capacity, const char* format, ...) {
    if (!buffer || capacity == 0) return 0;
    va_list arguments;
    va_start(arguments, format);
    int written = _vsnprintf(buffer, capacity - 1, format, arguments);
    va_end(arguments);
    // msvcrt returns -1 when the output was cut, and does not terminate a buffer it filled completely.
    if (written < 0 || static_cast<uint32_t>(written) > capacity - 1) written = static_cast<int>(capacity - 1);
    buffer[written] = '\0';
    return written;
}

// Rounds to the nearest integer (ties to even) and saturates to [minimum, maximum]; NaN gives 0.
int64_t RoundToRange(double value, int64_t minimum, int64_t maximum) {
    if (value != value) return 0;
    double rounded = RoundHalfEven(value);
    if (rounded <= static_cast<double>(minimum)) return minimum;
    if (rounded >= static_cast<double>(maximum)) return maximum;
    return static_cast<int64_t>(rounded);
}

// Rounds to the nearest signed 32-bit integer, ties to even; out-of-range values saturate, NaN gives 0.
int32_t RoundToInt32(double value) { return static_cast<int32_t>(RoundToRange(value, INT32_MIN, INT32_MAX)); }

// Rounds to the nearest signed 64-bit integer, ties to even; out-of-range values saturate, NaN gives 0.
int64_t RoundToInt64(double value) { return RoundToRange(value, INT64_MIN, INT64_MAX); }

// Writes the decimal text of a signed 64-bit integer and a blank; returns the characters written.
uint32_t FormatSigned64(char* destination, uint32_t low, uint32_t high) {
    uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
    if (static_cast<int64_t>(bits) < 0) {
        destination[0] = '-';
        // The magnitude is taken in unsigned arithmetic, so the smallest value prints in full.
        return 1 + WriteDigits(destination + 1, 0 - bits);
    }
    return WriteDigits(destination, bits);
}

// Writes the decimal text of an unsigned 64-bit integer and a blank; returns the characters written.
uint32_t FormatUnsigned64(char* destination, uint32_t low, uint32_t high) {
    return WriteDigits(destination, (static_cast<uint64_t>(high) << 32) | low);
}

// Returns the plain text of a number: a blank, a minus sign when negative, the digits, and
// DisplayPrecision decimals when the number is not whole.
char* NumberToText(double value) {
    char* text = static_cast<char*>(MemAlloc(NUMBER_TEXT_SIZE));
    if (!text) return text;
    if (value != value) {
        lstrcpyA(text, " NaN");
    } else if (isinf(value)) {
        lstrcpyA(text, value > 0 ? " Infinity" : " -Infinity");
    } else if (value >= -TWO_TO_THE_63 && value < TWO_TO_THE_63 &&
               static_cast<double>(static_cast<int64_t>(value)) == value) {
        // Every whole number a signed 64-bit integer holds, -2^63 included, is written without decimals.
        int64_t whole = static_cast<int64_t>(value);
        text[0] = ' ';
        uint32_t written = FormatSigned64(text + 1, static_cast<uint32_t>(whole), static_cast<uint32_t>(whole >> 32));
        text[written] = '\0';  // drops the trailing blank
    } else {
        FormatInto(text, NUMBER_TEXT_SIZE, " %.*f", DisplayPrecision, value);
    }
    return text;
}

// Reads a decimal number at the start of text: blanks and tabs, an optional minus sign, digits, an optional
// point and decimals, summed in binary place by place. What does not fit ends the number.
double TextToNumber(const char* text) {
    if (!text) return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.') {
        ++p;
        for (int place = 1; *p >= '0' && *p <= '9'; ++place, ++p) {
            double power = pow(10.0, place);
            double reciprocal = 1.0 / power;
            value = value + (*p - '0') * reciprocal;
        }
    }
    return negative ? -value : value;
}

// Gives the bits of a 32-bit float as the word that FormatPicture's "%f" fields read.
uint32_t PictureFloat(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Saturating conversion for unsigned 64-bit destinations (not covered by RoundToRange's signed range).
uint64_t RoundToUnsigned64(double value) {
    if (value != value) return 0;
    double rounded = RoundHalfEven(value);
    if (rounded <= 0.0) return 0;
    if (rounded >= TWO_TO_THE_64) return UINT64_MAX;
    return static_cast<uint64_t>(rounded);
}

// Returns the text of a whole number as a reader expects a count or a size: its digits grouped in thousands with
// commas, a minus sign before a negative number, no blank ("0", "1,234,567", "-1,000").
char* GroupedNumberText(int64_t value) {
    // 19 digits, 6 commas, a sign and the terminator
    char text[28];
    char* start = text + sizeof text;
    *--start = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    for (int digits = 0; digits == 0 || magnitude != 0; digits++) {
        if (digits > 0 && digits % 3 == 0) *--start = ',';
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (value < 0) *--start = '-';
    return DuplicateString(start);
}
