/*
 * Turns a stroke into a straight blur kernel, together with the size and region that go with it.
 * SetFromPoints derives all of these from the two points; SetRegion works the other way and
 * carries the stroke along when the region moves. In a stream the stroke follows the base data.
 */
#include "deblur/filter/model/PManualKernel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "deblur/engine/analyse/manualKernel.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"
#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"

namespace Project {
namespace {

constexpr int kSmallestSide = 10;

ZanthDeblur::matrix MakeStrokeKernel(const KernelStroke& stroke) {
    const int largestSide = KernelCollection::GetMaxKernelSize();
    const double right = double{stroke.end.x} - stroke.start.x;
    // Image rows count downwards, so the difference is reversed to make angles run
    // counter-clockwise.
    const double up = double{stroke.start.y} - stroke.end.y;
    // Whatever lies further out would be cut off anyway.
    const double length = std::min(std::hypot(right, up), 2.0 * largestSide);
    const double degrees = std::atan2(up, right) * 180 / std::numbers::pi;
    // A line blurs alike in both directions, so angles are folded into 0 to 180. From (10, 20) to
    // (40, 60) the length is 50 and the angle -53.13, which becomes 126.87, the same as for the
    // reverse stroke.
    return ZanthDeblur::makeManualKernel(static_cast<float>(length),
                                         static_cast<float>(degrees < 0 ? degrees + 180 : degrees), kSmallestSide,
                                         largestSide);
}

}  // namespace

PManualKernel::PManualKernel(const KernelSettings& settings) : PKernel({}, settings) {}

PManualKernel::PManualKernel(const LegacyKernelRecord& record) : PKernel(record), stroke_(record.stroke) {}

std::unique_ptr<PKernel> PManualKernel::Duplicate() const {
    return std::make_unique<PManualKernel>(*this);
}

void PManualKernel::SetFromPoints(CFloatPoint start, CFloatPoint end) {
    stroke_ = {start, end};
    if (stroke_.IsEmpty()) {
        return;
    }

    SetKernelImage(MakeStrokeKernel(stroke_));
    // The side comes from the finished image, since the limits on the side may make it differ from
    // the stroke's length.
    const int side = GetKernelImage().cols;
    GetSettings().kernelSize = side;
    GetEstimatedSettings() = GetSettings();

    const CIntPoint middle = CIntPoint(start + end) / 2;
    const CFloatRect region(ShiftIntoImage(CenterSquareIn(CIntRect::FromOriginAndSize(middle, {}), side)));
    // Calls the base version on purpose: the override would shift the stroke that was just stored.
    PKernel::SetRegion(region);
    SetEstimatedRegion(region);

    if (FilterDialog* dialog = GetFilter()->GetDialog()) {
        dialog->DidRedrawManualKernel();
    }
}

void PManualKernel::SetRegion(const CFloatRect& region) {
    const CFloatPoint oldCorner = GetRegion().TopLeft();
    PKernel::SetRegion(region);
    // Measured from the stored corner, after rounding to whole pixels, so that stroke and region
    // move by exactly the same amount.
    const CFloatPoint shift = GetRegion().TopLeft() - oldCorner;
    stroke_ = {stroke_.start + shift, stroke_.end + shift};
}

void PManualKernel::Read(CStream& stream) {
    PKernel::Read(stream);
    stroke_ = ReadStroke(stream);
}

void PManualKernel::Write(CStream& stream) const {
    PKernel::Write(stream);
    WriteStroke(stream, stroke_);
}

}  // namespace Project
