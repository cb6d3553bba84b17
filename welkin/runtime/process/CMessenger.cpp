#include "welkin/runtime/process/CMessenger.h"

#include <utility>

#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

namespace {

CMessenger* currentTarget = nullptr;

}  // namespace

CMessenger* GetCurrentTarget() {
    return currentTarget ? currentTarget : GetProcess();
}

bool CanCurrentTargetResign(bool force) {
    return !currentTarget || currentTarget->CanResignTarget(force);
}

CMessenger::~CMessenger() {
    if (currentTarget == this) {
        currentTarget = nullptr;
    }
    SetSupervisor(nullptr);
    if (CProcess* process = GetProcess()) {
        process->ForgetMessenger(this);
    }
}

CMessenger* CMessenger::FindByID(CObjID id) {
    return GetID() == id ? this : FindChildByID(id);
}

void CMessenger::SetSupervisor(CMessenger* supervisor) {
    if (supervisor_ && supervisor_ != supervisor) {
        supervisor_->ForgetTarget(this);
    }
    supervisor_ = supervisor;
}

void CMessenger::ForgetTarget(const CMessenger* messenger) {
    if (subTarget_ == messenger) {
        subTarget_ = nullptr;
    }
}

void CMessenger::InitTargeting(bool targetable, bool acceptsTarget) {
    targetable_ = targetable;
    acceptsTarget_ = acceptsTarget;
}

void CMessenger::SetTargetable(bool on) {
    if (std::exchange(targetable_, on) == on) {
        return;
    }
    if (on) {
        DidBecomeTargetable();
        if (acceptsTarget_) {
            DidBecomeReady();
        }
    } else {
        PassTargetUp(/*force=*/true);
        if (acceptsTarget_) {
            DidStopBeingReady();
        }
        DidStopBeingTargetable();
    }
}

void CMessenger::SetAcceptsTarget(bool on) {
    if (std::exchange(acceptsTarget_, on) == on || !targetable_) {
        return;
    }
    if (on) {
        DidBecomeReady();
    } else {
        DidStopBeingReady();
    }
}

CMessenger* CMessenger::FindTargetCandidate() {
    CMessenger* deeper = subTarget_ ? subTarget_->FindTargetCandidate() : nullptr;
    return deeper ? deeper : GetSelfIfReady();
}

CMessenger* CMessenger::GetSelfIfReady() {
    return IsReady() ? this : nullptr;
}

CMessenger* CMessenger::FindReadyOrAbove() {
    if (IsReady()) {
        return this;
    }
    return supervisor_ ? supervisor_->FindReadyOrAbove() : nullptr;
}

CMessenger* CMessenger::FindReadyUpward() {
    if (IsReady()) {
        return this;
    }
    return supervisor_ ? supervisor_->FindReadyUpward() : nullptr;
}

bool CMessenger::TakeTargetForChild(bool force) {
    if (!IsTargetable()) {
        return false;
    }
    if (IsInTargetChain()) {
        return true;
    }
    CMessenger* candidate = FindTargetCandidate();
    return candidate && candidate->TakeTarget(force);
}

bool CMessenger::TakeTarget(bool force) {
    if (!IsReady()) {
        return TakeTargetForChild(force);
    }
    if (IsCurrentTarget()) {
        return true;
    }
    if (subTarget_ && !subTarget_->ResignTarget(force)) {
        return false;
    }
    if (supervisor_ && !supervisor_->AcceptTargetChild(this, force)) {
        return false;
    }
    SetCurrentTarget(true);
    return true;
}

bool CMessenger::TakeTargetAndNotify(bool force) {
    if (!TakeTarget(force)) {
        return false;
    }
    AfterTakeTarget();
    return true;
}

bool CMessenger::PassTargetUp(bool force) {
    if (!IsInTargetChain()) {
        return true;
    }
    CMessenger* heir = nullptr;
    if (supervisor_) {
        heir = supervisor_->FindReadyUpward();
        if (!heir || heir == this) {
            heir = supervisor_->FindReadyOrAbove();
        }
    }
    if (!heir) {
        heir = GetProcess();
    }
    return heir && heir->TakeTarget(force);
}

bool CMessenger::ResignIfCurrentTarget(bool force) {
    return !IsCurrentTarget() || PassTargetUp(force);
}

bool CMessenger::ResignTarget(bool force) {
    if (!IsInTargetChain()) {
        return true;
    }
    // Asked even when forced, so that an edit field can commit its text.
    if (!CanResignTarget(force) && !force) {
        return false;
    }
    if (subTarget_ && !subTarget_->ResignTarget(force)) {
        return false;
    }
    SetCurrentTarget(false);
    SetInTargetChain(false);
    return true;
}

bool CMessenger::AcceptTargetChild(CMessenger* child, bool force) {
    if (!IsTargetable()) {
        return false;
    }
    if (supervisor_ && !supervisor_->AcceptTargetChild(this, force)) {
        return false;
    }
    if (subTarget_ && subTarget_ != child && !subTarget_->ResignTarget(force)) {
        return false;
    }
    subTarget_ = child;
    SetCurrentTarget(false);
    SetInTargetChain(true);
    return true;
}

void CMessenger::SetInTargetChain(bool on) {
    if (std::exchange(inTargetChain_, on) == on) {
        return;
    }
    if (on) {
        EnteredTargetChain();
    } else {
        LeftTargetChain();
    }
}

void CMessenger::SetCurrentTarget(bool on) {
    if (on) {
        // A target in another tree of supervisors has not been asked to resign, and must not go on claiming to be it.
        if (currentTarget && currentTarget != this) {
            currentTarget->SetCurrentTarget(false);
        }
        subTarget_ = nullptr;
        SetInTargetChain(true);
        currentTarget = this;
    } else if (currentTarget == this) {
        currentTarget = nullptr;
    }
    if (std::exchange(isCurrentTarget_, on) == on) {
        return;
    }
    if (on) {
        OnCurrentTargetGained();
    } else {
        OnCurrentTargetLost();
    }
}

void CMessenger::OnCurrentTargetGained() {
    const HWND window = GetFocusWindow();
    if (window && window != ::GetFocus()) {
        ::SetFocus(window);
    }
    BecameTarget();
    NotifyTargetChange();
}

void CMessenger::OnCurrentTargetLost() {
    ResignedTarget();
}

void CMessenger::NotifyTargetChange() {
    WillNotifyTargetChange();
    OnTargetChanged();
    if (supervisor_) {
        supervisor_->NotifyTargetChange();
    }
}

void CMessenger::NotifyUpward(CMenu* menu, bool shortcutsOnly) {
    OnNotifyUpward(menu, shortcutsOnly);
    if (supervisor_) {
        supervisor_->NotifyUpward(menu, shortcutsOnly);
    }
}

HWND CMessenger::GetNativeWindow() const {
    return supervisor_ ? supervisor_->GetNativeWindow() : nullptr;
}

HWND CMessenger::GetOwnerWindow() const {
    return supervisor_ ? supervisor_->GetOwnerWindow() : nullptr;
}

HWND CMessenger::GetParentNativeWindow() const {
    return CMessenger::GetNativeWindow();
}

HWND CMessenger::GetModalOwnerWindow() const {
    const HWND owner = CMessenger::GetOwnerWindow();
    return owner ? owner : ::GetActiveWindow();
}

CExecutable* CMessenger::GetExecutable() {
    return supervisor_ ? supervisor_->GetExecutable() : nullptr;
}

}  // namespace Welkin
