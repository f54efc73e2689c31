// Helpers shared by the runtime core tests: owned string results; scratch directories from the shared support.
#pragma once

#include "runtime_core.h"
#include "scratch_files.h"

#include <string>

// Copies a runtime string result and frees the block.
inline std::string Take(char* result) {
    std::string text = result ? result : "<null>";
    MemFree(result);
    return text;
}
