// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime_core.h"

HDC BeginWindowDraw(DialogRecord* record) { return {}; }
int32_t EndWindowDraw(DialogRecord* record, HDC context, int32_t refresh) { return {}; }
void DrawOutputText(DialogRecord* window, const char* text, int32_t length) {}
