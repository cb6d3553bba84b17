// The base of the drags that edit something on the preview. They think in image pixels, scroll the pane at its edges,
// and end as cancelled on Escape.
#pragma once

#include <optional>

#include "deblur/filter/Framework.h"
#include "welkin/views/core/CTracker.h"

namespace Project {

class PPreviewPane;

enum class DragOutcome {
    kClick,  // The pointer never went far enough to change anything.
    kDragged,
    kCancelled,
};

class PreviewTracker : public CTracker {
public:
    explicit PreviewTracker(PPreviewPane& pane);

    // Tracks the press. Undoing a cancelled drag is the caller's.
    DragOutcome Run(const CMouseEvent& press);

protected:
    // The pointer has moved. Answers whether that amounts to a drag.
    virtual bool Drag() = 0;

    [[nodiscard]] CDoublePoint GetPressedPixel() const;
    [[nodiscard]] CDoublePoint GetCurrentPixel() const;
    [[nodiscard]] CDoublePoint GetPixelOffset() const { return GetCurrentPixel() - GetPressedPixel(); }
    // The region moved with the pointer by whole pixels, inside the image; none while that is within two pixels.
    [[nodiscard]] std::optional<CFloatRect> MoveWithPointer(const CFloatRect& region) const;

    PPreviewPane& pane_;

private:
    // CTracker
    bool TrackMoved(bool moved, bool modifiersChanged) final;
    bool HandleKey(const CKeyboardMessage& message) final;
    void TrackEnded(bool cancelled) final;

    DragOutcome outcome_ = DragOutcome::kClick;
};

}  // namespace Project
