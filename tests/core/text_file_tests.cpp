// Sequential files: open modes, lines across chunk boundaries, numbers, long lines, binary blocks.
#include <gtest/gtest.h>

#include "core_test_support.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// Reads every line of a text file with the given size until the read reports the end.
std::vector<std::string> ReadAllLines(const std::string& path, uint32_t size = STRING_VARIABLE_LIMIT) {
    std::vector<std::string> lines;
    FileVariable file = nullptr;
    // A file that fails to open yields a single marker line, so the caller's comparison fails
    // visibly instead of matching an empty list.
    if (FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R") != 0) {
        lines.push_back("<not opened>");
        return lines;
    }
    StringVariable line;
    // FileRead returns 0 after each line it reads. size limits how many bytes the string takes,
    // terminator included, so a size of 4 leaves three characters.
    while (FileRead(&file, TEXT_FILE_ARGUMENT, line, TAG_STRING | TAG_BYREF, size) == 0) {
        lines.push_back(line);
        // The 100-line cap ends the loop if a read never reports the end.
        if (lines.size() > 100) break;
    }
    EXPECT_STREQ(line, "") << "a read at the end leaves an empty string";
    FileClose(&file, TEXT_FILE_ARGUMENT);
    // Closing clears the file variable to nullptr.
    EXPECT_EQ(file, nullptr);
    return lines;
}

typedef std::vector<std::string> Lines;

// The value a destination of type T holds in its first bytes.
template <typename T> int64_t StoredAs(const unsigned char* bytes) {
    T value;
    // memcpy copies exactly sizeof(T) bytes, whatever the alignment. The value is then widened to
    // int64_t, keeping its sign when T is signed.
    memcpy(&value, bytes, sizeof(value));
    return static_cast<int64_t>(value);
}

}  // namespace

TEST(TextFile, WritesStringsAsLinesAndNumbersAsBlankSeparatedFields) {
    ScratchTree directory;
    std::string path = directory.File("out.txt");
    FileVariable file = nullptr;
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "W"), 0);
    ASSERT_NE(file, nullptr);
    // In text mode a string is written followed by CR LF, and a number as a blank, its digits and
    // a blank. Each call returns the bytes it wrote: "abc" gives 5, 7 gives 3 and 2.5 gives 6 for
    // " 2.50 ". The whole file is therefore "abc\r\n 7  2.50 ". The address is cast to uint32_t
    // because the value argument is 32 bits wide.
    EXPECT_EQ(FileWrite(&file, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>("abc"), TAG_STRING | TAG_BYREF, 3), 5u);
    EXPECT_EQ(FileWrite(&file, TEXT_FILE_ARGUMENT, 7, TAG_INT, 0), 3u);
    double half = 2.5;
    EXPECT_EQ(FileWrite(&file, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>(&half), TAG_FLOAT64 | TAG_BYREF, 0), 6u);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "abc\r\n 7  2.50 ");
}

