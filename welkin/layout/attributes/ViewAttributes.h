// The named readers of the attributes of views, panes, sheets and windows.
#pragma once

#include "welkin/layout/attributes/AttributeReader.h"
#include "welkin/layout/attributes/OptionWords.h"
#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/layout/constants/WindowConstants.h"

namespace Welkin {

class LayoutView;

// A new pane's frame in its parent: the parent's rectangle that "frame_interior" names, in whole units, or else the
// box that the solver gave the element, less its cushions. The parent may be null.
CDoubleRect ReadFrameInterior(const UlxGeneratorContext& context, const LayoutView* parent);
double ReadFrameInteriorWidth(const UlxGeneratorContext& context, const LayoutView* parent);
double ReadFrameInteriorHeight(const UlxGeneratorContext& context, const LayoutView* parent);

double ReadCushionLeft(const UlxGeneratorContext& context, double fallback = 0);
double ReadCushionTop(const UlxGeneratorContext& context, double fallback = 0);
double ReadCushionRight(const UlxGeneratorContext& context, double fallback = 0);
double ReadCushionBottom(const UlxGeneratorContext& context, double fallback = 0);

// Gives the view the element's tips and help texts. They are localized when shown, not here.
void ApplyViewTips(const UlxGeneratorContext& context, LayoutView& view);

// Any view
inline constexpr IdReader ReadViewId{"view_id"};
inline constexpr IdReader ReadToolSet{"tool_set"};
inline constexpr LengthReader ReadViewBoundsWidth{"view_bounds_width"};
inline constexpr LengthReader ReadViewBoundsHeight{"view_bounds_height"};
inline constexpr TextReader ReadTitle{"title"};

// Windows
inline constexpr CodeReader<WindowType> ReadWindowStyle{"window_style"};
inline constexpr BoolReader ReadWindowAutoOpen{"window_auto_open"};

// Frame panes and scrollers
inline constexpr CodeReader<EFrameStyle> ReadFrameStyle{"frame_style"};
inline constexpr LengthReader ReadFrameSizeLeft{"frame_size_left", "frame_size_x", "frame_size"};
inline constexpr LengthReader ReadFrameSizeTop{"frame_size_top", "frame_size_y", "frame_size"};
inline constexpr LengthReader ReadFrameSizeRight{"frame_size_right", "frame_size_x", "frame_size"};
inline constexpr LengthReader ReadFrameSizeBottom{"frame_size_bottom", "frame_size_y", "frame_size"};
inline constexpr SidesReader ReadFrameSize{ReadFrameSizeLeft, ReadFrameSizeTop, ReadFrameSizeRight,
                                           ReadFrameSizeBottom};
inline constexpr SidesReader ReadScrollerGaps{
    LengthReader{"scroller_gap_left"},
    LengthReader{"scroller_gap_top"},
    LengthReader{"scroller_gap_right"},
    LengthReader{"scroller_gap_bottom"},
};

// Scale and zoom panes
inline constexpr NumberReader ReadBaseResolutionX{"base_resolution_x", "base_resolution", "resolution_x", "resolution"};
inline constexpr NumberReader ReadBaseResolutionY{"base_resolution_y", "base_resolution", "resolution_y", "resolution"};
inline constexpr NumberReader ReadLocalResolutionX{"local_resolution_x", "local_resolution", "resolution_x",
                                                   "resolution"};
inline constexpr NumberReader ReadLocalResolutionY{"local_resolution_y", "local_resolution", "resolution_y",
                                                   "resolution"};
inline constexpr NumberReader ReadScaleX{"scale_x", "scale"};
inline constexpr NumberReader ReadScaleY{"scale_y", "scale"};
inline constexpr NumberReader ReadZoom{"zoom"};
inline constexpr NumberReader ReadZoomMin{"zoom_min"};
inline constexpr NumberReader ReadZoomMax{"zoom_max"};
inline constexpr BoolReader ReadFitInView{"fit_in_view"};
inline constexpr LengthReader ReadFitInViewCushion{"fit_in_view_cushion"};

// Grids and cell sheets
inline constexpr IntReader ReadCellCountTotal{"cell_count"};
inline constexpr IntReader ReadCellCountX{"cell_count_x", "cell_count"};
inline constexpr IntReader ReadCellCountY{"cell_count_y", "cell_count"};
inline constexpr PointReader<IntReader> ReadCellCount{ReadCellCountX, ReadCellCountY};
inline constexpr LengthReader ReadCellSizeX{"cell_size_x", "cell_size"};
inline constexpr LengthReader ReadCellSizeY{"cell_size_y", "cell_size"};
inline constexpr PointReader<LengthReader> ReadCellSize{ReadCellSizeX, ReadCellSizeY};
inline constexpr LengthReader ReadCellSpacingX{"cell_spacing_x", "cell_spacing"};
inline constexpr LengthReader ReadCellSpacingY{"cell_spacing_y", "cell_spacing"};
inline constexpr PointReader<LengthReader> ReadCellSpacing{ReadCellSpacingX, ReadCellSpacingY};

}  // namespace Welkin
