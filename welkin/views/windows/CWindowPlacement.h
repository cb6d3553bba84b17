// Where a window goes when it opens, and where it was when it was last hidden. Callers store it between runs.
#pragma once

#include <cstdint>

#include "welkin/layout/constants/WindowConstants.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CStream;
class UlxGeneratorContext;

struct CWindowPlacement {
    // As a size it fills the work area; as a position it centres.
    static constexpr double kFill = -100.0;
    static constexpr double kCentered = -50.0;

    CWindowPlacement() = default;
    CWindowPlacement(EMonitorChoice choice, CDoublePoint clientSize, CDoublePoint framePosition)
        : monitor(choice), size(clientSize), position(framePosition) {}
    CWindowPlacement(EWindowState newState, const CDoubleRect& rect) { SetState(newState, rect); }

    [[nodiscard]] const CDoubleRect& GetLastRect() const { return lastRect; }
    [[nodiscard]] const CDoubleRect& GetUserRect() const { return userRect; }
    void SetRects(EWindowState newState, const CDoubleRect& last, const CDoubleRect& user);
    void SetState(EWindowState newState, const CDoubleRect& rect) { SetRects(newState, rect, rect); }
    // Replaces a width or height of 0.
    void SetDefaultSize(CDoublePoint fallback);

    // The client frame that size and position ask for. Everything is in view units, corners included.
    [[nodiscard]] CDoubleRect ComputeClientFrame(const CDoubleRect& workArea, const CDoubleRect& frameInsets) const;

    void ReadFromLayout(const UlxGeneratorContext& context);
    // 116 bytes. A record of another version is skipped, and one that cannot be read changes nothing.
    void WriteTo(CStream& stream) const;
    void ReadFrom(CStream& stream);

    bool operator==(const CWindowPlacement&) const = default;

    EWindowState state = kWinState_Default;  // The default state goes by size and position, the others by a rectangle.
    EMonitorChoice monitor = kMonitor_Main;
    CDoubleRect lastRect;             // The client frame, in screen form.
    CDoubleRect userRect;             // The same before full screen.
    CDoublePoint size{kFill, kFill};  // Of the client area; if negative, the frame's percentage of the work area.
    CDoublePoint position;            // Of the frame in the work area; if negative, a percentage of the free space.
    std::int16_t slopX = 2;           // View units kept free inside the work area.
    std::int16_t slopY = 2;
};

}  // namespace Welkin
