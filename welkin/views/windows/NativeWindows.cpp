/*
 * Answers which process a window belongs to and which windows the thread has, and converts
 * coordinates between the views' doubles and the integers of native calls and messages.
 */
#include "welkin/views/windows/NativeWindows.h"

#include <algorithm>
#include <limits>

#include "welkin/runtime/process/CReporter.h"

namespace Welkin {

// The system returns thread 0 for a handle that is no longer a window, which counts as not ours.
bool BelongsToThisProcess(HWND handle) {
    DWORD process = 0;
    return handle != nullptr && ::GetWindowThreadProcessId(handle, &process) != 0 && process == ::GetCurrentProcessId();
}

std::uint32_t GetKindCode(EWindowObjectKind kind) {
    const CProcess* process = GetProcess();
    return process != nullptr ? process->GetWindowKindCode(kind) : 0;
}

std::vector<HWND> ListThreadWindows() {
    const auto append = [](HWND handle, LPARAM list) -> BOOL {
        // An exception must not pass through the system's enumeration, so a failed push_back is
        // reported and the listing goes on without that window.
        CatchAndReport([&] { reinterpret_cast<std::vector<HWND>*>(list)->push_back(handle); });
        return TRUE;
    };
    std::vector<HWND> handles;
    ::EnumThreadWindows(::GetCurrentThreadId(), append, reinterpret_cast<LPARAM>(&handles));
    return handles;
}

CIntRect ToNativeEdges(const CDoubleRect& pixels) {
    // Integer division gives 1073741823, so the widest possible span is 2147483646, one below the
    // largest int.
    static constexpr double kFarthestEdge = std::numeric_limits<int>::max() / 2;
    const auto held = [](double edge) { return std::clamp(edge, -kFarthestEdge, kFarthestEdge); };
    return CIntRect(CDoubleRect(held(pixels.left), held(pixels.top), held(pixels.right), held(pixels.bottom)));
}

// The casts restore the sign that LOWORD and HIWORD drop: 0xFFF6 is -10, not 65526.
CDoublePoint PointFromLParam(LPARAM lParam) {
    return CDoublePoint(static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam)));
}

}  // namespace Welkin
