// What a press and the cursor mean inside a view that works with tools. User-interface thread only.
//
// Tools, groups and sets own none of each other, and may be destroyed in any order.
#pragma once

#include <cstdint>

#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/views/core/CMouseEvent.h"

namespace Welkin {

class CToolGroup;
class CToolSet;
class CView;

class CTool {
public:
    // Joins the group. The group and the name of the button's icon set may be null.
    CTool(CToolGroup* group, const char* iconName, CObjID id);
    virtual ~CTool();
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    [[nodiscard]] CToolGroup* GetGroup() const { return group_; }
    [[nodiscard]] CToolSet* GetToolSet() const;
    void ForgetGroup(const CToolGroup* group);
    [[nodiscard]] CObjID GetID() const { return id_; }
    void SetID(CObjID id) { id_ = id; }
    [[nodiscard]] virtual const CStateIconSet& GetIcons() const { return icons_; }

    // The tool that stands in for this one while the event's modifiers are held, or null. The substitute gets the
    // event as this leaves it: clear the modifiers that chose it, or it may hand the event back.
    [[nodiscard]] virtual CTool* GetSubstituteTool(CPointerEvent& /*event*/) { return nullptr; }

    // What a view calls from its mouse hooks. Each runs the handler of the same name, of this tool or its substitute.
    void DispatchAdjustCursor(CView& view, const CPointerEvent& event);
    void DispatchAdjustSecondaryCursor(CView& view, const CPointerEvent& event);
    void DispatchClick(CView& view, const CMouseEvent& event);
    void DispatchRightClick(CView& view, const CMouseEvent& event);
    void DispatchMiddleClick(CView& view, const CMouseEvent& event);
    void DispatchX1Click(CView& view, const CMouseEvent& event);
    void DispatchX2Click(CView& view, const CMouseEvent& event);
    bool DispatchMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count);
    bool DispatchRightMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count);
    bool DispatchMiddleMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count);
    bool DispatchX1MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count);
    bool DispatchX2MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count);

    virtual void AdjustCursor(CView& view, const CPointerEvent& event);
    virtual void AdjustSecondaryCursor(CView& view, const CPointerEvent& event);
    virtual void Click(CView&, const CMouseEvent&) {}
    virtual void RightClick(CView&, const CMouseEvent&) {}
    virtual void MiddleClick(CView&, const CMouseEvent&) {}
    virtual void X1Click(CView&, const CMouseEvent&) {}
    virtual void X2Click(CView&, const CMouseEvent&) {}
    // Given the click count (2 or more). True when handled.
    virtual bool MultiClick(CView&, const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool RightMultiClick(CView&, const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool MiddleMultiClick(CView&, const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool X1MultiClick(CView&, const CMouseEvent&, std::uint32_t) { return false; }
    virtual bool X2MultiClick(CView&, const CMouseEvent&, std::uint32_t) { return false; }

    // The view calls these directly; no substitute is asked.
    virtual void MouseEntered(CView&, const CPointerEvent&) {}
    virtual void PointerMoved(CView&, CDoublePoint) {}
    virtual void MouseExited(CView&) {}

    // The tool's button has been pressed, or clicked several times in a row. True when handled.
    virtual void ToolButtonPressed(CView& /*button*/, const CMouseEvent&) {}
    virtual bool ToolButtonClicked(std::uint32_t /*count*/) { return false; }

private:
    template <class Handler, class Event, class... Count>
    auto Dispatch(Handler handler, CView& view, Event event, Count... count);

    CToolGroup* group_;
    CObjID id_;
    CStateIconSet icons_;
};

}  // namespace Welkin
