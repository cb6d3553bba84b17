// A tracker that hands every hook to the tracked view.
#pragma once

#include "welkin/views/core/CTracker.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

// The base class runs the tracking, and this class adds only the data word. Each hook passes the
// tracker itself, so the view can read GetData there, and the view's answer goes back to the base
// unchanged.
class CViewTracker : public CTracker {
public:
    // `data` is the view's to interpret.
    explicit CViewTracker(CView* view, std::uint32_t options = 0, std::uintptr_t data = 0)
        : CTracker(view, options), data_(data) {}

    void TrackWith(const CMouseEvent& press, std::uintptr_t data) {
        // Set first, because the hooks run inside Track and may read it.
        data_ = data;
        Track(press);
    }
    [[nodiscard]] std::uintptr_t GetData() const { return data_; }

protected:
    // CTracker
    void BeginTracking() override { GetView()->BeginTracking(*this); }
    bool TrackStarted() override { return GetView()->TrackStarted(*this); }
    bool TrackMoved(bool moved, bool modifiersChanged) override {
        return GetView()->TrackMoved(*this, moved, modifiersChanged);
    }
    bool HandleKey(const CKeyboardMessage& message) override { return GetView()->TrackKey(*this, message); }
    bool HandleOtherButton(const CMouseEvent& press) override { return GetView()->TrackOtherButton(*this, press); }
    bool TrackIdle(double now) override { return GetView()->TrackIdle(*this, now); }
    void TrackEnded(bool cancelled) override { GetView()->TrackEnded(*this, cancelled); }
    void TrackFinished() override { GetView()->TrackFinished(*this); }

private:
    // Nothing here clears it: it keeps its value after a tracking ends, until the next TrackWith.
    std::uintptr_t data_;
};

}  // namespace Welkin
