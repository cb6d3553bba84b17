// How the preview pane shares the mouse out among the tools and the indicators.
#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/preview/NavigationTools.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PKernelRegionTool.h"
#include "deblur/dialog/preview/PManualKernelTool.h"
#include "deblur/dialog/preview/PPreviewIndicator.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "welkin/controls/buttons/CSystemButton.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/CTip.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Project {

namespace {

// Each mouse handler and the tip search ask this before anything else, since GetToolForEvent
// dereferences the dialog without a test of its own.
bool TakesInput() {
    return GetDialog() != nullptr && !IsTwoUpViewShown();
}

// The kernel indicator lies above what these two tools work on.
bool YieldsToIndicator(const PTool& tool) {
    return tool.GetID() == kKernelRegionTool || tool.GetID() == kManualKernelTool;
}

}  // namespace

// The order of the tests is the order of precedence: Command or Alt, then Space, then a stroke
// under the pointer, then the region controls, and last the current tool. Keys that have served to
// choose a tool may be cleared in the event, so callers pass a copy and must hand that same copy
// on to the tool.
PTool& PPreviewPane::GetToolForEvent(CPointerEvent& event, RegionToolClaim claim) {
    const PToolSet& tools = *GetDialog()->GetToolSet();
    PKernelRegionTool& regionTool = tools.GetRegionTool();
    const bool drawsStrokes = tool_ == &tools.GetManualKernelTool();
    const bool onStroke = drawsStrokes && tools.GetManualKernelTool().HitTest(event.position);

    CModifierKeys& keys = event.modifiers;
    if (keys.HasCommand() || keys.HasAlt()) {
        // On a knob the two keys mean "compare" and "solo".
        if (!onStroke && PKernelRegionTool::IsOverKnob(*this, event.position)) {
            return regionTool;
        }
        // Alt is left in the event, so the Zoom tool can still tell the two keys apart.
        keys.SetCommand(false);
        return tools.GetZoomTool();
    }
    if (keys.HasSpace()) {
        // Takes the keyboard to the pane while Space is held, then clears the key so that the Hand
        // tool gets a plain event.
        BecomeTarget();
        keys.SetSpace(false);
        return tools.GetHandTool();
    }
    if (onStroke) {
        return *tool_;
    }
    // Matters only while the manual kernel tool is current. Moves and multiple clicks off its
    // strokes then go to the region tool everywhere, whereas presses and the cursor go there only
    // over a region control, which leaves the rest of the image free for new strokes.
    const bool preferred = drawsStrokes && claim == RegionToolClaim::kPreferred;
    return preferred || regionTool.IsOverRegionControl(*this, event.position) ? regionTool : *tool_;
}

void PPreviewPane::MouseEnter(const CPointerEvent& event) {
    if (!TakesInput()) {
        return;
    }
    // The Space bar is for panning here, and a focused button would take it for a click.
    if (auto* button = dynamic_cast<CSystemButton*>(GetCurrentTarget())) {
        button->PassTargetUp();
    }
    // Entering and leaving go to the current tool itself, not to the one that the modifier keys
    // would choose.
    tool_->MouseEntered(*this, event);
}

void PPreviewPane::MouseLeave() {
    if (TakesInput()) {
        tool_->MouseExited(*this);
    }
}

void PPreviewPane::MouseMove(const CPointerEvent& event) {
    if (!TakesInput()) {
        return;
    }
    CPointerEvent move = event;
    PTool& tool = GetToolForEvent(move, RegionToolClaim::kPreferred);
    // Under the indicator the move is dropped altogether, so the tool beneath does not react to a
    // pointer that is not on its own marks.
    if (YieldsToIndicator(tool) && kernelIndicator_->HitTest(move.position)) {
        return;
    }
    tool.PointerMoved(*this, move.position);
    // With any tool but the region tool, a hot cell left in the kernel list is cleared.
    if (PKernelThumbnail* list = GetKernelThumbnail(); list && tool.GetID() != kKernelRegionTool) {
        list->SetHotCell(kNoCell, kNoCell, /*redraw=*/true);
    }
}

