// The option bits and style codes of controls, under the names and numbers that layout texts use.
#pragma once

#include <cstdint>

namespace Welkin {

enum EControlSize : int32_t {
    kControlSize_Normal = 0,
    kControlSize_Small = 1,
    kControlSize_Large = 2,
};

enum EControlOrient : int32_t {
    kControlOrient_Default = 0,
    kControlOrient_Horizontal = 1,
    kControlOrient_Vertical = 2,
    kControlOrient_Left = 3,
    kControlOrient_Right = 4,
    kControlOrient_Up = 5,
    kControlOrient_Down = 6,
};

enum EButtonKind : int32_t {
    kPushButton = 0,
    kCheckButton = 1,
    kRadioButton = 2,
    kCTAGroupButton = 3,
};

enum EButtonStyle : int32_t {
    kButtonStyle_Default = 0,
    kButtonStyle_Bevel = 1,
    kButtonStyle_Push = 2,
    kButtonStyle_Check = 3,
    kButtonStyle_Radio = 4,
    kButtonStyle_Round = 5,
    kButtonStyle_SmallCheck = 6,
    kButtonStyle_SmallRadio = 7,
    kButtonStyle_SmallRound = 8,
    kButtonStyle_Disclosure = 9,
    kButtonStyle_Tool = 10,
    kButtonStyle_None = 11,
};

// An edit field's option word.
inline constexpr uint32_t kEdit_NoOptions = 0;
inline constexpr uint32_t kEdit_MultiLine = 0x1;
inline constexpr uint32_t kEdit_AutoGrow = 0x2;
inline constexpr uint32_t kEdit_NoFrame = 0x4;
inline constexpr uint32_t kEdit_ReadOnly = 0x8;
inline constexpr uint32_t kEdit_Password = 0x10;
inline constexpr uint32_t kEdit_CanScroll = 0x20;
inline constexpr uint32_t kEdit_ReturnIsEnter = 0x40;
inline constexpr uint32_t kEdit_IgnoreFKeys = 0x80;
inline constexpr uint32_t kEdit_NoRangeAlert = 0x100;
inline constexpr uint32_t kEdit_NoInvalidValueAlert = 0x200;

// A number field's format word.
inline constexpr uint32_t kNumber_Default = 0;
inline constexpr uint32_t kNumber_Integer = 0;
inline constexpr uint32_t kNumber_Decimal = 0x1;
inline constexpr uint32_t kNumber_FixedDecimal = 0x2;
inline constexpr uint32_t kNumber_PadInteger = 0x4;
inline constexpr uint32_t kNumber_ShowPlus = 0x8;
inline constexpr uint32_t kNumber_WrapAround = 0x10;

// A static text's option word.
inline constexpr uint32_t kStatic_NoOptions = 0;
inline constexpr uint32_t kStatic_Wrap = 0x1;
inline constexpr uint32_t kStatic_GroupTitle = 0x2;

enum ESliderStyle : int32_t {
    kSlider_Standard = 0,
    kSlider_Block = 1,
    kSlider_Dorvane = 2,
};

enum ESliderOrientation : int32_t {
    kSlider_AutoOrient = 0,
    kSlider_Horizontal = 1,
    kSlider_Vertical = 2,
};

enum ESliderTicks : int32_t {
    kTicks_None = 0,
    kTicks_OneLoc = 1,
};

enum ESliderFill : int32_t {
    kSliderFill_None = 0,
    kSliderFill_Custom = 1,
    kSliderFill_SolidRGB = 2,
    kSliderFill_SolidCMY = 3,
    kSliderFill_SolidHSV = 4,
    kSliderFill_GradientRGB = 5,
    kSliderFill_GradientCMY = 6,
    kSliderFill_GradientHSV = 7,
};

// An angle slider's option word.
inline constexpr uint32_t kAngleSlider_Default = 0;
inline constexpr uint32_t kAngleSlider_CCW = 0;
inline constexpr uint32_t kAngleSlider_CW = 0x1;
inline constexpr uint32_t kAngleSlider_BiDirectional = 0x2;
inline constexpr uint32_t kAngleSlider_PinValue = 0x4;

enum EScrollbarStyle : int32_t {
    kScrollbarStyle_Default = 0,
    kScrollbarStyle_Outline = 1,
    kScrollbarStyle_Halvek = 2,
    kScrollbarStyle_HalvekMini = 3,
};

enum ETabStyle : int32_t {
    kTabStyle_Default = 0,
    kTabStyle_IconBar = 1,
};

// A radio popup's option word.
inline constexpr uint32_t kRadio_NoOptions = 0;
inline constexpr uint32_t kRadio_CustomItems = 0x1;
inline constexpr uint32_t kRadio_ReportAll = 0x2;

// A combo box's option word.
inline constexpr uint32_t kCombo_NoOptions = 0;
inline constexpr uint32_t kCombo_Editable = 0x1;
inline constexpr uint32_t kCombo_CustomItems = 0x2;

// A list box's option word.
inline constexpr uint32_t kListBox_NoOptions = 0;
inline constexpr uint32_t kListBox_MultiSelect = 0x1;
inline constexpr uint32_t kListBox_ContiguousSelect = 0x2;
inline constexpr uint32_t kListBox_TrackSelect = 0x4;
inline constexpr uint32_t kListBox_TrackRange = 0x8;
inline constexpr uint32_t kListBox_DeselectOutside = 0x10;

}  // namespace Welkin
