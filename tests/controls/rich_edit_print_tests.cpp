// Printing a rich edit: the print dialog is replaced by a stand-in that hands over a device context of the test's
// own (an enhanced metafile unless a test names another), the document and page calls are watched through this
// program's import table, and the control's EM_FORMATRANGE calls on their way to the real control.
#include "control_test_support.h"

#include <richedit.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

constexpr int RICH = EditDialog::RICH_EDIT_ID;
constexpr unsigned short RUNTIME_CONTROL_WORD = 0x033F;
constexpr unsigned short DRIVER_CONTROL_WORD = 0x027F;
// A loop that never ends is cut off here, so that a fault fails the test instead of hanging it.
constexpr size_t RUNAWAY_CALLS = 500;

unsigned short ReadControlWord() {
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void LoadControlWord(unsigned short word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

// An enhanced-metafile context on the screen's device.
HDC NewMetafileContext() {
    HDC screen = GetDC(nullptr);
    HDC context = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
    ReleaseDC(nullptr, screen);
    return context;
}

// An information context of the display: it answers questions about the device and draws nothing.
HDC NewInformationContext() { return CreateICA("DISPLAY", nullptr, nullptr, nullptr); }

// What the stand-in print dialog answers and what it saw; a null NewContext hands over no context.
struct StandInDialog {
    BOOL Answer = TRUE;
    HDC (*NewContext)() = NewMetafileContext;
    int Calls = 0;
    PRINTDLGA Seen{};
    HDC Context = nullptr;
    LONG PageWidth = 0;
    LONG PageHeight = 0;
};
StandInDialog* Dialog;

BOOL WINAPI StandInPrintDialog(LPPRINTDLGA request) {
    ++Dialog->Calls;
    Dialog->Seen = *request;
    if (!Dialog->Answer) return FALSE;
    if (Dialog->NewContext != nullptr) {
        request->hDC = Dialog->NewContext();
        Dialog->Context = request->hDC;
        HDC printer = request->hDC;
        Dialog->PageWidth = GetDeviceCaps(printer, HORZRES) / GetDeviceCaps(printer, LOGPIXELSX) * 1440;
        Dialog->PageHeight = GetDeviceCaps(printer, VERTRES) / GetDeviceCaps(printer, LOGPIXELSY) * 1440;
    }
    // A printer driver may leave the floating-point unit in a mode of its own.
    LoadControlWord(DRIVER_CONTROL_WORD);
    return TRUE;
}

// The import-table slot through which this program calls a system function, or null.
void** FindImportSlot(const char* function) {
    BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_NT_HEADERS* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; library->Name != 0; ++library) {
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Points this program's calls of a system function at a replacement while it lives; System is the function itself.
class ImportReplacement {
public:
    ImportReplacement(const char* function, void* replacement) : Slot(FindImportSlot(function)) {
        EXPECT_NE(nullptr, Slot) << function << " is imported";
        if (Slot == nullptr) return;
        System = *Slot;
        Write(replacement);
    }
    ~ImportReplacement() {
        if (Slot != nullptr) Write(System);
    }
    ImportReplacement(const ImportReplacement&) = delete;
    ImportReplacement& operator=(const ImportReplacement&) = delete;
    void* System = nullptr;

private:
    void Write(void* address) {
        DWORD protection = 0;
        VirtualProtect(Slot, sizeof *Slot, PAGE_READWRITE, &protection);
        *Slot = address;
        VirtualProtect(Slot, sizeof *Slot, protection, &protection);
    }
    void** Slot;
};

// The document and page calls the print routine made. Wine 8 accepts a document only on a real printer's context
// (StartDocA answers 0 on metafile, display and memory contexts), so a printer's acceptance is played here unless
// a test asks for the system's own answer.
struct DocumentCalls {
    bool SystemAnswersStartDoc = false;
    int StartDocs = 0;
    int StartDocAnswer = 0;
    std::string DocumentName;
    int StartPages = 0;
    int EndPages = 0;
    int EndDocs = 0;
};
DocumentCalls* Documents;

typedef int(WINAPI* StartDocProc)(HDC context, const DOCINFOA* document);
typedef int(WINAPI* DocumentStepProc)(HDC context);
StartDocProc SystemStartDoc;
DocumentStepProc SystemStartPage;
DocumentStepProc SystemEndPage;
DocumentStepProc SystemEndDoc;

int WINAPI WatchedStartDoc(HDC context, const DOCINFOA* document) {
    ++Documents->StartDocs;
    Documents->DocumentName = document != nullptr && document->lpszDocName != nullptr ? document->lpszDocName : "";
    // A printer answers a new document with its print job's number, above 0.
    Documents->StartDocAnswer = Documents->SystemAnswersStartDoc ? SystemStartDoc(context, document) : 1;
    return Documents->StartDocAnswer;
}

int WINAPI WatchedStartPage(HDC context) {
    ++Documents->StartPages;
    return SystemStartPage(context);
}

int WINAPI WatchedEndPage(HDC context) {
    ++Documents->EndPages;
    return SystemEndPage(context);
}

int WINAPI WatchedEndDoc(HDC context) {
    ++Documents->EndDocs;
    return SystemEndDoc(context);
}

// How the watcher answers a render request: as the control does, or as a control laying out pages would.
// Wine 8's rich edit answers every render request with 0 (a stub), so the pages of a layout are played here.
enum PageAnswer { CONTROL_ANSWERS, PAGES_OF_1000, NO_PROGRESS, GOING_BACK };
constexpr LRESULT PAGE_CHARACTERS = 1000;

struct FormatCall {
    WPARAM Render;
    bool HasRange;
    FORMATRANGE Range;
    LRESULT Result;
};

struct Watcher {
    WNDPROC Previous = nullptr;
    PageAnswer Answer = CONTROL_ANSWERS;
    std::vector<FormatCall> Calls;
    int Renders() const {
        int count = 0;
        for (const FormatCall& call : Calls) count += call.HasRange ? 1 : 0;
        return count;
    }
};
Watcher* Watching;

LRESULT Answer(HWND control, WPARAM wParam, LPARAM lParam, const FORMATRANGE* range) {
    LRESULT total = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
    if (range != nullptr && Watching->Calls.size() >= RUNAWAY_CALLS) return total;
    if (range == nullptr || Watching->Answer == CONTROL_ANSWERS)
        return CallWindowProcA(Watching->Previous, control, EM_FORMATRANGE, wParam, lParam);
    LRESULT nextPage = range->chrg.cpMin + PAGE_CHARACTERS < total ? range->chrg.cpMin + PAGE_CHARACTERS : total;
    if (Watching->Answer == PAGES_OF_1000) return nextPage;
    if (Watching->Answer == NO_PROGRESS) return range->chrg.cpMin;
    // The first page is laid out; every later one claims to end before it started.
    return Watching->Renders() == 0 ? nextPage : range->chrg.cpMin - 1;
}

LRESULT CALLBACK WatchingProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != EM_FORMATRANGE) return CallWindowProcA(Watching->Previous, control, message, wParam, lParam);
    const FORMATRANGE* range = reinterpret_cast<const FORMATRANGE*>(lParam);
    FormatCall call = {wParam, range != nullptr, range ? *range : FORMATRANGE{}, 0};
    call.Result = Answer(control, wParam, lParam, range);
    Watching->Calls.push_back(call);
    return call.Result;
}

// A rich edit in a runtime dialog whose print dialog is the stand-in and whose document, page and render requests
// are watched.
struct PrintFixture {
    EditDialog Edits;
    StandInDialog Stand;
    Watcher Watch;
    DocumentCalls Document;
    ImportReplacement StartDocImport{"StartDocA", reinterpret_cast<void*>(WatchedStartDoc)};
    ImportReplacement StartPageImport{"StartPage", reinterpret_cast<void*>(WatchedStartPage)};
    ImportReplacement EndPageImport{"EndPage", reinterpret_cast<void*>(WatchedEndPage)};
    ImportReplacement EndDocImport{"EndDoc", reinterpret_cast<void*>(WatchedEndDoc)};
    unsigned short SavedControlWord = ReadControlWord();
    PrintFixture(const std::string& text) {
        SetWindowTextA(Rich(), text.c_str());
        Dialog = &Stand;
        Watching = &Watch;
        Documents = &Document;
        SystemStartDoc = reinterpret_cast<StartDocProc>(StartDocImport.System);
        SystemStartPage = reinterpret_cast<DocumentStepProc>(StartPageImport.System);
        SystemEndPage = reinterpret_cast<DocumentStepProc>(EndPageImport.System);
        SystemEndDoc = reinterpret_cast<DocumentStepProc>(EndDocImport.System);
        RichEditPrintDialog = StandInPrintDialog;
        Watch.Previous =
            reinterpret_cast<WNDPROC>(SetWindowLongA(Rich(), GWL_WNDPROC, reinterpret_cast<LONG>(WatchingProcedure)));
    }
    ~PrintFixture() {
        SetWindowLongA(Rich(), GWL_WNDPROC, reinterpret_cast<LONG>(Watch.Previous));
        RichEditPrintDialog = PrintDlgA;
        LoadControlWord(SavedControlWord);
    }
    HWND Rich() const { return Edits.Control(RICH); }
    int32_t TextLength() const { return GetWindowTextLengthA(Rich()); }
};

std::string ManyLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        if (line > 0) text += "\r\n";
        text += "printed line " + std::to_string(line);
    }
    return text;
}

