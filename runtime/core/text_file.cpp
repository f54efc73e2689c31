// Sequential files: text files of lines and blank-separated numbers, binary files of raw blocks.
#include "core_internal.h"

#include <string.h>

namespace {

constexpr uint32_t LINE_CHUNK_SIZE = 128;
constexpr uint32_t NUMBER_TEXT_LIMIT = 39;
constexpr DWORD OPEN_FLAGS = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN;

// One row of the open-mode table
struct OpenMode {
    FileKind Kind;
    const char* Upper;
    const char* Lower;
    DWORD Access;
    DWORD Sharing;
    DWORD Disposition;
    bool ToEnd;
};

constexpr DWORD READ_WRITE = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD SHARE_BOTH = FILE_SHARE_READ | FILE_SHARE_WRITE;

const OpenMode OpenModes[] = {
    {TextFile, "R", "r", GENERIC_READ, SHARE_BOTH, OPEN_EXISTING, false},
    {TextFile, "W", "w", READ_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false},
    {TextFile, "A", "a", READ_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, true},
    {BinaryFile, "R", "r", GENERIC_READ, SHARE_BOTH, OPEN_EXISTING, false},
    {BinaryFile, "R+", "r+", READ_WRITE, FILE_SHARE_READ, OPEN_EXISTING, false},
    {BinaryFile, "W", "w", READ_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false},
    {BinaryFile, "A", "a", READ_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, true},
};

inline uint32_t KindOf(uint32_t tag) { return tag & TAG_TYPE_MASK; }

inline bool IsFileKind(uint32_t kind) { return kind == TextFile || kind == BinaryFile; }

inline bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The handle of an open file variable of a file kind, or null.
HANDLE OpenHandle(FileVariable* variable, uint32_t tag) {
    return variable && IsFileKind(KindOf(tag)) ? *variable : nullptr;
}

// Writes length bytes; returns the bytes the platform reports written.
uint32_t WriteBytes(HANDLE file, const void* data, uint32_t length) {
    DWORD written = 0;
    if (length) {
        WriteFile(file, data, length, &written, nullptr);  // a short or failed write is not retried
    }
    return written;
}

// Reads one byte; false when none came.
bool ReadByte(HANDLE file, char* byte) {
    DWORD read = 0;
    return ReadFile(file, byte, 1, &read, nullptr) && read == 1;
}

// Moves the file pointer back by distance bytes.
void MoveBack(HANDLE file, uint32_t distance) {
    if (distance) SetFilePointer(file, -static_cast<LONG>(distance), nullptr, FILE_CURRENT);
}

// Reads one line (CR LF, CR or LF ends it) into destination, keeping at most size - 1 characters and
// leaving the file pointer just after the line end: 0 when something was consumed, -1 at the end.
int32_t ReadLine(HANDLE file, char* destination, uint32_t size) {
    uint32_t stored = 0;
    uint32_t consumed = 0;
    bool lineEnded = false;
    char chunk[LINE_CHUNK_SIZE];
    while (!lineEnded) {
        DWORD read = 0;
        if (!ReadFile(file, chunk, LINE_CHUNK_SIZE, &read, nullptr) || read == 0) break;
        for (uint32_t index = 0; index < read; ++index) {
            char c = chunk[index];
            if (c == '\r') {
                ++consumed;
                lineEnded = true;
                if (index == read - 1) {
                    char next;
                    if (ReadByte(file, &next) && next != '\n') MoveBack(file, 1);
                } else {
                    uint32_t unused = read - (index + 1);
                    MoveBack(file, chunk[index + 1] == '\n' ? unused - 1 : unused);
                }
                break;
            }
            if (c == '\n') {
                ++consumed;
                lineEnded = true;
                MoveBack(file, read - (index + 1));
                break;
            }
            ++consumed;
            if (stored + 1 < size) destination[stored++] = c;
        }
    }
    if (size > 0) destination[stored] = '\0';
    return consumed > 0 ? 0 : -1;
}

// Stores a number read from a text file into a destination of the given type; integer destinations
// receive the value rounded to nearest (ties to even) and saturated to their range, NaN as 0.
void StoreNumber(void* destination, uint32_t type, double value) {
    switch (type) {
    case TAG_UINT8:
        *static_cast<uint8_t*>(destination) = static_cast<uint8_t>(RoundToRange(value, 0, UINT8_MAX));
        break;
    case TAG_INT8:
        *static_cast<int8_t*>(destination) = static_cast<int8_t>(RoundToRange(value, INT8_MIN, INT8_MAX));
        break;
    case TAG_UINT16:
        *static_cast<uint16_t*>(destination) = static_cast<uint16_t>(RoundToRange(value, 0, UINT16_MAX));
        break;
    case TAG_INT16:
        *static_cast<int16_t*>(destination) = static_cast<int16_t>(RoundToRange(value, INT16_MIN, INT16_MAX));
        break;
    case TAG_UINT:
        *static_cast<uint32_t*>(destination) = static_cast<uint32_t>(RoundToRange(value, 0, UINT32_MAX));
        break;
    case TAG_INT64:
        *static_cast<int64_t*>(destination) = RoundToInt64(value);
        break;
    case TAG_UINT64:
        *static_cast<uint64_t*>(destination) = RoundToUnsigned64(value);
        break;
    case TAG_FLOAT32:
        *static_cast<float*>(destination) = static_cast<float>(value);
        break;
    case TAG_FLOAT64:
        *static_cast<double*>(destination) = value;
        break;
    default:
        *static_cast<int32_t*>(destination) = RoundToInt32(value);
        break;
    }
}

// Writes a number to a text file as a blank, its text and a blank; returns the bytes written.
uint32_t WriteNumber(HANDLE file, uint32_t value, uint32_t valueTag) {
    uint32_t type = KindOf(valueTag);
    bool byReference = IsByReference(valueTag);
    // Values read through the argument come from a zero word when the argument is null.
    static const uint64_t zeroValue = 0;
    const void* address = value ? reinterpret_cast<const void*>(value) : &zeroValue;
    // 64-bit and unsigned 32-bit integers are written digit for digit: through a double they would lose
    // digits above 2^53 or print 2^31 and above as negative.
    if (type == TAG_INT64 || type == TAG_UINT64 || type == TAG_UINT) {
        char text[32] = " ";
        uint64_t bits = type == TAG_UINT ? (byReference ? *static_cast<const uint32_t*>(address) : value)
                                         : *static_cast<const uint64_t*>(address);
        uint32_t low = static_cast<uint32_t>(bits);
        uint32_t high = static_cast<uint32_t>(bits >> 32);
        uint32_t length =
            1 + (type == TAG_INT64 ? FormatSigned64(text + 1, low, high) : FormatUnsigned64(text + 1, low, high));
        return WriteBytes(file, text, length);
    }
    uint32_t word = byReference ? 0 : value;
    double number;
    switch (type) {
    case TAG_UINT8:
        number = byReference ? *static_cast<const uint8_t*>(address) : static_cast<uint8_t>(word);
        break;
    case TAG_INT8:
        number = byReference ? *static_cast<const int8_t*>(address) : static_cast<int8_t>(word);
        break;
    case TAG_UINT16:
        number = byReference ? *static_cast<const uint16_t*>(address) : static_cast<uint16_t>(word);
        break;
    case TAG_INT16:
        number = byReference ? *static_cast<const int16_t*>(address) : static_cast<int16_t>(word);
        break;
    case TAG_INT:
        number = byReference ? *static_cast<const int32_t*>(address) : static_cast<int32_t>(word);
        break;
    case TAG_FLOAT32: {
        float single;
        memcpy(&single, byReference ? address : &word, sizeof(single));
        number = single;
        break;
    }
    case TAG_FLOAT64:
        number = *static_cast<const double*>(address);
        break;
    default:
        number = *static_cast<const int32_t*>(address);
        break;
    }
    char* text = NumberToText(number);
    char* field = ConcatStrings({text, " "});
    uint32_t written = WriteBytes(file, field, StringLength(field));
    MemFree(field);
    MemFree(text);
    return written;
}

}  // namespace

