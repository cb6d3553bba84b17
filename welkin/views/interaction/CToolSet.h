// Tools gathered in groups, and groups in a set that knows the current tool. User-interface thread only.
//
// Nothing here owns anything: each tool, group and view takes itself out when it goes. Groups and tools share one space
// of IDs.
#pragma once

#include <vector>

#include "welkin/runtime/base/CObjID.h"

namespace Welkin {

class CTool;
class CToolSet;

class CToolGroup {
public:
    // Joins the set, which may be null.
    CToolGroup(CToolSet* set, CObjID id);
    virtual ~CToolGroup();
    CToolGroup(const CToolGroup&) = delete;
    CToolGroup& operator=(const CToolGroup&) = delete;

    [[nodiscard]] CToolSet* GetToolSet() const { return set_; }
    void ForgetToolSet(const CToolSet* set);
    [[nodiscard]] CObjID GetID() const { return id_; }
    void SetID(CObjID id) { id_ = id; }

    [[nodiscard]] const std::vector<CTool*>& GetTools() const { return tools_; }
    void AddTool(CTool* tool) { tools_.push_back(tool); }
    void RemoveTool(const CTool* tool);
    [[nodiscard]] CTool* FindToolById(CObjID id) const;

    // The first tool until one has been set; null in an empty group.
    [[nodiscard]] CTool* GetCurrentTool() const;
    // Null is ignored.
    void SetCurrentTool(CTool* tool);

protected:
    virtual void CurrentToolChanged(CTool* /*tool*/, CTool* /*oldTool*/) {}

private:
    CToolSet* set_;
    CObjID id_;
    std::vector<CTool*> tools_;
    CTool* current_ = nullptr;
};

// A view that follows a set's current tool, such as a tool button.
class ToolSetView {
public:
    virtual ~ToolSetView() = default;

    virtual void UpdateForCurrentTool(CToolGroup* group, CTool* tool, bool redraw) = 0;
    // The set is being destroyed.
    virtual void ForgetToolSet(const CToolSet* set) = 0;
};

struct FoundTool {
    CToolGroup* group = nullptr;
    CTool* tool = nullptr;  // Null when the ID is the group's own.
};

class CToolSet {
public:
    explicit CToolSet(CObjID id);
    virtual ~CToolSet();
    CToolSet(const CToolSet&) = delete;
    CToolSet& operator=(const CToolSet&) = delete;

    [[nodiscard]] CObjID GetID() const { return id_; }
    void SetID(CObjID id) { id_ = id; }

    void AddGroup(CToolGroup* group) { groups_.push_back(group); }
    void RemoveGroup(const CToolGroup* group);
    void AddView(ToolSetView* view) { views_.push_back(view); }
    void RemoveView(const ToolSetView* view);

    [[nodiscard]] FoundTool FindTool(CObjID id) const;
    [[nodiscard]] CToolGroup* FindGroup(CObjID id) const;
    [[nodiscard]] CTool* FindToolById(CObjID id) const;

    // The first group until a tool has been set; null in an empty set.
    [[nodiscard]] CToolGroup* GetCurrentGroup() const;
    [[nodiscard]] CTool* GetCurrentTool() const;
    // Null, and a tool without a group, are ignored.
    void SetCurrentTool(CTool* tool);
    void SelectToolById(CObjID id) { SetCurrentTool(FindToolById(id)); }
    // A view may leave the set while it is told, and take others with it: those that have left are not told.
    void NotifyViews();

protected:
    // Runs after the views have been told.
    virtual void CurrentToolChanged(CToolGroup* /*group*/, CTool* /*tool*/, CToolGroup* /*oldGroup*/,
                                    CTool* /*oldTool*/) {}

private:
    CObjID id_;
    std::vector<CToolGroup*> groups_;
    std::vector<ToolSetView*> views_;
    CToolGroup* current_ = nullptr;
};

// The oldest set with this ID, or null.
[[nodiscard]] CToolSet* FindToolSet(CObjID id);

}  // namespace Welkin
