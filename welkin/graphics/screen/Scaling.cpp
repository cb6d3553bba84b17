#include "welkin/graphics/screen/Scaling.h"

#include <algorithm>
#include <cmath>

#include "welkin/runtime/process/CProcess.h"

namespace Welkin {
namespace {

constexpr double kDeviceRoundingBias = 0.51;
constexpr CDoublePoint kIconCellSize{29.0, 25.0};

}  // namespace

double RoundToDevice(double value) {
    return std::floor(value + kDeviceRoundingBias);
}

CDoubleRect ScaleRectRounded(const CDoubleRect& rect, float factor) {
    const auto edge = [scale = static_cast<double>(factor)](double value) { return RoundToDevice(value * scale); };
    return {edge(rect.left), edge(rect.top), edge(rect.right), edge(rect.bottom)};
}

CDoubleRect ScaleRectSize(const CDoubleRect& rect, double factor) {
    return CDoubleRect::FromOriginAndSize(rect.TopLeft(), rect.Size() * factor);
}

CIntRect ScaleRectSizeToInt(const CDoubleRect& rect, double factor) {
    return CIntRect::FromDoubleRect(ScaleRectSize(rect, factor));
}

CDoubleRect UnscaleRectSize(const CIntRect& rect, double factor) {
    const CDoubleRect device = CDoubleRect::FromIntRect(rect);
    return CDoubleRect::FromOriginAndSize(device.TopLeft(), device.Size() / factor);
}

CDoubleRect ScaleRectOrigin(const CDoubleRect& rect, double factor) {
    return rect.MovedTo(rect.TopLeft() * factor);
}

CDoubleRect UnscaleRectOrigin(const CDoubleRect& rect, double factor) {
    return factor > 0.0 ? rect.MovedTo(rect.TopLeft() / factor) : rect;
}

float GetCachedUiScale() {
    static const float scale = GetProcess() ? GetProcess()->GetUiScale() : 1.0f;
    return scale;
}

double ScaleByUiFactor(double length, bool unscaled) {
    return length * (unscaled ? 1.0 : std::max<double>(1.0, GetCachedUiScale())) + 0.5;
}

CDoublePoint GetScaledIconCellSize(bool unscaled) {
    if (unscaled) {
        return kIconCellSize;
    }
    const double scale = std::max<double>(0.0, GetCachedUiScale());
    return {scale * kIconCellSize.x + 0.5, scale * kIconCellSize.y + 0.5};
}

}  // namespace Welkin
