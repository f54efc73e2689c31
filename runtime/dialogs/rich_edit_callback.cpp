// The callback object every rich-edit control gets: memory storage for inserted objects, everything else declined.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <ole2.h>
#include <richedit.h>
#include <richole.h>

#include <new>

namespace {

constexpr DWORD NEW_STORAGE_MODE = STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE;

// Objects made and not yet freed by their last Release.
LONG LiveCallbackObjects;

// The method table and a reference count, in a runtime heap block; the count starts at 0 and the block is freed
// when it drops to 0 again.
class RichEditCallbackObject final : public IRichEditOleCallback {
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&Count)); }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetNewStorage(LPSTORAGE* storage) override;
    STDMETHODIMP GetInPlaceContext(LPOLEINPLACEFRAME*, LPOLEINPLACEUIWINDOW*, LPOLEINPLACEFRAMEINFO) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP ShowContainerUI(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInsertObject(LPCLSID, LPSTORAGE, LONG) override { return S_OK; }
    STDMETHODIMP DeleteObject(LPOLEOBJECT) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAcceptData(LPDATAOBJECT, CLIPFORMAT*, DWORD, WINBOOL, HGLOBAL) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(CHARRANGE*, DWORD, LPDATAOBJECT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDragDropEffect(WINBOOL, DWORD, LPDWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetContextMenu(WORD, LPOLEOBJECT, CHARRANGE*, HMENU*) override { return E_NOTIMPL; }

    LONG Count = 0;
};

static_assert(sizeof(RichEditCallbackObject) == 8, "the method table's address and a 32-bit count");

// Gives the object itself for IUnknown and IRichEditOleCallback, with a reference added; null for anything else.
STDMETHODIMP RichEditCallbackObject::QueryInterface(REFIID interfaceId, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IRichEditOleCallback)) {
        *object = static_cast<IRichEditOleCallback*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Drops a reference; the last one frees the object.
STDMETHODIMP_(ULONG) RichEditCallbackObject::Release() {
    LONG remaining = InterlockedDecrement(&Count);
    if (remaining > 0) return static_cast<ULONG>(remaining);
    this->~RichEditCallbackObject();
    FreeBlock(this);
    InterlockedDecrement(&LiveCallbackObjects);
    return 0;
}

// A compound file on a fresh global memory block that goes with it, for one inserted object.
STDMETHODIMP RichEditCallbackObject::GetNewStorage(LPSTORAGE* storage) {
    if (storage == nullptr) return E_POINTER;
    *storage = nullptr;
    ILockBytes* bytes = nullptr;
    HRESULT result = CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes);
    if (FAILED(result)) return result;
    result = StgCreateDocfileOnILockBytes(bytes, NEW_STORAGE_MODE, 0, storage);
    // The storage holds its own reference to the bytes; a failed one leaves none, so the block is freed here.
    bytes->Release();
    return result;
}

}  // namespace

// A new callback object with a reference count of 0.
IRichEditOleCallback* NewRichEditCallbackObject() {
    void* block = AllocTyped(TAG_UINT8, sizeof(RichEditCallbackObject));
    if (block == nullptr) return nullptr;
    InterlockedIncrement(&LiveCallbackObjects);
    return new (block) RichEditCallbackObject();
}

// The number of callback objects not yet freed.
int32_t LiveRichEditCallbackObjects() { return static_cast<int32_t>(LiveCallbackObjects); }

// Gives a rich-edit control a new callback object; the control holds the references from then on.
int32_t AttachRichEditCallback(HWND control) {
    IRichEditOleCallback* callback = NewRichEditCallbackObject();
    if (callback == nullptr) return 0;
    SendMessageA(control, EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(callback));
    return 0;
}
