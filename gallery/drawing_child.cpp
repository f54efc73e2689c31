// The drawing children. One keeps a backing bitmap of the screen's size: its text and lines are drawn once and
// survive being covered and uncovered, since the window repaints itself from the bitmap. The other keeps a
// bitmap of its first client size: when the window is resized, the drawing stretches with it.
#include "gallery.h"

DialogRecord DrawingChild;
DialogRecord ScaledChild;

namespace {

constexpr char DRAWING_TITLE[] = "Drawing: backing bitmap (gallery/drawing_child.cpp)";
constexpr char SCALED_TITLE[] = "Scaled: stretching bitmap (gallery/drawing_child.cpp)";

// Draws lines of several colours and widths through the window's lent drawing context: they land in the backing
// bitmap, and the refresh shows them.
void DrawFan(DialogRecord* record, int32_t originX, int32_t originY, int32_t length) {
    HDC context = BeginWindowDraw(record);
    const COLORREF colors[] = {RGB(200, 30, 30), RGB(30, 140, 30), RGB(30, 60, 200), RGB(220, 140, 0)};
    for (int32_t line = 0; line < 12; line++) {
        HPEN pen = CreatePen(PS_SOLID, 1 + line % 3, colors[line % 4]);
        HGDIOBJ previous = SelectObject(context, pen);
        MoveToEx(context, originX, originY, nullptr);
        LineTo(context, originX + length - line * length / 12, originY + line * length / 12);
        SelectObject(context, previous);
        DeleteObject(pen);
    }
    EndWindowDraw(record, context, 1);
}

// Prints one line of text at a position with the window's text-output font.
void PrintAt(DialogRecord* record, int32_t x, int32_t y, const char* text) {
    record->PositionX = x;
    record->PositionY = y;
    PrintValues(2, TAG_WINDOW, record, TAG_STRING, text);
}

void DrawBackedPicture() {
    SetControlFont(&DrawingChild, "Arial", 14, FW_BOLD, 0, 0);
    PrintAt(&DrawingChild, 16, 12, "Drawn once into the backing bitmap");
    SetControlFont(&DrawingChild, "Arial", 10, FW_NORMAL, FONT_ITALIC, 0);
    PrintAt(&DrawingChild, 16, 40, "Cover this window and uncover it: the picture stays.");
    DrawFan(&DrawingChild, 20, 70, 200);
}

void DrawScaledPicture() {
    SetControlFont(&ScaledChild, "Arial", 12, FW_BOLD, 0, 0);
    PrintAt(&ScaledChild, 12, 8, "Resize me: I stretch");
    HDC context = BeginWindowDraw(&ScaledChild);
    HBRUSH fill = CreateSolidBrush(RGB(120, 190, 240));
    HGDIOBJ previous = SelectObject(context, fill);
    Ellipse(context, 40, 40, 180, 140);
    SelectObject(context, previous);
    DeleteObject(fill);
    EndWindowDraw(&ScaledChild, context, 1);
    DrawFan(&ScaledChild, 10, 36, 120);
}

int32_t DrawingChildHandler() { return CommonChildMessage(&DrawingChild, DRAWING_TITLE); }
int32_t ScaledChildHandler() { return CommonChildMessage(&ScaledChild, SCALED_TITLE); }

}  // namespace

// Opens the backed drawing child (or brings it forward) and draws its picture once.
void OpenDrawingChild() {
    bool wasOpen = DrawingChild.Window != nullptr;
    if (OpenChild(&DrawingChild, DRAWING_TITLE, 0, 420, 320, DrawingChildHandler) && !wasOpen) DrawBackedPicture();
}

// Opens the scaled drawing child (or brings it forward) and draws its picture once, in its first size.
void OpenScaledChild() {
    bool wasOpen = ScaledChild.Window != nullptr;
    if (OpenChild(&ScaledChild, SCALED_TITLE, WF_SCALEDBITMAP, 260, 220, ScaledChildHandler) && !wasOpen)
        DrawScaledPicture();
}
