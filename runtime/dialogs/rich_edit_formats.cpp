// Character and paragraph formats of rich-edit controls: face, size, effects, colour, offset, alignment.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <richedit.h>

static_assert(sizeof(CHARFORMATA) == 60, "the character format of rich edit 1.0");
static_assert(sizeof(PARAFORMAT) == 156, "the paragraph format of rich edit 1.0");

namespace {

constexpr int32_t TWIPS_PER_POINT = 20;
constexpr DWORD FONT_MASK = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
constexpr int CHARACTER_SET_SHIFT = 16;
static_assert(FONT_MASK == 0xA800000F, "size, face, character set and the four effects");

// The effects the bold argument and the font flags ask for (the flag layout of SetControlFont).
DWORD FontEffects(int32_t bold, uint32_t flags) {
    DWORD effects = 0;
    if (bold) effects |= CFE_BOLD;
    if (flags & FONT_ITALIC) effects |= CFE_ITALIC;
    if (flags & FONT_UNDERLINE) effects |= CFE_UNDERLINE;
    if (flags & FONT_STRIKEOUT) effects |= CFE_STRIKEOUT;
    return effects;
}

CHARFORMATA EmptyCharFormat(DWORD mask) {
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    return format;
}

}  // namespace

// Sets face, size in points, bold and the flag effects of the default format or the selection; result 0.
int32_t SetRichEditFont(HWND control, WPARAM scope, TypedArgument face, TypedArgument points, TypedArgument bold,
                        TypedArgument flags) {
    char* faceName = nullptr;
    int32_t size = 0;
    int32_t boldFlag = 0;
    int32_t fontFlags = 0;
    if (!ReadTextArgument(face, &faceName) || !ReadIntegerArgument(points, &size) ||
        !ReadIntegerArgument(bold, &boldFlag) || !ReadIntegerArgument(flags, &fontFlags)) {
        return 0;
    }
    CHARFORMATA format = EmptyCharFormat(FONT_MASK);
    format.dwEffects = FontEffects(boldFlag, static_cast<uint32_t>(fontFlags));
    format.yHeight = size * TWIPS_PER_POINT;
    format.bCharSet = static_cast<BYTE>(static_cast<uint32_t>(fontFlags) >> CHARACTER_SET_SHIFT);
    // A longer face name is cut to the 31 characters the structure holds.
    lstrcpynA(format.szFaceName, faceName, LF_FACESIZE);
    SendCommandMessage(control, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
    return 0;
}

// Sets the text colour of the default format or the selection, switching the automatic colour off.
int32_t SetRichEditColor(HWND control, WPARAM scope, TypedArgument color) {
    int32_t value = 0;
    if (!ReadIntegerArgument(color, &value)) return 0;
    CHARFORMATA format = EmptyCharFormat(CFM_COLOR);
    format.crTextColor = static_cast<COLORREF>(value);
    return SendCommandMessage(control, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
}

// Raises (positive) or lowers (negative) the selection by an offset in twips.
int32_t SetRichEditOffset(HWND control, TypedArgument offset) {
    int32_t value = 0;
    if (!ReadIntegerArgument(offset, &value)) return 0;
    CHARFORMATA format = EmptyCharFormat(CFM_OFFSET);
    format.yOffset = value;
    return SendCommandMessage(control, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// Aligns the selected paragraphs (PFA_LEFT, PFA_RIGHT, PFA_CENTER).
int32_t SetRichEditAlignment(HWND control, TypedArgument alignment) {
    int32_t value = 0;
    if (!ReadIntegerArgument(alignment, &value)) return 0;
    PARAFORMAT format = {};
    format.cbSize = sizeof format;
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = static_cast<WORD>(value);
    return SendCommandMessage(control, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}
