#include "welkin/controls/progress/CProgressBar.h"

#include <algorithm>
#include <bit>

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Clock.h"

namespace Welkin {

namespace {

constexpr double kPhaseSeconds = 0.05;
constexpr std::uint64_t kStripeRows = 0x87C3E1F0'783C1E0F;  // The top row is the most significant byte.

}  // namespace

BitPattern GetProgressStripes(std::uint32_t phase) {
    const std::uint64_t rows = std::rotl(kStripeRows, static_cast<int>(phase % kPatternSize) * kPatternSize);
    return {static_cast<std::uint32_t>(rows >> 32), static_cast<std::uint32_t>(rows)};
}

CProgressBar::CProgressBar(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context), autoHide_(ReadProgressAutoHide(context)), phaseTime_(GetTickSeconds()) {}

CProgressBar::CProgressBar(CView* parent, const ViewSetup& setup, bool autoHide)
    : CPane(parent, setup), autoHide_(autoHide), phaseTime_(GetTickSeconds()) {}

void CProgressBar::SetFraction(double done, double total, bool redraw) {
    SetValue(total != 0.0 ? done / total : 1.0, redraw);
}

void CProgressBar::SetValue(double value, bool redraw) {
    const double previous = std::exchange(value_, std::min(1.0, value));
    const double now = GetTickSeconds();
    const bool stripesMove = previous < 0.0 && value_ < 0.0 && now - phaseTime_ > kPhaseSeconds;
    if (stripesMove) {
        ++phase_;
        phaseTime_ = now;
    }
    if (stripesMove || value_ != previous) {
        OnValueChanged(previous, value_, redraw);
    }
}

void CProgressBar::OnValueChanged(double previous, double value, bool redraw) {
    if (IsHiddenAt(previous) || IsHiddenAt(value)) {
        RefreshOwn(redraw);
    } else {
        RefreshOwnRegion(CRegion(GetBarRect()), redraw);
    }
}

void CProgressBar::DrawContent(const CDrawArea& area) {
    if (IsHiddenAt(value_)) {
        CPane::DrawContent(area);
        return;
    }
    const CRegion bar(GetBarRect());
    DrawClipped(area, area.GetRegion() - bar, [this](const CDrawArea& part) { DrawOutsideBar(part); });
    DrawClipped(area, area.GetRegion() & bar, [this](const CDrawArea& part) { DrawBar(part); });
}

CPaintState CProgressBar::GetTrackPaint() const {
    return GetDrawTools()->GetPaint87();
}

void CProgressBar::DrawBar(const CDrawArea& area) {
    CSystemPort& port = area.GetPort();
    const CDoubleRect bar = GetBarRect();
    if (value_ < 0.0) {
        CPaintState stripes = CPaintState::CPaintStateFromPattern(GetProgressStripes(phase_));
        stripes.SetColor(GetDrawTools()->GetSelectionColor());
        port.FillRect(bar, stripes);
        return;
    }
    const double edge = bar.left + bar.Width() * value_;
    port.FillRect({bar.left, bar.top, edge, bar.bottom}, GetDrawTools()->GetSelectionPaint());
    port.FillRect({edge, bar.top, bar.right, bar.bottom}, GetTrackPaint());
}

}  // namespace Welkin
