// The option bits and codes of views and panes, under the names and numbers that layout texts use.
#pragma once

#include <cstdint>

namespace Welkin {

// A view's option word.
inline constexpr uint32_t kView_NoOptions = 0;
inline constexpr uint32_t kView_Invisible = 0x1;
inline constexpr uint32_t kView_Disabled = 0x2;
inline constexpr uint32_t kView_Target = 0x4;
inline constexpr uint32_t kView_Bullseye = 0x8;
inline constexpr uint32_t kView_TabStop = 0x10;
inline constexpr uint32_t kView_TargetRing = 0x20;
inline constexpr uint32_t kView_ContextClick = 0x40;
inline constexpr uint32_t kView_InvalidOnActivate = 0x80;
inline constexpr uint32_t kView_DrawBuffer = 0x100;
inline constexpr uint32_t kView_DrawParts = 0x200;
inline constexpr uint32_t kView_ChunkyScroll = 0x400;
inline constexpr uint32_t kView_EntireScroll = 0x800;
inline constexpr uint32_t kView_BigCoordinates = 0x1000;
inline constexpr uint32_t kView_IgnoreMouseEvents = 0x2000;
inline constexpr uint32_t kView_MultiOnMouseUp = 0x4000;
inline constexpr uint32_t kView_NoFocusOnClick = 0x8000;
inline constexpr uint32_t kView_NoTabNavigate = 0x10000;
inline constexpr uint32_t kView_SupressSurrenders = 0x20000;
inline constexpr uint32_t kView_NoScaleUIForFont = 0x40000;

// A view's binding word: how it follows its container when that is resized or scrolled.
inline constexpr uint32_t kBind_XSizeable = 0x1;
inline constexpr uint32_t kBind_YSizeable = 0x2;
inline constexpr uint32_t kBind_XCenter = 0x4;
inline constexpr uint32_t kBind_YCenter = 0x8;
inline constexpr uint32_t kBind_Left = 0x10;
inline constexpr uint32_t kBind_Top = 0x20;
inline constexpr uint32_t kBind_Right = 0x40;
inline constexpr uint32_t kBind_Bottom = 0x80;
inline constexpr uint32_t kBind_XScrollable = 0x100;
inline constexpr uint32_t kBind_YScrollable = 0x200;
inline constexpr uint32_t kBind_PinLeft = 0x400;
inline constexpr uint32_t kBind_PinTop = 0x800;
inline constexpr uint32_t kBind_PinRight = 0x1000;
inline constexpr uint32_t kBind_PinBottom = 0x2000;
inline constexpr uint32_t kBind_LimitLeft = 0x4000;
inline constexpr uint32_t kBind_LimitTop = 0x8000;
inline constexpr uint32_t kBind_LimitRight = 0x10000;
inline constexpr uint32_t kBind_LimitBottom = 0x20000;
inline constexpr uint32_t kBind_PortCoordinates = 0x40000;

// Bindings along one axis.
inline constexpr uint32_t kBind_FixedLeft = kBind_Left;
inline constexpr uint32_t kBind_FixedMidX = kBind_XCenter;
inline constexpr uint32_t kBind_FixedRight = kBind_Right;
inline constexpr uint32_t kBind_FixedTop = kBind_Top;
inline constexpr uint32_t kBind_FixedMidY = kBind_YCenter;
inline constexpr uint32_t kBind_FixedBottom = kBind_Bottom;
inline constexpr uint32_t kBind_FixedCenterLeft = kBind_XCenter | kBind_Left;
inline constexpr uint32_t kBind_FixedCenterTop = kBind_YCenter | kBind_Top;
inline constexpr uint32_t kBind_FixedCenterRight = kBind_XCenter | kBind_Right;
inline constexpr uint32_t kBind_FixedCenterBottom = kBind_YCenter | kBind_Bottom;
inline constexpr uint32_t kBind_SizeLeft = kBind_XSizeable | kBind_Left;
inline constexpr uint32_t kBind_SizeMidX = kBind_XSizeable | kBind_XCenter;
inline constexpr uint32_t kBind_SizeRight = kBind_XSizeable | kBind_Right;
inline constexpr uint32_t kBind_SizeTop = kBind_YSizeable | kBind_Top;
inline constexpr uint32_t kBind_SizeMidY = kBind_YSizeable | kBind_YCenter;
inline constexpr uint32_t kBind_SizeBottom = kBind_YSizeable | kBind_Bottom;
inline constexpr uint32_t kBind_SizeCenterLeft = kBind_XSizeable | kBind_XCenter | kBind_Left;
inline constexpr uint32_t kBind_SizeCenterTop = kBind_YSizeable | kBind_YCenter | kBind_Top;
inline constexpr uint32_t kBind_SizeCenterRight = kBind_XSizeable | kBind_XCenter | kBind_Right;
inline constexpr uint32_t kBind_SizeCenterBottom = kBind_YSizeable | kBind_YCenter | kBind_Bottom;

// Bindings along both axes, and pins and limits for scrolling.
inline constexpr uint32_t kBind_Fixed = 0;
inline constexpr uint32_t kBind_Sizeable = kBind_XSizeable | kBind_YSizeable;
inline constexpr uint32_t kBind_FixedTopLeft = kBind_Left | kBind_Top;
inline constexpr uint32_t kBind_FixedTopMiddle = kBind_XCenter | kBind_Top;
inline constexpr uint32_t kBind_FixedTopRight = kBind_Top | kBind_Right;
inline constexpr uint32_t kBind_FixedMiddleLeft = kBind_YCenter | kBind_Left;
inline constexpr uint32_t kBind_FixedMiddle = kBind_XCenter | kBind_YCenter;
inline constexpr uint32_t kBind_FixedMiddleRight = kBind_YCenter | kBind_Right;
inline constexpr uint32_t kBind_FixedBottomLeft = kBind_Left | kBind_Bottom;
inline constexpr uint32_t kBind_FixedBottomMiddle = kBind_XCenter | kBind_Bottom;
inline constexpr uint32_t kBind_FixedBottomRight = kBind_Right | kBind_Bottom;
inline constexpr uint32_t kBind_XNoPin = kBind_PinLeft | kBind_PinRight;
inline constexpr uint32_t kBind_YNoPin = kBind_PinTop | kBind_PinBottom;
inline constexpr uint32_t kBind_Scrollable = kBind_XScrollable | kBind_YScrollable;
inline constexpr uint32_t kBind_PinTopLeft = kBind_PinLeft | kBind_PinTop;
inline constexpr uint32_t kBind_PinTopRight = kBind_PinTop | kBind_PinRight;
inline constexpr uint32_t kBind_PinBottomLeft = kBind_PinLeft | kBind_PinBottom;
inline constexpr uint32_t kBind_PinBottomRight = kBind_PinRight | kBind_PinBottom;
inline constexpr uint32_t kBind_NoPin = kBind_PinLeft | kBind_PinTop | kBind_PinRight | kBind_PinBottom;
inline constexpr uint32_t kBind_LimitTopLeft = kBind_LimitLeft | kBind_LimitTop;
inline constexpr uint32_t kBind_LimitTopMiddle = kBind_LimitTop;
inline constexpr uint32_t kBind_LimitTopRight = kBind_LimitTop | kBind_LimitRight;
inline constexpr uint32_t kBind_LimitMiddleLeft = kBind_LimitLeft;
inline constexpr uint32_t kBind_LimitMiddle = 0;
inline constexpr uint32_t kBind_LimitMiddleRight = kBind_LimitRight;
inline constexpr uint32_t kBind_LimitBottomLeft = kBind_LimitLeft | kBind_LimitBottom;
inline constexpr uint32_t kBind_LimitBottomMiddle = kBind_LimitBottom;
inline constexpr uint32_t kBind_LimitBottomRight = kBind_LimitRight | kBind_LimitBottom;
inline constexpr uint32_t kBind_ScrollTopLeft = kBind_XScrollable | kBind_YScrollable | kBind_PinLeft | kBind_PinTop;
inline constexpr uint32_t kBind_ScrollTopRight = kBind_XScrollable | kBind_YScrollable | kBind_PinTop | kBind_PinRight;
inline constexpr uint32_t kBind_ScrollBottomLeft =
    kBind_XScrollable | kBind_YScrollable | kBind_PinLeft | kBind_PinBottom;
inline constexpr uint32_t kBind_ScrollBottomRight =
    kBind_XScrollable | kBind_YScrollable | kBind_PinRight | kBind_PinBottom;

enum ETipPlacement : int32_t {
    kTip_PlaceDefault = 0,
    kTip_PlaceAbsoluteCenter = 1,
    kTip_PlaceAbove = 2,
    kTip_PlaceBelow = 3,
    kTip_PlaceLeft = 4,
    kTip_PlaceRight = 5,
};

// A tip pops up at the pointer; a help text is for a help line.
enum class ETipKind : uint32_t {
    kTip = 1,
    kTipEnabled = 2,
    kTipDisabled = 3,
    kHelp = 10,
    kHelpEnabled = 11,
    kHelpDisabled = 12,
};

// The rectangles of a scroller or frame pane that a child can fill by naming one as its "frame_interior".
inline constexpr int32_t kInterior_ScrollerPane = 0;
inline constexpr int32_t kInterior_ScrollerGapLeft = 5;
inline constexpr int32_t kInterior_ScrollerGapTop = 6;
inline constexpr int32_t kInterior_ScrollerGapRight = 7;
inline constexpr int32_t kInterior_ScrollerGapBottom = 8;
inline constexpr int32_t kInterior_FrameInterior = 0;
inline constexpr int32_t kInterior_FrameInsertTop = 1;
inline constexpr int32_t kInterior_FrameInsertLeft = 2;
inline constexpr int32_t kInterior_FrameInsertBottom = 3;
inline constexpr int32_t kInterior_FrameInsertRight = 4;

enum EFrameStyle : int32_t {
    kFrameEmpty = 0,
    kFramePrimaryGroup = 1,
    kFrameSecondaryGroup = 2,
    kFrameSolidDark = 3,
    kFrameSolidGray = 4,
    kFrameSolidLight = 5,
    kFrameActiveBorder = 6,
    kFrameDimBorder = 7,
    kFrameOut3D = 8,
    kFrameIn3D = 9,
    kFrameScrollerWell = 10,
    kFrameEtched = 11,
    kFrameTargetRing = 12,
    kFramePlacard = 13,
    kDividerLeft = 50,
    kDividerTop = 51,
    kDividerRight = 52,
    kDividerBottom = 53,
    kDividerLeftRight = 54,
    kDividerTopBottom = 55,
    kDividerLeftUIB = 60,
    kDividerTopUIB = 61,
    kDividerRightUIB = 62,
    kDividerBottomUIB = 63,
};

// A scroller's attribute word.
inline constexpr uint32_t kScroller_XBar = 0x1;
inline constexpr uint32_t kScroller_YBar = 0x2;
inline constexpr uint32_t kScroller_SizeBox = 0x4;
inline constexpr uint32_t kScroller_WellFrame = 0x8;
inline constexpr uint32_t kScroller_AutoHideScrollBars = 0x10;
inline constexpr uint32_t kScroller_NoControls = 0;
inline constexpr uint32_t kScroller_AllControls = 0x7;

// A cell sheet's option word.
inline constexpr uint32_t kCellSheet_NoOptions = 0;
inline constexpr uint32_t kCellSheet_FlowRight = 0x1;
inline constexpr uint32_t kCellSheet_OneDimension = 0x2;
inline constexpr uint32_t kCellSheet_SizeVariable = 0x4;
inline constexpr uint32_t kCellSheet_VariableResizes = 0x8;
inline constexpr uint32_t kCellSheet_FillEmpty = 0x10;
inline constexpr uint32_t kCellSheet_MultiSelect = 0x20;
inline constexpr uint32_t kCellSheet_ContiguousSelect = 0x40;
inline constexpr uint32_t kCellSheet_TrackSelect = 0x80;
inline constexpr uint32_t kCellSheet_TrackRange = 0x100;
inline constexpr uint32_t kCellSheet_DeselectOutside = 0x200;

// The nine anchor points of a rectangle, row by row.
enum EPosition : int32_t {
    kPos_TopLeft = 0,
    kPos_TopMiddle = 1,
    kPos_TopRight = 2,
    kPos_MiddleLeft = 3,
    kPos_Center = 4,
    kPos_MiddleRight = 5,
    kPos_BottomLeft = 6,
    kPos_BottomMiddle = 7,
    kPos_BottomRight = 8,
};

}  // namespace Welkin
