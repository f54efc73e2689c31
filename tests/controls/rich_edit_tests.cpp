// Rich-edit streams, the callback object and printing, on real rich edits in a runtime dialog.
#include "control_test_support.h"
#include "scratch_files.h"

#include <ole2.h>
#include <richedit.h>
#include <richole.h>
#include <string.h>

#include <vector>

namespace {

// Each test builds its own runtime dialog and reaches the rich edit through this control
// identifier.
constexpr int RICH = EditDialog::RICH_EDIT_ID;
// Buffers are pre-filled with this byte, so a write past the terminator shows as a changed byte.
constexpr unsigned char GUARD = 0xCD;

void SetText(HWND control, const std::string& text) { SetWindowTextA(control, text.c_str()); }

// Lines of numbered words, long enough for several stream pieces and several printed pages.
std::string ManyLines(int count) {
    std::string text;
    // Lines are joined by "\r\n" with no separator after the last, so the text length is exactly
    // the sum of lines and separators.
    for (int line = 0; line < count; ++line) {
        if (line > 0) text += "\r\n";
        text += "line " + std::to_string(line) + " of the text that fills the pages";
    }
    return text;
}

// The control's whole text, however long.
std::string WholeText(HWND control) {
    // One byte more than the length leaves room for the NUL that GetWindowTextA always writes; the
    // resize then trims to the count it copied.
    std::string text(GetWindowTextLengthA(control) + 1, '\0');
    text.resize(GetWindowTextA(control, &text[0], static_cast<int>(text.size())));
    return text;
}

// A file argument passes the variable by reference under TAG_FILE, so the command reads the handle
// the variable holds.
TypedArgument ArgFile(FileVariable* file) { return ArgReference(file, TAG_FILE); }

// Streams the contents out into a string variable; what the variable kept.
std::string StreamOutText(EditDialog& dialog, int32_t rtf) {
    // The 16 guard bytes past STRING_VARIABLE_SIZE would be overwritten if the command wrote
    // beyond the variable's room.
    std::vector<char> buffer(STRING_VARIABLE_SIZE + 16, static_cast<char>(GUARD));
    int32_t kept = dialog.Command(RICH, EDIT_STREAM_OUT, ArgText(buffer.data()), ArgInt(rtf));
    // The command's answer must equal the string's length up to its first NUL, so the returned
    // count and the stored text agree.
    EXPECT_EQ(static_cast<int32_t>(strlen(buffer.data())), kept);
    return buffer.data();
}

}  // namespace

TEST(RichEditStreams, InFromTextsUpToTheirFirstNul) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    const char withNul[] = "before\0after";
    StringVariable variable = "a string variable";
    struct Case {
        const char* Name;
        TypedArgument Text;
        int32_t Rtf;
        const char* Expected;
    } cases[] = {
        {"empty", ArgText(""), 0, ""},
        {"plain", ArgText("one\r\ntwo"), 0, "one\r\ntwo"},
        {"NUL in the middle", ArgText(withNul), 0, "before"},
        {"variable by reference", ArgTextRef(variable), 0, "a string variable"},
        {"RTF", ArgText("{\\rtf1 Hello {\\b bold} text}"), 1, "Hello bold text"},
    };
    for (const Case& test : cases) {
        // Resetting before each case shows that streaming in replaces the contents; for the empty
        // case it leaves "" rather than the old text.
        SetText(rich, "previous contents");
        dialog.Command(RICH, EDIT_STREAM_IN, test.Text, ArgInt(test.Rtf));
        EXPECT_EQ(test.Expected, WholeText(rich)) << test.Name;
    }
}

TEST(RichEditStreams, InFromATextFileAndAFileThatCannotBeRead) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    ScratchTree scratch;
    std::string path = scratch.File("in.txt");
    std::string contents = ManyLines(300);
    WriteWholeFile(path, contents);

    FileVariable file = nullptr;
    ASSERT_EQ(0, FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "R"));
    // The command answers with the number of characters it loaded, here the whole 300-line file.
    EXPECT_EQ(static_cast<int32_t>(contents.size()), dialog.Command(RICH, EDIT_STREAM_IN, ArgFile(&file), ArgInt(0)));
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(contents, WholeText(rich));

    // A handle without read access fails every read: the stream ends at once and loads nothing.
    HANDLE writeOnly = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writeOnly);
    // The raw handle stands in as the file variable, so the stream reads through a handle opened
    // with GENERIC_WRITE only.
    FileVariable unreadable = writeOnly;
    SetText(rich, "previous contents");
    EXPECT_EQ(0, dialog.Command(RICH, EDIT_STREAM_IN, ArgFile(&unreadable), ArgInt(0)));
    EXPECT_EQ("", WholeText(rich));
    CloseHandle(writeOnly);
}

