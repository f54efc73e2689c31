// Class names of windows, read and compared upper-cased.
#include "dialogs_internal.h"

#include <string.h>

namespace {

void UpperCaseInPlace(char* text, int32_t length) {
    for (int32_t index = 0; index < length; ++index) {
        if (text[index] >= 'a' && text[index] <= 'z') text[index] = static_cast<char>(text[index] - 'a' + 'A');
    }
}

}  // namespace

// Reads a window's class name, cut to capacity - 1 characters, and upper-cases it in place; its length or 0.
int32_t ReadUpperClassName(HWND window, char* buffer, int32_t capacity) {
    buffer[0] = '\0';
    int32_t length = GetClassNameA(window, buffer, capacity);
    UpperCaseInPlace(buffer, length);
    return length;
}

// True when the window's class is className; both names are upper-cased first, as class names ignore case.
bool HasClassName(HWND window, const char* className) {
    char actual[CLASS_NAME_CAPACITY];
    char wanted[CLASS_NAME_CAPACITY];
    if (ReadUpperClassName(window, actual, sizeof actual) == 0) return false;
    lstrcpynA(wanted, className, sizeof wanted);
    UpperCaseInPlace(wanted, static_cast<int32_t>(strlen(wanted)));
    return strcmp(actual, wanted) == 0;
}
