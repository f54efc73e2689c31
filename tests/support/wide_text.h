// Text of the program's code page in the wide form the system's wide calls take.
#pragma once

#include <string>

// The text of the ANSI code page in UTF-16, as the system converts it.
std::wstring Widen(const std::string& text);
