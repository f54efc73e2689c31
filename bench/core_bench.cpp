// Speed of the runtime core against plain library and platform calls doing the same work.
#include "bench_timing.h"
#include "runtime_core.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Volatile, so each timed loop's total must really be stored and the compiler cannot drop the loop
// as unused work.
volatile uint32_t Sink;

// Appends the name to the temp directory that GetTempPathA reports, which ends in a backslash.
std::string TempPath(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + name;
}

// Lengths of short texts at every alignment and of one long text.
void BenchStringLength() {
    // A 1 MiB buffer of 'a' whose last byte ends it, giving one text of 1,048,575 characters.
    std::vector<char> buffer(1 << 20, 'a');
    buffer.back() = '\0';
    char shortTexts[4][80];
    for (int offset = 0; offset < 4; ++offset) {
        memset(shortTexts[offset], 's', sizeof(shortTexts[offset]));
        // Each text ends at offset + 60 and is read from offset, so every short text is 60
        // characters long while its start moves across alignments 0 to 3. For offset 2, the end is
        // at index 62 and the read starts at index 2.
        shortTexts[offset][offset + 60] = '\0';
    }
    auto run = [&](uint32_t (*length)(const char*)) {
        uint32_t total = 0;
        for (int round = 0; round < 200; ++round) total += length(buffer.data() + (round & 3));
        for (int round = 0; round < 2000000; ++round) total += length(shortTexts[round & 3] + (round & 3));
        Sink = total;
    };
    double ours = TimeMilliseconds([&] { run(StringLength); });
    // The baseline wraps strlen in a captureless lambda of the same function-pointer type, so both
    // runs pay the same indirect call.
    double baseline = TimeMilliseconds([&] { run([](const char* s) { return static_cast<uint32_t>(strlen(s)); }); });
    Report("StringLength vs strlen", ours, baseline);
}

// Formats a number with thousands separators by sprintf and a hand-written grouping loop.
void FormatGroupedBySprintf(char* output, int32_t value) {
    char digits[32];
    int length = _snprintf(digits, sizeof(digits), "%d", value);
    char grouped[48];
    int written = 0;
    // A comma goes before a digit when the count of digits left is a multiple of three, except at
    // the start or right after a minus. For 1234567, commas come before index 1 (6 left) and index
    // 4 (3 left), giving 1,234,567; -1234 gives -1,234.
    for (int index = 0; index < length; ++index) {
        int remaining = length - index;
        if (index > 0 && digits[index - 1] != '-' && remaining % 3 == 0) grouped[written++] = ',';
        grouped[written++] = digits[index];
    }
    grouped[written] = '\0';
    // Right-aligned in 11 columns, the width of the picture "###,###,###".
    _snprintf(output, 32, "%11s", grouped);
}

// The 32-bit field, and the 64-bit field every size cell of the file list is laid out with; both against sprintf
// with the same grouping.
void BenchFormatPicture() {
    const int rounds = 200000;
    double ours = TimeMilliseconds([&] {
        uint32_t total = 0;
        for (int round = 0; round < rounds; ++round) {
            // The largest value, 199,999 × 4099 = 819,795,901, still fits in int32_t and fills all
            // nine digits of the picture.
            char* text = FormatPicture("###,###,###", round * 4099);
            total += static_cast<unsigned char>(text[10]);
            MemFree(text);
        }
        Sink = total;
    });
    double ours64 = TimeMilliseconds([&] {
        uint32_t total = 0;
        for (int round = 0; round < rounds; ++round) {
            char* text = FormatPicture("%q###,###,###", static_cast<int64_t>(round) * 4099);
            total += static_cast<unsigned char>(text[10]);
            MemFree(text);
        }
        Sink = total;
    });
    double baseline = TimeMilliseconds([&] {
        uint32_t total = 0;
        char text[32];
        for (int round = 0; round < rounds; ++round) {
            FormatGroupedBySprintf(text, round * 4099);
            total += static_cast<unsigned char>(text[10]);
        }
        Sink = total;
    });
    Report("FormatPicture(\"###,###,###\") vs sprintf + grouping", ours, baseline);
    // Both fields are set against the same 32-bit sprintf baseline.
    Report("FormatPicture(\"%q###,###,###\") vs sprintf + grouping", ours64, baseline);
}

