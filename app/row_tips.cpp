// A row's whole name and folder in a tip, shown when the pointer rests on the row: where the columns do not fit,
// the Directory column gives way and its cells are cut. The program keeps a tooltip of its own for the list (Wine's
// list view sends no LVN_GETINFOTIP), fed with the list's mouse moves; a move onto another row hides the tip, so
// that it shows again, after the usual pause, with that row's texts.
#include "vara_zurured.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr UINT_PTR ROW_TIPS_SUBCLASS = 2;
// Wider texts wrap (and the tip honours the line break between name and folder)
constexpr int TIP_MAX_WIDTH = 760;

HWND TipWindow = nullptr;
// The row the pointer is on (-1: none), and the text its tip shows, kept while the tip shows it
int32_t TipRow = -1;
std::wstring TipText;

void AnswerTipText(NMTTDISPINFOW* request) {
    TipText = RowTipText(TipRow);
    request->lpszText = const_cast<wchar_t*>(TipText.c_str());
    request->szText[0] = 0;
    request->hinst = nullptr;
}

LRESULT CALLBACK RowTipsProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_MOUSEMOVE: {
        LVHITTESTINFO hit = {};
        hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int32_t row = static_cast<int32_t>(SendMessageW(window, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (row != TipRow) {
            TipRow = row;
            SendMessageW(TipWindow, TTM_POP, 0, 0);
            // A tip only for a row: off the rows the tip is inactive, so no empty tip shows.
            SendMessageW(TipWindow, TTM_ACTIVATE, row >= 0, 0);
        }
        MSG relayed = {window, message, wParam, lParam, 0, {}};
        SendMessageW(TipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        break;
    }
    case WM_NOTIFYFORMAT:
        // The tip asks which notifications to send: Unicode ones, so a name keeps every character.
        if (reinterpret_cast<HWND>(wParam) == TipWindow && lParam == NF_QUERY) return NFR_UNICODE;
        break;
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == TipWindow && header->code == TTN_GETDISPINFOW) {
            AnswerTipText(reinterpret_cast<NMTTDISPINFOW*>(lParam));
            return 0;
        }
        break;
    }
    case WM_NCDESTROY:
        if (TipWindow != nullptr) DestroyWindow(TipWindow);
        TipWindow = nullptr;
        TipRow = -1;
        RemoveWindowSubclass(window, RowTipsProcedure, ROW_TIPS_SUBCLASS);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// The tip of a row: its file's whole name, a line break and its whole folder; empty for no row.
std::wstring RowTipText(int32_t row) {
    const ListedFile* file = FileOfRow(row);
    if (file == nullptr) return std::wstring();
    std::wstring text = file->Name;
    if (file->Folder < FoundFolders.size()) text += L"\r\n" + FoundFolders[file->Folder].Text;
    return text;
}

// Gives the file list its tip of a row's whole texts.
void ShowRowTips(HWND fileList) {
    if (fileList == nullptr || TipWindow != nullptr) return;
    TipWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, fileList, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (TipWindow == nullptr) return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = fileList;
    tool.uId = reinterpret_cast<UINT_PTR>(fileList);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    // Subclassed first: adding the tool asks the list which notifications the tip sends.
    SetWindowSubclass(fileList, RowTipsProcedure, ROW_TIPS_SUBCLASS, 0);
    SendMessageW(TipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(TipWindow, TTM_SETMAXTIPWIDTH, 0, TIP_MAX_WIDTH);
}
