// A document as the host describes it to a filter: channels, each with a port to read it through.
#pragma once

#include <deque>

#include "standin/Document.h"

namespace StandIn {

// One layer, which is also the target and the merged picture. The document must not change meanwhile.
class Channels {
public:
    explicit Channels(const Document& document);
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    [[nodiscard]] const Kolvarium::DocumentInfo& Info() const { return info_; }

    // What a channel's port points to.
    struct Port {
        Kolvarium::Channel channel{};
        const uint8_t* corner = nullptr;
        size_t rowBytes = 0;
        size_t columnBytes = 0;
        int depth = 8;
    };

private:
    const Kolvarium::Channel* Add(Port port, const Kolvarium::Rect32& bounds, const Kolvarium::Channel* next = nullptr);

    std::deque<Port> ports_;
    Kolvarium::Layer layer_{};
    Kolvarium::DocumentInfo info_{};
};

extern const Kolvarium::ChannelPortCallbacks kChannelPortCallbacks;

[[nodiscard]] bool Encloses(const Kolvarium::Rect32& outer, const Kolvarium::Rect32& inner);

}  // namespace StandIn
