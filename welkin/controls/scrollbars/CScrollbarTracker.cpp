/*
 * Runs one press on a custom bar as a single gesture with begin, move and end reports. The part
 * hit in TrackStarted decides the rest: a thumb follows TrackMoved, while arrows and pages step at
 * once and again from TrackIdle.
 */
#include "welkin/controls/scrollbars/CScrollbarTracker.h"

namespace Welkin {
namespace {

using enum ScrollbarPart;

// In seconds; each repeat halves the interval.
constexpr double kFirstRepeatInterval = 0.333;
// A floor for the halving, reached at the ninth repeat.
constexpr double kShortestRepeatInterval = 0.001;

}  // namespace

CScrollbarTracker::CScrollbarTracker(CCustomScrollbar& bar)
    : CTracker(&bar, kTrack_Idle), bar_(bar), gesture_{bar, bar.GetValue()} {}

CNumber CScrollbarTracker::GetStep() const {
    const bool arrow = startPart_ == kFirstArrow || startPart_ == kSecondArrow;
    const CNumber size = arrow ? bar_.GetButtonIncrement() : bar_.GetPageIncrement();
    return startPart_ == kFirstArrow || startPart_ == kPageBefore ? -size : size;
}

void CScrollbarTracker::Step(CDoublePoint pointer) {
    bar_.SetTrackedValue(bar_.GetValue() + GetStep(), kNone, startPart_, true);
    // A page step may have brought the thumb under the pointer.
    PressIfUnder(pointer);
}

// Leaving the pressed part pauses the repeats and lifts its pressed look; coming back resumes
// both.
void CScrollbarTracker::PressIfUnder(CDoublePoint pointer) {
    repeats_ = bar_.HitTestPart(pointer) == startPart_;
    bar_.SetHotAndPressedParts(kNone, repeats_ ? startPart_ : kNone, true);
}

bool CScrollbarTracker::TrackStarted() {
    lastStepTime_ = start_.time;
    repeatInterval_ = kFirstRepeatInterval;
    startPart_ = bar_.HitTestPart(start_.position);
    // kTrack is hit where the bar cannot scroll, so there is nothing to follow.
    if (startPart_ == kNone || startPart_ == kTrack) {
        return false;
    }
    if (startPart_ == kThumb) {
        startOffset_ = bar_.GetThumbOffset();
        bar_.SetHotAndPressedParts(kNone, kThumb, true);
    } else {
        Step(start_.position);
    }

    const CNumber value = bar_.GetValue();
    gesture_.ReportBegin(start_);
    if (value != gesture_.start) {
        gesture_.ReportMove(start_, value, gesture_.start);
    }
    return true;
}

void CScrollbarTracker::DragThumb(bool modifiersChanged) {
    const CNumber before = bar_.GetValue();
    const double distance = bar_.GetAxis().Along(current_.position - start_.position);
    // Offsets are counted from the press, so rounding does not build up. At distance 0 the
    // starting value itself returns: 10.4 comes back as 10.4, even if dragging gives whole
    // numbers.
    const CNumber aim = distance == 0.0 ? gesture_.start : bar_.OffsetToValue(startOffset_ + distance);
    bar_.SetTrackedValue(aim, kNone, kThumb, true);
    if (bar_.GetValue() != before || modifiersChanged) {
        gesture_.ReportMove(current_, bar_.GetValue(), before);
    }
}

bool CScrollbarTracker::TrackMoved(bool /*moved*/, bool modifiersChanged) {
    if (startPart_ == kThumb) {
        DragThumb(modifiersChanged);
    } else {
        PressIfUnder(current_.position);
    }
    return true;
}

bool CScrollbarTracker::TrackIdle(double now) {
    // The waits run 0.333, 0.1665, 0.083 seconds and so on. A held thumb never sets repeats_, so
    // it stops here.
    if (!repeats_ || now - lastStepTime_ < repeatInterval_) {
        return true;
    }
    lastStepTime_ = now;
    repeatInterval_ = std::max(repeatInterval_ / 2, kShortestRepeatInterval);

    const CNumber before = bar_.GetValue();
    Step(current_.position);
    if (bar_.GetValue() != before) {
        gesture_.ReportMove(current_, bar_.GetValue(), before);
    }
    return true;
}

void CScrollbarTracker::TrackEnded(bool cancelled) {
    const CNumber before = bar_.GetValue();
    // A cancelled press goes back to the value from before it, steps included.
    bar_.SetTrackedValue(cancelled ? gesture_.start : before, kNone, kNone, true);
    gesture_.ReportEnd(current_, bar_.GetValue(), before);
}

}  // namespace Welkin
