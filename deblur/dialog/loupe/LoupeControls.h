// The controls that the docked and the floating loupe have in common, and the tips of all three loupe views. None of
// these controls is a view: each is a zone of its loupe's picture or bar.
#pragma once

#include <memory>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
struct CMouseEvent;
class CSystemPort;
class CTip;
class CView;
}  // namespace Welkin

namespace Project {

class PPreviewManager;

struct LoupeZoomChoice {
    float factor;
    const char* label;
    double labelWidth;
};

inline constexpr LoupeZoomChoice kLoupeZooms[] = {{0.5f, ".5x", 25}, {1, "1x", 22}, {2, "2x", 22}, {4, "4x", 22}};

// What a loupe says about one of its zones. The texts are localized when they are shown. All is empty for no zone.
struct LoupeTip {
    CUtf8String text{};
    CUtf8String help{};
    CDoubleRect rect{};
};

// Keeps a view's tooltip for as long as the pointer stays in one zone.
class LoupeTipPresenter {
public:
    explicit LoupeTipPresenter(CView& view);
    ~LoupeTipPresenter();

    void Show(const LoupeTip& tip);

private:
    CView& view_;
    std::unique_ptr<CTip> tip_;
};

// In the main dialog's help line.
void ShowLoupeHelp(const CUtf8String& text);

// The zones are in the view's coordinates.
struct LoupeControls {
    // Changes the zoom for a press on one of its labels. Answers whether it did.
    bool PickZoom(CDoublePoint point) const;
    [[nodiscard]] bool IsOverZoom(CDoublePoint point) const;

    // The Enhance and cancel buttons count only while they are shown. False when the press hits neither.
    bool PressButton(const CMouseEvent& press) const;
    [[nodiscard]] bool IsOverButton(CDoublePoint point) const;
    // The two loupes word the cancel button's tip differently.
    [[nodiscard]] LoupeTip GetButtonTip(CDoublePoint point, const char* cancelText) const;
    // The buttons and the progress bar.
    void DrawEstimationControls(CSystemPort& port) const;

    PPreviewManager& manager;
    CDoubleRect zoomChoices;
    CDoubleRect previewZoomChoice;
    CDoubleRect enhanceButton;
    CDoubleRect progressBar;
    CDoubleRect cancelButton;
};

}  // namespace Project
