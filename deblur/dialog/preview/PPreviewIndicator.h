// The note in the preview's top-right corner that says what the hub is still working on. It keeps no state: all of it
// is read from the model at the moment of the call.
#pragma once

#include <optional>

#include "deblur/dialog/preview/PreviewTip.h"

namespace Project {

class PPreviewPane;

class PPreviewIndicator {
public:
    explicit PPreviewIndicator(const PPreviewPane& pane) : pane_(pane) {}

    void DrawPreviewIndicator() const;
    // Whether a view point lies on the reduced-quality icon's square, even while the text shows in its place.
    [[nodiscard]] bool HitTestPreviewIndicator(CDoublePoint point) const;
    [[nodiscard]] std::optional<PreviewTip> GetPreviewIndicatorTip(CDoublePoint point) const;

private:
    [[nodiscard]] CDoubleRect PlaceInCorner(CDoublePoint size) const;
    void DrawStatusText(const CUtf8String& text) const;

    const PPreviewPane& pane_;
};

}  // namespace Project
