// The small records that views take and answer.
#pragma once

#include <cstdint>
#include <optional>

#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/runtime/base/CObjID.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// What a view is constructed from.
struct ViewSetup {
    CDoubleRect frame{};        // In the parent's coordinates.
    std::uint32_t options = 0;  // kView_ bits.
    std::uint32_t binding = 0;  // kBind_ bits.
    CObjID id{};
    std::optional<CDoublePoint> imageSize{};  // The scrollable extent; the frame's size when absent.
};

// A tab stop is always a bullseye, and a bullseye always a target.
struct TargetOptions {
    bool target = false;    // May lie on the target chain.
    bool bullseye = false;  // May hold the keyboard target itself.
    bool tabStop = false;
};

struct ViewBackground {
    CPaintState paint;
    CDoublePoint patternOrigin{};
};

// The point of the content that is to lie at the given fractions of the bounds: 0 is the top left, 0.5 the centre.
struct ContentAnchor {
    CDoublePoint position{};
    CDoublePoint fraction{};
};

struct ScrollModes {
    bool entire = false;  // Redraw everything instead of copying pixels.
    bool chunky = false;  // Draw the uncovered strips one by one.
};

struct ScrollOptions {
    bool notify = true;       // Run DidScroll afterwards.
    bool prefocused = false;  // The caller has focused and clipped the port; only what is inside that clip scrolls.
};

struct ScrollReport {
    CDoublePoint delta;
    CDoublePoint position;
    CDoublePoint range;
    CDoublePoint size;
};

// Too small on both axes to be worth scrolling by.
[[nodiscard]] bool IsNegligibleScroll(CDoublePoint delta);

enum class WheelAxis { kHorizontal = 1, kVertical = 2 };

}  // namespace Welkin
