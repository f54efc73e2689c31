// Rich-edit streams, the callback object and printing, on real rich edits in a runtime dialog.
#include "control_test_support.h"
#include "scratch_files.h"

#include <ole2.h>
#include <richedit.h>
#include <richole.h>
#include <string.h>

#include <vector>

namespace {

constexpr int RICH = EditDialog::RICH_EDIT_ID;
constexpr unsigned char GUARD = 0xCD;

void SetText(HWND control, const std::string& text) { SetWindowTextA(control, text.c_str()); }

// Lines of numbered words, long enough for several stream pieces and several printed pages.
std::string ManyLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        if (line > 0) text += "\r\n";
        text += "line " + std::to_string(line) + " of the text that fills the pages";
    }
    return text;
}

// The control's whole text, however long.
std::string WholeText(HWND control) {
    std::string text(GetWindowTextLengthA(control) + 1, '\0');
    text.resize(GetWindowTextA(control, &text[0], static_cast<int>(text.size())));
    return text;
}

TypedArgument ArgFile(FileVariable* file) { return ArgReference(file, TAG_FILE); }

// Streams the contents out into a text of the given storage size; what the text kept.
std::string StreamOutText(EditDialog& dialog, int32_t rtf, int32_t storage) {
    std::vector<char> buffer(storage + 16, static_cast<char>(GUARD));
    int32_t kept = dialog.Command(RICH, EDIT_STREAM_OUT, ArgText(buffer.data()), ArgInt(rtf), ArgInt(storage));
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
    EXPECT_EQ(static_cast<int32_t>(contents.size()), dialog.Command(RICH, EDIT_STREAM_IN, ArgFile(&file), ArgInt(0)));
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(contents, WholeText(rich));

    // A handle without read access fails every read: the stream ends at once and loads nothing.
    HANDLE writeOnly = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writeOnly);
    FileVariable unreadable = writeOnly;
    SetText(rich, "previous contents");
    EXPECT_EQ(0, dialog.Command(RICH, EDIT_STREAM_IN, ArgFile(&unreadable), ArgInt(0)));
    EXPECT_EQ("", WholeText(rich));
    CloseHandle(writeOnly);
}

TEST(RichEditStreams, OutToATextDeliveredInSeveralPiecesGivesTheContentsOnce) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    // Far more than one piece of the control's stream buffer.
    std::string contents = ManyLines(400);
    ASSERT_GT(contents.size(), 12000u);
    SetText(rich, contents);
    int32_t storage = static_cast<int32_t>(contents.size()) + 100;
    EXPECT_EQ(contents, StreamOutText(dialog, 0, storage));
    std::vector<char> twice(storage, 'x');
    dialog.Command(RICH, EDIT_STREAM_OUT, ArgText(twice.data()), ArgInt(0), ArgInt(storage));
    dialog.Command(RICH, EDIT_STREAM_OUT, ArgText(twice.data()), ArgInt(0), ArgInt(storage));
    EXPECT_EQ(contents, std::string(twice.data()));

    SetText(rich, "rich words");
    std::string rtf = StreamOutText(dialog, 1, 4000);
    EXPECT_EQ(0u, rtf.find("{\\rtf")) << rtf;
    EXPECT_NE(std::string::npos, rtf.find("rich words")) << rtf;
}

TEST(RichEditStreams, OutToAFixedVariableStopsAtItsStorage) {
    EditDialog dialog;
    SetText(dialog.Control(RICH), ManyLines(40));
    std::string contents = WholeText(dialog.Control(RICH));
    struct Case {
        const char* Name;
        TypedArgument Storage;
        int Size;
    } cases[] = {
        {"string variable", ArgNone(), STRING_VARIABLE_SIZE},
        {"storage of 16 bytes", ArgInt(16), 16},
        {"storage of 1 byte", ArgInt(1), 1},
    };
    for (const Case& test : cases) {
        char storage[STRING_VARIABLE_SIZE + 64];
        memset(storage, GUARD, sizeof storage);
        int32_t kept = dialog.Command(RICH, EDIT_STREAM_OUT, ArgText(storage), ArgInt(0), test.Storage);
        int32_t fits = test.Size == STRING_VARIABLE_SIZE ? 254 : test.Size - 1;
        EXPECT_EQ(fits, kept) << test.Name;
        EXPECT_EQ(contents.substr(0, fits), std::string(storage)) << test.Name;
        for (size_t index = test.Size; index < sizeof storage; ++index) {
            ASSERT_EQ(GUARD, static_cast<unsigned char>(storage[index])) << test.Name << " byte " << index;
        }
    }
}

