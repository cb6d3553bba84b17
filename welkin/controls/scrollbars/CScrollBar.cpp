/*
 * Keeps one scroll state in two forms: the CNumber value, range and page, and a scaled integer
 * copy in native_ that drawing and hit testing read. SendScrollInfo pushes the first into the
 * native window, and StoreScrollInfo catches the resulting message to fill the second. Input runs
 * the other way: a press, a timer tick or a menu choice becomes a scroll code for the parent
 * window, and HandleScrollCode turns a code into a new value and reports it. pressedPart_ links
 * the mouse handlers: a press sets it, repeats and drags depend on it, and EndPress clears it.
 */
#include "welkin/controls/scrollbars/CScrollBar.h"

#include "welkin/controls/scrollbars/CScrollContextMenu.h"
#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/CReporter.h"

namespace Welkin {
namespace {

using enum ScrollbarPart;

constexpr const wchar_t* kControlProperty = L"WelkinCustomScrollbar";
constexpr UINT_PTR kRepeatTimer = 6756;
constexpr UINT kRepeatMilliseconds = 100;
constexpr double kSnapBackDistance = 100.0;
constexpr double kUnmovedTolerance = 0.01;
// A scroll message has 16 signed bits for the position.
constexpr double kWidestNativeSpan = 32767.0;
// Keeps a huge page within 32 bits, even after SendScrollInfo adds the span to it.
constexpr double kLongestNativeLength = 1e9;

// Shared by all bars: a scroll code that arrives while another is still being reported is
// swallowed, so a listener cannot start a nested gesture.
bool isHandlingScrollCode = false;

// Serves horizontal bars too, since the SB_LINELEFT family has the same values. The thumb and
// kNone have no step, which also keeps RepeatStep idle for them.
std::optional<std::uint16_t> GetStepCode(ScrollbarPart part) {
    switch (part) {
        case kFirstArrow: return SB_LINEUP;
        case kSecondArrow: return SB_LINEDOWN;
        case kPageBefore: return SB_PAGEUP;
        case kPageAfter: return SB_PAGEDOWN;
        default: return std::nullopt;
    }
}

// The halves are signed: with the mouse captured, a pointer left of or above the bar gives
// negative coordinates. 0xFFFB must read as -5, not 65531.
CIntPoint GetMessagePixel(const NativeMessage& message) {
    return {static_cast<std::int16_t>(LOWORD(message.lParam)), static_cast<std::int16_t>(HIWORD(message.lParam))};
}

}  // namespace

CScrollBar::CScrollBar(CView* parent, UlxGeneratorContext& context)
    : CScrollBar(parent, context, ReadScrollbarSetup(context)) {}

CScrollBar::CScrollBar(CView* parent, UlxGeneratorContext& context, const ScrollbarSetup& bar)
    : CSystemControl(parent, context),
      CScrollbarControl(bar.range.value, bar.range.minimum, bar.range.maximum, bar.steps),
      axis_(bar.GetAxis(GetBounds())) {
    CreateNativeScrollBar();
}

CScrollBar::CScrollBar(CView* parent, const ViewSetup& setup, const ScrollbarSetup& bar)
    : CSystemControl(parent, setup, parent->GetControlFont()),
      CScrollbarControl(bar.range.value, bar.range.minimum, bar.range.maximum, bar.steps),
      axis_(bar.GetAxis(setup.frame)) {
    CreateNativeScrollBar();
}

// The property comes last, so the timer procedure can find the bar only once its state has been
// sent. Without a context no window is made, and none of this runs.
void CScrollBar::CreateNativeScrollBar() {
    if (GetContext() == nullptr) {
        return;
    }
    const DWORD style = IsVertical() ? SBS_VERT : SBS_HORZ;
    CreateControlWindow({.className = L"SCROLLBAR", .style = style, .rect = GetContentRect()});
    SendScrollInfo();
    SyncNativeState();
    SyncEnabled();
    ::SetPropW(GetNativeHandle(), kControlProperty, this);
}

void CScrollBar::Dispose() {
    // Cleared before the window goes, so that a loss of capture during teardown finds no press to
    // end and sends no codes to the parent.
    pressedPart_ = kNone;
    if (const HWND window = GetNativeHandle()) {
        ::RemovePropW(window, kControlProperty);
    }
    CSystemControl::Dispose();
}

void CScrollBar::MeasureLayout(CView& /*container*/, UlxGeneratorContext& context) {
    MeasureScrollbar(context, GetSystemScrollBarWidth(), GetSystemScrollBarLength());
}

CDoublePoint CScrollBar::GetMinimumSize() const {
    return axis_.MakePoint(GetSystemScrollBarLength(), GetSystemScrollBarWidth());
}

// An empty range disables the native window even if the pane itself is enabled, so each change of
// range, activity or enabling has to come through here.
void CScrollBar::SyncEnabled() {
    EnableNativeWindow(IsActive() && IsEnabled() && minimum_ < maximum_);
}

void CScrollBar::DidEnable() {
    SyncEnabled();
}

void CScrollBar::DidActivate() {
    CPane::DidActivate();  // NOLINT(bugprone-parent-virtual-call): the base would enable a bar without a range.
    SyncEnabled();
}

// --- The value and its native form -----------------------------------------------------------------------------------

void CScrollBar::SetValueRangeAndPage(CNumber value, CNumber minimum, CNumber maximum, CNumber page) {
    if (!StoreValueRangeAndPage(value, minimum, maximum, page)) {
        return;
    }
    SendScrollInfo();
    SyncEnabled();
    // SendScrollInfo passes no redraw flag, so StoreScrollInfo does not invalidate and it must be
    // done here.
    if (IsVisible()) {
        InvalidateNative();
    }
}

// Rounds up so that a fractional range keeps a step for its remainder: 0 to 2.5 gives 3. A range
// of 100000 is cut to 32767, and positions are then scaled.
std::int32_t CScrollBar::GetNativeSpan() const {
    return static_cast<std::int32_t>(std::min(std::ceil(maximum_ - minimum_), kWidestNativeSpan));
}

// Scales a length in value units to native units. With a range of 0 to 100000, a page of 1000
// becomes 32767 * 1000 / 100000 = 327.67, rounded to 328. The early return avoids dividing by an
// empty range, and negative lengths become 0.
std::int32_t CScrollBar::ToNativeLength(CNumber length) const {
    if (maximum_ == minimum_) {
        return 0;
    }
    const double rounded = RoundHalfAwayFromZero(GetNativeSpan() * length / (maximum_ - minimum_));
    return static_cast<std::int32_t>(std::clamp(rounded, 0.0, kLongestNativeLength));
}

void CScrollBar::SendScrollInfo() {
    // The system limits the position to nMax - (nPage - 1), so the maximum is raised by page - 1
    // to keep the whole span reachable. For a span of 100 and a page of 10, nMax is 109 and the
    // last position 100. A page of 0 adds nothing.
    const std::int32_t page = ToNativeLength(steps_.page);
    const SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                          .fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                          .nMin = 0,
                          .nMax = GetNativeSpan() + std::max(page - 1, 0),
                          .nPage = static_cast<UINT>(page),
                          .nPos = ToNativeLength(value_ - minimum_),
                          .nTrackPos = 0};
    ::SetScrollInfo(GetNativeHandle(), SB_CTL, &info, FALSE);
}

