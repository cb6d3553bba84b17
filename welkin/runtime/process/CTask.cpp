#include "welkin/runtime/process/CTask.h"

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

namespace {

bool DescribeTask(const CTask& task, const char* pattern, CUtf8String& text) {
    CUtf8String name;
    if (!task.GetName(name)) {
        return false;
    }
    text = pattern;
    text.ReplaceParameter(0, name);
    return true;
}

}  // namespace

bool CTask::GetUndoText(CUtf8String& text) const {
    return DescribeTask(*this, "$$$/Welkin/Tasks/UndoOp=Undo ^0", text);
}

bool CTask::GetRedoText(CUtf8String& text) const {
    return DescribeTask(*this, "$$$/Welkin/Tasks/RedoOp=Redo ^0", text);
}

void CTask::Undo() {
    if (IsDone()) {
        UndoIt();
        done_ = false;
    }
}

void CTask::Redo() {
    if (IsUndone()) {
        DoIt();
        done_ = true;
    }
}

void CTask::Toggle() {
    if (IsDone()) {
        Undo();
    } else {
        Redo();
    }
}

}  // namespace Welkin