TEST(TextFile, NumberTextsOfEveryTypeIncludingFullWidthIntegers) {
    ScratchTree directory;
    std::string path = directory.File("numbers.txt");
    int32_t negative = -300;
    int16_t shortValue = -300;
    uint32_t largestUnsigned = 4294967295u;
    int64_t smallest64 = INT64_MIN;
    uint64_t twoTo63 = 0x8000000000000000ull;
    uint64_t largest64 = UINT64_MAX;
    int64_t beyondDouble = 9007199254740993LL;
    double quarter = -0.25;
    float single = 1.5f;
    struct Case {
        uint32_t Value;
        uint32_t Tag;
        const char* Expected;
    };
    // The 8- and 16-bit tags use only the low bits of the value, sign-extended for the signed
    // tags: 0xFFFF prints -1 as TAG_INT16 and 65535 as TAG_UINT16. Doubles and 64-bit integers are
    // passed by address even without TAG_BYREF. 9007199254740993 prints exactly, which a double
    // could not hold. A by-value float is passed as its bit pattern through PictureFloat. A
    // TAG_NONE value is read as a 32-bit integer at the given address.
    const Case cases[] = {
        {7, TAG_INT, " 7 "},
        {static_cast<uint32_t>(-1), TAG_INT, " -1 "},
        {0x80000000u, TAG_INT, " -2147483648 "},
        {0x80000000u, TAG_UINT, " 2147483648 "},
        {reinterpret_cast<uint32_t>(&largestUnsigned), TAG_UINT | TAG_BYREF, " 4294967295 "},
        {reinterpret_cast<uint32_t>(&negative), TAG_INT | TAG_BYREF, " -300 "},
        {reinterpret_cast<uint32_t>(&shortValue), TAG_INT16 | TAG_BYREF, " -300 "},
        {0xFFFF, TAG_INT16, " -1 "},
        {0xFFFF, TAG_UINT16, " 65535 "},
        {200, TAG_UINT8, " 200 "},
        {0xFF, TAG_INT8, " -1 "},
        {PictureFloat(1.5f), TAG_FLOAT32, " 1.50 "},
        {reinterpret_cast<uint32_t>(&single), TAG_FLOAT32 | TAG_BYREF, " 1.50 "},
        {reinterpret_cast<uint32_t>(&quarter), TAG_FLOAT64, " -0.25 "},
        {reinterpret_cast<uint32_t>(&smallest64), TAG_INT64, " -9223372036854775808 "},
        {reinterpret_cast<uint32_t>(&beyondDouble), TAG_INT64 | TAG_BYREF, " 9007199254740993 "},
        {reinterpret_cast<uint32_t>(&twoTo63), TAG_UINT64, " 9223372036854775808 "},
        {reinterpret_cast<uint32_t>(&largest64), TAG_UINT64 | TAG_BYREF, " 18446744073709551615 "},
        {reinterpret_cast<uint32_t>(&negative), TAG_NONE, " -300 "},
    };
    for (const Case& c : cases) {
        FileVariable file = nullptr;
        // The lower-case "w" mode truncates, so each case starts from an empty file.
        ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "w"), 0);
        uint32_t written = FileWrite(&file, TEXT_FILE_ARGUMENT, c.Value, c.Tag, 0);
        FileClose(&file, TEXT_FILE_ARGUMENT);
        EXPECT_EQ(ReadWholeFile(path), c.Expected) << "tag " << c.Tag;
        // The count FileWrite returns equals the bytes in the file, blanks included.
        EXPECT_EQ(written, strlen(c.Expected)) << "tag " << c.Tag;
    }
}

TEST(TextFile, LineEndsCrLfCrAndLfAndTheLastLineWithoutEnd) {
    ScratchTree directory;
    std::string path = directory.File("lines.txt");
    struct Case {
        std::string Content;
        Lines Expected;
    };
    // A CR LF, a lone CR and a lone LF each end one line, and a final line without an ending is
    // still returned. So "\r\r\n" yields two empty lines, "x\n\r" yields "x" and "", and an empty
    // file yields no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc\r\n\r\n", {"a", "b", "c", ""}},
        {"last", {"last"}},
        {"one\r\nlast", {"one", "last"}},
        {"", {}},
        {"\n\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"x\n\r", {"x", ""}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(path, c.Content);
        EXPECT_EQ(ReadAllLines(path), c.Expected) << "content of " << c.Content.size() << " bytes";
    }
}