// Mirrors what the native window is told into native_, taking just the fields that the mask names,
// and then lets the native procedure store it as well.
LRESULT CScrollBar::StoreScrollInfo(const NativeMessage& message) {
    const NativeScrollState before = native_;
    if (const auto* info = reinterpret_cast<const SCROLLINFO*>(message.lParam)) {
        if ((info->fMask & SIF_RANGE) != 0) {
            native_.minimum = info->nMin;
            native_.maximum = info->nMax;
        }
        native_.page = (info->fMask & SIF_PAGE) != 0 ? static_cast<std::int32_t>(info->nPage) : native_.page;
        native_.position = (info->fMask & SIF_POS) != 0 ? info->nPos : native_.position;
    }
    // Without the redraw flag, or the system would paint its own bar.
    const LRESULT result = CallNativeProc({message.id, FALSE, message.lParam});
    // During a thumb drag the bar is drawn from trackPosition_, and DragThumb invalidates it
    // whenever that changes.
    if (message.wParam != FALSE && native_ != before && pressedPart_ != kThumb) {
        InvalidateNative();
    }
    return result;
}

// Answers from the mirrored state instead of asking the native procedure, and leaves fields
// outside the mask as the caller had them.
LRESULT CScrollBar::AnswerScrollInfo(SCROLLINFO* info) const {
    if (info == nullptr) {
        return FALSE;
    }
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = native_.minimum;
        info->nMax = native_.maximum;
    }
    info->nPage = (info->fMask & SIF_PAGE) != 0 ? static_cast<UINT>(native_.page) : info->nPage;
    info->nPos = (info->fMask & SIF_POS) != 0 ? native_.position : info->nPos;
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        info->nTrackPos = trackPosition_;
        *info = GetSDKWrapper().ScrollInfoToDevice(GetNativeHandle(), *info);
    }
    return TRUE;
}