// Reads the next number of a text file: skips to a minus sign or digit, collects up to 39 characters of
// minus signs, points and digits, and converts them. found tells whether a number began before the end.
double ReadNumberText(HANDLE file, bool* found) {
    char byte = 0;
    bool haveByte;
    while ((haveByte = ReadByte(file, &byte)) && byte != '-' && !IsDigitChar(byte)) {
    }
    *found = haveByte;
    if (!haveByte) return 0.0;
    char text[NUMBER_TEXT_LIMIT + 1];
    uint32_t length = 0;
    // The byte that ends the number has been read and is not put back.
    while (haveByte && (byte == '-' || byte == '.' || IsDigitChar(byte))) {
        text[length++] = byte;
        if (length == NUMBER_TEXT_LIMIT) break;
        haveByte = ReadByte(file, &byte);
    }
    text[length] = '\0';
    return TextToNumber(text);
}

// Opens a file into a file variable by kind (6 text, 11 binary) and mode: 0 when open, 1 when not.
int32_t FileOpen(FileVariable* variable, uint32_t tag, const char* name, const char* mode) {
    uint32_t kind = KindOf(tag);
    if (!variable || !name || !mode || !IsFileKind(kind)) return 1;
    for (const OpenMode& row : OpenModes) {
        if (row.Kind != kind || (strcmp(mode, row.Upper) != 0 && strcmp(mode, row.Lower) != 0)) continue;
        HANDLE file = CreateFileA(name, row.Access, row.Sharing, nullptr, row.Disposition, OPEN_FLAGS, nullptr);
        if (file == INVALID_HANDLE_VALUE || file == nullptr) return 1;
        *variable = file;
        if (row.ToEnd) SetFilePointer(file, 0, nullptr, FILE_END);
        return 0;
    }
    return 1;
}

