/*
 * Makes a pane look as if it interrupts its parent's frame line. On construction it widens the
 * frame's inset on one edge to make room for itself. When drawing, it splits its bounds in two:
 * near visible children it paints what lies behind the parent, which hides the line, and elsewhere
 * it paints the parent itself. The background it reports is likewise the grandparent's, moved into
 * its own coordinates.
 */
#include "welkin/controls/groups/CFrameInsert.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/views/panes/CFramePane.h"

namespace Welkin {
namespace {

constexpr double kGapAroundChildren = 2.0;

// The vertical alignment decides first: end means bottom and start means top, whatever the
// horizontal one is. Left and right are chosen only when the vertical one is neither. The edge
// only ever grows: with a height of 16, a top inset of 4 becomes 16, while one of 20 stays 20.
CDoubleRect WidenEdge(CDoubleRect insets, const UlxLayoutRecord& record, CDoublePoint size) {
    using enum ELayoutAlignment;
    if (record.vertical == kEnd) {
        insets.bottom = std::max(insets.bottom, size.y);
    } else if (record.vertical != kStart && record.horizontal == kStart) {
        insets.left = std::max(insets.left, size.x);
    } else if (record.vertical != kStart && record.horizontal == kEnd) {
        insets.right = std::max(insets.right, size.x);
    } else {
        insets.top = std::max(insets.top, size.y);
    }
    return insets;
}

}  // namespace

CFrameInsert::CFrameInsert(CView* parent, UlxGeneratorContext& context) : CPane(parent, context) {
    // Under a parent that is not a CFramePane no inset changes, and the pane only draws.
    if (auto* frame = dynamic_cast<CFramePane*>(parent)) {
        frame->SetFrameInsets(WidenEdge(frame->GetFrameInsets(), context.record, GetBounds().Size()));
    }
}

CFrameInsert::InsertRegions CFrameInsert::GetInsertRegions() const {
    CRegion around;
    for (const CPane* child : GetChildren()) {
        if (child->IsVisible()) {
            const CDoubleRect footprint = child->LocalToParentRect(child->GetInteriorRegion().GetBoundsRect());
            // A negative inset enlarges the rectangle: a child's footprint of 40 by 12 becomes 44
            // by 16, which leaves a gap of 2 on each side.
            around = around | CRegion(footprint.InsetBy(-kGapAroundChildren, -kGapAroundChildren));
        }
    }
    const CRegion bounds(GetBounds());
    // The grown footprints may reach past the pane or overlap one another. The region operations
    // clip them to the bounds and merge them, so no point belongs to both parts.
    return {.outer = bounds - around, .around = bounds & around};
}

ViewBackground CFrameInsert::GetBackgroundPaint() const {
    const CView* parent = GetParent();
    if (parent == nullptr || parent->GetParent() == nullptr) {
        return CPane::GetBackgroundPaint();
    }
    ViewBackground background = parent->GetParent()->GetBackgroundPaint();
    // The origin arrives in the grandparent's coordinates and goes down two levels, first to the
    // parent's and then to this pane's. Without both steps a pattern would not line up with the
    // one around the frame.
    background.patternOrigin = ParentToLocal(parent->ParentToLocal(background.patternOrigin));
    return background;
}

void CFrameInsert::DrawContent(const CDrawArea& area) {
    const InsertRegions regions = GetInsertRegions();
    DrawClipped(area, area.GetRegion() & regions.outer, [this](const CDrawArea& part) { DrawParentBehind(part); });
    DrawClipped(area, area.GetRegion() & regions.around,
                [this](const CDrawArea& part) { DrawGrandparentBehind(part); });
}

// Directly inside a window there is no grandparent and no frame line to hide, so the window itself shows.
void CFrameInsert::DrawGrandparentBehind(const CDrawArea& area) {
    auto* parent = dynamic_cast<CPane*>(GetParent());
    if (parent == nullptr) {
        DrawParentBehind(area);
        return;
    }
    const CSavedPortState saved(area.GetPort());
    // The parent draws in its own coordinates, so the port's origin and the region are both
    // converted. Converting only one would put the background in the wrong place. The port state
    // is saved first because the origin is changed here.
    area.GetPort().OffsetOrigin(GetLocalOrigin());
    parent->DrawParentBehind(CDrawArea(area, LocalToParentRegion(area.GetRegion())));
}

}  // namespace Welkin
