// runtime_dialogs.h as the first and only include: a dialog with a list view and a status bar, their styles and
// commands, and the property names a program sets on a custom button.
#include "runtime_dialogs.h"

DialogRecord DialogsAloneRecord;
int32_t DialogsAloneDefine() {
    DefineDialog(&DialogsAloneRecord, 0, 0, 200, 100, WS_POPUP | WS_CAPTION, nullptr, "Alone", nullptr);
    AddControl(&DialogsAloneRecord, KIND_LISTVIEW, "", 0, 0, 100, 80, WS_CHILD | LVS_REPORT | LVS_SINGLESEL, 1);
    AddControl(&DialogsAloneRecord, KIND_STATUSBAR, "", 0, 0, 0, 0, WS_CHILD | SBARS_SIZEGRIP | CCS_BOTTOM, 2);
    AddControl(&DialogsAloneRecord, KIND_CUSTOMBUTTON, "Go", 100, 0, 60, 20, WS_CHILD, 3);
    SetPropA(GetDlgItem(DialogsAloneRecord.Window, 3), PROP_HOT_BITMAP, nullptr);
    CommonControlCommand(&DialogsAloneRecord, 1, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(0), ArgInt(LVSCW_AUTOSIZE));
    return CommonControlCommand(&DialogsAloneRecord, 2, EDIT_SET_EVENT_MASK, ArgInt(ENM_CHANGE));
}