// Gives the value a code aims at, not yet clamped; codes without a target, such as SB_ENDSCROLL,
// give nothing.
std::optional<CNumber> CScrollBar::GetValueForCode(std::uint16_t code, std::int16_t position) const {
    switch (code) {
        case SB_LINEUP: return value_ - steps_.buttonIncrement;
        case SB_LINEDOWN: return value_ + steps_.buttonIncrement;
        case SB_PAGEUP: return value_ - steps_.pageIncrement;
        case SB_PAGEDOWN: return value_ + steps_.pageIncrement;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // Reverses the scaling of ToNativeLength. With a range of 0 to 2.5 the span is 3, so
            // position 3 gives 2.5 and position 1 about 0.83. A span of 0 would divide by zero.
            return GetNativeSpan() == 0 ? minimum_ : minimum_ + (maximum_ - minimum_) * position / GetNativeSpan();
        case SB_TOP: return minimum_;
        case SB_BOTTOM: return maximum_;
        default: return std::nullopt;
    }
}

// Stores the value before reporting, so that listeners who ask the bar already see the new one. A
// single step from 10 to 11 reports began (10), moved (10 to 11), changed (10 to 11) and ended. A
// step against a limit changes nothing and reports just began and ended.
bool CScrollBar::HandleScrollCode(std::uint16_t code, std::uint16_t position) {
    if (isHandlingScrollCode) {
        return true;
    }
    const ScopedValue handling(isHandlingScrollCode, true);
    // Taken out at once, so the gesture stays open only if the SB_THUMBTRACK branch below puts its
    // start back.
    const std::optional<CNumber> startSoFar = std::exchange(gestureStart_, std::nullopt);
    const std::optional<CNumber> aim = GetValueForCode(code, static_cast<std::int16_t>(position));
    if (!aim) {
        return true;
    }

    const CNumber value = ClampValue(*aim, minimum_, maximum_);
    const CNumber before = std::exchange(value_, value);
    // The first code of a gesture starts from the value it found; later ones keep the start they
    // inherited, so kChanged compares against the whole gesture.
    const CNumber start = startSoFar.value_or(before);
    const bool ends = code != SB_THUMBTRACK;
    if (ends) {
        ::SetScrollPos(GetNativeHandle(), SB_CTL, ToNativeLength(value - minimum_), TRUE);
    } else {
        gestureStart_ = start;
    }

    const CSavedPortState saved(GetPort());
    const auto report = [&](EChangeKind kind, CNumber now, CNumber previous) {
        PassValueUp(CValMsg<CNumber>(this, GetID(), kind, now, previous, start));
    };
    if (!startSoFar) {
        report(EChangeKind::kTrackingBegan, start, start);
    }
    if (value != before) {
        report(EChangeKind::kTrackingMoved, value, before);
    }
    if (ends && value != start) {
        report(EChangeKind::kChanged, value, start);
    }
    if (ends) {
        report(EChangeKind::kTrackingEnded, value, before);
    }
    return true;
}

// --- The mouse -------------------------------------------------------------------------------------------------------

NativeBarLayout CScrollBar::GetPartRects() const {
    RECT pixels{};
    ::GetClientRect(GetNativeHandle(), &pixels);
    NativeScrollState shown = native_;
    // While the thumb is held it is shown where the drag has put it, whatever position the native
    // window holds.
    if (pressedPart_ == kThumb) {
        shown.position = trackPosition_;
    }
    return {CDoubleRect(FromRECT(pixels)) / GetScaleFactor(), shown};
}

