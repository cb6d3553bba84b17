// The messages by which controls report what the user did to their value.
#pragma once

#include <cstdint>

#include "welkin/runtime/process/CMessage.h"

namespace Welkin {

// The value of sliders, number fields and scroll bars.
using CNumber = double;

enum class EButtonValue : uint32_t { kOff = 0, kOn = 1, kNeutral = 2 };

// A drag reports kTrackingBegan, kTrackingMoved for each change, kChanged when the value differs from the one it
// started with, and kTrackingEnded.
enum class EChangeKind : uint32_t {
    kNone = 0,
    kEditingBegan = 1,
    kChanged = 2,
    kStepped = 3,    // By a key or an arrow.
    kTyped = 4,      // The text of an edit field changed.
    kCommitted = 5,  // With Return, or reset to a default.
    kTrackingBegan = 6,
    kTrackingMoved = 7,
    kTrackingEnded = 8,
    kTrackingIdled = 9,
};

class CValueMessage : public Cloneable<CValueMessage> {
public:
    CValueMessage(CMessenger* sender, CObjID id, EChangeKind kind) : Cloneable(sender, id), kind_(kind) {}
    CValueMessage(CMessenger* sender, CModifierKeys modifiers, double time, CObjID id, EChangeKind kind)
        : Cloneable(sender, modifiers, time, id), kind_(kind) {}

    [[nodiscard]] EChangeKind GetChangeKind() const { return kind_; }

private:
    EChangeKind kind_;
};

// A value message that carries the value: an EButtonValue, a CNumber, a 1-based item number (uint32_t) or a CObjID.
// A sender that knows no earlier value repeats the new one.
template <class T>
class CValMsg : public Cloneable<CValMsg<T>, CValueMessage> {
    using Base = Cloneable<CValMsg<T>, CValueMessage>;

public:
    CValMsg(CMessenger* sender, CObjID id, EChangeKind kind, T value, T previous, T start)
        : Base(sender, id, kind), value_(value), previous_(previous), start_(start) {}
    CValMsg(CMessenger* sender, CModifierKeys modifiers, double time, CObjID id, EChangeKind kind, T value, T previous,
            T start)
        : Base(sender, modifiers, time, id, kind), value_(value), previous_(previous), start_(start) {}

    [[nodiscard]] T GetValue() const { return value_; }
    // The value just before this change.
    [[nodiscard]] T GetPreviousValue() const { return previous_; }
    // The value when the gesture began.
    [[nodiscard]] T GetStartValue() const { return start_; }

private:
    T value_;
    T previous_;
    T start_;
};

}  // namespace Welkin
