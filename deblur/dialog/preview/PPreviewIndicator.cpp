/*
 * Shows progress in one of two forms: a line of text on a dark box, or an icon while the accurate
 * stage is at work and its preview is not ready. GetStatusText decides whether there is anything
 * to show at all, even when the icon is what gets drawn. The icon, its hit area and its tip all
 * get their square from PlaceInCorner, so they coincide.
 */
#include "deblur/dialog/preview/PPreviewIndicator.h"

#include "deblur/dialog/preview/OverlayDrawing.h"
#include "deblur/dialog/preview/OverlayGeometry.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "deblur/dialog/preview/PreviewContext.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {

namespace {

constexpr std::uint16_t kReducedQualityIcon = 15029;
constexpr CDoublePoint kIconSize(32, 32);
constexpr double kCornerMargin = 6;

// Added to the text's size as a whole, not on each side. Text of 100 by 14 gets a box of 130 by
// 22; with the indent of 12 on the left, 18 remain on the right.
constexpr CDoublePoint kBoxPadding(30, 8);
constexpr CDoublePoint kBoxRadii(6, 6);
constexpr Rgba kBoxColor = Rgba::Black(180);
constexpr double kTextIndent = 12;
constexpr CColor kTextColor = 0xE6E6E6;

// Null when there is nothing to say.
const char* GetStatusText(PreviewStatus status) {
    switch (status) {
        case PreviewStatus::kRough: return "$$$/Deblur/PreviewIndicator/RoughPreview=Rendering coarse preview ...";
        case PreviewStatus::kFast: return "$$$/Deblur/PreviewIndicator/FastPreview=Rendering fine preview ...";
        case PreviewStatus::kAccurate:
            // Null here suppresses the icon as well as the text, because DrawPreviewIndicator
            // returns early without a text.
            return Parameters().accuratePreview
                       ? "$$$/Deblur/PreviewIndicator/AccuratePreview=Rendering final result ..."
                       : nullptr;
        default: return nullptr;
    }
}

}  // namespace

void PPreviewIndicator::DrawPreviewIndicator() const {
    PImageHub& hub = *GetFilter()->GetImageHub();
    const char* text = GetStatusText(hub.GetStatus());
    // Any one of these means no work worth announcing: no text for the stage, the preview switched
    // off, no usable active kernel, or nothing left to do for the full result.
    if (text == nullptr || !Parameters().preview || !Collection().HasUsableActiveKernel() ||
        hub.GetFullResult()->GetRemainingCount() == 0) {
        return;
    }
    if (hub.GetStatus() == PreviewStatus::kAccurate && !hub.IsPreviewReady()) {
        pane_.GetPort()->DrawPixmapPair(CPixmapPair::CPixmapPairFromId(kReducedQualityIcon), PlaceInCorner(kIconSize));
    } else {
        DrawStatusText(Localized(text));
    }
}

void PPreviewIndicator::DrawStatusText(const CUtf8String& text) const {
    CSystemPort& port = *pane_.GetPort();
    CFontState font = GetDrawTools()->GetUIFont();
    font.SetColor(kTextColor);
    CDoubleRect box = PlaceInCorner(port.MeasureTextBox(text, font, 0) + kBoxPadding);
    DrawRoundRect(port.GetHDC(), box, kBoxRadii, Filled(kBoxColor));
    // Moved only after the box has been painted, so that the text is indented and the background
    // is not.
    box.left += kTextIndent;
    port.DrawTextInRectWithFont(text, box, font, kAlign_Left, kAlign_Center);
}

bool PPreviewIndicator::HitTestPreviewIndicator(CDoublePoint point) const {
    return GetFilter()->GetImageHub()->GetStatus() == PreviewStatus::kAccurate &&
           Touches(PlaceInCorner(kIconSize), point);
}

std::optional<PreviewTip> PPreviewIndicator::GetPreviewIndicatorTip(CDoublePoint point) const {
    if (!HitTestPreviewIndicator(point)) {
        return {};
    }
    return PreviewTip("$$$/Deblur/PreviewIndicator/Tip/ReducedQuality=Preview of reduced quality",
                      "$$$/Deblur/PreviewIndicator/Help/ReducedQuality=Preview is of reduced quality. "
                      "100% result is being generated in the background.",
                      PlaceInCorner(kIconSize));
}

CDoubleRect PPreviewIndicator::PlaceInCorner(CDoublePoint size) const {
    // Measured from the visible part of the image, so the note stays in sight when the image is
    // scrolled. With the visible right edge at 500 and the top at 0, a 32-unit icon starts at 500
    // - 6 - 32 = 462, and 6 down.
    const CDoubleRect room = pane_.GetVisibleImageRect().InsetBy(kCornerMargin, kCornerMargin);
    return CDoubleRect::FromOriginAndSize({room.right - size.x, room.top}, size);
}

}  // namespace Project
