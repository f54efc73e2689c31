// Runtime windows as the dialogs layer meets them: dispatch attributes menu picks to them, and a transparent static
// copies what its runtime-window parent drew. The windows layer, which makes those windows, gives its lookup when
// it registers its window classes; until then no runtime window can exist.
#include "dialogs_internal.h"

namespace {

const RuntimeWindowServices* Services;

}  // namespace

// Takes the steps of the layer that makes runtime windows; null takes them back.
void SetRuntimeWindowServices(const RuntimeWindowServices* services) { Services = services; }

// True for a runtime window, whose record (null while it has none) goes to *record; false for any other window.
bool FindRuntimeWindowRecord(HWND window, DialogRecord** record) {
    *record = nullptr;
    if (!Services || !Services->FindRecord) return false;
    return Services->FindRecord(window, record);
}