void PPreviewPane::AdjustCursor(const CPointerEvent& event) {
    if (!TakesInput() || PPreviewIndicator(*this).HitTestPreviewIndicator(event.position)) {
        GetArrowCursor().Set();
        return;
    }
    CPointerEvent hover = event;
    PTool& tool = GetToolForEvent(hover, RegionToolClaim::kOwnControls);
    // The indicator is asked only when the chosen tool yields to it, and the tool sets the cursor
    // only if the indicator declined. LeftMouseDown shares out the press in the same way, so
    // cursor and click agree.
    if (!YieldsToIndicator(tool) || !kernelIndicator_->AdjustCursor(hover.position)) {
        tool.DispatchAdjustCursor(*this, hover);
    }
}

void PPreviewPane::LeftMouseDown(const CMouseEvent& event) {
    if (!TakesInput()) {
        return;
    }
    CMouseEvent press = event;
    PTool& tool = GetToolForEvent(press, RegionToolClaim::kOwnControls);
    if (!YieldsToIndicator(tool) || !kernelIndicator_->HandleMouseDown(press)) {
        tool.DispatchClick(*this, press);
    }
}

bool PPreviewPane::LeftMultiClick(const CMouseEvent& event, std::uint32_t count) {
    CMouseEvent press = event;
    // TakesInput has to stay on the left, as it guards the dialog that the tool search needs.
    // Unlike a single press, a multiple click is not offered to the indicator.
    return TakesInput() && GetToolForEvent(press, RegionToolClaim::kPreferred).DispatchMultiClick(*this, press, count);
}

void PPreviewPane::RightMouseDown(const CMouseEvent& event) {
    if (!TakesInput()) {
        return;
    }
    // A drag in progress belongs to the current tool, whichever tool this press will go to, and is
    // abandoned before a menu can open.
    tool_->CancelTracking();
    CMouseEvent press = event;
    // The cast gives null for any other tool, for instance when Command has turned the press over
    // to the Zoom tool. The zoom menu opens then, and also when the region tool finds nothing to
    // offer at that point.
    auto* regionTool = dynamic_cast<PKernelRegionTool*>(&GetToolForEvent(press, RegionToolClaim::kOwnControls));
    if (regionTool == nullptr || !regionTool->ContextClickRegion(*this, press)) {
        PopUpBeside(*GetDialog()->GetZoomMenu(), *this, press);
    }
}

std::optional<PreviewTip> PPreviewPane::FindPreviewTip(CDoublePoint point) const {
    if (!TakesInput()) {
        return {};
    }
    // The indicator is drawn on top, so its tip goes before the tool's.
    const std::optional<PreviewTip> tip = PPreviewIndicator(*this).GetPreviewIndicatorTip(point);
    return tip ? tip : tool_->GetTipAt(point);
}

void PPreviewPane::ShowTip(const CPointerEvent& event) {
    const std::optional<PreviewTip> wanted = FindPreviewTip(CDoublePoint::FloorDoublePoint(event.position));
    if (!wanted) {
        HideTip();
        CTip::DeactivateTips();
        return;
    }
    // While the pointer stays on the same thing, the existing tip is kept rather than built again.
    // Only the rectangle is compared, so a text that changes in place needs RefreshTipAtPointer.
    if (!tip_ || tip_->GetRect() != wanted->rect) {
        HideTip();
        tip_ = std::make_unique<CTip>(this, wanted->text, wanted->rect, ETipKind::kTip);
    }
    CTip::SetActiveTip(tip_.get());
}

void PPreviewPane::ShowHelp(const CPointerEvent& event) {
    const std::optional<PreviewTip> tip = FindPreviewTip(event.position);
    GetFilter()->ShowHelpText(tip ? Localized(tip->help) : CUtf8String(), this);
}

void PPreviewPane::HideTip() {
    if (tip_) {
        tip_->Hide();
        tip_.reset();
    }
}

void PPreviewPane::RefreshTipAtPointer() {
    // Without this, ShowTip would keep the old text whenever the rectangle is unchanged.
    HideTip();
    const CPointerEvent pointer = CPointerEvent::AtCursor({});
    // The cursor is read in screen coordinates, while the tips are looked up in the pane's own.
    ShowTip(EventAt(pointer, ScreenToLocal(pointer.position)));
}

}  // namespace Project
