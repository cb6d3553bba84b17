#include "welkin/views/interaction/CToolSet.h"

#include <algorithm>
#include <utility>

#include "welkin/views/interaction/CTool.h"

namespace Welkin {

namespace {

// Oldest first.
std::vector<CToolSet*>& GetToolSets() {
    static std::vector<CToolSet*> sets;
    return sets;
}

template <class Member>
Member* FindById(const std::vector<Member*>& members, CObjID id) {
    const auto found = std::ranges::find(members, id, &Member::GetID);
    return found != members.end() ? *found : nullptr;
}

template <class Member>
void EraseFirst(std::vector<Member*>& members, const Member* member) {
    if (const auto found = std::ranges::find(members, member); found != members.end()) {
        members.erase(found);
    }
}

template <class Member>
Member* ChosenOrFirst(Member* chosen, const std::vector<Member*>& members) {
    return chosen != nullptr || members.empty() ? chosen : members.front();
}

}  // namespace

CToolGroup::CToolGroup(CToolSet* set, CObjID id) : set_(set), id_(id) {
    if (set_ != nullptr) {
        set_->AddGroup(this);
    }
}

CToolGroup::~CToolGroup() {
    for (CTool* tool : tools_) {
        tool->ForgetGroup(this);
    }
    if (set_ != nullptr) {
        set_->RemoveGroup(this);
    }
}

void CToolGroup::ForgetToolSet(const CToolSet* set) {
    if (set_ == set) {
        set_ = nullptr;
    }
}

void CToolGroup::RemoveTool(const CTool* tool) {
    if (current_ == tool) {
        current_ = nullptr;
    }
    EraseFirst(tools_, tool);
}

CTool* CToolGroup::FindToolById(CObjID id) const {
    return FindById(tools_, id);
}

CTool* CToolGroup::GetCurrentTool() const {
    return ChosenOrFirst(current_, tools_);
}

void CToolGroup::SetCurrentTool(CTool* tool) {
    if (tool == nullptr) {
        return;
    }
    CTool* oldTool = GetCurrentTool();
    current_ = tool;
    if (tool != oldTool) {
        CurrentToolChanged(tool, oldTool);
    }
}

CToolSet::CToolSet(CObjID id) : id_(id) {
    GetToolSets().push_back(this);
}

CToolSet::~CToolSet() {
    EraseFirst(GetToolSets(), this);
    for (CToolGroup* group : groups_) {
        group->ForgetToolSet(this);
    }
    for (ToolSetView* view : std::exchange(views_, {})) {
        view->ForgetToolSet(this);
    }
}

void CToolSet::RemoveGroup(const CToolGroup* group) {
    if (current_ == group) {
        current_ = nullptr;
    }
    EraseFirst(groups_, group);
}

void CToolSet::RemoveView(const ToolSetView* view) {
    EraseFirst(views_, view);
}

FoundTool CToolSet::FindTool(CObjID id) const {
    for (CToolGroup* group : groups_) {
        if (group->GetID() == id) {
            return {group, nullptr};
        }
        if (CTool* tool = group->FindToolById(id)) {
            return {tool->GetGroup(), tool};
        }
    }
    return {};
}

CToolGroup* CToolSet::FindGroup(CObjID id) const {
    return FindById(groups_, id);
}

CTool* CToolSet::FindToolById(CObjID id) const {
    for (const CToolGroup* group : groups_) {
        if (CTool* tool = group->FindToolById(id)) {
            return tool;
        }
    }
    return nullptr;
}

CToolGroup* CToolSet::GetCurrentGroup() const {
    return ChosenOrFirst(current_, groups_);
}

CTool* CToolSet::GetCurrentTool() const {
    const CToolGroup* group = GetCurrentGroup();
    return group != nullptr ? group->GetCurrentTool() : nullptr;
}

void CToolSet::SetCurrentTool(CTool* tool) {
    CToolGroup* group = tool != nullptr ? tool->GetGroup() : nullptr;
    if (group == nullptr) {
        return;
    }
    CToolGroup* oldGroup = GetCurrentGroup();
    CTool* oldTool = GetCurrentTool();
    current_ = group;
    group->SetCurrentTool(tool);
    if (group != oldGroup || tool != oldTool) {
        NotifyViews();
        CurrentToolChanged(group, tool, oldGroup, oldTool);
    }
}

void CToolSet::NotifyViews() {
    CToolGroup* group = GetCurrentGroup();
    CTool* tool = GetCurrentTool();
    const std::vector<ToolSetView*> registered = views_;
    for (ToolSetView* view : registered) {
        if (std::ranges::find(views_, view) != views_.end()) {
            view->UpdateForCurrentTool(group, tool, /*redraw=*/true);
        }
    }
}

CToolSet* FindToolSet(CObjID id) {
    return FindById(GetToolSets(), id);
}

}  // namespace Welkin
