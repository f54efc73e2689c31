// Printing a rich edit: the print dialog is replaced by a stand-in that hands over an enhanced-metafile context of
// the test's own, and the control's EM_FORMATRANGE calls are watched on their way to the real control.
#include "control_test_support.h"

#include <richedit.h>
#include <string.h>

#include <vector>

namespace {

constexpr int RICH = EditDialog::RICH_EDIT_ID;
constexpr unsigned short RUNTIME_CONTROL_WORD = 0x033F;
constexpr unsigned short DRIVER_CONTROL_WORD = 0x027F;
// A loop that never ends is cut off here, so that a fault fails the test instead of hanging it.
constexpr size_t RUNAWAY_CALLS = 500;

// Reads the x87 floating-point control word with fnstcw.
unsigned short ReadControlWord() {
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void LoadControlWord(unsigned short word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

// What the stand-in print dialog answers and what it saw
struct StandInDialog {
    BOOL Answer = TRUE;
    bool GivesContext = true;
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
    if (Dialog->GivesContext) {
        HDC screen = GetDC(nullptr);
        // An enhanced metafile referenced to the screen gives a real device context without a
        // printer. Its handle is kept so the test can later check that it was deleted.
        request->hDC = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
        ReleaseDC(nullptr, screen);
        Dialog->Context = request->hDC;
        HDC printer = request->hDC;
        // Whole inches come first through integer division, then are converted to twips. An
        // 816-pixel width at 96 per inch gives 8 inches, or 11520 twips.
        Dialog->PageWidth = GetDeviceCaps(printer, HORZRES) / GetDeviceCaps(printer, LOGPIXELSX) * 1440;
        Dialog->PageHeight = GetDeviceCaps(printer, VERTRES) / GetDeviceCaps(printer, LOGPIXELSY) * 1440;
    }
    // A printer driver may leave the floating-point unit in a mode of its own.
    LoadControlWord(DRIVER_CONTROL_WORD);
    return TRUE;
}

// How the watcher answers a render request: as the control does, or as a control laying out pages would.
// Wine 8's rich edit answers every render request with 0 (a stub), so the pages of a layout are played here.
enum PageAnswer { CONTROL_ANSWERS, PAGES_OF_1000, NO_PROGRESS, GOING_BACK };
constexpr LRESULT PAGE_CHARACTERS = 1000;

// One EM_FORMATRANGE call as the watcher saw it: the render flag, whether a range came with it and
// a copy of it, and the answer given.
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
    // Counts calls that carried a range. The call without one releases the layout cache and is not
    // a page.
    int Renders() const {
        int count = 0;
        for (const FormatCall& call : Calls) count += call.HasRange ? 1 : 0;
        return count;
    }
};
Watcher* Watching;

LRESULT Answer(HWND control, WPARAM wParam, LPARAM lParam, const FORMATRANGE* range) {
    // The text length caps every page. Once RUNAWAY_CALLS calls are recorded, each range request
    // answers the total, so the print loop sees the end.
    LRESULT total = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
    if (range != nullptr && Watching->Calls.size() >= RUNAWAY_CALLS) return total;
    if (range == nullptr || Watching->Answer == CONTROL_ANSWERS) {
        return CallWindowProcA(Watching->Previous, control, EM_FORMATRANGE, wParam, lParam);
    }
    // A page ends at its start plus 1000, capped at the text length. Starting at 2500 of 2600
    // characters, it ends at 2600.
    LRESULT nextPage = range->chrg.cpMin + PAGE_CHARACTERS < total ? range->chrg.cpMin + PAGE_CHARACTERS : total;
    if (Watching->Answer == PAGES_OF_1000) return nextPage;
    if (Watching->Answer == NO_PROGRESS) return range->chrg.cpMin;
    // The first page is laid out; every later one claims to end before it started.
    return Watching->Renders() == 0 ? nextPage : range->chrg.cpMin - 1;
}

// Only EM_FORMATRANGE is recorded, and other messages go straight on. The call is stored after
// Answer runs, so Renders() inside Answer counts only earlier pages.
LRESULT CALLBACK WatchingProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != EM_FORMATRANGE) return CallWindowProcA(Watching->Previous, control, message, wParam, lParam);
    const FORMATRANGE* range = reinterpret_cast<const FORMATRANGE*>(lParam);
    FormatCall call = {wParam, range != nullptr, range ? *range : FORMATRANGE{}, 0};
    call.Result = Answer(control, wParam, lParam, range);
    Watching->Calls.push_back(call);
    return call.Result;
}