TEST(TextFile, LineEndsAtTheChunkBoundary) {
    ScratchTree directory;
    std::string path = directory.File("chunks.txt");
    const std::string first(127, 'x');
    struct Case {
        std::string Content;
        Lines Expected;
    };
    // The byte counts in these comments put each line end next to the boundary between the first
    // two 128-byte chunks. A CR at the end of one chunk must still pair with an LF at the start of
    // the next. In the last case the 300-character line is cut to 254 characters, and its
    // remaining characters are skipped before the empty line and "end".
    const Case cases[] = {
        // CR as the 128th byte, LF as the 129th: one line end
        {first + "\r\nnext\r\n", {first, "next"}},
        // CR as the 128th byte followed by another character: that character begins the next line
        {first + "\rxyz\r\n", {first, "xyz"}},
        // CR as the 128th and last byte of the file
        {first + "\r", {first}},
        // CR as the 127th and LF as the 128th byte
        {first.substr(1) + "\r\nsecond", {first.substr(1), "second"}},
        // LF as the 128th byte
        {first + "\nnext", {first, "next"}},
        // a line of exactly 128 characters before its CR LF
        {first + "y\r\nz", {first + "y", "z"}},
        // a line spanning three chunks
        {std::string(300, 'L') + "\r\n\r\nend", {std::string(254, 'L'), "", "end"}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(path, c.Content);
        EXPECT_EQ(ReadAllLines(path), c.Expected) << "content of " << c.Content.size() << " bytes";
    }
}

TEST(TextFile, LongLinesAreCutToSizeMinusOneAndFullyConsumed) {
    ScratchTree directory;
    std::string path = directory.File("long.txt");
    std::string longLine(300, 'a');
    longLine[253] = 'E';
    WriteWholeFile(path, longLine + "\r\nshort\r\n");
    // With the default size, the kept part ends with the 'E' at index 253, so 254 characters are
    // kept.
    EXPECT_EQ(ReadAllLines(path), (Lines{longLine.substr(0, 254), "short"}));
    // A size of 4 keeps 3 characters of each line and a size of 1 keeps none. Every call still
    // moves on to the next line, so two reads give two entries.
    EXPECT_EQ(ReadAllLines(path, 4), (Lines{"aaa", "sho"}));
    EXPECT_EQ(ReadAllLines(path, 1), (Lines{"", ""}));
}

TEST(TextFile, ReadsNumbersSkippingOtherCharacters) {
    ScratchTree directory;
    std::string path = directory.File("numbers.txt");
    WriteWholeFile(path, "  abc -12.5xyz 7 .5 1e3");
    FileVariable file = nullptr;
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "r"), 0);
    // The value starts at 99 so that the final read's reset to 0 can be seen.
    double value = 99;
    // A leading '.' does not start a number and 'e' is not read as an exponent. So ".5" reads as
    // 5, and "1e3" reads as 1 and then 3.
    const double expected[] = {-12.5, 7, 5, 1, 3};
    for (double wanted : expected) {
        EXPECT_EQ(FileRead(&file, TEXT_FILE_ARGUMENT, &value, TAG_FLOAT64, 0), 0);
        EXPECT_EQ(value, wanted);
    }
    // Once no number remains, the read returns -1 and stores 0.
    EXPECT_EQ(FileRead(&file, TEXT_FILE_ARGUMENT, &value, TAG_FLOAT64, 0), -1);
    EXPECT_EQ(value, 0.0);
    FileClose(&file, TEXT_FILE_ARGUMENT);

    // "-12.5xyz": the x that ends the number is consumed; the next line read starts at the y.
    WriteWholeFile(path, "-12.5xyz\r\nnext");
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "r"), 0);
    ASSERT_EQ(FileRead(&file, TEXT_FILE_ARGUMENT, &value, TAG_FLOAT64, 0), 0);
    StringVariable line;
    ASSERT_EQ(FileRead(&file, TEXT_FILE_ARGUMENT, line, TAG_STRING, 255), 0);
    EXPECT_STREQ(line, "yz");
    FileClose(&file, TEXT_FILE_ARGUMENT);
}

