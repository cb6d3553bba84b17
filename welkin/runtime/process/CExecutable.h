// Something that can be opened, run modally and closed: the process and every window. Executables form a tree with
// the process at its root. User-interface thread only.
#pragma once

#include <vector>

#include "welkin/runtime/process/CMessenger.h"

namespace Welkin {

// How an executable follows its parent.
struct ExecutableOptions {
    bool openWithParent = false;
    bool deleteOnClose = false;  // The parent owns it, so it must have been made with `new`.
};

// The messenger state that an executable starts with.
struct MessengerOptions {
    CObjID id;
    bool targetable = true;
    bool acceptsTarget = true;
};

class CExecutable : public virtual CMessenger {
public:
    // Both append it to the parent's children and make the parent its supervisor.
    explicit CExecutable(CExecutable* parent, ExecutableOptions options = {});
    CExecutable(CExecutable* parent, const MessengerOptions& messenger, ExecutableOptions options);
    // Closes it, but too late for a subclass's OnClose: a subclass that has one calls Close in its own destructor.
    ~CExecutable() override;

    [[nodiscard]] CExecutable* GetParentExecutable() const { return parentExecutable_; }
    // In order of creation.
    [[nodiscard]] const std::vector<CExecutable*>& GetChildExecutables() const { return childExecutables_; }

    [[nodiscard]] virtual bool IsOpen() const { return open_; }
    [[nodiscard]] virtual bool CanOpen() const { return !open_; }
    [[nodiscard]] virtual bool IsClosing() const { return open_ && closeRequested_; }
    [[nodiscard]] virtual bool IsOpenWithParent() const { return executableOptions_.openWithParent; }
    [[nodiscard]] virtual bool IsDeleteOnClose() const { return executableOptions_.deleteOnClose; }
    virtual void SetOpenWithParent(bool on) { executableOptions_.openWithParent = on; }
    virtual void SetDeleteOnClose(bool on) { executableOptions_.deleteOnClose = on; }

    // Asks the loop to close this executable alone after the current step.
    virtual void SetCloseRequested(bool on) { closeRequested_ = on; }
    // The same for this executable and all above it.
    virtual void RequestClose(bool on);

    // On an open executable this only withdraws a close request. Stays closed when opening throws.
    virtual void Open();
    // Closes the children last to first, deletes those it owns, then closes itself. CanClose is not asked.
    virtual void Close();
    virtual void SetOpen(bool on);
    virtual void ToggleOpen();
    virtual bool CanClose() { return true; }

    // Grants the close requests in this subtree, or `quit` for all of it, unless somebody refuses. Answers whether
    // this executable is still open, and clears `quit` when it is.
    virtual bool ProcessQuit(bool& quit);
    virtual void ProcessChildrenQuit(bool& quit);

    // The application went to the background, or came back.
    virtual void Suspend();
    virtual void Resume();

    // Opens it, runs the event loop until it closes, and closes it on every way out.
    virtual void Execute();
    [[nodiscard]] virtual bool ShouldRun() { return true; }
    virtual void Run();

    // CMessenger
    [[nodiscard]] CMessenger* FindChildByID(CObjID id) override;
    [[nodiscard]] CExecutable* GetExecutable() override { return this; }

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}
    // Before the child is deleted, if it is to be.
    virtual void ChildClosed(CExecutable* /*child*/) {}
    virtual void AfterRun() {}

private:
    enum class ChildOrder { kFirstToLast, kLastToFirst };

    template <class Visit>
    void ForEachChildExecutable(ChildOrder order, Visit visit);
    void CloseChildExecutables();

    CExecutable* parentExecutable_;
    std::vector<CExecutable*> childExecutables_;
    ExecutableOptions executableOptions_;
    bool open_ = false;
    bool closeRequested_ = false;
};

// The innermost executable whose loop is running; null outside any loop.
[[nodiscard]] CExecutable* GetCurrentExecutable();

}  // namespace Welkin
