// How the three size bars are built from layout elements.
#include "welkin/controls/sizebars/CSizeBar.h"

#include <string>

#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {
namespace {

// The thickness is measured along the bar's movement, and the length across it.
constexpr double kThickness = 7.0;
constexpr double kLeastLength = 11.0;

constexpr CodeReader<ESizeBarOrientation> ReadOrientation{"orientation"};
constexpr CodeReader<ESizeBarSnap> ReadSnapDirection{"snap_direction"};
constexpr CodeReader<ESizeBarLimit> ReadLimitKind{"limit_kind"};

// The side's name is a prefix: "left" reads "left_id" and "left_min". A missing minimum becomes 0,
// which means none.
SizeBarSide ReadSide(const UlxGeneratorContext& context, const std::string& side) {
    return {GetIdAttribute(context, side + "_id"), GetLengthAttribute(context, side + "_min", 0.0)};
}

// The orientation is passed in, since only the general bar reads it from the element. The names
// are passed in too, so "top" and "bottom" can fill the left and right sides.
SizeBarSetup ReadSetup(const UlxGeneratorContext& context, ESizeBarOrientation orientation, const char* leftName,
                       const char* rightName) {
    return {.orientation = orientation,
            .snap = ReadSnapDirection(context),
            .limit = ReadLimitKind(context),
            .left = ReadSide(context, leftName),
            .right = ReadSide(context, rightName),
            .animated = GetBoolAttribute(context, "animated", false)};
}

// A vertical bar gets 7 by 11, a horizontal one 11 by 7. The same size serves as the default for
// unset sizes and as the minimum.
CDoublePoint GetLeastSize(ESizeBarOrientation orientation) {
    return SliderAxis{orientation == kSizeBar_Horizontal}.MakePoint(kThickness, kLeastLength);
}

void FillUnsetSize(UlxGeneratorContext& context, ESizeBarOrientation orientation) {
    const CDoublePoint size = GetLeastSize(orientation);
    context.record.FillUnsetSize(size.x, size.y);
}

}  // namespace

// Reads everything from the element, and keeps the view setup as it was read. The protected
// constructor below adds an option to it.
CSizeBar::CSizeBar(CView* parent, UlxGeneratorContext& context)
    : CSizeBar(parent, context, ReadViewSetup(parent, context),
               ReadSetup(context, ReadOrientation(context), "left", "right")) {}

// The way in for bars that bring their own setup, such as the two with a fixed orientation.
// Anything in the element about sides, snapping or limits must already be in `setup`, as it is not
// read here.
CSizeBar::CSizeBar(CView* parent, UlxGeneratorContext& context, const SizeBarSetup& setup)
    : CSizeBar(parent, context, WithOptions(ReadViewSetup(parent, context), kView_InvalidOnActivate), setup) {}

// Both other constructors end here, so the icons are read in one place for all the bars.
CSizeBar::CSizeBar(CView* parent, UlxGeneratorContext& context, const ViewSetup& view, const SizeBarSetup& setup)
    : CPane(parent, context, view),
      setup_(setup),
      iconOffset_(ReadIconOffset(context)),
      icon_(ReadIcon(context)),
      darkIcon_(GetIconAttribute(context, "icon_dbg")) {}

// The strings are separate from the enumerators, so renaming an enumerator does not rename what a
// layout uses.
void CSizeBar::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kSizeBar_LimitNone", kSizeBar_LimitNone);
    DefineUlxConstant(context, "kSizeBar_LimitHard", kSizeBar_LimitHard);
    DefineUlxConstant(context, "kSizeBar_LimitSoft", kSizeBar_LimitSoft);
    DefineUlxConstant(context, "kSizeBar_SnapNone", kSizeBar_SnapNone);
    DefineUlxConstant(context, "kSizeBar_SnapLeft", kSizeBar_SnapLeft);
    DefineUlxConstant(context, "kSizeBar_SnapRight", kSizeBar_SnapRight);
    DefineUlxConstant(context, "kSizeBar_Vertical", kSizeBar_Vertical);
    DefineUlxConstant(context, "kSizeBar_Horizontal", kSizeBar_Horizontal);
}

// Static, so there is no setup to ask yet. The orientation is read just as the constructor reads
// it, which keeps the default size in step with the bar that is built.
void CSizeBar::MeasureLayout(CView&, UlxGeneratorContext& context) {
    FillUnsetSize(context, ReadOrientation(context));
}

CDoublePoint CSizeBar::GetMinimumSize() const {
    return GetLeastSize(setup_.orientation);
}

// An "orientation" attribute has no effect here, in the constructor or in MeasureLayout().
CVerticalSizeBar::CVerticalSizeBar(CView* parent, UlxGeneratorContext& context)
    : CSizeBar(parent, context, ReadSetup(context, kSizeBar_Vertical, "left", "right")) {}

// Only the snap names get a form of their own; names for the limit kinds are not defined here.
void CVerticalSizeBar::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kVerticalSizeBar_SnapNone", kSizeBar_SnapNone);
    DefineUlxConstant(context, "kVerticalSizeBar_SnapLeft", kSizeBar_SnapLeft);
    DefineUlxConstant(context, "kVerticalSizeBar_SnapRight", kSizeBar_SnapRight);
}

void CVerticalSizeBar::MeasureLayout(CView&, UlxGeneratorContext& context) {
    FillUnsetSize(context, kSizeBar_Vertical);
}

// "top_id" and "top_min" land in the left side of the setup, so the code in CSizeBar needs no
// special case for horizontal bars.
CHorizontalSizeBar::CHorizontalSizeBar(CView* parent, UlxGeneratorContext& context)
    : CSizeBar(parent, context, ReadSetup(context, kSizeBar_Horizontal, "top", "bottom")) {}

void CHorizontalSizeBar::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kHorizontalSizeBar_SnapNone", kSizeBar_SnapNone);
    // Up shares its value with left, because it collapses the neighbour above, which is the left
    // one in the setup.
    DefineUlxConstant(context, "kHorizontalSizeBar_SnapUp", kSizeBar_SnapLeft);
    DefineUlxConstant(context, "kHorizontalSizeBar_SnapDown", kSizeBar_SnapRight);
}

void CHorizontalSizeBar::MeasureLayout(CView&, UlxGeneratorContext& context) {
    FillUnsetSize(context, kSizeBar_Horizontal);
}

}  // namespace Welkin