// Presses Cancel on every system dialog of this process (the print dialog and any message box it shows) until the
// test's print command has returned.
struct DialogCanceller {
    volatile LONG Done = 0;
    volatile LONG Cancelled = 0;
    HANDLE Thread = nullptr;
    static BOOL CALLBACK CancelOne(HWND window, LPARAM parameter) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && strcmp(className, "#32770") == 0) {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            InterlockedIncrement(&reinterpret_cast<DialogCanceller*>(parameter)->Cancelled);
        }
        return TRUE;
    }
    static DWORD WINAPI Run(void* parameter) {
        DialogCanceller* canceller = static_cast<DialogCanceller*>(parameter);
        while (!canceller->Done) {
            EnumWindows(CancelOne, reinterpret_cast<LPARAM>(canceller));
            Sleep(50);
        }
        return 0;
    }
    DialogCanceller() { Thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    ~DialogCanceller() {
        Stop();
        CloseHandle(Thread);
    }
    // Stops pressing Cancel; the number of times it was pressed.
    LONG Stop() {
        InterlockedExchange(&Done, 1);
        WaitForSingleObject(Thread, INFINITE);
        return Cancelled;
    }
};

}  // namespace

TEST(PrintLayout, PagesCountInWholeInches) {
    struct Case {
        int32_t Pixels, PixelsPerInch, Twips;
    } cases[] = {
        {816, 96, 8 * 1440},    {768, 96, 8 * 1440}, {767, 96, 7 * 1440}, {5100, 600, 8 * 1440},
        {6600, 600, 11 * 1440}, {95, 96, 0},         {816, 0, 0},         {0, 96, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Twips, WholeInchesInTwips(test.Pixels, test.PixelsPerInch))
            << test.Pixels << " pixels at " << test.PixelsPerInch;
    }
}

