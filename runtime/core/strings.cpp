// String functions: length, copy and append on buffers, and new strings built from parts of others.
#include "core_internal.h"

#include <string.h>

namespace {

// A 32-bit word that may be read through a character pointer
typedef uint32_t __attribute__((may_alias)) AliasedWord;

constexpr uint32_t LOW_BITS = 0x01010101u;
constexpr uint32_t HIGH_BITS = 0x80808080u;

// True when one of the four bytes of word is zero.
inline bool WordHasZeroByte(uint32_t word) { return ((word - LOW_BITS) & ~word & HIGH_BITS) != 0; }

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Allocates length + 1 bytes and copies length characters of source into them, terminated.
char* NewStringFrom(const char* source, uint32_t length) {
    char* result = static_cast<char*>(MemAlloc(length + 1));
    if (result) {
        if (length) CopyMemory(result, source, length);
        result[length] = '\0';
    }
    return result;
}

// Allocates count + 1 bytes holding count copies of character; count below 0 counts as 0.
char* NewFilledString(int32_t count, char character) {
    uint32_t length = count > 0 ? static_cast<uint32_t>(count) : 0;
    char* result = static_cast<char*>(MemAlloc(length + 1));
    if (result) {
        FillMemory(result, length, character);
        result[length] = '\0';
    }
    return result;
}

}  // namespace

// Gives the length of s in bytes: single bytes up to a word boundary, then aligned words.
uint32_t StringLength(const char* s) {
    if (!s) return 0;
    const char* p = s;
    while (reinterpret_cast<uintptr_t>(p) & 3) {
        if (!*p) return static_cast<uint32_t>(p - s);
        ++p;
    }
    // An aligned word never crosses a page boundary, so reading the terminator's word cannot fault even
    // for strings outside runtime blocks.
    const AliasedWord* word = reinterpret_cast<const AliasedWord*>(p);
    while (!WordHasZeroByte(*word)) ++word;
    p = reinterpret_cast<const char*>(word);
    while (*p) ++p;
    return static_cast<uint32_t>(p - s);
}

// Copies s with its terminator into destination (no bound); returns destination.
char* CopyString(char* destination, const char* s) {
    if (!destination) return destination;
    if (!s) {
        *destination = '\0';
        return destination;
    }
    char* target = destination;
    // Reads are aligned on the source so that they never leave the page that holds its terminator.
    while (reinterpret_cast<uintptr_t>(s) & 3) {
        if (!(*target++ = *s++)) return destination;
    }
    const AliasedWord* word = reinterpret_cast<const AliasedWord*>(s);
    for (;;) {
        uint32_t value = *word;
        if (WordHasZeroByte(value)) break;
        memcpy(target, &value, 4);
        target += 4;
        ++word;
    }
    // Of the word holding the terminator only the bytes up to and including it are written.
    s = reinterpret_cast<const char*>(word);
    while ((*target++ = *s++)) {
    }
    return destination;
}

// Copies s with its terminator to the end of destination (no bound); returns destination.
char* AppendString(char* destination, const char* s) {
    if (destination) CopyString(destination + StringLength(destination), s);
    return destination;
}

// Returns a new string equal to s.
char* DuplicateString(const char* s) { return NewStringFrom(s, StringLength(s)); }

// Returns a new string of the first count characters of s (count limited to 0 .. length).
char* LeftPart(const char* s, int32_t count) {
    uint32_t length = StringLength(s);
    uint32_t taken = count < 0 ? 0 : (static_cast<uint32_t>(count) > length ? length : static_cast<uint32_t>(count));
    return NewStringFrom(s, taken);
}

// Returns a new string of count characters from the 1-based position start; never reads beyond s.
char* MidPart(const char* s, int32_t start, int32_t count) {
    int64_t length = StringLength(s);
    int64_t first = start;
    if (first > length) first = length + 1;
    if (first < 1) first = 1;
    int64_t available = length - first + 1;
    int64_t taken = count;
    // Computed in 64 bits, so start + count beyond the 32-bit range still limits to the available characters.
    if (taken < 0 || taken > available) taken = available;
    return NewStringFrom(s ? s + (first - 1) : s, static_cast<uint32_t>(taken));
}

// Gives the 1-based position of the first occurrence of sub in s at or after start; 0 when there is none.
uint32_t FindSubstring(const char* s, const char* sub, uint32_t start) {
    if (!s || !sub) return 0;
    uint32_t length = StringLength(s);
    if (start == 0) start = 1;
    if (start > 1 && length < start) return 0;
    if (!*sub || start > length) return 0;
    for (uint32_t position = start; position <= length; ++position) {
        const char* candidate = s + position - 1;
        const char* wanted = sub;
        while (*wanted && *candidate == *wanted) {
            ++candidate;
            ++wanted;
        }
        if (!*wanted) return position;
    }
    return 0;
}

// Returns a new string without the blanks and tabs at the start of s.
char* TrimLeft(const char* s) {
    uint32_t length = StringLength(s);
    uint32_t skipped = 0;
    while (skipped < length && IsBlankOrTab(s[skipped])) ++skipped;
    char* result = static_cast<char*>(MemAlloc(length + 1));
    if (result && length > skipped) CopyMemory(result, s + skipped, length - skipped);
    return result;
}

// Returns a new string without the blanks and tabs at the end of s.
char* TrimRight(const char* s) {
    uint32_t length = StringLength(s);
    while (length > 0 && IsBlankOrTab(s[length - 1])) --length;
    return NewStringFrom(s, length);
}

// Returns a new string: a copy of s upper-cased by the system's rules for the ANSI code page.
char* UpperCase(const char* s) {
    char* result = DuplicateString(s);
    if (result) {
        // Heap addresses are never below 0x10000, so CharUpperA takes the argument as a string.
        CharUpperA(result);
    }
    return result;
}

// Gives the code of the first character of s, 0 to 255; 0 for the empty string.
uint32_t FirstCharCode(const char* s) { return s ? static_cast<unsigned char>(*s) : 0; }

// Returns a new string of the one character whose code is the low byte of code; 0 gives the empty string.
char* CharToString(uint32_t code) {
    char* result = static_cast<char*>(MemAlloc(4));
    if (result) {
        result[0] = static_cast<char>(code & 0xFF);
        result[1] = '\0';
    }
    return result;
}

// Returns a new string of count blanks.
char* Spaces(int32_t count) { return NewFilledString(count, ' '); }

// Returns a new string of count characters with the low byte of code.
char* RepeatChar(int32_t count, uint32_t code) { return NewFilledString(count, static_cast<char>(code & 0xFF)); }

// Copies text into a 256-byte string variable, keeping at most 254 characters.
void AssignString(char* variable, const char* text) {
    if (variable) lstrcpynA(variable, text ? text : "", STRING_VARIABLE_LIMIT);
}

// Assigns a string result to a variable and frees the result.
void AssignResult(char* variable, char* result) {
    AssignString(variable, result);
    MemFree(result);
}

// Returns a new string holding the operands one after another; one operand gives a copy, null counts as empty.
char* ConcatStrings(std::initializer_list<const char*> operands) {
    uint64_t total = 0;
    for (const char* operand : operands) total += StringLength(operand);
    if (total + 1 > LARGEST_REQUEST) return nullptr;
    char* result = static_cast<char*>(MemAlloc(static_cast<uint32_t>(total + 1)));
    if (!result) return nullptr;
    char* end = result;
    for (const char* operand : operands) {
        if (operand) {
            uint32_t length = StringLength(operand);
            CopyMemory(end, operand, length);
            end += length;
        }
    }
    *end = '\0';
    return result;
}
