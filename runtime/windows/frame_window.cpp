// Frame windows: the "&Window" menu and the MDI client, and the arrangement of the MDI children on its items.
#include "windows_internal.h"

#include "runtime_dialogs.h"

// Gives a frame window its "&Window" menu and its MDI client.
void CreateFrameParts(DialogRecord* record) {
    HMENU bar = CreateMenu();
    HMENU windowMenu = CreatePopupMenu();
    AppendMenuA(windowMenu, MF_STRING, IDM_CASCADE, "&Cascade");
    AppendMenuA(windowMenu, MF_STRING, IDM_TILE, "&Tile");
    AppendMenuA(windowMenu, MF_STRING, IDM_ARRANGEICONS, "&Arrange Icons");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
    SetMenu(record->Window, bar);

    RECT client;
    GetClientRect(record->Window, &client);
    CLIENTCREATESTRUCT clientCreate = {windowMenu, MDI_FIRST_CHILD_ID};
    HWND mdiClient = CreateWindowExA(0, MDI_CLIENT_CLASS, "", MDI_CLIENT_STYLE, 0, 0, client.right, client.bottom,
                                     record->Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(MDI_CLIENT_ID)),
                                     ProgramModuleHandle(), &clientCreate);
    record->ClientChild = mdiClient;
    if (!mdiClient) return;
    MdiClientAtom = static_cast<ATOM>(GetClassWord(mdiClient, GCW_ATOM));
    ShowWindow(mdiClient, SW_SHOW);
}

namespace {

// The first MDI child of a client, or null; icon titles and other windows inside the client are not MDI children.
HWND FirstMdiChild(HWND client) {
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) return child;
    }
    return nullptr;
}

}  // namespace

// Destroys the MDI children of a closing frame's client while the client still stands. The system would destroy
// them after the client has seen WM_DESTROY, and Wine's MDI client frees its list of children there: each child
// ending after that makes it walk freed memory and renumber the control ids of whatever windows it reads there,
// windows of other programs included. Children destroyed first leave the client an empty list.
void DestroyMdiChildren(HWND client) {
    for (HWND child = FirstMdiChild(client); child; child = FirstMdiChild(client)) {
        if (!DestroyWindow(child)) return;
    }
}
