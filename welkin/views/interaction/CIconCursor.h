// Cursors built from the framework's own images, one for normal and one for high-resolution screens.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/runtime/base/Handles.h"
#include "welkin/views/interaction/CCursor.h"

namespace Welkin {

class CPixmap;

// Both take 8-bit planes, and answer null for an empty pixmap or when the system fails.
[[nodiscard]] UniqueIcon CreateCursorFromPixmap(const CPixmap& pixmap, CIntPoint hotSpot);
// Enlarges an image of `density` (1 or 2) pixels to the unit that is too small for the nearest whole scale. The hot
// spot is in the image's own pixels.
[[nodiscard]] UniqueIcon MakeScaledCursor(const CPixmap& pixmap, CIntPoint hotSpot, int density, double scale);

// Setting one that has no normal cursor does nothing.
class CCustomCursor : public CCursor {
public:
    CCustomCursor() = default;
    CCustomCursor(UniqueIcon normal, UniqueIcon highResolution);

    void Set() override;

protected:
    void Show(bool preferHighResolution) const;

    UniqueIcon normal_;
    UniqueIcon highResolution_;
};

// Rebuilds its cursors when the pointer has come to a monitor of another scale.
class CIconCursor : public CCustomCursor {
public:
    // From the icon pack.
    explicit CIconCursor(std::uint16_t id) : CIconCursor(CPixmapPair::CPixmapPairFromId(id)) {}
    // The hot spot is in units. The high-resolution one, in the pixels of the double-resolution image, is twice it
    // unless given.
    CIconCursor(const CPixmapPair& images, CIntPoint hotSpot, std::optional<CIntPoint> highResolutionHotSpot = {});

    void Set() override;

private:
    explicit CIconCursor(const CPixmapPair& loaded) : CIconCursor(loaded, loaded.GetHotSpot()) {}
    void Build(double scale);

    CPixmapPair images_;
    CIntPoint hotSpot_;
    CIntPoint highResolutionHotSpot_;
    double scale_ = 1.0;
};

}  // namespace Welkin