TEST(RichEditStreams, OutToATextReplacesWhatTheTextHeld) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    SetText(rich, "plain words");
    StringVariable twice;
    // Filling the variable with 'x' and streaming twice shows that the second stream overwrites
    // from the start and terminates, rather than appending.
    memset(twice, 'x', sizeof twice);
    dialog.Command(RICH, EDIT_STREAM_OUT, ArgTextRef(twice), ArgInt(0));
    dialog.Command(RICH, EDIT_STREAM_OUT, ArgTextRef(twice), ArgInt(0));
    EXPECT_STREQ("plain words", twice);

    SetText(rich, "rich words");
    std::string rtf = StreamOutText(dialog, 1);
    // Asking for RTF (1) makes the output begin with the "{\rtf" header at position 0, with the
    // words further in.
    EXPECT_EQ(0u, rtf.find("{\\rtf")) << rtf;
    EXPECT_NE(std::string::npos, rtf.find("rich words")) << rtf;
}

TEST(RichEditStreams, OutCallbackAppendsPiecesInOrderUpToTheTextsCapacity) {
    std::vector<char> storage(STRING_VARIABLE_SIZE + 16, static_cast<char>(GUARD));
    StreamCookie cookie = {};
    cookie.Kind = TAG_STRING;
    cookie.Text = storage.data();
    cookie.Capacity = STRING_VARIABLE_CHARACTERS;
    // The cookie starts as an empty text, so the first piece is appended at offset 0.
    storage[0] = '\0';
    std::string delivered;
    for (char letter : {'a', 'b', 'c'}) {
        std::string piece(100, letter);
        delivered += piece;
        LONG done = 0;
        // Three 100-byte pieces, "a" then "b" then "c", are delivered one call at a time; each
        // call must answer 0 to keep the stream going.
        EXPECT_EQ(0u, StreamOutCallback(reinterpret_cast<DWORD_PTR>(&cookie), reinterpret_cast<LPBYTE>(&piece[0]),
                                        static_cast<LONG>(piece.size()), &done));
        EXPECT_EQ(100, done) << "what does not fit is taken all the same, so the stream ends normally";
    }
    // Whatever the capacity, the kept text is the first STRING_VARIABLE_CHARACTERS bytes of the
    // 300 delivered, in order.
    EXPECT_EQ(delivered.substr(0, STRING_VARIABLE_CHARACTERS), std::string(storage.data()));
    // The terminator sits at index STRING_VARIABLE_CHARACTERS, so every byte after it must still
    // hold the guard.
    for (size_t index = STRING_VARIABLE_CHARACTERS + 1; index < storage.size(); ++index)
        ASSERT_EQ(GUARD, static_cast<unsigned char>(storage[index])) << "byte " << index;
}

TEST(RichEditStreams, OutToATextFile) {
    EditDialog dialog;
    std::string contents = ManyLines(200);
    SetText(dialog.Control(RICH), contents);
    ScratchTree scratch;
    std::string path = scratch.File("out.txt");
    FileVariable file = nullptr;
    ASSERT_EQ(0, FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "W"));
    // Streaming out as plain text answers with the number of characters written, which matches the
    // 200 lines set.
    EXPECT_EQ(static_cast<int32_t>(contents.size()), dialog.Command(RICH, EDIT_STREAM_OUT, ArgFile(&file), ArgInt(0)));
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(contents, ReadWholeFile(path));
}