// Reads a 10 MB text file of CR LF lines with FileRead and with fgets.
void BenchLineReading() {
    std::string path = TempPath("vz_core_bench_lines.txt");
    {
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        std::string block;
        for (int line = 0; line < 1000; ++line)
            block += "Z:\\some\\directory\\below\\the\\root\\file" + std::to_string(line) + ".o\r\n";
        DWORD written = 0;
        // Whole blocks are written until at least 10 MiB is reached, so the file ends on a
        // complete CR LF line.
        for (uint64_t total = 0; total < 10u * 1024 * 1024; total += block.size())
            WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr);
        CloseHandle(file);
    }
    uint32_t oursLines = 0;
    double ours = TimeMilliseconds([&] {
        FileVariable file = nullptr;
        if (FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R") != 0) return;
        StringVariable line;
        // Reading ends at the first nonzero result from FileRead. Every line is far shorter than
        // fgets' 256 bytes, so each fgets call also reads exactly one line, and the two counts
        // checked below should agree.
        while (FileRead(&file, TEXT_FILE_ARGUMENT, line, TAG_STRING | TAG_BYREF, STRING_VARIABLE_LIMIT) == 0)
            ++oursLines;
        FileClose(&file, TEXT_FILE_ARGUMENT);
    });
    uint32_t baselineLines = 0;
    double baseline = TimeMilliseconds([&] {
        FILE* file = fopen(path.c_str(), "r");
        if (!file) return;
        char line[256];
        while (fgets(line, sizeof(line), file)) ++baselineLines;
        fclose(file);
    });
    DeleteFileA(path.c_str());
    if (oursLines != baselineLines) printf("line counts differ: %u against %u\n", oursLines, baselineLines);
    Report("FileRead lines vs fgets (10 MB)", ours, baseline);
}

// Lists a directory of 20,000 files (created once in %TEMP%) with FindOpen/FindNext and with FindFirstFileA.
void BenchDirectorySearch() {
    const int entries = 20000;
    std::string directory = TempPath("vz_core_bench_dir\\");
    CreateDirectoryA(directory.c_str(), nullptr);
    std::string last = directory + "entry" + std::to_string(entries - 1) + ".o";
    // The files are created in order, so finding the last one lets later runs reuse the directory
    // instead of creating 20,000 files again. Unlike the line file, this directory is never
    // deleted.
    if (GetFileAttributesA(last.c_str()) == INVALID_FILE_ATTRIBUTES) {
        for (int index = 0; index < entries; ++index) {
            std::string name = directory + "entry" + std::to_string(index) + ".o";
            HANDLE file =
                CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            CloseHandle(file);
        }
    }
    std::string pattern = directory + "*.*";
    uint32_t oursCount = 0;
    double ours = TimeMilliseconds([&] {
        FindRecord* search = FindOpen(pattern.c_str());
        StringVariable name;
        for (;;) {
            uint32_t attributes = 0;
            char* next = FindNext(search, &attributes);
            AssignResult(name, next);
            // An empty name marks the end of the listing.
            if (!name[0]) break;
            ++oursCount;
        }
        FindEnd(search);
    });
    uint32_t baselineCount = 0;
    double baseline = TimeMilliseconds([&] {
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(pattern.c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) return;
        StringVariable name;
        do {
            // The baseline also copies each name into a StringVariable, so both sides do the same
            // work per entry.
            lstrcpynA(name, data.cFileName, STRING_VARIABLE_LIMIT);
            ++baselineCount;
        } while (FindNextFileA(search, &data));
        FindClose(search);
    });
    if (oursCount != baselineCount) printf("entry counts differ: %u against %u\n", oursCount, baselineCount);
    Report("FindOpen/FindNext vs FindFirstFileA (20,000 entries)", ours, baseline);
}

}  // namespace

// The runtime is started before any benchmark uses it and shut down after the last one. The
// benchmarks run in sequence, and each prints its Report lines as it finishes.
int main() {
    RuntimeStartup();
    BenchStringLength();
    BenchFormatPicture();
    BenchLineReading();
    BenchDirectorySearch();
    RuntimeShutdown();
    return 0;
}
