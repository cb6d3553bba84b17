#include "welkin/views/interaction/StandardCursors.h"

#include <array>
#include <utility>

#include "welkin/views/interaction/CIconCursor.h"

namespace Welkin {

namespace {

constexpr std::uint16_t kFirstWaitFrameId = 26038;

// One cursor for each ID of the icon pack.
template <std::uint16_t kId>
CCursor& GetSharedCursor() {
    static CIconCursor cursor(kId);
    return cursor;
}

template <unsigned... kFrames>
constexpr auto ListWaitFrameGetters(std::integer_sequence<unsigned, kFrames...>) {
    return std::array{&GetSharedCursor<kFirstWaitFrameId + kFrames>...};
}

}  // namespace

CCursor& GetArrowCursor() {
    return GetSharedCursor<26000>();
}

CCursor& GetIBeamCursor() {
    return GetSharedCursor<26002>();
}

CCursor& GetCrosshairCursor() {
    return GetSharedCursor<26004>();
}

CCursor& GetDottedCrosshairCursor() {
    return GetSharedCursor<26032>();
}

CCursor& GetOpenHandCursor() {
    return GetSharedCursor<26005>();
}

CCursor& GetClosedHandCursor() {
    return GetSharedCursor<26006>();
}

CCursor& GetZoomInCursor() {
    return GetSharedCursor<26008>();
}

CCursor& GetZoomOutCursor() {
    return GetSharedCursor<26009>();
}

CCursor& GetZoomLimitCursor() {
    return GetSharedCursor<26010>();
}

CCursor& GetResizeVerticalCursor() {
    return GetSharedCursor<26017>();
}

CCursor& GetResizeHorizontalCursor() {
    return GetSharedCursor<26018>();
}

CCursor& GetResizeDiagonalCursor() {
    return GetSharedCursor<26019>();
}

CCursor& GetResizeAntiDiagonalCursor() {
    return GetSharedCursor<26020>();
}

CCursor& GetColumnSplitCursor() {
    return GetSharedCursor<26021>();
}

CCursor& GetRowSplitCursor() {
    return GetSharedCursor<26022>();
}

CCursor& GetMoveCursor() {
    return GetSharedCursor<26030>();
}

CCursor& GetFourWayMoveCursor() {
    return GetSharedCursor<26070>();
}

// The one cursor whose high-resolution hot spot is not twice its normal one.
CCursor& GetScrubCursor() {
    static CIconCursor cursor = [] {
        const CPixmapPair images = CPixmapPair::CPixmapPairFromId(26066);
        return CIconCursor(images, images.GetHotSpot(), CIntPoint(16, 16));
    }();
    return cursor;
}

CCursor& GetCellDragCursor() {
    return GetSharedCursor<26046>();
}

CWaitCursor::CWaitCursor() {
    for (unsigned frame = 0; frame < kWaitFrameCount; ++frame) {
        static_cast<void>(GetWaitFrameCursor(frame));
    }
}

void CWaitCursor::Set() {
    frame_ = (frame_ + 1) % kWaitFrameCount;
    GetWaitFrameCursor(frame_).Set();
}

void CWaitCursor::Reset() {
    frame_ = 0;
    GetWaitFrameCursor(frame_).Set();
}

CCursor& GetWaitCursor() {
    static CWaitCursor cursor;
    return cursor;
}

CCursor& GetWaitFrameCursor(unsigned frame) {
    static constexpr auto kGetters = ListWaitFrameGetters(std::make_integer_sequence<unsigned, kWaitFrameCount>());
    return kGetters[frame % kWaitFrameCount]();
}

}  // namespace Welkin
