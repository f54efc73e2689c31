// Fitting the file list's columns to their contents without making the list measure every cell again.
//
// A list view fits a column (LVSCW_AUTOSIZE) by measuring the text of every cell with its font, through a device
// context it gets and releases for each cell, and adding margins that do not depend on the text. With tens of
// thousands of rows that costs more than listing them. The scan instead measures each text once as it lists it
// (the font's character widths summed, or the system's measure of the whole text where a character falls outside
// the table) and keeps, for each column, the few texts that come within a hair of the widest. At the end a hidden
// list view of the same style, extended style and font is given just those texts and fits its columns: its widths
// are the ones the full list would give, since the widest text and the margins are the same.
#include "vara_zurured.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A list view measures only this many characters of a cell whose text it asks for (a display buffer of 260 with the
// NUL); Wine 8 measures a text it holds whole. The widest texts by both measures are kept; the file list asks for
// its texts, so the hidden list is given no more of them than that.
constexpr size_t MEASURED_CHARACTERS = 259;
// Characters below this code have their widths in the table; others make the whole text measured by the system.
constexpr wchar_t TABLE_LIMIT = 0x250;
// Texts whose estimate comes within this many pixels of the widest stay candidates, so that a rounding difference
// between summed widths and the list's own measure can never drop the truly widest text.
constexpr int CLOSE_PIXELS = 2;
// At most this many candidates are kept per column; more only arise for texts of the same width.
constexpr size_t MAX_CANDIDATES = 8;

struct Candidate {
    int Width;
    std::wstring Text;
};

struct ColumnFitState {
    HDC Context = nullptr;
    HGDIOBJ FontBefore = nullptr;
    short CharacterWidths[TABLE_LIMIT];
    // Per column: the widest texts measured whole, then measured to MEASURED_CHARACTERS
    std::vector<Candidate> Candidates[FILE_LIST_COLUMNS][2];
    std::wstring LastDirectory;
};

ColumnFitState Fit;

int TextWidth(const wchar_t* text, size_t length) {
    int width = 0;
    for (size_t index = 0; index < length; index++) {
        wchar_t character = text[index];
        if (character >= TABLE_LIMIT) {
            SIZE extent = {};
            GetTextExtentPoint32W(Fit.Context, text, static_cast<int>(length), &extent);
            return extent.cx;
        }
        if (Fit.CharacterWidths[character] < 0) {
            INT measured = 0;
            GetCharWidth32W(Fit.Context, character, character, &measured);
            Fit.CharacterWidths[character] = static_cast<short>(measured);
        }
        width += Fit.CharacterWidths[character];
    }
    return width;
}

// Keeps a text among candidates when it comes close to the widest seen so far.
void Keep(std::vector<Candidate>& candidates, int width, const wchar_t* text, size_t length) {
    int widest = candidates.empty() ? -1 : candidates.front().Width;
    if (width + CLOSE_PIXELS < widest) return;
    if (width > widest) {
        // The new widest goes first; those no longer close to it go.
        size_t kept = 0;
        for (size_t index = 0; index < candidates.size(); index++) {
            if (candidates[index].Width + CLOSE_PIXELS < width) continue;
            if (kept != index) candidates[kept] = std::move(candidates[index]);
            kept++;
        }
        candidates.resize(kept);
        candidates.insert(candidates.begin(), Candidate{width, std::wstring(text, length)});
    } else if (candidates.size() < MAX_CANDIDATES) {
        candidates.push_back(Candidate{width, std::wstring(text, length)});
    }
    if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);
}

void Consider(int column, const wchar_t* text, size_t length) {
    int whole = TextWidth(text, length);
    int measured = length > MEASURED_CHARACTERS ? TextWidth(text, MEASURED_CHARACTERS) : whole;
    Keep(Fit.Candidates[column][0], whole, text, length);
    Keep(Fit.Candidates[column][1], measured, text, length);
}

void ForgetCandidates() {
    for (auto& column : Fit.Candidates) {
        for (std::vector<Candidate>& candidates : column) candidates.clear();
    }
}

// A column's candidate texts: the widest measured whole, then those measured to MEASURED_CHARACTERS that are not
// among them already.
std::vector<const std::wstring*> CandidateTexts(int column) {
    std::vector<const std::wstring*> texts;
    for (const auto& candidates : Fit.Candidates[column]) {
        for (const Candidate& candidate : candidates) {
            bool known = false;
            for (const std::wstring* text : texts) known = known || *text == candidate.Text;
            if (!known) texts.push_back(&candidate.Text);
        }
    }
    return texts;
}

// The width the list's rows have for their columns: its client area, less a vertical scroll bar when the rows
// will need one (the list is not redrawn during a scan, so it may not show that bar yet).
int RowWidth(HWND fileList) {
    RECT client = {};
    GetClientRect(fileList, &client);
    int width = client.right - client.left;
    DWORD style = static_cast<DWORD>(GetWindowLongW(fileList, GWL_STYLE));
    if (style & WS_VSCROLL) return width;
    int perPage = static_cast<int>(SendMessageW(fileList, LVM_GETCOUNTPERPAGE, 0, 0));
    int rows = static_cast<int>(SendMessageW(fileList, LVM_GETITEMCOUNT, 0, 0));
    return rows > perPage ? width - GetSystemMetrics(SM_CXVSCROLL) : width;
}

