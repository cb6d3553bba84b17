/*
 * Copies channels of the host's document into pixmaps and fills in what the document does not
 * cover. The host describes its document as linked lists of channels; ViewLayer and
 * FindLayerChannels pick those that belong to a selector, CoveredArea works out where they overlap
 * the pixmap, and ReadPlane has the host write the samples. Pixmaps use the filter's coordinates
 * and channels the document's, with GetDocumentOffset between them. Without a current
 * GetKolvariumFilter(), pixmaps are only filled. A failed read throws CAbort, possibly after some
 * planes have been written.
 */
#include "welkin/host/HostChannels.h"

#include <algorithm>

#include "welkin/host/CKolvariumFilter.h"
#include "welkin/host/HostGeometry.h"
#include "welkin/host/HostTable.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/pixmap/SampleType.h"
#include "welkin/runtime/base/CException.h"

namespace Welkin {

using Kolvarium::Channel;
using Kolvarium::DocumentInfo;

namespace {

// Lowest document versions for which ViewLayer looks at the layer list and at the smart filter
// mask; below them those fields are not read.
constexpr int32_t kVersionWithLayers = 2;
constexpr int32_t kVersionWithSmartFilters = 4;
constexpr int kMostColors = 4;
// Full scale at 16 bits is 32768, not 65535.
constexpr uint32_t kFull16 = 32768;
constexpr uint32_t kFloatOneBits = 0x3F800000;
// Serves as a colour at any depth.
constexpr uint32_t kZeroSamples[kMostColors + 1] = {};

// The channels of any layer, the target or the merged document.
struct LayerView {
    const Channel* colors = nullptr;
    const Channel* transparency = nullptr;
    const Channel* mask = nullptr;
    const Channel* smartFilterMask = nullptr;
};

template <class Node>
const Node* Nth(const Node* node, int index) {
    // An index past the end runs out of nodes, and a negative one skips the loop and fails the
    // last test, so both give null.
    for (; node && index > 0; --index) {
        node = node->next;
    }
    return index == 0 ? node : nullptr;
}

const Channel* FirstTargeted(const Channel* channel) {
    while (channel && !channel->targeted) {
        channel = channel->next;
    }
    return channel;
}

LayerView ViewLayer(const DocumentInfo& document, LayerSelector layer) {
    if (layer == LayerSelector::Target) {
        return {document.targetColors, document.targetTransparency, document.targetMask,
                document.version >= kVersionWithSmartFilters ? document.smartFilterMask : nullptr};
    }
    if (layer == LayerSelector::Merged) {
        return {document.mergedColors, document.mergedTransparency};
    }
    const auto* found =
        document.version >= kVersionWithLayers ? Nth(document.layers, static_cast<int>(layer)) : nullptr;
    return found ? LayerView{found->colors, found->transparency, found->mask} : LayerView{};
}

// Also vouches for the document info, which CanReadChannels requires, so callers may dereference
// it afterwards.
bool CanRead(LayerSelector layer) {
    return layer != LayerSelector::None && GetKolvariumFilter() && GetKolvariumFilter()->CanReadChannels();
}

// The part of the pixmap that the channel covers; empty without a channel.
CIntRect CoveredArea(const CPixmap& pixmap, const Channel* channel) {
    if (!channel) {
        return {};
    }
    // Subtracting the offset turns document coordinates into the filter's: with an offset of 200,
    // a channel spanning 0 to 1000 covers the pixmap up to 800. ReadPlane adds the offset back.
    return pixmap.GetBounds().Intersection(FromHostRect(channel->bounds) - GetKolvariumFilter()->GetDocumentOffset());
}

// Takes the raw sample, narrowed to the depth, so 1.0 at 32 bits is passed as kFloatOneBits.
void FillPlanes(CPixmap& pixmap, const CIntRect& area, uint32_t bits, PlaneRange planes) {
    WithSampleType(pixmap.GetDepth(), [&]<class Sample>(Sample) {
        const std::vector<Sample> values(static_cast<size_t>(planes.count), static_cast<Sample>(bits));
        FillPixmapRectPerPlane(pixmap, area, values.data(), planes.first, planes.count);
    });
}

uint32_t OpaqueBits(int depth) {
    return depth == 8 ? UINT8_MAX : depth == 16 ? kFull16 : kFloatOneBits;
}

// The memory starts at the area's top left sample, so the host writes straight into the pixmap.
// The suite is preferred, and the callbacks serve when it or its read function is absent.
void ReadPlane(const Channel& channel, CBasicPixmap& pixmap, const CIntRect& area, int plane) {
    PixelPlaneLayout layout;
    pixmap.LayoutPlanesInRect(layout, area, plane, 1);
    const Kolvarium::PixelMemory memory{.data = layout.GetRow(0, 0),
                                        .rowBits = static_cast<int32_t>(layout.rowBits),
                                        .columnBits = layout.depth,
                                        .depth = layout.depth};
    const CKolvariumFilter& filter = *GetKolvariumFilter();
    const Kolvarium::Rect32 rect = ToHostRect(area + filter.GetDocumentOffset());

    Kolvarium::SuiteResult result = Kolvarium::kSuccess;
    if (const Kolvarium::ChannelPortsSuite* suite = filter.GetChannelPortsSuite(); suite && suite->read) {
        result = suite->read(channel.port, 0, &rect, &memory);
    } else {
        const Kolvarium::Scaling unscaled{rect, rect};
        Kolvarium::Rect32 written{};
        result = AskHost(filter.GetHostChannelPortCallbacks(), &Kolvarium::ChannelPortCallbacks::read,
                         Kolvarium::kBadParameter, channel.port, &unscaled, &rect, &memory, &written);
    }
    if (result != Kolvarium::kSuccess) {
        throw CAbort();
    }
}

template <class Sample, class Convert>
void ConvertRows(const PixelPlaneLayout& from, const PixelPlaneLayout& to, Convert convert) {
    for (int row = 0; row < from.height; ++row) {
        const uint8_t* samples = from.GetRow(0, row);
        std::transform(samples, samples + from.width, to.GetRow<Sample>(0, row), convert);
    }
}

void ReadAndWiden(const Channel& channel, CBasicPixmap& pixmap, const CIntRect& area) {
    CMemoryPixmap bytes = CMemoryPixmap::CMemoryPixmapFromRect(area, 8, 1);
    ReadPlane(channel, bytes, area, 0);
    PixelPlaneLayout from;
    PixelPlaneLayout to;
    bytes.LayoutAllPlanes(from);
    pixmap.LayoutPlanesInRect(to, area, 0, 1);
    if (pixmap.GetDepth() == 16) {
        // Adding 128, about half of 255, rounds to the nearest value: 255 gives 32768, 128 gives
        // 16448 and 0 stays 0.
        ConvertRows<uint16_t>(from, to, [](uint8_t v) { return static_cast<uint16_t>((v * kFull16 + 128) / 255); });
    } else {
        ConvertRows<float>(from, to, [](uint8_t v) { return static_cast<float>(v) / 255.0f; });
    }
}

// Of the target layer only the targeted channels count. Planes for which no channel is left become 0.
void ReadColors(const Channel* channel, LayerSelector layer, CBasicPixmap& pixmap, const CIntRect& area, int planes) {
    // Planes are filled in order, whichever colours the channels hold: with only the first and
    // third colours targeted, these land in planes 0 and 1, and plane 2 is filled with 0.
    for (int plane = 0; plane < planes; ++plane) {
        if (layer == LayerSelector::Target) {
            channel = FirstTargeted(channel);
        }
        if (channel) {
            ReadPlane(*channel, pixmap, area, plane);
            channel = channel->next;
        } else {
            FillPlanes(pixmap, area, 0, {plane, 1});
        }
    }
}

void ExtendEdges(CBasicPixmap& pixmap, const CIntRect& inner, int planes) {
    PixelPlaneLayout layout;
    pixmap.LayoutPlanesInRect(layout, pixmap.GetBounds(), 0, planes);
    const auto extend = layout.depth == 8    ? ExtendEdgesOutsideRect8
                        : layout.depth == 16 ? ExtendEdgesOutsideRect16
                                             : ExtendEdgesOutsideRect32;
    extend(layout, pixmap.GetBounds(), inner);
}

}  // namespace

const Channel* FindChannelDescriptor(LayerSelector layer, int channelIndex) {
    const DocumentInfo* document = GetKolvariumFilter() ? GetKolvariumFilter()->GetHostDocumentInfo() : nullptr;
    if (!document) {
        return nullptr;
    }
    if (layer == LayerSelector::Selection) {
        return document->selection;
    }
    if (layer == LayerSelector::Alphas) {
        return Nth(document->alphas, channelIndex);
    }
    const LayerView view = ViewLayer(*document, layer);
    switch (channelIndex) {
        case kTransparencyChannel: return view.transparency;
        case kLayerMaskChannel: return view.mask;
        case kSmartFilterMaskChannel: return view.smartFilterMask;
        default: return channelIndex < kMostColors ? Nth(view.colors, channelIndex) : nullptr;
    }
}

LayerChannels FindLayerChannels(LayerSelector layer) {
    if (!CanRead(layer)) {
        return {};
    }
    const DocumentInfo& document = *GetKolvariumFilter()->GetHostDocumentInfo();
    const LayerView view = ViewLayer(document, layer);
    const bool isTarget = layer == LayerSelector::Target;
    const Channel* firstColor = isTarget ? FirstTargeted(view.colors) : view.colors;
    // An ordinary layer is returned even without colours. A target without targeted colours, and a
    // merged document without colours, go on to look for a targeted mask and then a targeted
    // alpha.
    if (firstColor || (!isTarget && layer != LayerSelector::Merged)) {
        return {firstColor, view.transparency};
    }
    for (const Channel* mask : {view.mask, view.smartFilterMask}) {
        if (mask && mask->targeted) {
            return {mask};
        }
    }
    return {FirstTargeted(document.alphas)};
}

void ReadChannelIntoPixmap(CBasicPixmap& pixmap, LayerSelector layer, int channelIndex, uint32_t fillValue) {
    const Channel* channel = CanRead(layer) ? FindChannelDescriptor(layer, channelIndex) : nullptr;
    const CIntRect area = CoveredArea(pixmap, channel);
    // The fill comes first and covers every plane; the read then overwrites plane 0 where the
    // channel lies. Without a channel the area is empty, so the function returns before the
    // channel is dereferenced.
    if (area != pixmap.GetBounds()) {
        FillPlanes(pixmap, pixmap.GetBounds(), fillValue, {0, pixmap.GetPlaneCount()});
    }
    if (area.IsEmpty()) {
        return;
    }
    if (layer == LayerSelector::Selection && pixmap.GetDepth() > 8) {
        ReadAndWiden(*channel, pixmap, area);
    } else {
        ReadPlane(*channel, pixmap, area, 0);
    }
}

void ReadDocumentPlanes(CBasicPixmap& pixmap, LayerSelector layer, LayerSelector fallback, OutsideMode outside,
                        const void* fillColor) {
    const int colors = GetKolvariumFilter() ? GetKolvariumFilter()->GetChannelCount() : kMostColors;
    // At most one plane beyond the colours is handled, for transparency: of a six-plane pixmap
    // with three colours, the first four planes are written.
    const int planes = std::min(pixmap.GetPlaneCount(), colors + 1);
    if (planes == 0) {
        return;
    }
    // Also ends the recursion below, which passes None as its fallback. A fillColor must hold one
    // sample for each of these planes.
    if (!CanRead(layer)) {
        FillPixmapPlanesPerPlane(pixmap, fillColor ? fillColor : kZeroSamples, 0, planes);
        return;
    }

    const LayerChannels channels = FindLayerChannels(layer);
    const CIntRect area = CoveredArea(pixmap, channels.firstColor);
    const bool reachesOutside = area != pixmap.GetBounds();
    // The fallback is read over the whole pixmap first, and the layer then overwrites the part it
    // covers: if that is 60 of 100 columns, the other 40 keep the fallback.
    if (reachesOutside) {
        ReadDocumentPlanes(pixmap, fallback, LayerSelector::None, outside, fillColor);
    }
    if (area.IsEmpty()) {
        return;
    }

    const int colorPlanes = std::min(planes, colors);
    const PlaneRange transparencyPlane{colorPlanes, 1};
    const bool wantsTransparency = planes > colorPlanes;
    // True only when no other layer was named for the outside and the caller wants more than the
    // plain fill there.
    const bool makesUpOutside = reachesOutside && fallback == LayerSelector::None && outside != OutsideMode::FillAll;
    if (makesUpOutside && wantsTransparency) {
        // Makes the outside transparent whatever fillColor says; the covered part is overwritten
        // at the end.
        FillPlanes(pixmap, pixmap.GetBounds(), 0, transparencyPlane);
    }
    ReadColors(channels.firstColor, layer, pixmap, area, colorPlanes);
    if (makesUpOutside && outside == OutsideMode::ExtendEdges) {
        // Must follow ReadColors, whose samples at the rim are spread outwards. The transparency
        // plane is left out, so it stays 0 outside.
        ExtendEdges(pixmap, area, colorPlanes);
    }
    if (wantsTransparency && channels.transparency) {
        ReadPlane(*channels.transparency, pixmap, area, transparencyPlane.first);
    } else if (wantsTransparency) {
        // A layer without a transparency channel counts as opaque wherever it covers the pixmap.
        FillPlanes(pixmap, area, OpaqueBits(pixmap.GetDepth()), transparencyPlane);
    }
}

}  // namespace Welkin
