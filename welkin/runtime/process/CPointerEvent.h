// Pointer input as the event loop sees it: the event record, the queue of pen samples and the state of the mouse.
// User-interface thread only.
#pragma once

#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/Keys.h"

namespace Welkin {

struct CPointerEvent {
    CDoublePoint position;  // Screen pixels from the loop and the pen; view units once a window has passed it on.
    CModifierKeys modifiers;
    double time = 0.0;  // Seconds on the tick clock.
    float pressure = 1.0f;
    bool eraser = false;

    CPointerEvent() = default;
    CPointerEvent(const CDoublePoint& point, CModifierKeys keys, double seconds, float penPressure = 1.0f,
                  bool penEraser = false)
        : position(point), modifiers(keys), time(seconds), pressure(penPressure), eraser(penEraser) {}

    // The cursor position and time of a native message, with the modifiers as of the message being handled.
    [[nodiscard]] static CPointerEvent FromMessage(const MSG& message);
    // The cursor position and the time at this instant.
    [[nodiscard]] static CPointerEvent AtCursor(CModifierKeys keys);

    // Makes this a mouse event: full pressure, no eraser.
    void Init(const CDoublePoint& point, CModifierKeys keys, double seconds) { *this = {point, keys, seconds}; }
};

// The first-in first-out queue that windows fill from pen messages and trackers drain.
void PushPenSample(const CPointerEvent& sample);
// Leaves `sample` alone and answers false when the queue is empty.
bool PopPenSample(CPointerEvent& sample);
void ClearPenSamples();

// Primary and secondary follow the user's swapped-buttons setting. For `synchronous` see IsKeyPressed.
[[nodiscard]] bool IsPrimaryButtonDown(bool synchronous = false);
[[nodiscard]] bool IsSecondaryButtonDown(bool synchronous = false);
[[nodiscard]] bool IsMiddleButtonDown(bool synchronous = false);

// In screen pixels; (0, 0) when the system cannot tell.
[[nodiscard]] CDoublePoint GetMouseLocation();

}  // namespace Welkin
