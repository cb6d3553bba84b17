/*
 * Gives the loupes their shared zoom and button zones, and shows the tips that go with them.
 * LoupeControls keeps only the zones and a reference to the manager: each call tests a point and
 * then asks the manager what is possible now. Presses, hovering and tips go through the same two
 * hit tests, so they agree on when a button is there.
 */
#include "deblur/dialog/loupe/LoupeControls.h"

#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/PDialog.h"
#include "welkin/views/interaction/CTip.h"

namespace Project {
namespace {

// Not quite the labels' own pitch: the first of them is wider.
constexpr double kZoomZoneWidth = 22;

constexpr const char* kEnhanceHelp =
    "$$$/Deblur/Help/EnhanceTip=Estimate a Duve Vozer using the area shown in the Detail loupe. Areas with contrast "
    "and texture work best.";
constexpr const char* kCancelHelp =
    "$$$/Deblur/Help/StopEstimationTip=Cancel the current estimation. Right-click on the Duve Vozer and choose "
    "\"Start Estimation\" to resume the estimation.";

bool HitsEnhance(const LoupeControls& controls, CDoublePoint point) {
    return controls.enhanceButton.Contains(point) && controls.manager.CanEnhance();
}

bool HitsCancel(const LoupeControls& controls, CDoublePoint point) {
    return controls.cancelButton.Contains(point) && controls.manager.IsEstimating();
}

}  // namespace

LoupeTipPresenter::LoupeTipPresenter(CView& view) : view_(view) {}

LoupeTipPresenter::~LoupeTipPresenter() = default;

void LoupeTipPresenter::Show(const LoupeTip& tip) {
    // An empty rectangle means no zone. Otherwise the tooltip is kept while both zone and text
    // stay the same; the text is compared too, because it can change while the pointer stays in
    // one zone.
    if (tip.rect.IsEmpty()) {
        tip_.reset();
    } else if (!tip_ || tip_->GetRect() != tip.rect || tip_->GetText() != tip.text) {
        tip_ = std::make_unique<CTip>(&view_, tip.text, tip.rect, ETipKind::kTip);
    }
    CTip::SetActiveTip(tip_.get());
}

void ShowLoupeHelp(const CUtf8String& text) {
    if (PDialog* dialog = GetDialog()) {
        dialog->ShowHelpText(text);
    }
}

bool LoupeControls::PickZoom(CDoublePoint point) const {
    if (zoomChoices.Contains(point)) {
        // An offset of 50 gives index 2, the "2x" label. One of 90 gives 4, which is past the
        // table, so the zoom stays as it is and the answer is false.
        const auto index = static_cast<size_t>((point.x - zoomChoices.left) / kZoomZoneWidth);
        if (index < std::size(kLoupeZooms)) {
            manager.SetLoupeZoom(kLoupeZooms[index].factor);
            return true;
        }
    } else if (previewZoomChoice.Contains(point) && manager.IsPreviewZoomInLoupeRange()) {
        manager.FollowPreviewZoom();
        return true;
    }
    return false;
}

bool LoupeControls::IsOverZoom(CDoublePoint point) const {
    return zoomChoices.Contains(point) || previewZoomChoice.Contains(point);
}

bool LoupeControls::PressButton(const CMouseEvent& press) const {
    if (HitsEnhance(*this, press.position)) {
        if (manager.IsEnhanceEnabled()) {
            manager.EnhanceAtLoupe(press, enhanceButton);
        }
        // A disabled Enhance button still takes the press, so the caller does not treat it as one
        // on whatever lies beneath.
        return true;
    }
    if (HitsCancel(*this, press.position)) {
        manager.CancelEstimation();
        return true;
    }
    return false;
}

bool LoupeControls::IsOverButton(CDoublePoint point) const {
    return HitsEnhance(*this, point) || HitsCancel(*this, point);
}

LoupeTip LoupeControls::GetButtonTip(CDoublePoint point, const char* cancelText) const {
    if (HitsEnhance(*this, point)) {
        return {manager.GetEnhanceTip(), kEnhanceHelp, enhanceButton};
    }
    // The empty LoupeTip has an empty rectangle, which makes LoupeTipPresenter drop its tooltip.
    return HitsCancel(*this, point) ? LoupeTip{cancelText, kCancelHelp, cancelButton} : LoupeTip{};
}

void LoupeControls::DrawEstimationControls(CSystemPort& port) const {
    manager.DrawEnhanceButton(port, enhanceButton);
    manager.DrawEstimationProgress(port, progressBar);
    manager.DrawCancelEstimationButton(port, cancelButton);
}

}  // namespace Project
