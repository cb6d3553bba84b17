// Small questions about native windows, whoever made them.
#pragma once

#include <cstdint>
#include <vector>

#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/CProcess.h"

namespace Welkin {

[[nodiscard]] bool BelongsToThisProcess(HWND handle);
// The process's mark for that kind of object; 0 when there is no process.
[[nodiscard]] std::uint32_t GetKindCode(EWindowObjectKind kind);
// The top-level windows of this thread, as they are now.
[[nodiscard]] std::vector<HWND> ListThreadWindows();
// Edges in pixels, truncated toward zero. An edge too far out for a native window, as a huge layout gives, is held
// just inside 2^30 either way: far enough for any screen, and near enough that a width or height between any two edges
// still fits.
[[nodiscard]] CIntRect ToNativeEdges(const CDoubleRect& pixels);
// The point of a mouse or pointer message. It is negative left of and above the origin.
[[nodiscard]] CDoublePoint PointFromLParam(LPARAM lParam);

}  // namespace Welkin