TEST(PrintRichEdit, ACancelledOrFailedDialogPrintsNothing) {
    struct Case {
        const char* Name;
        BOOL Answer;
    } cases[] = {{"cancelled", FALSE}, {"no printer context", TRUE}};
    for (const Case& test : cases) {
        PrintFixture fixture("text");
        fixture.Stand.Answer = test.Answer;
        fixture.Stand.NewContext = nullptr;
        EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440))) << test.Name;
        EXPECT_EQ(1, fixture.Stand.Calls) << test.Name;
        EXPECT_EQ(66u, fixture.Stand.Seen.lStructSize) << test.Name;
        EXPECT_EQ(fixture.Rich(), fixture.Stand.Seen.hwndOwner) << test.Name;
        EXPECT_EQ(0x140104u, fixture.Stand.Seen.Flags) << test.Name;
        EXPECT_TRUE(fixture.Watch.Calls.empty()) << test.Name;
        EXPECT_EQ(0, fixture.Document.StartDocs) << test.Name;
    }
}

TEST(PrintRichEdit, APrinterThatRefusesTheDocumentGetsNoPage) {
    struct Case {
        const char* Name;
        HDC (*NewContext)();
    } cases[] = {{"enhanced metafile", NewMetafileContext}, {"information context", NewInformationContext}};
    for (const Case& test : cases) {
        PrintFixture fixture(ManyLines(20));
        fixture.Stand.NewContext = test.NewContext;
        fixture.Document.SystemAnswersStartDoc = true;
        EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440))) << test.Name;
        ASSERT_EQ(1, fixture.Document.StartDocs) << test.Name;
        ASSERT_LE(fixture.Document.StartDocAnswer, 0) << test.Name << ": the system refused the document";
        EXPECT_EQ(0, fixture.Document.StartPages) << test.Name;
        EXPECT_EQ(0, fixture.Document.EndPages) << test.Name;
        EXPECT_EQ(0, fixture.Document.EndDocs) << test.Name;
        EXPECT_TRUE(fixture.Watch.Calls.empty()) << test.Name << ": nothing rendered, no layout to release";
        EXPECT_EQ(0u, GetObjectType(fixture.Stand.Context)) << test.Name << ": the printer context is deleted";
    }
}

