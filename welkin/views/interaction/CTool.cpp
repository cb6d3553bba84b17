#include "welkin/views/interaction/CTool.h"

#include "welkin/views/interaction/CToolSet.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

CTool::CTool(CToolGroup* group, const char* iconName, CObjID id) : group_(group), id_(id) {
    if (iconName != nullptr) {
        icons_.LoadByName(iconName);
    }
    if (group_ != nullptr) {
        group_->AddTool(this);
    }
}

CTool::~CTool() {
    if (group_ != nullptr) {
        group_->RemoveTool(this);
    }
}

CToolSet* CTool::GetToolSet() const {
    return group_ != nullptr ? group_->GetToolSet() : nullptr;
}

void CTool::ForgetGroup(const CToolGroup* group) {
    if (group_ == group) {
        group_ = nullptr;
    }
}

template <class Handler, class Event, class... Count>
auto CTool::Dispatch(Handler handler, CView& view, Event event, Count... count) {
    for (CTool* tool = this;;) {
        Event forSubstitute = event;
        CTool* substitute = tool->GetSubstituteTool(forSubstitute);
        if (substitute == nullptr || substitute == tool) {
            return (tool->*handler)(view, event, count...);
        }
        tool = substitute;
        event = forSubstitute;
    }
}

void CTool::DispatchAdjustCursor(CView& view, const CPointerEvent& event) {
    Dispatch(&CTool::AdjustCursor, view, event);
}

void CTool::DispatchAdjustSecondaryCursor(CView& view, const CPointerEvent& event) {
    Dispatch(&CTool::AdjustSecondaryCursor, view, event);
}

void CTool::DispatchClick(CView& view, const CMouseEvent& event) {
    Dispatch(&CTool::Click, view, event);
}

void CTool::DispatchRightClick(CView& view, const CMouseEvent& event) {
    Dispatch(&CTool::RightClick, view, event);
}

void CTool::DispatchMiddleClick(CView& view, const CMouseEvent& event) {
    Dispatch(&CTool::MiddleClick, view, event);
}

void CTool::DispatchX1Click(CView& view, const CMouseEvent& event) {
    Dispatch(&CTool::X1Click, view, event);
}

void CTool::DispatchX2Click(CView& view, const CMouseEvent& event) {
    Dispatch(&CTool::X2Click, view, event);
}

bool CTool::DispatchMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    return Dispatch(&CTool::MultiClick, view, event, count);
}

bool CTool::DispatchRightMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    return Dispatch(&CTool::RightMultiClick, view, event, count);
}

bool CTool::DispatchMiddleMultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    return Dispatch(&CTool::MiddleMultiClick, view, event, count);
}

bool CTool::DispatchX1MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    return Dispatch(&CTool::X1MultiClick, view, event, count);
}

bool CTool::DispatchX2MultiClick(CView& view, const CMouseEvent& event, std::uint32_t count) {
    return Dispatch(&CTool::X2MultiClick, view, event, count);
}

void CTool::AdjustCursor(CView&, const CPointerEvent&) {
    GetArrowCursor().Set();
}

void CTool::AdjustSecondaryCursor(CView&, const CPointerEvent&) {
    GetCellDragCursor().Set();
}

}  // namespace Welkin
