#include "welkin/views/windows/CWindowPlacement.h"

#include <algorithm>
#include <array>
#include <string>

#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/runtime/base/CContainer.h"

namespace Welkin {

namespace {

constexpr std::uint32_t kStreamVersion = 2;
// Far beyond any desktop. A larger number, or one that is none, comes from a damaged record.
constexpr double kLargestCoordinate = 1e6;

// In the order of the stream.
template <class Placement>
auto ListCoordinates(Placement& placement) {
    auto& last = placement.lastRect;
    auto& user = placement.userRect;
    return std::array{&last.left,        &last.top,         &last.right,           &last.bottom,
                      &user.left,        &user.top,         &user.right,           &user.bottom,
                      &placement.size.x, &placement.size.y, &placement.position.x, &placement.position.y};
}

// Start and length of the client area along one axis of the work area.
std::pair<double, double> PlaceAlong(double low, double high, double insetLow, double insetHigh, double size,
                                     double position) {
    const double border = insetHigh - insetLow;
    const double length = size < 0.0 ? (high - low) * (-size / 100.0) - border : std::max(size, 1.0);
    const double offset = position < 0.0 ? (high - low - (length + border)) * (-position / 100.0) : position;
    return {low + offset - insetLow, length};
}

CDoubleRect ReadRect(const UlxGeneratorContext& context, const std::string& prefix) {
    const auto edge = [&](const char* name) { return GetLengthAttribute(context, prefix + name, 0.0); };
    return {edge("left"), edge("top"), edge("right"), edge("bottom")};
}

}  // namespace

void CWindowPlacement::SetRects(EWindowState newState, const CDoubleRect& last, const CDoubleRect& user) {
    state = newState;
    lastRect = last;
    userRect = user;
}

void CWindowPlacement::SetDefaultSize(CDoublePoint fallback) {
    size = {size.x == 0.0 ? fallback.x : size.x, size.y == 0.0 ? fallback.y : size.y};
}

CDoubleRect CWindowPlacement::ComputeClientFrame(const CDoubleRect& workArea, const CDoubleRect& frameInsets) const {
    const CDoubleRect area = workArea.InsetBy(slopX, slopY);
    const auto [left, width] =
        PlaceAlong(area.left, area.right, frameInsets.left, frameInsets.right, size.x, position.x);
    const auto [top, height] =
        PlaceAlong(area.top, area.bottom, frameInsets.top, frameInsets.bottom, size.y, position.y);
    return CDoubleRect::FromOriginAndSize({left, top}, {width, height});
}

void CWindowPlacement::ReadFromLayout(const UlxGeneratorContext& context) {
    const CWindowPlacement defaults;
    state = static_cast<EWindowState>(GetIntAttribute(context, "window_state", defaults.state));
    monitor = static_cast<EMonitorChoice>(GetIntAttribute(context, "window_monitor", defaults.monitor));
    size = {GetLengthAttribute(context, "window_size_x", context.record.width.value_or(0.0)),
            GetLengthAttribute(context, "window_size_y", context.record.height.value_or(0.0))};
    position = {GetLengthAttribute(context, "window_position_x", 0.0),
                GetLengthAttribute(context, "window_position_y", 0.0)};
    slopX = static_cast<std::int16_t>(GetIntAttribute(context, "window_slop_x", defaults.slopX));
    slopY = static_cast<std::int16_t>(GetIntAttribute(context, "window_slop_y", defaults.slopY));
    lastRect = ReadRect(context, "window_last_");
    userRect = ReadRect(context, "window_user_");
}

void CWindowPlacement::WriteTo(CStream& stream) const {
    CMemoryContainer body;
    body.SetSwapped(stream.IsSwapped());
    body.WriteValue<std::int32_t>(state);
    body.WriteValue<std::int32_t>(monitor);
    for (const double* coordinate : ListCoordinates(*this)) {
        body.WriteValue(*coordinate);
    }
    body.WriteValue(slopX);
    body.WriteValue(slopY);

    stream.WriteUInt32(kStreamVersion);
    stream.WriteUInt32(static_cast<std::uint32_t>(body.GetLength()));
    stream.WriteContainer(body);
}

void CWindowPlacement::ReadFrom(CStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    const std::uint32_t length = stream.ReadUInt32();
    if (version != kStreamVersion) {
        stream.Skip(length);
        return;
    }
    CMemoryContainer body;
    stream.ReadIntoContainer(body, length);

    CWindowPlacement stored;
    stored.state = static_cast<EWindowState>(body.ReadValue<std::int32_t>());
    stored.monitor = static_cast<EMonitorChoice>(body.ReadValue<std::int32_t>());
    bool plausible = true;
    for (double* coordinate : ListCoordinates(stored)) {
        *coordinate = body.ReadValue<double>();
        plausible = plausible && std::abs(*coordinate) <= kLargestCoordinate;
    }
    stored.slopX = body.ReadValue<std::int16_t>();
    stored.slopY = body.ReadValue<std::int16_t>();
    if (plausible) {
        *this = stored;
    }
}

}  // namespace Welkin
