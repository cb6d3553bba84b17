// What the docked and the floating loupe draw over their pictures and bars.
#include "deblur/dialog/loupe/LoupeControls.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/preview/OverlayDrawing.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

constexpr CDoublePoint kCorner{3, 3};
constexpr uint8_t kPanelGrey = 40;
constexpr uint8_t kProgressAlpha = 230;
constexpr uint8_t kCancelAlpha = 153;
constexpr float kCancelPenWidth = 1.5f;

constexpr uint8_t kBadgeAlpha = 128;
constexpr int kBadgeFontSize = 9;
// The text starts at 19, so 28 leaves 9 to the right of it.
constexpr double kBadgeWidthBesideText = 28;
// Like kBadgeText an offset from the badge's top-left corner: a 12 by 12 icon that ends 3 before
// the text.
constexpr CDoubleRect kBadgeIcon{4, 2, 16, 14};
constexpr CDoublePoint kBadgeText{19, 12};

CFontState MakeLabelFont(int size) {
    return CFontState::CFontStateDerived(GetDrawTools()->GetUIFont(), size, kFontStylePlain);
}

void DrawLabel(CSystemPort& port, const CUtf8String& text, CDoublePoint point, const CFontState& font, CColor color,
               ETextAlign align = kAlign_Left) {
    // kText_PenColor takes the colour from the pen, so the pen has to be set first. It stays set
    // in the port afterwards.
    port.SetPen(CPenState(color));
    port.DrawTextWithFont(text, point, font, align, TextReference::kBaseline, kText_PenColor);
}

// The chosen one stands out by its colour alone.
void DrawZoomLabel(CSystemPort& port, const CUtf8String& text, CDoublePoint point,
                   const PPreviewManager::LabelStyle& style, bool chosen, ETextAlign align) {
    DrawLabel(port, text, point, MakeLabelFont(style.fontSize),
              chosen ? style.highlight : GetDrawTools()->GetTextColor(), align);
}

const PKernel* GetActiveKernel() {
    return Collection().GetActiveKernel();
}

// With the Advanced pane open, the list and the preview say so themselves.
bool IsFailureToBeShown() {
    // Failed means that the estimation is over and left a kernel image, but not a usable one. A
    // kernel that has no image yet is not reported.
    const PKernel* kernel = GetActiveKernel();
    return !Parameters().advancedOpen && kernel && !kernel->IsEstimating() && kernel->HasKernelImage() &&
           !kernel->IsUsable();
}

}  // namespace

void PPreviewManager::DrawEnhanceButton(CSystemPort& port, const CDoubleRect& rect) const {
    // When there is nothing to enhance, no button is drawn at all. The disabled icon stands for
    // the other case, an enhancement that would find no region here.
    if (CanEnhance()) {
        const CStateIconSet& resting = noRegion_ ? disabledEnhanceIcons_ : enhanceIcons_;
        // The press wins over noRegion_, so a held button looks pressed whichever icon it rests
        // with.
        port.DrawPixmapPair((enhancing_ ? pressedEnhanceIcons_ : resting).GetNormalPixmap(), rect);
    }
}

void PPreviewManager::DrawEstimationProgress(CSystemPort& port, const CDoubleRect& rect) const {
    if (!IsEstimating()) {
        return;
    }
    const auto* kernel = dynamic_cast<const PEstimatedKernel*>(GetActiveKernel());
    CDoubleRect done = rect.InsetBy(1, 1);
    // Progress is a share from 0 to 1. A bar 100 wide has 98 inside its border, so 0.5 fills 49.
    // An estimating kernel that is no PEstimatedKernel has no progress to ask for and shows a full
    // bar.
    done.right = done.left + done.Width() * (kernel ? kernel->GetEstimationProgress() : 1);
    // The dark trough goes first, as the white part lies on top and leaves a border of 1 around
    // itself.
    DrawRoundRect(port.GetHDC(), rect, kCorner, Filled(Rgba::Grey(kPanelGrey, kProgressAlpha)));
    DrawRoundRect(port.GetHDC(), done, kCorner, Filled(Rgba::White(kProgressAlpha)));
}

void PPreviewManager::DrawCancelEstimationButton(CSystemPort& port, const CDoubleRect& rect) const {
    if (!IsEstimating()) {
        return;
    }
    // In a button of 17 by 17 the slash runs from 5 to 12 both ways. Its ends then just meet the
    // ring, which spans 3 to 14, so the two insets belong together.
    const CDoubleRect slash = rect.InsetBy(5, 5);
    DrawEllipse(port.GetHDC(), rect.InsetBy(1, 1), Filled(Rgba::Black(kCancelAlpha)));
    DrawEllipse(port.GetHDC(), rect.InsetBy(3, 3), Outlined(Rgba::White(), kCancelPenWidth));
    DrawLine(port.GetHDC(), slash.TopLeft(), slash.BottomRight(), Rgba::White(), kCancelPenWidth);
}

void PPreviewManager::DrawEstimationFailedBadge(CSystemPort& port, const CDoubleRect& rect,
                                                BadgeBackground background) const {
    if (!IsFailureToBeShown()) {
        return;
    }
    const CUtf8String text = Localized("$$$/Deblur/ErrorMessage/EstimationFailed=Estimation failed.");
    const CFontState font = MakeLabelFont(kBadgeFontSize);
    if (background == BadgeBackground::kDark) {
        CDoubleRect panel = rect;
        // The panel fits the measured text and not the given rectangle, which supplies its left
        // edge and its height. A text 90 wide gets a panel of 118.
        panel.right = rect.left + kBadgeWidthBesideText + port.MeasureTextWithFont(text, font);
        DrawRoundRect(port.GetHDC(), panel, kCorner, Filled(Rgba::Grey(kPanelGrey, kBadgeAlpha)));
    }
    // Without the panel it stands on the loupe's own strip, which is light in the light themes, where white vanishes.
    const CColor color =
        background == BadgeBackground::kDark ? kWhiteColor : GetDrawTools()->GetHighContrastTextColor();
    DrawLabel(port, text, rect.TopLeft() + kBadgeText, font, color);
    port.DrawPixmapPair(warningIcon_, kBadgeIcon + rect.TopLeft());
}

void PPreviewManager::DrawZoomChoices(CSystemPort& port, CDoublePoint start, const LabelStyle& style) const {
    // While the loupe holds the preview's zoom, none of these is lit, even if one has the same
    // factor. DrawPreviewZoomChoice tests the opposite, so the two never light a label at once.
    for (const LoupeZoomChoice& choice : kLoupeZooms) {
        const bool chosen = choice.factor == zoom_ && follow_ != Follow::kHolding;
        DrawZoomLabel(port, choice.label, start, style, chosen, kAlign_Left);
        // The step is the fixed width from the table, not the measured text. `start` is a copy, so
        // the caller's point does not move.
        start.x += choice.labelWidth;
    }
}

void PPreviewManager::DrawPreviewZoomChoice(CSystemPort& port, CDoublePoint point, const LabelStyle& style,
                                            ETextAlign align) const {
    // A preview zoom that the loupe cannot take is not offered, and its place stays empty.
    if (!IsPreviewZoomInLoupeRange()) {
        return;
    }
    const bool chosen = GetPreviewZoom() == zoom_ && follow_ == Follow::kHolding;
    // The zoom is a factor, so 0.5 reads as 50%.
    DrawZoomLabel(port, CUtf8String::FromDouble(GetPreviewZoom() * 100.0, 1, NumberStyle::General) + "%", point, style,
                  chosen, align);
}

}  // namespace Project
