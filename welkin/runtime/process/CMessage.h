// The base of everything that messengers send each other, and the two plainest kinds.
#pragma once

#include <memory>

#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/Keys.h"

namespace Welkin {

class CMessenger;

class CMessage {
public:
    // Without a time the message is stamped now, with no modifiers. Times are seconds on the tick clock.
    explicit CMessage(CObjID id);
    CMessage(CMessenger* sender, CObjID id);
    CMessage(CModifierKeys modifiers, double time, CObjID id);
    CMessage(CMessenger* sender, CModifierKeys modifiers, double time, CObjID id);
    // A copy of a posted message is not posted.
    CMessage(const CMessage& other);
    CMessage& operator=(const CMessage&) = delete;
    virtual ~CMessage() = default;

    [[nodiscard]] virtual std::unique_ptr<CMessage> Clone() const = 0;

    [[nodiscard]] CObjID GetID() const { return id_; }
    // Null when there is none, or when it was destroyed while the message waited in the queue.
    [[nodiscard]] CMessenger* GetSender() const { return sender_; }
    [[nodiscard]] CModifierKeys GetModifiers() const { return modifiers_; }
    [[nodiscard]] double GetTime() const { return time_; }
    // Whether this is the copy that came through the event queue.
    [[nodiscard]] bool IsPosted() const { return posted_; }

    void SetID(CObjID id) { id_ = id; }
    void SetSender(CMessenger* sender) { sender_ = sender; }
    // Clears the sender when it is that messenger.
    void ForgetSender(const CMessenger* messenger);

private:
    friend class CMessageEvent;

    CMessenger* sender_;
    CModifierKeys modifiers_;
    double time_;
    CObjID id_;
    bool posted_ = false;
};

// Gives the message class `Self` its Clone: class CFooMessage : public Cloneable<CFooMessage, CMessage>.
template <class Self, class Base = CMessage>
class Cloneable : public Base {
public:
    using Base::Base;

    [[nodiscard]] std::unique_ptr<CMessage> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

// A request to do something; the ID is the command.
class CCommandMessage : public Cloneable<CCommandMessage> {
public:
    using Cloneable::Cloneable;
};

// Tells that a view has scrolled. It takes the general route.
class CScrollMessage : public Cloneable<CScrollMessage> {
public:
    CScrollMessage(CMessenger* sender, CObjID id, const CDoublePoint& delta, const CDoublePoint& position,
                   const CDoublePoint& range, const CDoublePoint& size)
        : Cloneable(sender, id), delta_(delta), position_(position), range_(range), size_(size) {}

    [[nodiscard]] const CDoublePoint& GetDelta() const { return delta_; }
    [[nodiscard]] const CDoublePoint& GetPosition() const { return position_; }
    [[nodiscard]] const CDoublePoint& GetRange() const { return range_; }
    // The size of the view's bounds.
    [[nodiscard]] const CDoublePoint& GetSize() const { return size_; }

private:
    CDoublePoint delta_;
    CDoublePoint position_;
    CDoublePoint range_;
    CDoublePoint size_;
};

}  // namespace Welkin
