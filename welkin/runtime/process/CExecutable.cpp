#include "welkin/runtime/process/CExecutable.h"

#include <algorithm>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

namespace {

CExecutable* currentExecutable = nullptr;

}  // namespace

CExecutable* GetCurrentExecutable() {
    return currentExecutable;
}

// A visit may add children, which are not visited, and delete any.
template <class Visit>
void CExecutable::ForEachChildExecutable(ChildOrder order, Visit visit) {
    std::vector<CExecutable*> children = childExecutables_;
    if (order == ChildOrder::kLastToFirst) {
        std::ranges::reverse(children);
    }
    for (CExecutable* child : children) {
        if (std::ranges::find(childExecutables_, child) != childExecutables_.end()) {
            visit(*child);
        }
    }
}

CExecutable::CExecutable(CExecutable* parent, ExecutableOptions options)
    : parentExecutable_(parent), executableOptions_(options) {
    if (parent) {
        parent->childExecutables_.push_back(this);
        SetSupervisor(parent);
    }
}

CExecutable::CExecutable(CExecutable* parent, const MessengerOptions& messenger, ExecutableOptions options)
    : CExecutable(parent, options) {
    CMessenger::SetID(messenger.id);
    InitTargeting(messenger.targetable, messenger.acceptsTarget);
}

CExecutable::~CExecutable() {
    CExecutable::Close();
    for (CExecutable* child : childExecutables_) {
        child->parentExecutable_ = nullptr;
        if (child->GetSupervisor() == this) {
            child->SetSupervisor(nullptr);
        }
    }
    if (parentExecutable_) {
        std::erase(parentExecutable_->childExecutables_, this);
    }
}

void CExecutable::RequestClose(bool on) {
    SetCloseRequested(on);
    if (parentExecutable_) {
        parentExecutable_->RequestClose(on);
    }
}

void CExecutable::Open() {
    const bool opening = CanOpen();
    open_ = true;
    closeRequested_ = false;
    if (!opening) {
        return;
    }
    ScopeExit stayClosed([this] { open_ = closeRequested_ = false; });
    OnOpen();
    if (IsOpen() && !IsClosing()) {
        ForEachChildExecutable(ChildOrder::kFirstToLast, [](CExecutable& child) {
            if (child.IsOpenWithParent()) {
                child.Open();
            }
        });
    }
    stayClosed.Dismiss();
}

void CExecutable::Close() {
    const ScopeExit markClosed([this] { open_ = closeRequested_ = false; });
    if (open_) {
        CloseChildExecutables();
        OnClose();
    }
}

void CExecutable::CloseChildExecutables() {
    ForEachChildExecutable(ChildOrder::kLastToFirst, [this](CExecutable& child) {
        const bool owned = child.IsDeleteOnClose();
        if (child.IsOpen()) {
            child.Close();
            ChildClosed(&child);
        }
        if (owned) {
            delete &child;
        }
    });
}

void CExecutable::SetOpen(bool on) {
    if (on) {
        Open();
    } else {
        Close();
    }
}

void CExecutable::ToggleOpen() {
    SetOpen(!IsOpen());
}

bool CExecutable::ProcessQuit(bool& quit) {
    if (!IsOpen()) {
        return false;
    }
    bool closing = (quit || closeRequested_) && CanClose();
    ProcessChildrenQuit(closing);
    if (!IsOpen()) {
        return false;
    }
    if (closing) {
        Close();
        return false;
    }
    RequestClose(false);
    quit = false;
    return true;
}

void CExecutable::ProcessChildrenQuit(bool& quit) {
    ForEachChildExecutable(ChildOrder::kLastToFirst, [&](CExecutable& child) {
        const bool wasOpen = child.IsOpen();
        const bool owned = child.IsDeleteOnClose();
        if (!child.ProcessQuit(quit) && wasOpen) {
            ChildClosed(&child);
            if (owned) {
                delete &child;
            }
        }
    });
}

void CExecutable::Suspend() {
    ForEachChildExecutable(ChildOrder::kFirstToLast, [](CExecutable& child) { child.Suspend(); });
    OnSuspend();
}

void CExecutable::Resume() {
    OnResume();
    ForEachChildExecutable(ChildOrder::kFirstToLast, [](CExecutable& child) { child.Resume(); });
}

void CExecutable::Execute() {
    Open();
    try {
        if (ShouldRun()) {
            Run();
            AfterRun();
        }
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void CExecutable::Run() {
    const ScopedValue running(currentExecutable, this);
    while (CProcess* process = GetProcess()) {
        process->ProcessOneEvent();
        bool quit = IsClosing();
        if (!ProcessQuit(quit)) {
            break;
        }
    }
}

CMessenger* CExecutable::FindChildByID(CObjID id) {
    for (CExecutable* child : childExecutables_) {
        if (CMessenger* found = child->FindByID(id)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Welkin
