#include "welkin/controls/progress/CSystemProgress.h"

#include "welkin/layout/generator/UlxGeneratorContext.h"

namespace Welkin {

namespace {

constexpr double kLeastWidth = 16.0;
constexpr double kDefaultWidth = 100.0;
constexpr double kDefaultHeight = 14.0;
constexpr double kBandWidth = 2.0;

}  // namespace

double SystemProgressDefaultHeight() {
    return kDefaultHeight;
}

void CSystemProgress::MeasureLayout(CView&, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(kDefaultWidth, kDefaultHeight);
}

CDoublePoint CSystemProgress::GetMinimumSize() const {
    return {kLeastWidth, kDefaultHeight};
}

CDoublePoint CSystemProgress::GetPreferredSize() const {
    return {kDefaultWidth, kDefaultHeight};
}

CDoubleRect CSystemProgress::GetBarRect() const {
    return GetContentRect().InsetBy(kBandWidth, kBandWidth);
}

void CSystemProgress::DrawOutsideBar(const CDrawArea& area) {
    area.GetPort().FillRegion(area.GetRegion(), GetBackgroundPaint().paint);
}

}  // namespace Welkin