TEST(TextFile, NumbersIntoIntegerDestinationsRoundToEvenAndSaturate) {
    ScratchTree directory;
    std::string path = directory.File("integer.txt");
    struct Case {
        const char* Content;
        uint32_t Tag;
        int64_t Expected;
        int32_t Result;
    };
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values outside the
    // destination's range are clamped to its limits, so 5000000000 into TAG_INT gives INT32_MAX
    // and -1 into an unsigned type gives 0. Text with no digits returns -1 and stores 0. A lone
    // "-" stores 0 but returns 0, and "1-2" stops at the second minus, giving 1.
    const Case cases[] = {
        {"2.5", TAG_INT, 2, 0},
        {"3.5", TAG_INT, 4, 0},
        {"-2.5", TAG_INT | TAG_BYREF, -2, 0},
        {"no digits here", TAG_INT, 0, -1},
        {"", TAG_INT, 0, -1},
        {"5000000000", TAG_INT, INT32_MAX, 0},
        {"-5000000000", TAG_INT, INT32_MIN, 0},
        {"4294967295", TAG_UINT, 4294967295LL, 0},
        {"-1", TAG_UINT, 0, 0},
        {"300", TAG_UINT8, 255, 0},
        {"-1", TAG_UINT8, 0, 0},
        {"-200", TAG_INT8, -128, 0},
        {"99999", TAG_INT16, 32767, 0},
        {"70000", TAG_UINT16, 65535, 0},
        {"-7", TAG_INT16, -7, 0},
        {"123456789012", TAG_INT64, 123456789012LL, 0},
        {"1-2", TAG_INT, 1, 0},
        {"-", TAG_INT, 0, 0},
    };
    for (const Case& c : cases) {
        WriteWholeFile(path, c.Content);
        FileVariable file = nullptr;
        ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R"), 0);
        alignas(8) unsigned char destination[8];
        // The 0x5A fill marks the bytes the read must leave alone.
        memset(destination, 0x5A, sizeof(destination));
        int32_t result = FileRead(&file, TEXT_FILE_ARGUMENT, destination, c.Tag, 0);
        FileClose(&file, TEXT_FILE_ARGUMENT);
        int64_t stored;
        // The stored value is read back at the width its tag names; TAG_INT and any tag not listed
        // are read as int32_t.
        switch (c.Tag & TAG_TYPE_MASK) {
        case TAG_UINT8:
            stored = StoredAs<uint8_t>(destination);
            break;
        case TAG_INT8:
            stored = StoredAs<int8_t>(destination);
            break;
        case TAG_UINT16:
            stored = StoredAs<uint16_t>(destination);
            break;
        case TAG_INT16:
            stored = StoredAs<int16_t>(destination);
            break;
        case TAG_UINT:
            stored = StoredAs<uint32_t>(destination);
            break;
        case TAG_INT64:
            stored = StoredAs<int64_t>(destination);
            break;
        default:
            stored = StoredAs<int32_t>(destination);
            break;
        }
        EXPECT_EQ(stored, c.Expected) << "\"" << c.Content << "\" tag " << c.Tag;
        EXPECT_EQ(result, c.Result) << "\"" << c.Content << "\"";
        // Narrower destinations get only their own bytes written.
        if ((c.Tag & TAG_TYPE_MASK) != TAG_INT64) {
            EXPECT_EQ(destination[7], 0x5A) << "\"" << c.Content << "\"";
        }
    }
}

TEST(TextFile, OpenModesCreateTruncateAppendAndRefuse) {
    ScratchTree directory;
    std::string path = directory.File("modes.txt");
    // The sentinel shows that a failed open leaves the variable unchanged instead of clearing it.
    FileVariable file = reinterpret_cast<FileVariable>(0x1234);
    // Opening a missing file for reading fails with 1 and does not create the file.
    EXPECT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R"), 1);
    EXPECT_EQ(file, reinterpret_cast<FileVariable>(0x1234));
    EXPECT_EQ(ReadWholeFile(path), "<missing>");

    // Append mode creates a missing file, and mode letters are accepted in either case.
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "A"), 0);
    FileWrite(&file, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>("one"), TAG_STRING, 3);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "a"), 0);
    FileWrite(&file, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>("two"), TAG_STRING, 3);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "one\r\ntwo\r\n");

    // "W" truncates an existing file to empty.
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "W"), 0);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "");

    std::string created = directory.File("created.txt");
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, created.c_str(), "w"), 0);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(created), "");

    struct Refused {
        uint32_t Tag;
        const char* Mode;
    };
    // In text mode "R+", "r+", "x", "" and "RW" are refused, and so is a tag that isn't a file
    // argument. Each refusal returns 1 and leaves the variable at nullptr. A binary file refuses
    // "R +" but accepts "r+" below.
    const Refused refused[] = {
        {TEXT_FILE_ARGUMENT, "R+"}, {TEXT_FILE_ARGUMENT, "r+"}, {TEXT_FILE_ARGUMENT, "x"},     {TEXT_FILE_ARGUMENT, ""},
        {TEXT_FILE_ARGUMENT, "RW"}, {TAG_INT | TAG_BYREF, "R"}, {BINARY_FILE_ARGUMENT, "R +"},
    };
    for (const Refused& r : refused) {
        file = nullptr;
        EXPECT_EQ(FileOpen(&file, r.Tag, path.c_str(), r.Mode), 1) << r.Mode;
        EXPECT_EQ(file, nullptr) << r.Mode;
    }
    ASSERT_EQ(FileOpen(&file, BINARY_FILE_ARGUMENT, path.c_str(), "r+"), 0);
    FileClose(&file, BINARY_FILE_ARGUMENT);
}

