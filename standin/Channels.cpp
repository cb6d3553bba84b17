#include "standin/Channels.h"

#include <cstring>

#include "standin/Services.h"
#include "standin/Suites.h"

namespace StandIn {

using namespace Kolvarium;

namespace {

template <size_t kSampleBytes>
void CopySamples(const Channels::Port& port, const Rect32& area, const PixelMemory& memory) {
    const Rect32& bounds = port.channel.bounds;
    const size_t sourceStep = port.columnBytes;
    const ptrdiff_t destinationStep = memory.columnBits / 8;
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* source = port.corner + (y - bounds.top) * port.rowBytes + (area.left - bounds.left) * sourceStep;
        uint8_t* destination = static_cast<uint8_t*>(memory.data) + ptrdiff_t{y - area.top} * (memory.rowBits / 8);
        for (int x = 0; x < width; ++x, source += sourceStep, destination += destinationStep) {
            std::memcpy(destination, source, kSampleBytes);
        }
    }
}

Result Read(ChannelPort token, const Rect32& area, const PixelMemory& memory) {
    return Services::Answer(Call::ReadChannel, [&] {
        const auto& port = *static_cast<const Channels::Port*>(token);
        if (!Encloses(port.channel.bounds, area) || memory.depth != port.depth || memory.bitOffset != 0) {
            return Services::Current().Require(false);
        }
        (port.depth == 8 ? CopySamples<1> : port.depth == 16 ? CopySamples<2> : CopySamples<4>)(port, area, memory);
        return kSuccess;
    });
}

SuiteResult ReadLevel(ChannelPort port, int32_t level, const Rect32* area, const PixelMemory* memory) {
    return level == 0 ? Read(port, *area, *memory) : kBadParameter;
}

Result ReadScaled(ChannelPort port, const Scaling* scaling, const Rect32* area, const PixelMemory* memory,
                  Rect32* written) {
    *written = *area;
    return scaling->source == scaling->destination ? Read(port, *area, *memory) : kBadParameter;
}

Channels::Port PortOfPlane(const Document& document, int plane) {
    return {.corner = document.pixels.data() + document.OffsetOf(0, 0, plane),
            .rowBytes = document.RowBytes(),
            .columnBytes = document.PixelBytes(),
            .depth = document.Depth()};
}

Channels::Port PortOfSelection(const Selection& selection) {
    static constexpr uint8_t kFullySelected = 255;
    if (selection.mask.empty()) {
        return {.corner = &kFullySelected};
    }
    const size_t width = selection.bounds.right - selection.bounds.left;
    return {.corner = selection.mask.data(), .rowBytes = width, .columnBytes = 1};
}

}  // namespace

const ChannelPortsSuite kChannelPortsSuite{.read = ReadLevel};
const ChannelPortCallbacks kChannelPortCallbacks{.header = {.version = 1, .count = 1}, .read = ReadScaled};

bool Encloses(const Rect32& outer, const Rect32& inner) {
    return outer.top <= inner.top && inner.top <= inner.bottom && inner.bottom <= outer.bottom &&
           outer.left <= inner.left && inner.left <= inner.right && inner.right <= outer.right;
}

Channels::Channels(const Document& document) {
    const Rect32 whole{0, 0, document.height, document.width};
    for (int plane = document.Colors() - 1; plane >= 0; --plane) {
        layer_.colors = Add(PortOfPlane(document, plane), whole, layer_.colors);
    }
    if (document.hasTransparency) {
        layer_.transparency = Add(PortOfPlane(document, document.Colors()), whole);
    }
    if (document.selection) {
        info_.selection = Add(PortOfSelection(*document.selection), document.selection->bounds);
    }

    info_.version = 4;
    info_.layers = &layer_;
    info_.targetColors = info_.mergedColors = layer_.colors;
    info_.targetTransparency = info_.mergedTransparency = layer_.transparency;
}

const Channel* Channels::Add(Port port, const Rect32& bounds, const Channel* next) {
    Port& added = ports_.emplace_back(port);
    added.channel = {.next = next, .port = &added, .bounds = bounds, .targeted = true};
    return &added.channel;
}

}  // namespace StandIn
