// The history of undoable changes. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "welkin/runtime/process/CTask.h"

namespace Welkin {

class CTaskStack {
public:
    CTaskStack() = default;
    virtual ~CTaskStack();
    CTaskStack(const CTaskStack&) = delete;
    CTaskStack& operator=(const CTaskStack&) = delete;

    [[nodiscard]] virtual bool CanUndo() const { return !undoTasks_.empty(); }
    [[nodiscard]] virtual bool CanRedo() const { return !redoTasks_.empty(); }
    // The task that would be undone, or redone, next; null without one.
    [[nodiscard]] CTask* GetUndoTask() const { return undoTasks_.empty() ? nullptr : undoTasks_.back().get(); }
    [[nodiscard]] CTask* GetRedoTask() const { return redoTasks_.empty() ? nullptr : redoTasks_.back().get(); }
    // Always give the localized menu text; the result says whether there is anything to undo or redo.
    virtual bool GetUndoText(CUtf8String& text) const;
    virtual bool GetRedoText(CUtf8String& text) const;
    [[nodiscard]] virtual bool NextToggleUndoes() const { return !CanRedo() || !lastWasUndo_; }

    // Applies the task unless it is done, drops what could be redone and records it. A task that throws is deleted.
    // A null task only trims.
    virtual void Do(std::unique_ptr<CTask> task);
    // A task that throws stays where it was.
    virtual void Undo();
    virtual void Redo();
    // Takes back the last undo, or else undoes.
    virtual void UndoOrRedo();

    virtual void Clear();
    virtual void ClearUndo();
    virtual void ClearRedo();
    // Drops the tasks farthest in the future, then the oldest.
    virtual void TrimToLimit();
    // How many tasks are kept, undo and redo together: at least one; no value means no limit.
    [[nodiscard]] virtual std::optional<uint32_t> GetUndoLimit() const { return 1; }

private:
    // In both, the task nearest to the present is last.
    std::vector<std::unique_ptr<CTask>> undoTasks_;
    std::vector<std::unique_ptr<CTask>> redoTasks_;
    bool lastWasUndo_ = false;
};

}  // namespace Welkin