TEST(TextFile, ClosedVariablesAndWrongKindsDoNothing) {
    ScratchTree directory;
    FileVariable file = nullptr;
    // Closing a variable that is already nullptr does nothing.
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(file, nullptr);
    StringVariable line = "kept";
    // On a closed variable the read returns -1 and the write reports 0 bytes.
    EXPECT_EQ(FileRead(&file, TEXT_FILE_ARGUMENT, line, TAG_STRING, 255), -1);
    EXPECT_EQ(FileWrite(&file, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>("abc"), TAG_STRING, 3), 0u);

    std::string path = directory.File("kind.txt");
    WriteWholeFile(path, "data\r\n");
    ASSERT_EQ(FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R"), 0);
    // With a tag that isn't a file argument, read and write fail the same way, and close leaves
    // the file open. A second close with the right tag is therefore needed.
    EXPECT_EQ(FileRead(&file, TAG_INT | TAG_BYREF, line, TAG_STRING, 255), -1);
    EXPECT_EQ(FileWrite(&file, TAG_INT | TAG_BYREF, 5, TAG_INT, 0), 0u);
    FileClose(&file, TAG_INT | TAG_BYREF);
    EXPECT_NE(file, nullptr);
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(file, nullptr);
}

TEST(BinaryFile, WritesAndReadsRawBlocks) {
    ScratchTree directory;
    std::string path = directory.File("data.bin");
    FileVariable file = nullptr;
    ASSERT_EQ(FileOpen(&file, BINARY_FILE_ARGUMENT, path.c_str(), "W"), 0);
    // A number written to a binary file is stored as its little-endian bytes, never more than its
    // own width. 0x44434241 gives "ABCD" even when 100 bytes are asked for. A size of 2 writes
    // only the low two bytes, "CD", of 0x46454443.
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, 0x44434241, TAG_INT, 4), 4u);
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, 0x44434241, TAG_INT, 100), 4u);
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, 0x46454443, TAG_INT, 2), 2u);
    const char text[] = "text";
    // A string by reference writes exactly the given count, with no terminator.
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, reinterpret_cast<uint32_t>(text), TAG_STRING | TAG_BYREF, 4), 4u);
    const char* memory = "memory";
    // For TAG_MEMORY the argument is the address of a variable that holds the data pointer.
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, reinterpret_cast<uint32_t>(&memory), TAG_MEMORY | TAG_BYREF, 6),
              6u);
    FileClose(&file, BINARY_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "ABCDABCDCDtextmemory");

    ASSERT_EQ(FileOpen(&file, BINARY_FILE_ARGUMENT, path.c_str(), "R"), 0);
    char block[16] = {};
    EXPECT_EQ(FileRead(&file, BINARY_FILE_ARGUMENT, block, TAG_STRING, 10), 0);
    EXPECT_EQ(std::string(block, 10), "ABCDABCDCD");
    char target[16] = {};
    char* targetAddress = target;
    // Only 10 bytes remain, yet a 16-byte request for them still returns 0. target starts zeroed,
    // so the text ends at a terminator.
    EXPECT_EQ(FileRead(&file, BINARY_FILE_ARGUMENT, &targetAddress, TAG_MEMORY, 16), 0);
    EXPECT_STREQ(target, "textmemory");
    // A read with nothing left returns -1.
    EXPECT_EQ(FileRead(&file, BINARY_FILE_ARGUMENT, block, TAG_STRING, 10), -1);
    FileClose(&file, BINARY_FILE_ARGUMENT);

    ASSERT_EQ(FileOpen(&file, BINARY_FILE_ARGUMENT, path.c_str(), "A"), 0);
    EXPECT_EQ(FileWrite(&file, BINARY_FILE_ARGUMENT, '!', TAG_UINT8, 1), 1u);
    FileClose(&file, BINARY_FILE_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "ABCDABCDCDtextmemory!");
}
