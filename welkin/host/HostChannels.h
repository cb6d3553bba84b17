// Reads the host's document into pixmaps. These serve the current filter, on the host's thread.
//
// A pixmap's bounds, in filter coordinates, say what is read, and its depth must be the document's. What the host does
// not have is filled in; a read that it refuses throws a silent CAbort.
#pragma once

#include <cstdint>

#include "welkin/host/KolvariumInterface.h"

namespace Welkin {

class CBasicPixmap;

// From 0 up, a layer by its position: LayerSelector{2}.
enum class LayerSelector : int { None = -5, Alphas = -4, Selection = -3, Merged = -2, Target = -1 };

// Channel indices 0 to 3 are a layer's colours. Among the alphas, the index is simply the position.
inline constexpr int kTransparencyChannel = 4;
inline constexpr int kLayerMaskChannel = 5;
inline constexpr int kSmartFilterMaskChannel = 6;

// What lies outside a layer that has no fallback layer.
enum class OutsideMode {
    FillAll,      // the fill colour in every plane
    FillColors,   // the fill colour, fully transparent
    ExtendEdges,  // the nearest pixel, fully transparent
};

struct LayerChannels {
    const Kolvarium::Channel* firstColor = nullptr;
    const Kolvarium::Channel* transparency = nullptr;
};

// Null when there is no such channel.
[[nodiscard]] const Kolvarium::Channel* FindChannelDescriptor(LayerSelector layer, int channelIndex);
// When the user has targeted a mask or an alpha channel and no colour, that stands for the colours.
[[nodiscard]] LayerChannels FindLayerChannels(LayerSelector layer);

// Into the first plane. The selection, which the host keeps in 8 bits, is widened to the pixmap's depth. `fillValue`
// holds the bits of one sample.
void ReadChannelIntoPixmap(CBasicPixmap& pixmap, LayerSelector layer, int channelIndex = 0, uint32_t fillValue = 0);

// The colours and, if the pixmap has a plane for it, the transparency, which is opaque for a layer without one.
// The fallback layer shows wherever the layer does not reach. `fillColor` holds one sample for each plane; null is 0.
void ReadDocumentPlanes(CBasicPixmap& pixmap, LayerSelector layer, LayerSelector fallback = LayerSelector::None,
                        OutsideMode outside = OutsideMode::FillAll, const void* fillColor = nullptr);

}  // namespace Welkin
