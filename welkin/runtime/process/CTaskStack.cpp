#include "welkin/runtime/process/CTaskStack.h"

#include <algorithm>

#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

using TaskList = std::vector<std::unique_ptr<CTask>>;

// Null when the list does not hold the task.
std::unique_ptr<CTask> Extract(TaskList& tasks, const CTask* task) {
    const auto found = std::ranges::find(tasks, task, &std::unique_ptr<CTask>::get);
    if (found == tasks.end()) {
        return nullptr;
    }
    std::unique_ptr<CTask> extracted = std::move(*found);
    tasks.erase(found);
    return extracted;
}

// False when the task's own work has cleared it off the stack.
bool MoveTask(const CTask* task, TaskList& from, TaskList& to) {
    std::unique_ptr<CTask> moved = Extract(from, task);
    if (!moved) {
        return false;
    }
    to.push_back(std::move(moved));
    return true;
}

void DeleteFarthest(TaskList& tasks) {
    Extract(tasks, tasks.front().get());
}

void DeleteAll(TaskList& tasks) {
    while (!tasks.empty()) {
        DeleteFarthest(tasks);
    }
}

}  // namespace

CTaskStack::~CTaskStack() {
    DeleteAll(redoTasks_);
    DeleteAll(undoTasks_);
}

bool CTaskStack::GetUndoText(CUtf8String& text) const {
    const bool possible = CanUndo();
    if (!possible) {
        text = "$$$/Welkin/Tasks/CannotUndo=Cannot Undo";
    } else if (!GetUndoTask()->GetUndoText(text)) {
        text = "$$$/Welkin/Tasks/Undo=Undo";
    }
    LocalizeString(text);
    return possible;
}

bool CTaskStack::GetRedoText(CUtf8String& text) const {
    const bool possible = CanRedo();
    if (!possible) {
        text = "$$$/Welkin/Tasks/CannotRedo=Cannot Redo";
    } else if (!GetRedoTask()->GetRedoText(text)) {
        text = "$$$/Welkin/Tasks/Redo=Redo";
    }
    LocalizeString(text);
    return possible;
}

void CTaskStack::Do(std::unique_ptr<CTask> task) {
    if (CTask* added = task.get()) {
        if (added->IsUndone()) {
            added->Toggle();
        }
        ClearRedo();
        undoTasks_.push_back(std::move(task));
        lastWasUndo_ = false;
        ScopeExit discard([&] { Extract(undoTasks_, added); });
        added->DidDo();
        discard.Dismiss();
    }
    TrimToLimit();
}

void CTaskStack::Undo() {
    if (CTask* task = GetUndoTask()) {
        task->Undo();
        if (MoveTask(task, undoTasks_, redoTasks_)) {
            lastWasUndo_ = true;
            task->DidUndo();
        }
    }
}

void CTaskStack::Redo() {
    if (CTask* task = GetRedoTask()) {
        task->Redo();
        if (MoveTask(task, redoTasks_, undoTasks_)) {
            lastWasUndo_ = false;
            task->DidRedo();
        }
    }
}

void CTaskStack::UndoOrRedo() {
    if (NextToggleUndoes()) {
        lastWasUndo_ = false;
        Undo();
    } else {
        Redo();
    }
}

void CTaskStack::Clear() {
    ClearRedo();
    ClearUndo();
}

void CTaskStack::ClearUndo() {
    DeleteAll(undoTasks_);
}

void CTaskStack::ClearRedo() {
    DeleteAll(redoTasks_);
}

void CTaskStack::TrimToLimit() {
    const std::optional<uint32_t> limit = GetUndoLimit();
    if (!limit) {
        return;
    }
    while (undoTasks_.size() + redoTasks_.size() > std::max(*limit, 1u)) {
        DeleteFarthest(redoTasks_.empty() ? undoTasks_ : redoTasks_);
    }
}

}  // namespace Welkin
