// The scan's name rules: which names are candidates, a name's extension, and which names can be one part of a path.
#include "vara_zurured.h"

#include <wchar.h>

namespace {

// Narrows the text from first to end to the part without blanks and tabs at either end.
void TrimBlanksAndTabs(const wchar_t*& first, const wchar_t*& end) {
    while (first < end && (*first == L' ' || *first == L'\t')) first++;
    while (end > first && (end[-1] == L' ' || end[-1] == L'\t')) end--;
}

}  // namespace

// Tells whether a directory entry's name can be one part of a Windows path. A Linux name may hold a backslash
// ("a\\b.o"), and a path built from it names a different file ("a" then "b.o"): such an entry is reached by no path,
// so it is never listed, entered or acted on.
bool IsPathComponent(const wchar_t* name) {
    return name[0] != 0 && wcschr(name, L'\\') == nullptr && wcschr(name, L'/') == nullptr;
}

// The upper-case extension of a file name, dot included: the part from the last dot of its name part (after any
// backslash), with blanks and tabs at both ends ignored; the empty text when the name part has no dot. The name is
// taken whole, never cut to a text variable's length.
std::wstring FileExtension(const wchar_t* name) {
    const wchar_t* first = name;
    const wchar_t* end = name + wcslen(name);
    TrimBlanksAndTabs(first, end);
    const wchar_t* dot = end;
    while (dot > first && dot[-1] != L'.' && dot[-1] != L'\\') dot--;
    if (dot == first || dot[-1] != L'.') return std::wstring();
    std::wstring extension(dot - 1, end);
    CharUpperBuffW(&extension[0], static_cast<DWORD>(extension.size()));
    return extension;
}

// Tells whether a file name (wide, as the directory holds it) ends in .A, .O or .AOUT in any letter case. A name
// that cannot be one part of a path is never a candidate.
bool IsCandidateName(const wchar_t* name) {
    if (!IsPathComponent(name)) return false;
    std::wstring extension = FileExtension(name);
    // Compared character for character: the locale's comparison (lstrcmpW) would be slower, and it passes over
    // characters such as the soft hyphen, so ".O\u00AD" would count as ".O".
    return extension == L".A" || extension == L".O" || extension == L".AOUT";
}