// When the fitted columns are wider than the list, the Directory column gives way (down to a least width, then the
// File column too), so that File Size always stays in view; when they fit, the widths stand as fitted.
void KeepSizeInView(HWND fileList, int (&widths)[FILE_LIST_COLUMNS]) {
    constexpr int LEAST_WIDTH = 80;
    int room = RowWidth(fileList);
    if (room <= 0 || widths[0] + widths[1] + widths[2] <= room) return;
    widths[1] = room - widths[0] - widths[2];
    if (widths[1] >= LEAST_WIDTH) return;
    widths[1] = LEAST_WIDTH;
    widths[0] = room - LEAST_WIDTH - widths[2];
    if (widths[0] < LEAST_WIDTH) widths[0] = LEAST_WIDTH;
}

}  // namespace

// Stops measuring and lets go of the measuring context (a scan that listed nothing fits no column).
void EndColumnFit() {
    if (Fit.Context) {
        SelectObject(Fit.Context, Fit.FontBefore);
        DeleteDC(Fit.Context);
    }
    Fit.Context = nullptr;
    Fit.FontBefore = nullptr;
}

// Starts measuring the rows a scan adds, with the list's font.
void BeginColumnFit(HWND fileList) {
    EndColumnFit();
    ForgetCandidates();
    Fit.LastDirectory.clear();
    for (short& width : Fit.CharacterWidths) width = -1;
    Fit.Context = CreateCompatibleDC(nullptr);
    HFONT font = fileList ? reinterpret_cast<HFONT>(SendMessageW(fileList, WM_GETFONT, 0, 0)) : nullptr;
    Fit.FontBefore = SelectObject(Fit.Context, font ? font : GetStockObject(SYSTEM_FONT));
}

// Measures the three texts of a row; the directory text is measured once for the rows of one directory.
void NoteRowTexts(const wchar_t* name, const std::wstring& directoryText, const wchar_t* sizeText) {
    if (!Fit.Context) return;
    Consider(0, name, wcslen(name));
    if (directoryText != Fit.LastDirectory) {
        Fit.LastDirectory = directoryText;
        Consider(1, directoryText.c_str(), directoryText.size());
    }
    Consider(2, sizeText, wcslen(sizeText));
}

// Gives each column of the file list the width the list's own fitting would give it, from the candidates alone.
void FitFileListColumns(HWND fileList) {
    EndColumnFit();
    if (!fileList) return;
    // The hidden list holds its few rows itself: it is no virtual list.
    DWORD style = (GetWindowLongW(fileList, GWL_STYLE) & ~(WS_CHILD | WS_VISIBLE | LVS_OWNERDATA)) | WS_POPUP;
    HWND scratch = CreateWindowExW(0, WC_LISTVIEWW, L"", style, 0, 0, 100, 100, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (!scratch) {
        SetFileListColumnWidths(LVSCW_AUTOSIZE);
        return;
    }
    // Nothing of it is ever shown: without drawing, each row costs microseconds instead of a millisecond.
    SendMessageW(scratch, WM_SETREDRAW, FALSE, 0);
    SendMessageW(scratch, WM_SETFONT, SendMessageW(fileList, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(scratch, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, SendMessageW(fileList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    std::vector<const std::wstring*> texts[FILE_LIST_COLUMNS];
    size_t rows = 0;
    for (int column = 0; column < FILE_LIST_COLUMNS; column++) {
        LVCOLUMNW heading = {};
        SendMessageW(scratch, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&heading));
        texts[column] = CandidateTexts(column);
        if (texts[column].size() > rows) rows = texts[column].size();
    }
    for (size_t row = 0; row < rows; row++) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(scratch, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 0; column < FILE_LIST_COLUMNS; column++) {
            if (row >= texts[column].size()) continue;
            // The file list's cells give their texts on request, through the list's display buffer: it measures no
            // more of them than that holds, so neither does the hidden list.
            std::wstring shown = texts[column][row]->substr(0, MEASURED_CHARACTERS);
            LVITEMW cell = {};
            cell.iSubItem = column;
            cell.pszText = const_cast<wchar_t*>(shown.c_str());
            SendMessageW(scratch, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
        }
    }
    int widths[FILE_LIST_COLUMNS];
    for (int column = 0; column < FILE_LIST_COLUMNS; column++) {
        SendMessageW(scratch, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        widths[column] = static_cast<int>(SendMessageW(scratch, LVM_GETCOLUMNWIDTH, column, 0));
    }
    DestroyWindow(scratch);
    ForgetCandidates();
    KeepSizeInView(fileList, widths);
    for (int column = 0; column < FILE_LIST_COLUMNS; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column),
                             ArgInt(widths[column]));
}