CDoublePoint CScrollBar::ToBarPoint(CIntPoint clientPixel) const {
    return DeviceToLogical(CDoublePoint(clientPixel));
}

// Not through the DPI facade: a position is no length, and must arrive as it is at every scale.
void CScrollBar::SendScrollCode(std::uint16_t code, std::int32_t position) const {
    // The call returns after the parent has handled the code, so value and native state may have
    // changed by then. The position travels in 16 bits, which the capped span fits.
    const HWND window = GetNativeHandle();
    ::SendMessageW(::GetParent(window), IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                   reinterpret_cast<LPARAM>(window));
}

LRESULT CScrollBar::HandleLeftButtonDown(const NativeMessage& message) {
    const CDoublePoint pointer = ToBarPoint(GetMessagePixel(message));
    const NativeBarLayout layout = GetPartRects();
    const ScrollbarPart part = layout.HitTest(pointer);
    ::SetCapture(GetNativeHandle());
    pressedPart_ = part;

    if (part == kThumb) {
        const double start = layout.GetAxis().Along(layout.GetRect(kThumb)).low;
        // The grab offset keeps the thumb from jumping to the pointer: a thumb that starts at 40
        // and is grabbed at 46 has offset 6, and a pointer at 56 then puts it at 50.
        drag_ = {layout.GetAxis().Along(pointer) - start, start, native_.position};
        trackPosition_ = native_.position;
    } else if (const auto code = GetStepCode(part)) {
        ::SetTimer(GetNativeHandle(), kRepeatTimer, kRepeatMilliseconds, RepeatTimerProc);
        // Sent after the timer is set: if a listener takes the capture away during this call,
        // EndPress finds the timer and stops it.
        SendScrollCode(*code);
    }
    return 0;
}

void CALLBACK CScrollBar::RepeatTimerProc(HWND window, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
    // Looks the bar up by window instead of carrying a pointer, because Dispose removes the
    // property and a late tick then finds nothing. Exceptions are caught here, as they must not
    // pass through the system's callback.
    if (auto* bar = static_cast<CScrollBar*>(::GetPropW(window, kControlProperty))) {
        CatchAndReport([bar] { bar->RepeatStep(); });
    }
}

// A tick carries no pointer position, so the cursor is asked for. The layout is measured afresh
// each time: paging stops once the thumb has moved under the pointer, and pauses while the pointer
// is off the pressed part.
void CScrollBar::RepeatStep() {
    POINT cursor{};
    const auto code = GetStepCode(pressedPart_);
    if (code && ::GetCursorPos(&cursor) && ::ScreenToClient(GetNativeHandle(), &cursor) &&
        GetPartRects().PartContains(pressedPart_, ToBarPoint(FromPOINT(cursor)))) {
        SendScrollCode(*code);
    }
}

void CScrollBar::DragThumb(CDoublePoint pointer) {
    const NativeBarLayout layout = GetPartRects();
    const SliderAxis axis = layout.GetAxis();
    const Span across = axis.Across(layout.GetRect(kThumb));
    // Straying more than 100 units to either side of the thumb returns it to where it was pressed.
    // For a thumb 0 to 17 across, that means below -100 or above 117.
    const bool strays =
        axis.Across(pointer) < across.low - kSnapBackDistance || axis.Across(pointer) > across.high + kSnapBackDistance;
    const double start = axis.Along(pointer) - drag_.grabOffset;
    // Near the starting place the original position is used as it was, since converting the offset
    // back could round to a neighbouring one.
    const bool isBack = strays || IsNearlyEqual(start, drag_.startAtPress, kUnmovedTolerance);
    const std::int32_t position = isBack ? drag_.positionAtPress : layout.ThumbToPosition(start);
    if (std::exchange(trackPosition_, position) != position) {
        InvalidateNative();
        SendScrollCode(SB_THUMBPOSITION, position);
    }
}

