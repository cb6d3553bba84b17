// An undoable change.
#pragma once

namespace Welkin {

class CUtf8String;

class CTask {
public:
    // `done`: the change has been applied already, so that CTaskStack::Do only records it.
    explicit CTask(bool done) : done_(done) {}
    virtual ~CTask() = default;
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    [[nodiscard]] virtual bool IsDone() const { return done_; }
    [[nodiscard]] virtual bool IsUndone() const { return !done_; }

    // A task without a name answers false to all three and leaves the text alone. The name may be a "$$$/" text.
    virtual bool GetName(CUtf8String& /*name*/) const { return false; }
    virtual bool GetUndoText(CUtf8String& text) const;
    virtual bool GetRedoText(CUtf8String& text) const;

    // The state changes only when UndoIt or DoIt returns.
    virtual void Undo();
    virtual void Redo();
    virtual void Toggle();

    // Called by the stack once it has put the task in its new place.
    virtual void DidDo() {}
    virtual void DidUndo() {}
    virtual void DidRedo() {}

protected:
    virtual void UndoIt() = 0;
    virtual void DoIt() = 0;

private:
    bool done_;
};

}  // namespace Welkin