// A rich edit in a runtime dialog whose print dialog is the stand-in and whose page requests are watched.
struct PrintFixture {
    EditDialog Edits;
    StandInDialog Stand;
    Watcher Watch;
    // Saved before any print command and loaded back in the destructor, so a changed control word
    // does not reach the next test.
    unsigned short SavedControlWord = ReadControlWord();
    PrintFixture(const std::string& text) {
        SetWindowTextA(Rich(), text.c_str());
        Dialog = &Stand;
        Watching = &Watch;
        RichEditPrintDialog = StandInPrintDialog;
        Watch.Previous =
            reinterpret_cast<WNDPROC>(SetWindowLongA(Rich(), GWL_WNDPROC, reinterpret_cast<LONG>(WatchingProcedure)));
    }
    // Undoes the constructor in reverse: the control's procedure, then the real PrintDlgA, then
    // the saved control word.
    ~PrintFixture() {
        SetWindowLongA(Rich(), GWL_WNDPROC, reinterpret_cast<LONG>(Watch.Previous));
        RichEditPrintDialog = PrintDlgA;
        LoadControlWord(SavedControlWord);
    }
    HWND Rich() const { return Edits.Control(RICH); }
    int32_t TextLength() const { return GetWindowTextLengthA(Rich()); }
};

// Lines are numbered from 0 and joined by CR LF. 400 such lines run well past the 3000 characters
// the page test requires.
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
    // Matches visible windows of this process in the standard dialog class and posts IDCANCEL to
    // each. Returning TRUE keeps the enumeration going.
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
        // Polls every 50 milliseconds until Done is set.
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
        // Done is set atomically and the thread is joined, so the Cancelled count is final when
        // returned.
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
        // 767 pixels at 96 per inch is under 8 inches, so it counts as 7. A zero resolution or
        // zero pixels gives 0.
        EXPECT_EQ(test.Twips, WholeInchesInTwips(test.Pixels, test.PixelsPerInch))
            << test.Pixels << " pixels at " << test.PixelsPerInch;
    }
}

TEST(PrintRichEdit, ACancelledOrFailedDialogPrintsNothing) {
    struct Case {
        const char* Name;
        BOOL Answer;
        bool GivesContext;
    } cases[] = {{"cancelled", FALSE, false}, {"no printer context", TRUE, false}};
    for (const Case& test : cases) {
        PrintFixture fixture("text");
        fixture.Stand.Answer = test.Answer;
        fixture.Stand.GivesContext = test.GivesContext;
        EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440))) << test.Name;
        EXPECT_EQ(1, fixture.Stand.Calls) << test.Name;
        // The request the print command built is checked against fixed values, and its owner must
        // be the rich edit.
        EXPECT_EQ(66u, fixture.Stand.Seen.lStructSize) << test.Name;
        EXPECT_EQ(fixture.Rich(), fixture.Stand.Seen.hwndOwner) << test.Name;
        EXPECT_EQ(0x140104u, fixture.Stand.Seen.Flags) << test.Name;
        // No EM_FORMATRANGE reached the control, not even the cache release.
        EXPECT_TRUE(fixture.Watch.Calls.empty()) << test.Name;
    }
}

TEST(PrintRichEdit, EveryCharacterOnceOnPagesInsideTheMargins) {
    PrintFixture fixture(ManyLines(400));
    fixture.Watch.Answer = PAGES_OF_1000;
    EXPECT_EQ(0, fixture.Edits.Command(RICH, EDIT_PRINT, ArgInt(1440)));
    const std::vector<FormatCall>& calls = fixture.Watch.Calls;
    ASSERT_GT(fixture.TextLength(), 3 * PAGE_CHARACTERS);
    // With 1000-character pages, a 6700-character text needs (6700 + 999) / 1000 = 7 renders.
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
    // The layout cache is released last.
    EXPECT_FALSE(calls.back().HasRange);
    EXPECT_EQ(0u, calls.back().Render);
    // GetObjectType answers 0 for a handle that no longer exists.
    EXPECT_EQ(0u, GetObjectType(fixture.Stand.Context)) << "the printer context is deleted";
    EXPECT_EQ(RUNTIME_CONTROL_WORD, ReadControlWord() & 0x1F3F);
}

TEST(PrintRichEdit, WithoutAnIntegerMarginPrintsWith770Twips) {
    // Neither a missing margin nor a text margin counts as an integer, so both print with 770
    // twips.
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
    // Printing stops at the first page that adds nothing. Going back lays out one page and stops
    // at the second.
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
        // Stop is called inside the scope so the count can be read. The destructor's second wait
        // then returns at once before the handle is closed.
        cancelled = canceller.Stop();
    }
    EXPECT_GE(cancelled, 1) << "the print dialog was shown";
    EXPECT_TRUE(fixture.Watch.Calls.empty());
    EXPECT_EQ(0, fixture.Stand.Calls);
}
