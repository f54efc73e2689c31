// The scan's name rules: which names are candidates, a name's extension, and a path's name and directory parts.
#include "vara_zurured.h"

#include <string.h>

namespace {

// Narrows the text from first to end to the part without blanks and tabs at either end.
template <typename Character> void TrimBlanksAndTabs(const Character*& first, const Character*& end) {
    while (first < end && (*first == ' ' || *first == '\t')) first++;
    while (end > first && (end[-1] == ' ' || end[-1] == '\t')) end--;
}

// The last dot of the name part (after the last backslash) of the text from first to end; null when it has none.
template <typename Character> const Character* ExtensionStart(const Character* first, const Character* end) {
    for (const Character* c = end; c > first && c[-1] != '\\'; c--)
        if (c[-1] == '.') return c - 1;
    return nullptr;
}

}  // namespace

// Returns the upper-case extension of a name, dot included, or the empty text; a new runtime string.
char* FileExtension(const char* name) {
    const char* first = name;
    const char* end = name + strlen(name);
    TrimBlanksAndTabs(first, end);
    // The name part is taken whole, never cut to a variable's length.
    const char* dot = ExtensionStart(first, end);
    if (dot == nullptr) return static_cast<char*>(MemAlloc(1));
    uint32_t length = static_cast<uint32_t>(end - dot);
    char* extension = static_cast<char*>(MemAlloc(length + 1));
    memcpy(extension, dot, length);
    extension[length] = 0;
    CharUpperA(extension);
    return extension;
}

// Splits a path at its last backslash into a name and a directory that keeps the backslash; returns 0.
int32_t SplitPath(const char* path, char* nameOut, char* directoryOut) {
    const char* first = path;
    const char* end = path + strlen(path);
    TrimBlanksAndTabs(first, end);
    const char* lastBackslash = nullptr;
    for (const char* c = end; c > first; c--) {
        if (c[-1] == '\\') {
            lastBackslash = c - 1;
            break;
        }
    }
    const char* nameStart = lastBackslash ? lastBackslash + 1 : first;
    int directoryLength = lastBackslash ? static_cast<int>(nameStart - first) : 0;
    int nameLength = static_cast<int>(end - nameStart);
    if (directoryLength > STRING_VARIABLE_CHARACTERS) directoryLength = STRING_VARIABLE_CHARACTERS;
    if (nameLength > STRING_VARIABLE_CHARACTERS) nameLength = STRING_VARIABLE_CHARACTERS;
    memcpy(directoryOut, first, directoryLength);
    directoryOut[directoryLength] = 0;
    memcpy(nameOut, nameStart, nameLength);
    nameOut[nameLength] = 0;
    return 0;
}

// Tells whether a directory entry's name can be one part of a Windows path. A Linux name may hold a backslash
// ("a\\b.o"), and a path built from it names a different file ("a" then "b.o"): such an entry is reached by no path,
// so it is never listed, entered or acted on.
bool IsPathComponent(const wchar_t* name) {
    return name[0] != 0 && wcschr(name, L'\\') == nullptr && wcschr(name, L'/') == nullptr;
}

// Tells whether a file name (wide, as the directory holds it) ends in .A, .O or .AOUT in any letter case: the
// same rule as FileExtension, blanks and tabs at both ends ignored, only the part from the last dot counting. A
// name that cannot be one part of a path is never a candidate.
bool IsCandidateName(const wchar_t* name) {
    if (!IsPathComponent(name)) return false;
    const wchar_t* first = name;
    const wchar_t* end = name + wcslen(name);
    TrimBlanksAndTabs(first, end);
    const wchar_t* dot = ExtensionStart(first, end);
    if (dot == nullptr || end - dot > 5) return false;
    wchar_t extension[6] = {};
    memcpy(extension, dot, (end - dot) * sizeof(wchar_t));
    CharUpperW(extension);
    // Compared character for character: the locale's comparison (lstrcmpW) would be slower, and it passes over
    // characters such as the soft hyphen, so ".O\u00AD" would count as ".O".
    return wcscmp(extension, L".A") == 0 || wcscmp(extension, L".O") == 0 || wcscmp(extension, L".AOUT") == 0;
}
