// A pointer event together with the button that it is about.
#pragma once

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/process/CPointerEvent.h"

namespace Welkin {

// Clicks are counted by the views, not in the event.
struct CMouseEvent : CPointerEvent {
    CObjID button;  // One of the kMouseButton... IDs.
    CObjID kind;    // kMessageMouseDown, kMessageMouseUp or kMessageMouseMoved.

    CMouseEvent() = default;
    CMouseEvent(const CPointerEvent& event, CObjID eventButton, CObjID eventKind)
        : CPointerEvent(event), button(eventButton), kind(eventKind) {}
    CMouseEvent(const CDoublePoint& point, CModifierKeys keys, double seconds, CObjID eventButton, CObjID eventKind)
        : CMouseEvent(CPointerEvent(point, keys, seconds), eventButton, eventKind) {}

    void Reset() { *this = {}; }
};

// The same pointer or mouse event at another point.
template <class Event>
[[nodiscard]] Event EventAt(Event event, const CDoublePoint& position) {
    event.position = position;
    return event;
}

}  // namespace Welkin