TEST(RichEditStreams, CallbacksStopOnAMissingCookieOrAnUnknownKind) {
    BYTE buffer[16] = {};
    // done starts at 99 and is reset between calls, so each call is seen to write 0 itself.
    LONG done = 99;
    StreamCookie unknown = {};
    unknown.Kind = TAG_MEMORY;
    unknown.Text = reinterpret_cast<char*>(buffer);
    for (auto callback : {StreamInCallback, StreamOutCallback}) {
        // A null cookie and a cookie of kind TAG_MEMORY both make either callback answer 1, which
        // ends the stream, with nothing transferred.
        EXPECT_EQ(1u, callback(0, buffer, sizeof buffer, &done));
        EXPECT_EQ(0, done);
        done = 99;
        EXPECT_EQ(1u, callback(reinterpret_cast<DWORD_PTR>(&unknown), buffer, sizeof buffer, &done));
        EXPECT_EQ(0, done);
    }
}

TEST(RichEditCallbackObject, InterfacesAndReferenceCounts) {
    // Other objects may already be alive, so counts are checked against this starting number.
    int32_t live = LiveRichEditCallbackObjects();
    IRichEditOleCallback* callback = NewRichEditCallbackObject();
    ASSERT_NE(nullptr, callback);
    EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());

    void* object = nullptr;
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IUnknown, &object));
    EXPECT_EQ(static_cast<void*>(callback), object);
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IRichEditOleCallback, &object));
    EXPECT_EQ(static_cast<void*>(callback), object);
    // object is preset to a non-null value so the failed query is seen to clear it.
    object = callback;
    EXPECT_EQ(E_NOINTERFACE, callback->QueryInterface(IID_IRichEditOle, &object));
    EXPECT_EQ(nullptr, object);

    // Two references from QueryInterface, one more here.
    EXPECT_EQ(3u, callback->AddRef());
    EXPECT_EQ(2u, callback->Release());
    EXPECT_EQ(1u, callback->Release());
    // After two releases the count is 1 and the object still lives; the third release brings it to
    // 0 and destroys it.
    EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());
    EXPECT_EQ(0u, callback->Release());
    EXPECT_EQ(live, LiveRichEditCallbackObjects());
}

TEST(RichEditCallbackObject, StorageForInsertedObjectsAndDeclinedSlots) {
    IRichEditOleCallback* callback = NewRichEditCallbackObject();
    // The count after creation is taken to 1 here; the Release at the end destroys the object.
    callback->AddRef();
    IStorage* storage = nullptr;
    ASSERT_EQ(S_OK, callback->GetNewStorage(&storage));
    ASSERT_NE(nullptr, storage);
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, storage->CreateStream(L"data", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
    ULONG count = 0;
    EXPECT_EQ(S_OK, stream->Write("object", 6, &count));
    LARGE_INTEGER start = {};
    // The write left the position at 6, so the stream is rewound before reading the 6 bytes back.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    char read[8] = {};
    EXPECT_EQ(S_OK, stream->Read(read, 6, &count));
    EXPECT_STREQ("object", read);
    stream->Release();
    EXPECT_EQ(S_OK, callback->QueryInsertObject(nullptr, storage, 0));
    storage->Release();

    // Each method is called with null or zero arguments while the array is built, so only the
    // recorded results are compared.
    struct Slot {
        const char* Name;
        HRESULT Result;
    } slots[] = {
        {"GetInPlaceContext", callback->GetInPlaceContext(nullptr, nullptr, nullptr)},
        {"ShowContainerUI", callback->ShowContainerUI(TRUE)},
        {"DeleteObject", callback->DeleteObject(nullptr)},
        {"QueryAcceptData", callback->QueryAcceptData(nullptr, nullptr, 0, FALSE, nullptr)},
        {"ContextSensitiveHelp", callback->ContextSensitiveHelp(FALSE)},
        {"GetClipboardData", callback->GetClipboardData(nullptr, 0, nullptr)},
        {"GetDragDropEffect", callback->GetDragDropEffect(FALSE, 0, nullptr)},
        {"GetContextMenu", callback->GetContextMenu(0, nullptr, nullptr, nullptr)},
    };
    for (const Slot& slot : slots) EXPECT_EQ(E_NOTIMPL, slot.Result) << slot.Name;
    callback->Release();
}

TEST(RichEditCallbackObject, EveryRichEditHoldsOneUntilItIsDestroyed) {
    int32_t live = LiveRichEditCallbackObjects();
    {
        EditDialog dialog;
        // Creating the dialog's rich edit adds exactly one callback object; leaving the scope
        // destroys the dialog and must release it.
        EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());
    }
    EXPECT_EQ(live, LiveRichEditCallbackObjects());
}
