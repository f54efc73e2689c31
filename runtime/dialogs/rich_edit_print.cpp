// Printing a rich-edit control's whole contents through the print dialog, page by page.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <richedit.h>

static_assert(sizeof(PRINTDLGA) == 66, "the print dialog's structure of 32-bit Windows");

// The print dialog; tests put a stand-in here that hands over a device context of their own.
PrintDialogProc RichEditPrintDialog = PrintDlgA;

namespace {

constexpr int32_t TWIPS_PER_INCH = 1440;
constexpr DWORD PRINT_DIALOG_FLAGS = PD_RETURNDC | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
constexpr char DOCUMENT_NAME[] = "(Untitled)";

// Shows the print dialog owned by the control; the printer's device context, or null when it was cancelled or failed.
HDC AskForPrinter(HWND control) {
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = control;
    dialog.Flags = PRINT_DIALOG_FLAGS;
    if (!RichEditPrintDialog(&dialog)) return nullptr;
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    return dialog.hDC;
}

// The page in whole inches and the area inside the margins, both in twips; the range starts at the first character.
FORMATRANGE PageLayout(HDC printer, int32_t margin) {
    FORMATRANGE range = {};
    range.hdc = printer;
    range.hdcTarget = printer;
    range.rcPage.right = WholeInchesInTwips(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, LOGPIXELSX));
    range.rcPage.bottom = WholeInchesInTwips(GetDeviceCaps(printer, VERTRES), GetDeviceCaps(printer, LOGPIXELSY));
    range.rc = range.rcPage;
    InflateRect(&range.rc, -margin, -margin);
    range.chrg.cpMin = 0;
    range.chrg.cpMax = -1;
    return range;
}

// Renders page after page until every character is printed or a page adds none.
void PrintPages(HWND control, FORMATRANGE* range) {
    LONG total = static_cast<LONG>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0));
    for (;;) {
        StartPage(range->hdc);
        LONG next = static_cast<LONG>(SendMessageA(control, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(range)));
        EndPage(range->hdc);
        // A page that adds no character, or a control that counts the length differently from its positions,
        // must not keep the job printing; Wine 8 answers every EM_FORMATRANGE with 0 (a stub).
        if (next >= total || next <= range->chrg.cpMin) return;
        range->chrg.cpMin = next;
    }
}

}  // namespace

// Whole inches of a length in device pixels, in twips; 0 for a device without a resolution.
int32_t WholeInchesInTwips(int32_t pixels, int32_t pixelsPerInch) {
    if (pixelsPerInch <= 0 || pixels <= 0) return 0;
    return pixels / pixelsPerInch * TWIPS_PER_INCH;
}

// Prints the control's whole contents with a margin in twips on each side, on the printer the user picks; 0.
int32_t PrintRichEdit(HWND control, int32_t margin) {
    HDC printer = AskForPrinter(control);
    if (printer == nullptr) return 0;
    // A printer driver may leave the floating-point unit in its own mode.
    ResetFloatingPoint();
    SetMapMode(printer, MM_TEXT);
    FORMATRANGE range = PageLayout(printer, margin);
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = DOCUMENT_NAME;
    // A printer that refuses the document gets no page: the job ends as a cancelled one, with the context deleted.
    if (StartDocA(printer, &document) <= 0) {
        DeleteDC(printer);
        return 0;
    }
    PrintPages(control, &range);
    // Releases the layout the control cached for the printer.
    SendMessageA(control, EM_FORMATRANGE, FALSE, 0);
    EndDoc(printer);
    DeleteDC(printer);
    return 0;
}