// Can run twice for one press, as releasing the capture brings WM_CAPTURECHANGED and so calls it
// again. The exchange leaves kNone behind, so the second call sends nothing.
void CScrollBar::EndPress() {
    ::KillTimer(GetNativeHandle(), kRepeatTimer);
    const ScrollbarPart part = std::exchange(pressedPart_, kNone);
    if (part == kThumb) {
        SendScrollCode(SB_THUMBPOSITION, trackPosition_);
    }
    if (part != kNone) {
        SendScrollCode(SB_ENDSCROLL);
        InvalidateNative();
    }
}

LRESULT CScrollBar::HandleLeftButtonUp(const NativeMessage& /*message*/) {
    // Runs after EndPress, and also if a listener throws from it, so the mouse does not stay
    // captured.
    const ScopeExit release([] { ::ReleaseCapture(); });
    EndPress();
    return 0;
}

LRESULT CScrollBar::HandleRightButtonUp(const NativeMessage& message) {
    const CDoublePoint pointer = ToBarPoint(GetMessagePixel(message));
    const NativeBarLayout layout = GetPartRects();
    // Only the thumb and the page areas open the menu; a right click on an arrow does nothing.
    if (const ScrollbarPart part = layout.HitTest(pointer);
        part != kThumb && part != kPageBefore && part != kPageAfter) {
        return 0;
    }
    POINT onScreen = ToPOINT(GetMessagePixel(message));
    ::ClientToScreen(GetNativeHandle(), &onScreen);
    if (const auto code = CScrollContextMenu().AskScrollCode(GetNativeHandle(), onScreen)) {
        // Only SB_THUMBPOSITION needs a place. It comes from the layout and pointer at the click,
        // not from where the cursor stood when the item was chosen.
        SendScrollCode(*code, *code == SB_THUMBPOSITION ? layout.ThumbToPosition(layout.GetAxis().Along(pointer)) : 0);
        SendScrollCode(SB_ENDSCROLL);
    }
    return 0;
}

// --- Painting and the remaining messages -----------------------------------------------------------------------------

void CScrollBar::DrawContent(const CDrawArea& area) {
    area.GetPort().FillBorder(area.GetBounds(), {1, 1, 1, 1}, GetDrawTools()->GetBackgroundPaint(),
                              BorderFill::kExactBands);
    CSystemControl::DrawContent(area);
}

void CScrollBar::InvalidateNative() const {
    // A null handle would invalidate every window.
    if (const HWND window = GetNativeHandle()) {
        ::InvalidateRect(window, nullptr, FALSE);
    }
}

void CScrollBar::DrawScrollBar(HDC dc) {
    PaintFace(dc, [this](CSystemPort& port, const CDoubleRect&) { GetPartRects().Draw(port, axis_); });
}

LRESULT CScrollBar::HandlePaint(const NativeMessage& /*message*/) {
    PaintFaceOnPaint([this](CSystemPort& port, const CDoubleRect&) { GetPartRects().Draw(port, axis_); });
    return 0;
}

// Answers most of these without the native procedure, which would otherwise track the mouse and
// paint in its own way.
LRESULT CScrollBar::HandleOtherMessage(const NativeMessage& message) {
    switch (message.id) {
        case SBM_SETSCROLLINFO: return StoreScrollInfo(message);
        case SBM_GETSCROLLINFO: return AnswerScrollInfo(reinterpret_cast<SCROLLINFO*>(message.lParam));
        case WM_MOUSEMOVE:
            if (pressedPart_ == kThumb) {
                DragThumb(ToBarPoint(GetMessagePixel(message)));
            }
            return 0;
        case WM_TIMER: RepeatStep(); return 0;
        case WM_CAPTURECHANGED:
            // No release will come.
            EndPress();
            return 0;
        case WM_ENABLE:
            // The native procedure may paint its own bar over ours.
            CallNativeProc(message);
            InvalidateNative();
            return 0;
        // Claims the background as erased, so that no blank flashes up before the bar is painted.
        case WM_ERASEBKGND: return TRUE;
        case WM_NCPAINT:
            // The bar has no frame, so its client area is all of it.
            DrawScrollBar(ScopedWindowDC(GetNativeHandle()).Get());
            return 0;
        case WM_PRINT:
        case WM_PRINTCLIENT: DrawScrollBar(reinterpret_cast<HDC>(message.wParam)); return 0;
        default: return CSystemControl::HandleOtherMessage(message);
    }
}

}  // namespace Welkin
