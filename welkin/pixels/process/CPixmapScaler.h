// Scales a rectangle of one pixmap into a rectangle of another, at once or a sub-block at a time.
#pragma once

#include "welkin/pixels/process/CPixScaler.h"

namespace Welkin {

// The pixmaps are not owned. A rectangle that is empty or not inside its pixmap leaves the scaler with nothing to do.
class CPixmapScaler : public CPixScaler {
public:
    CPixmapScaler(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                  const CIntRect& sourceRect, ScaleDepth depth, PlaneRange destinationPlanes = {},
                  PlaneRange sourcePlanes = {});
    // Maps bounds to bounds.
    CPixmapScaler(CPixmap& destination, const CPixmap& source, ScaleDepth depth, PlaneRange destinationPlanes = {},
                  PlaneRange sourcePlanes = {});

    void SetPixmaps(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                    const CIntRect& sourceRect, PlaneRange destinationPlanes = {}, PlaneRange sourcePlanes = {});
    void SetPixmapsWhole(CPixmap& destination, const CPixmap& source, PlaneRange destinationPlanes = {},
                         PlaneRange sourcePlanes = {});
    // Forgets both pixmaps and resets.
    void Detach();

    // CPixScaler:
    // Starts the work again, even with the same rectangles.
    void SetMapping(const CIntRect& destination, const CIntRect& source) final;
    void Reset() final;

private:
    // CPixProcess:
    bool AdvanceTile(int column, int row, uint32_t& counter, Upstream upstream, const ProgressProc& progress) override;

    CPixmap* destination_ = nullptr;
    const CPixmap* source_ = nullptr;
    PlaneRange destinationPlanes_;
    PlaneRange sourcePlanes_;
};

// These run a scaler to its end.
void ScalePixmapRect(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                     const CIntRect& sourceRect, ScaleDepth depth, int destinationFirstPlane = 0,
                     int destinationPlaneCount = kAllPlanes, int sourceFirstPlane = 0,
                     int sourcePlaneCount = kAllPlanes);
void ScalePixmap(CPixmap& destination, const CPixmap& source, ScaleDepth depth, int destinationFirstPlane = 0,
                 int destinationPlaneCount = kAllPlanes, int sourceFirstPlane = 0, int sourcePlaneCount = kAllPlanes);

}  // namespace Welkin
