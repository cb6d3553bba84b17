#include "welkin/views/interaction/CWinDragTarget.h"

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/views/interaction/CDrop.h"
#include "welkin/views/windows/CWindow.h"

#include <shlobj.h>

namespace Welkin {

CWinDragTarget::CWinDragTarget(CWindow& window) : window_(&window) {
    if (SUCCEEDED(::RegisterDragDrop(window.GetWindowHandle(), this))) {
        ::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&imageHelper_));
    }
}

CWinDragTarget::~CWinDragTarget() = default;

void CWinDragTarget::Revoke() {
    if (window_ != nullptr) {
        ::RevokeDragDrop(window_->GetWindowHandle());
        EndDrag();
        window_ = nullptr;
    }
}

// Runs a step on a drop that starts out with the default kind, and answers the effect that the views leave it with.
template <class Step>
HRESULT CWinDragTarget::Answer(DWORD keyState, POINTL point, DWORD* effect, Step step) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    keyState_ = keyState;
    point_ = point;
    const DWORD allowed = std::exchange(*effect, DROPEFFECT_NONE);
    if (window_ != nullptr) {
        CatchAndReport([&] {
            CDrop drop(data_.Get(), keyState, point, allowed);
            drop.ChooseDropKind(DropKind::kNone);
            step(drop, POINT{point.x, point.y});
            *effect = drop.GetDropEffect();
        });
    }
    effect_ = *effect;
    return S_OK;
}

HRESULT CWinDragTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    data_ = data;
    return Answer(keyState, point, effect, [&](CDrop& drop, POINT screenPoint) {
        if (imageHelper_) {
            imageHelper_->DragEnter(window_->GetWindowHandle(), data, &screenPoint, drop.GetAllowedEffects());
        }
        MoveOver(FindTarget(drop), drop);
    });
}

HRESULT CWinDragTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    return Answer(keyState, point, effect, [&](CDrop& drop, POINT screenPoint) {
        if (imageHelper_) {
            imageHelper_->DragOver(&screenPoint, drop.GetAllowedEffects());
        }
        CView* target = FindTarget(drop);
        // The view that had the drag may keep it outside its bounds.
        if (CView* last = GetOwnTargetView();
            target == nullptr && last != nullptr && !last->AcceptsDragFromOwnWindow(drop)) {
            drop.SetDropKind(DropKind::kNone);
            target = last->FindDropTarget(drop);
        }
        MoveOver(target, drop);
    });
}

HRESULT CWinDragTarget::DragLeave() {
    if (imageHelper_) {
        imageHelper_->DragLeave();
    }
    CatchAndReport([&] {
        CDrop drop(data_.Get(), keyState_, point_, effect_);
        MoveDrop(GetOwnTargetView(), nullptr, drop);
    });
    EndDrag();
    return S_OK;
}

// The system sends no DragLeave after this.
HRESULT CWinDragTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    const ComPtr<CWinDragTarget> alive(this);  // The drop may close the window.
    const ScopeExit end([this] { EndDrag(); });
    data_ = data;
    return Answer(keyState, point, effect, [&](CDrop& drop, POINT screenPoint) {
        if (imageHelper_) {
            imageHelper_->Drop(data, &screenPoint, drop.GetAllowedEffects());
        }
        if (CView* target = FindTarget(drop)) {
            target->Drop(drop);
        } else {
            drop.SetDropKind(DropKind::kNone);
        }
    });
}

CView* CWinDragTarget::FindTarget(CDrop& drop) const {
    CView* view = window_->FindViewAt(window_->ScreenToLocal(drop.GetEvent().position));
    return view != nullptr ? view->FindDropTarget(drop) : nullptr;
}

CView* CWinDragTarget::GetOwnTargetView() const {
    CView* view = CView::GetDropTargetView();
    return view != nullptr && window_ != nullptr && view->GetWindow() == window_ ? view : nullptr;
}

void CWinDragTarget::MoveOver(CView* target, CDrop& drop) {
    GetDesktop()->SetDragWindow(window_);
    CView* previous = CView::GetDropTargetView();
    CView::SetDropTargetView(target);
    MoveDrop(previous, target, drop);
    if (target == nullptr) {
        drop.SetDropKind(DropKind::kNone);
    }
}

void CWinDragTarget::EndDrag() {
    if (GetOwnTargetView() != nullptr) {
        CView::SetDropTargetView(nullptr);
    }
    if (CDesktop* desktop = GetDesktop(false); desktop != nullptr && desktop->GetDragWindow() == window_) {
        desktop->SetDragWindow(nullptr);
    }
    data_.Reset();
    keyState_ = 0;
    point_ = {};
    effect_ = DROPEFFECT_NONE;
}

}  // namespace Welkin