TEST(PrintRichEdit, EveryCharacterOnceOnPagesInsideTheMargins) {
    PrintFixture fixture(ManyLines(400));
    fixture.Watch.Answer = PAGES_OF_1000;
    EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440)));
    const std::vector<FormatCall>& calls = fixture.Watch.Calls;
    ASSERT_GT(fixture.TextLength(), 3 * PAGE_CHARACTERS);
    EXPECT_EQ((fixture.TextLength() + PAGE_CHARACTERS - 1) / PAGE_CHARACTERS, fixture.Watch.Renders());
    LONG expectedStart = 0;
    for (size_t index = 0; index + 1 < calls.size(); ++index) {
        const FormatCall& call = calls[index];
        ASSERT_TRUE(call.HasRange) << "page " << index;
        EXPECT_EQ(TRUE, static_cast<BOOL>(call.Render)) << "page " << index;
        EXPECT_EQ(fixture.Stand.Context, call.Range.hdc);
        EXPECT_EQ(fixture.Stand.Context, call.Range.hdcTarget);
        EXPECT_EQ(expectedStart, call.Range.chrg.cpMin) << "page " << index;
        EXPECT_EQ(-1, call.Range.chrg.cpMax) << "page " << index;
        RECT page = {0, 0, fixture.Stand.PageWidth, fixture.Stand.PageHeight};
        RECT inside = {1440, 1440, fixture.Stand.PageWidth - 1440, fixture.Stand.PageHeight - 1440};
        EXPECT_TRUE(EqualRect(&page, &call.Range.rcPage)) << "page " << index;
        EXPECT_TRUE(EqualRect(&inside, &call.Range.rc)) << "page " << index;
        EXPECT_GT(call.Result, expectedStart) << "page " << index;
        expectedStart = static_cast<LONG>(call.Result);
    }
    EXPECT_EQ(expectedStart, fixture.TextLength());
    EXPECT_EQ(1, fixture.Document.StartDocs);
    EXPECT_EQ("(Untitled)", fixture.Document.DocumentName);
    EXPECT_EQ(fixture.Watch.Renders(), fixture.Document.StartPages) << "one page a render";
    EXPECT_EQ(fixture.Watch.Renders(), fixture.Document.EndPages) << "every page ended";
    EXPECT_EQ(1, fixture.Document.EndDocs);
    // The layout cache is released last.
    EXPECT_FALSE(calls.back().HasRange);
    EXPECT_EQ(0u, calls.back().Render);
    EXPECT_EQ(0u, GetObjectType(fixture.Stand.Context)) << "the printer context is deleted";
    EXPECT_EQ(RUNTIME_CONTROL_WORD, ReadControlWord() & 0x1F3F);
}

TEST(PrintRichEdit, WithoutAnIntegerMarginPrintsWith770Twips) {
    for (TypedArgument margin : {ArgNone(), ArgText("1440")}) {
        PrintFixture fixture("short text");
        fixture.Edits.Command(RICH, EDIT_PRINT, margin);
        ASSERT_EQ(1, fixture.Watch.Renders());
        EXPECT_EQ(770, fixture.Watch.Calls[0].Range.rc.left);
        EXPECT_EQ(770, fixture.Watch.Calls[0].Range.rc.top);
        EXPECT_EQ(fixture.Stand.PageWidth - 770, fixture.Watch.Calls[0].Range.rc.right);
    }
}

TEST(PrintRichEdit, APageThatAddsNothingEndsTheJob) {
    struct Case {
        const char* Name;
        PageAnswer Answer;
        int Renders;
    } cases[] = {
        {"the control itself", CONTROL_ANSWERS, 1},
        {"no character on the first page", NO_PROGRESS, 1},
        {"index going back", GOING_BACK, 2},
    };
    for (const Case& test : cases) {
        PrintFixture fixture(ManyLines(150));
        fixture.Watch.Answer = test.Answer;
        EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440))) << test.Name;
        EXPECT_EQ(test.Renders, fixture.Watch.Renders()) << test.Name;
        EXPECT_EQ(0u, GetObjectType(fixture.Stand.Context)) << test.Name;
    }
}

TEST(PrintRichEdit, TheRealPrintDialogCancelledPrintsNothing) {
    PrintFixture fixture(ManyLines(20));
    RichEditPrintDialog = PrintDlgA;
    LONG cancelled = 0;
    {
        DialogCanceller canceller;
        EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440)));
        cancelled = canceller.Stop();
    }
    EXPECT_GE(cancelled, 1) << "the print dialog was shown";
    EXPECT_TRUE(fixture.Watch.Calls.empty());
    EXPECT_EQ(0, fixture.Stand.Calls);
}
