// The virtual base of everything that receives messages: views, windows and the process.
//
// Messengers form a tree through their supervisors. A message that one does not handle goes to its supervisor.
// Keys, commands and menu updates enter at the current target; the path from the process down to it is the target
// chain. User-interface thread only: other threads use PostMessageEvent.
#pragma once

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class CCommandMessage;
class CExecutable;
class CKeyboardMessage;
class CMenu;
class CMenuMessage;
class CMessage;
class CValueMessage;

class CMessenger {
public:
    CMessenger() = default;
    // Leaves the target chain without running hooks, and takes its queued messages out of the event queue.
    virtual ~CMessenger();
    CMessenger(const CMessenger&) = delete;
    CMessenger& operator=(const CMessenger&) = delete;

    // Identity and place.
    virtual void SetID(CObjID id) { id_ = id; }
    [[nodiscard]] virtual CObjID GetID() const { return id_; }
    [[nodiscard]] virtual CMessenger* FindByID(CObjID id);
    [[nodiscard]] virtual CMessenger* FindChildByID(CObjID) { return nullptr; }
    [[nodiscard]] CMessenger* GetSupervisor() const { return supervisor_; }
    // The supervisor must outlive the link. The old one forgets this messenger as its sub-target.
    void SetSupervisor(CMessenger* supervisor);
    // The next messenger toward the current target. Off the chain, the one that last led there.
    [[nodiscard]] CMessenger* GetSubTarget() const { return subTarget_; }
    // Clears the sub-target when it is that messenger.
    void ForgetTarget(const CMessenger* messenger);

    // Targetable: the target chain may pass through it. Ready: it also accepts the target itself.
    [[nodiscard]] virtual bool IsTargetable() const { return targetable_; }
    [[nodiscard]] bool AcceptsTarget() const { return acceptsTarget_; }
    [[nodiscard]] virtual bool IsReady() const { return targetable_ && acceptsTarget_; }
    [[nodiscard]] virtual bool IsInTargetChain() const { return inTargetChain_; }
    [[nodiscard]] virtual bool IsCurrentTarget() const { return isCurrentTarget_; }
    // Switching it off forces the target up and out of this messenger.
    virtual void SetTargetable(bool on);
    virtual void SetAcceptsTarget(bool on);

    // The deepest ready messenger along the sub-targets, this one included; null without one.
    [[nodiscard]] virtual CMessenger* FindTargetCandidate();
    [[nodiscard]] virtual CMessenger* GetSelfIfReady();
    // The nearest ready messenger from here up. PassTargetUp tries FindReadyUpward first, so a subclass can redirect
    // that search and leave the other as the fallback.
    [[nodiscard]] virtual CMessenger* FindReadyOrAbove();
    [[nodiscard]] virtual CMessenger* FindReadyUpward();

    // Moving the target. Each answers whether it succeeded; with `force`, a refusal to resign is ignored.
    virtual bool TakeTargetForChild(bool force = false);
    virtual bool TakeTarget(bool force = false);
    virtual bool TakeTargetAndNotify(bool force = false);
    virtual bool PassTargetUp(bool force = false);
    virtual bool ResignIfCurrentTarget(bool force = false);
    virtual bool CanResignTarget(bool /*force*/) { return true; }
    virtual bool ResignTarget(bool force);
    virtual bool AcceptTargetChild(CMessenger* child, bool force);
    virtual void SetInTargetChain(bool on);
    virtual void SetCurrentTarget(bool on);
    // Gives the keyboard focus to GetFocusWindow and announces the new target.
    virtual void OnCurrentTargetGained();
    virtual void OnCurrentTargetLost();
    // Runs WillNotifyTargetChange and OnTargetChanged from here up.
    virtual void NotifyTargetChange();
    // Runs OnNotifyUpward from here up, before `menu` (null: the whole bar) refreshes its items.
    virtual void NotifyUpward(CMenu* menu, bool shortcutsOnly);

    // Native windows; by default the supervisor's answer, null at the top.
    [[nodiscard]] virtual HWND GetNativeWindow() const;
    [[nodiscard]] virtual HWND GetFocusWindow() const { return GetNativeWindow(); }
    // The top-level window that owns what this messenger opens.
    [[nodiscard]] virtual HWND GetOwnerWindow() const;
    [[nodiscard]] virtual HWND GetParentNativeWindow() const;
    // The supervisor's owner window, else the thread's active window.
    [[nodiscard]] virtual HWND GetModalOwnerWindow() const;
    [[nodiscard]] virtual CExecutable* GetExecutable();

    // Routing. Route... offers a message to this messenger's handler and then to those above; Pass...Up starts at the
    // supervisor; DispatchMessage picks the route by the message's class. All answer whether someone handled it.
    virtual bool DispatchMessage(const CMessage& message);
    virtual bool PassMessageUp(const CMessage& message);

    virtual bool PassCommandUp(const CCommandMessage& message);
    virtual bool RouteCommand(const CCommandMessage& message);
    virtual bool HandleCommand(const CCommandMessage&) { return false; }

    virtual bool PassValueUp(const CValueMessage& message);
    virtual bool RouteValue(const CValueMessage& message);
    virtual bool HandleValue(const CValueMessage&) { return false; }

    virtual bool PassKeyUp(const CKeyboardMessage& message);
    virtual bool RouteKey(const CKeyboardMessage& message);
    virtual bool HandleKey(const CKeyboardMessage&) { return false; }

    virtual bool PassMenuUp(const CMenuMessage& message);
    virtual bool RouteMenu(const CMenuMessage& message);
    virtual bool HandleMenu(const CMenuMessage&) { return false; }

    virtual bool PassOtherUp(const CMessage& message);
    virtual bool RouteOther(const CMessage& message);
    virtual bool HandleOther(const CMessage&) { return false; }

protected:
    // For constructors: sets both flags without running hooks or moving the target.
    void InitTargeting(bool targetable, bool acceptsTarget);

    virtual void DidBecomeTargetable() {}
    virtual void DidStopBeingTargetable() {}
    virtual void DidBecomeReady() {}
    virtual void DidStopBeingReady() {}
    virtual void EnteredTargetChain() {}
    virtual void LeftTargetChain() {}
    virtual void BecameTarget() {}
    virtual void ResignedTarget() {}
    // After a successful TakeTargetAndNotify.
    virtual void AfterTakeTarget() {}
    virtual void WillNotifyTargetChange() {}
    virtual void OnTargetChanged() {}
    virtual void OnNotifyUpward(CMenu* /*menu*/, bool /*shortcutsOnly*/) {}

private:
    CMessenger* supervisor_ = nullptr;
    CMessenger* subTarget_ = nullptr;
    CObjID id_;
    bool targetable_ = false;
    bool acceptsTarget_ = false;
    bool inTargetChain_ = false;
    bool isCurrentTarget_ = false;
};

// The messenger that receives the keyboard, else the process; null when there is neither.
[[nodiscard]] CMessenger* GetCurrentTarget();
bool CanCurrentTargetResign(bool force);

}  // namespace Welkin
