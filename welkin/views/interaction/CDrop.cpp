/*
 * Describes a drag to the views it passes over and settles what the drop will do. Built from the
 * system's arguments, a drop holds its own reference to the data object until it dies.
 * ChooseDropKind weighs the allowed effects and the keys, GetDropEffect turns the chosen kind back
 * into a system effect, and MoveDrop tells views of arrival and departure.
 */
#include "welkin/views/interaction/CDrop.h"

#include "welkin/runtime/base/Clock.h"
#include "welkin/views/core/CView.h"
#include "welkin/views/interaction/CDrag.h"

namespace Welkin {

namespace {

CModifierKeys ModifiersOf(DWORD keyState) {
    CModifierKeys modifiers;
    modifiers.SetControl((keyState & MK_CONTROL) != 0);
    modifiers.SetCommand((keyState & MK_CONTROL) != 0);
    modifiers.SetAlt((keyState & MK_ALT) != 0);
    modifiers.SetShift((keyState & MK_SHIFT) != 0);
    return modifiers;
}

}  // namespace

// The source is null unless the current tracker is a CDrag.
CDrop::CDrop(IDataObject* data, DWORD keyState, POINTL point, DWORD allowedEffects)
    : source_(dynamic_cast<CDrag*>(GetCurrentTracker())),
      event_(CDoublePoint(point.x, point.y), ModifiersOf(keyState), GetTickSeconds()),
      data_(data),
      keyState_(keyState),
      allowedEffects_(allowedEffects) {
    if (data_ != nullptr) {
        data_->AddRef();
    }
}

CDrop::~CDrop() {
    if (data_ != nullptr) {
        data_->Release();
    }
}

void CDrop::ChooseDropKind(DropKind preferred) {
    const auto consider = [this](DropKind kind, DWORD effect, DWORD keys) {
        if ((allowedEffects_ & effect) != 0 && (kind_ == DropKind::kNone || (keyState_ & keys) == keys)) {
            kind_ = kind;
        }
    };
    kind_ = preferred;
    // Later matches override earlier ones: with all three allowed, Control and Shift together end
    // as a link. With no preference and no keys, the first allowed kind is taken.
    consider(DropKind::kMove, DROPEFFECT_MOVE, MK_SHIFT);
    consider(DropKind::kCopy, DROPEFFECT_COPY, MK_CONTROL);
    consider(DropKind::kLink, DROPEFFECT_LINK, MK_CONTROL | MK_SHIFT);
}

DWORD CDrop::GetDropEffect() const {
    switch (kind_) {
        case DropKind::kMove: return DROPEFFECT_MOVE;
        case DropKind::kCopy: return DROPEFFECT_COPY;
        case DropKind::kLink: return DROPEFFECT_LINK;
        default: return DROPEFFECT_NONE;
    }
}

void MoveDrop(CView* from, CView* to, CDrop& drop) {
    if (from != nullptr && from != to) {
        from->DragLeave(drop);
    }
    if (to == nullptr) {
        return;
    }
    // A view that stays the target gets DragOver alone.
    if (from != to) {
        to->DragEnter(drop);
    }
    to->DragOver(drop);
}

}  // namespace Welkin
