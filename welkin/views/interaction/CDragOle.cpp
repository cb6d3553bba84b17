// The drag that goes through the system.
#include <cstring>
#include <optional>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/core/CView.h"
#include "welkin/views/interaction/CDrag.h"
#include "welkin/views/interaction/CWinDragObject.h"

#include <shlobj.h>

namespace Welkin {

namespace {

// The first match wins, so move together with copy counts as move. Bits outside these three, on
// their own, give kOther.
DropKind KindOfEffect(DWORD effect) {
    if ((effect & DROPEFFECT_MOVE) != 0) {
        return DropKind::kMove;
    }
    if ((effect & DROPEFFECT_COPY) != 0) {
        return DropKind::kCopy;
    }
    if ((effect & DROPEFFECT_LINK) != 0) {
        return DropKind::kLink;
    }
    return effect == DROPEFFECT_NONE ? DropKind::kNone : DropKind::kOther;
}

// The medium comes from another program, so neither its kind nor its size is taken on trust.
template <class Value>
std::optional<Value> ReadGlobalValue(const STGMEDIUM& medium) {
    // The kind is tested first, since hGlobal is only valid for TYMED_HGLOBAL.
    if (medium.tymed != TYMED_HGLOBAL || ::GlobalSize(medium.hGlobal) < sizeof(Value)) {
        return std::nullopt;
    }
    const void* bytes = ::GlobalLock(medium.hGlobal);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    Value value{};
    std::memcpy(&value, bytes, sizeof(value));
    ::GlobalUnlock(medium.hGlobal);
    return value;
}

}  // namespace

// Made on first use, so a caller can already reach it before DoDrag.
IDataObject& CDrag::GetDataObject() {
    if (!dataObject_) {
        dataObject_ = MakeComObject<CWinDragObject>(this);
    }
    return *dataObject_.Get();
}

void CDrag::LetDataObjectGo() {
    if (dataObject_) {
        // Others may still hold references to the object, so it must forget this drag before the
        // drag dies.
        dataObject_->ForgetDrag();
        dataObject_.Reset();
    }
}

void CDrag::DoOleDrag() {
    // DoDragDrop follows the mouse in its own loop, so the tracker's capture ends first.
    ReleaseCapture();
    IDataObject& data = GetDataObject();
    const ScopeExit letGo([this] { LetDataObjectGo(); });
    const auto dropSource = MakeComObject<CWinDragSource>(*this);
    HandImageToShell(data);

    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(&data, dropSource.Get(), GetAllowedEffects(), &effect);

    const CPointerEvent now = CPointerEvent::AtCursor(GetModifierState(/*synchronous=*/false));
    // The tracker saw no movement during that loop, and DroppedNowhere is given the pointer's
    // final place.
    previous_ = current_ = EventAt(now, source_->DeviceToLogical(now.position));
    if (result == DRAGDROP_S_DROP) {
        // A target may return no effect and report a move through SetData, so both are joined:
        // none with move gives kMove.
        RecordOleDrop(effect | performedEffect_);
    }
}

DWORD CDrag::GetAllowedEffects() const {
    return (HasOption(kDrag_AllowMove) ? DROPEFFECT_MOVE : 0) | (HasOption(kDrag_AllowCopy) ? DROPEFFECT_COPY : 0) |
           (HasOption(kDrag_AllowLink) ? DROPEFFECT_LINK : 0);
}

// The shell owns the bitmap once it has accepted it.
void CDrag::HandImageToShell(IDataObject& data) {
    // Taking the image leaves image_ empty for the next drag. If a step below fails, the local
    // still owns the bitmap and the drag goes on without a picture.
    DragImage image = std::exchange(image_, {});
    ComPtr<IDragSourceHelper> helper;
    if (!image.bitmap ||
        FAILED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&helper)))) {
        return;
    }
    SHDRAGIMAGE record{.sizeDragImage = {image.size.x, image.size.y},
                       .ptOffset = {image.offset.x, image.offset.y},
                       .hbmpDragImage = image.bitmap.Get(),
                       .crColorKey = image.colorKey};
    if (SUCCEEDED(helper->InitializeFromBitmap(&record, &data))) {
        image.bitmap.Release();
    }
}

void CDrag::RecordOleDrop(DWORD effect) {
    dropKind_ = KindOfEffect(effect);
    dropped_ = dropKind_ != DropKind::kNone;
    // The system can report a drop that had no effect; that counts as dropped nowhere.
    if (!dropped_) {
        DroppedNowhere(current_);
    }
}

HRESULT CDrag::QueryContinueDrag(bool escapePressed, DWORD keyState) {
    if (escapePressed) {
        return DRAGDROP_S_CANCEL;
    }
    // Letting go of the left button is the drop; Escape cancels even while it is held.
    return (keyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT CDrag::SetData(const FORMATETC& format, STGMEDIUM& medium, bool release) {
    static const UINT kPerformedEffectFormat = ::RegisterClipboardFormatW(CFSTR_PERFORMEDDROPEFFECT);
    static const UINT kTargetClassFormat = ::RegisterClipboardFormatW(CFSTR_TARGETCLSID);

    if (format.cfFormat == kPerformedEffectFormat) {
        const auto effect = ReadGlobalValue<DWORD>(medium);
        if (!effect) {
            return DV_E_TYMED;
        }
        performedEffect_ = *effect;
    } else if (format.cfFormat == kTargetClassFormat && ReadGlobalValue<CLSID>(medium) == CLSID_RecycleBin) {
        DroppedOnRecycleBin();
    } else {
        return DV_E_FORMATETC;
    }
    // Reached only when the report was accepted; after a failure the medium stays the caller's to
    // free.
    if (release) {
        ::ReleaseStgMedium(&medium);
    }
    return S_OK;
}

}  // namespace Welkin
