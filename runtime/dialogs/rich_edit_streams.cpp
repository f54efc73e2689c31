// Streaming a rich-edit control's contents to and from a program's text or an open text file.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <richedit.h>
#include <string.h>

namespace {

// What a callback answers: 0 goes on, 1 stops the stream.
constexpr DWORD STREAM_GOES_ON = 0;
constexpr DWORD STREAM_STOPS = 1;

void Report(LONG* done, LONG count) {
    if (done != nullptr) *done = count;
}

StreamCookie* CookieOf(DWORD_PTR cookie) { return reinterpret_cast<StreamCookie*>(cookie); }

// A cookie of a text, or of a text file; neither for a null cookie.
bool IsTextCookie(const StreamCookie* cookie) {
    return cookie != nullptr && cookie->Kind == TAG_STRING && cookie->Text != nullptr;
}
bool IsFileCookie(const StreamCookie* cookie) { return cookie != nullptr && cookie->Kind == TAG_FILE; }

// Fills a cookie for the target argument; false when it is neither a text nor a text file variable. A text is a
// string variable: streaming out keeps to the characters it holds.
bool FillCookie(StreamCookie* cookie, bool out, TypedArgument target) {
    cookie->Kind = target.Tag & TAG_TYPE_MASK;
    if (target.Value == 0) return false;
    if (cookie->Kind == TAG_FILE) {
        cookie->File = *reinterpret_cast<FileVariable*>(target.Value);
        return true;
    }
    if (cookie->Kind != TAG_STRING) return false;
    cookie->Text = reinterpret_cast<char*>(target.Value);
    if (!out) return true;
    cookie->Capacity = STRING_VARIABLE_CHARACTERS;
    // Streaming out replaces the text, so streaming twice gives the contents once.
    cookie->Text[0] = '\0';
    return true;
}

}  // namespace

// Hands the control the next bytes of the cookie's text (up to its NUL) or file; 1 for a cookie it cannot serve.
DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* done) {
    StreamCookie* stream = CookieOf(cookie);
    Report(done, 0);
    if (IsFileCookie(stream)) {
        DWORD read = 0;
        // A read that fails counts nothing, which ends the stream with only what was read before.
        if (wanted <= 0 || !ReadFile(stream->File, buffer, static_cast<DWORD>(wanted), &read, nullptr)) read = 0;
        Report(done, static_cast<LONG>(read));
        return STREAM_GOES_ON;
    }
    if (!IsTextCookie(stream)) return STREAM_STOPS;
    const char* from = stream->Text + stream->Position;
    LONG copied = 0;
    while (copied < wanted && from[copied] != '\0') {
        buffer[copied] = static_cast<BYTE>(from[copied]);
        ++copied;
    }
    stream->Position += copied;
    Report(done, copied);
    return STREAM_GOES_ON;
}

// Appends the control's next bytes to the cookie's text, kept within its capacity, or writes them to its file.
DWORD CALLBACK StreamOutCallback(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG* done) {
    StreamCookie* stream = CookieOf(cookie);
    Report(done, 0);
    if (IsFileCookie(stream)) {
        DWORD written = 0;
        if (given > 0) WriteFile(stream->File, buffer, static_cast<DWORD>(given), &written, nullptr);
        Report(done, static_cast<LONG>(written));
        return STREAM_GOES_ON;
    }
    if (!IsTextCookie(stream)) return STREAM_STOPS;
    LONG room = stream->Capacity - stream->Length;
    LONG kept = given < room ? given : room;
    if (kept < 0) kept = 0;
    memcpy(stream->Text + stream->Length, buffer, static_cast<size_t>(kept));
    // A NUL among the bytes (Wine 8 ends RTF with one) ends the text there; the length says what the text shows.
    stream->Length += static_cast<LONG>(strnlen(stream->Text + stream->Length, static_cast<size_t>(kept)));
    stream->Text[stream->Length] = '\0';
    // What does not fit is taken as done all the same, so the control ends the stream normally.
    Report(done, given);
    return STREAM_GOES_ON;
}

// Streams the contents out to, or in from, a text or a text file variable, as RTF when the flag is non-zero; the
// characters streamed (into a text: the characters it kept), 0 when the arguments do not fit.
int32_t StreamRichEdit(HWND control, bool out, TypedArgument target, TypedArgument rtf) {
    int32_t asRtf = 0;
    StreamCookie cookie = {};
    if (!ReadIntegerArgument(rtf, &asRtf) || !FillCookie(&cookie, out, target)) return 0;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
    stream.pfnCallback = out ? StreamOutCallback : StreamInCallback;
    LRESULT streamed = SendMessageA(control, out ? EM_STREAMOUT : EM_STREAMIN, asRtf ? SF_RTF : SF_TEXT,
                                    reinterpret_cast<LPARAM>(&stream));
    if (out && cookie.Kind == TAG_STRING) return cookie.Length;
    return static_cast<int32_t>(streamed);
}