TEST(RichEditStreams, OutToATextFile) {
    EditDialog dialog;
    std::string contents = ManyLines(200);
    SetText(dialog.Control(RICH), contents);
    ScratchTree scratch;
    std::string path = scratch.File("out.txt");
    FileVariable file = nullptr;
    ASSERT_EQ(0, FileOpen(&file, TEXT_FILE_ARGUMENT, path.c_str(), "W"));
    EXPECT_EQ(static_cast<int32_t>(contents.size()), dialog.Command(RICH, EDIT_STREAM_OUT, ArgFile(&file), ArgInt(0)));
    FileClose(&file, TEXT_FILE_ARGUMENT);
    EXPECT_EQ(contents, ReadWholeFile(path));
}

TEST(RichEditStreams, CallbacksStopOnAMissingCookieOrAnUnknownKind) {
    BYTE buffer[16] = {};
    LONG done = 99;
    StreamCookie unknown = {};
    unknown.Kind = TAG_MEMORY;
    unknown.Text = reinterpret_cast<char*>(buffer);
    for (auto callback : {StreamInCallback, StreamOutCallback}) {
        EXPECT_EQ(1u, callback(0, buffer, sizeof buffer, &done));
        EXPECT_EQ(0, done);
        done = 99;
        EXPECT_EQ(1u, callback(reinterpret_cast<DWORD_PTR>(&unknown), buffer, sizeof buffer, &done));
        EXPECT_EQ(0, done);
    }
}

TEST(RichEditCallbackObject, InterfacesAndReferenceCounts) {
    int32_t live = LiveRichEditCallbackObjects();
    IRichEditOleCallback* callback = NewRichEditCallbackObject();
    ASSERT_NE(nullptr, callback);
    EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());

    void* object = nullptr;
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IUnknown, &object));
    EXPECT_EQ(static_cast<void*>(callback), object);
    EXPECT_EQ(S_OK, callback->QueryInterface(IID_IRichEditOleCallback, &object));
    EXPECT_EQ(static_cast<void*>(callback), object);
    object = callback;
    EXPECT_EQ(E_NOINTERFACE, callback->QueryInterface(IID_IRichEditOle, &object));
    EXPECT_EQ(nullptr, object);

    // Two references from QueryInterface, one more here.
    EXPECT_EQ(3u, callback->AddRef());
    EXPECT_EQ(2u, callback->Release());
    EXPECT_EQ(1u, callback->Release());
    EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());
    EXPECT_EQ(0u, callback->Release());
    EXPECT_EQ(live, LiveRichEditCallbackObjects());
}

TEST(RichEditCallbackObject, StorageForInsertedObjectsAndDeclinedSlots) {
    IRichEditOleCallback* callback = NewRichEditCallbackObject();
    callback->AddRef();
    IStorage* storage = nullptr;
    ASSERT_EQ(S_OK, callback->GetNewStorage(&storage));
    ASSERT_NE(nullptr, storage);
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, storage->CreateStream(L"data", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
    ULONG count = 0;
    EXPECT_EQ(S_OK, stream->Write("object", 6, &count));
    LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    char read[8] = {};
    EXPECT_EQ(S_OK, stream->Read(read, 6, &count));
    EXPECT_STREQ("object", read);
    stream->Release();
    EXPECT_EQ(S_OK, callback->QueryInsertObject(nullptr, storage, 0));
    storage->Release();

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
        EXPECT_EQ(live + 1, LiveRichEditCallbackObjects());
    }
    EXPECT_EQ(live, LiveRichEditCallbackObjects());
}
