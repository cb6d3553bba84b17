// How controls that hold a number tell their supervisor what the user did to it.
#pragma once

#include "welkin/runtime/process/CMessenger.h"
#include "welkin/runtime/process/CPointerEvent.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

// A change that is a gesture by itself.
inline void ReportNumber(CMessenger& control, EChangeKind kind, CNumber value, CNumber previous) {
    control.PassValueUp(CValMsg<CNumber>(&control, control.GetID(), kind, value, previous, previous));
}

// The reports of one gesture of the pointer. Each carries its event's modifiers and time, and the start value.
struct NumberGesture {
    CMessenger& control;
    CNumber start = 0.0;

    void Report(const CPointerEvent& event, EChangeKind kind, CNumber value, CNumber previous) const {
        control.PassValueUp(
            CValMsg<CNumber>(&control, event.modifiers, event.time, control.GetID(), kind, value, previous, start));
    }
    void ReportBegin(const CPointerEvent& event) const { Report(event, EChangeKind::kTrackingBegan, start, start); }
    void ReportMove(const CPointerEvent& event, CNumber value, CNumber previous) const {
        Report(event, EChangeKind::kTrackingMoved, value, previous);
    }
    // `value` differs from `previous` when a cancelled gesture has gone back to its start.
    void ReportEnd(const CPointerEvent& event, CNumber value, CNumber previous) const {
        if (value != previous) {
            ReportMove(event, value, previous);
        }
        if (value != start) {
            Report(event, EChangeKind::kChanged, value, start);
        }
        Report(event, EChangeKind::kTrackingEnded, value, start);
    }
};

}  // namespace Welkin
