// runtime_core.h as the first and only include: strings, pictures, files and directory search.
#include "runtime_core.h"

char* CoreAloneSizeText(int64_t size) { return FormatPicture("%q###,###,###", size); }
int32_t CoreAloneSearch(const char* pattern) {
    FindRecord* search = FindOpen(pattern);
    uint32_t attributes = 0;
    char* name = FindNext(search, &attributes);
    MemFree(name);
    return FindEnd(search);
}
