// Follows a press on a custom button, and clicks it when the press is released inside.
#pragma once

#include "welkin/views/core/CTracker.h"

namespace Welkin {

class CCustomButton;

class CButtonTracker : public CTracker {
public:
    explicit CButtonTracker(CCustomButton& button);

    // CTracker
    void Track(const CMouseEvent& press) override;

protected:
    // CTracker
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    void TrackEnded(bool cancelled) override;

private:
    void SetInside(bool inside);

    CCustomButton& button_;
    bool inside_ = false;
};

}  // namespace Welkin