// Reads a line, a number or a raw block: 0 when something was read, -1 when nothing was.
int32_t FileRead(FileVariable* variable, uint32_t tag, void* destination, uint32_t destinationTag, uint32_t size) {
    HANDLE file = OpenHandle(variable, tag);
    if (!file || !destination) return -1;
    uint32_t type = KindOf(destinationTag);
    if (KindOf(tag) == BinaryFile) {
        void* target = type == TAG_MEMORY ? *static_cast<void**>(destination) : destination;
        DWORD read = 0;
        if (!target || !ReadFile(file, target, size, &read, nullptr)) return -1;
        return read > 0 ? 0 : -1;
    }
    if (type == TAG_STRING) return ReadLine(file, static_cast<char*>(destination), size);
    bool found = false;
    double value = ReadNumberText(file, &found);
    StoreNumber(destination, type, value);
    return found ? 0 : -1;
}

// Writes a string as a line (CR LF added), a number as blank-separated text, or a raw block; returns the
// bytes written, 0 when the variable is closed.
uint32_t FileWrite(FileVariable* variable, uint32_t tag, uint32_t value, uint32_t valueTag, uint32_t length) {
    HANDLE file = OpenHandle(variable, tag);
    if (!file) return 0;
    uint32_t type = KindOf(valueTag);
    if (KindOf(tag) == BinaryFile) {
        if (!IsByReference(valueTag)) {
            // The data is the argument itself, at most its 4 bytes.
            return WriteBytes(file, &value, length < 4 ? length : 4);
        }
        const void* data = reinterpret_cast<const void*>(value);
        if (type == TAG_MEMORY && data) data = *static_cast<void* const*>(data);
        return data ? WriteBytes(file, data, length) : 0;
    }
    if (type == TAG_STRING) {
        const char* text = reinterpret_cast<const char*>(value);
        uint32_t written = text ? WriteBytes(file, text, length) : 0;
        return written + WriteBytes(file, "\r\n", 2);
    }
    return WriteNumber(file, value, valueTag);
}

// Closes the file of a file variable and sets the variable to 0; a closed variable is left alone.
void FileClose(FileVariable* variable, uint32_t tag) {
    if (variable && IsFileKind(KindOf(tag)) && *variable) {
        CloseHandle(*variable);
        *variable = nullptr;
    }
}
