// The named readers of the attributes of controls, on top of those of any view.
#pragma once

#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

// Any control
inline constexpr CodeReader<EControlSize> ReadControlSize{"control_size"};
inline constexpr CodeReader<EControlOrient> ReadControlOrient{"control_orient"};
inline constexpr LengthReader ReadInteriorWidth{"interior_width"};
inline constexpr LengthReader ReadInteriorHeight{"interior_height"};
inline constexpr LengthReader ReadPadWidth{"pad_width"};
inline constexpr LengthReader ReadPadHeight{"pad_height"};

// Fonts
inline constexpr FontReader ReadTextFont{CodeReader<EFontKind>{"text_font"}};
inline constexpr FontReader ReadLabelFont{CodeReader<EFontKind>{"label_font"}};
inline constexpr FontReader ReadBoldLabelFont{CodeReader<EFontKind>{"bold_label_font"}, kFont_UIBold};
inline constexpr FontReader ReadControlFont{CodeReader<EFontKind>{"control_font"}};
inline constexpr FontReader ReadPushButtonFont{CodeReader<EFontKind>{"push_button_font"}};
inline constexpr FontReader ReadMenuBarFont{CodeReader<EFontKind>{"menu_bar_font", "control_font"}};
inline constexpr FontReader ReadMenuFont{CodeReader<EFontKind>{"menu_font", "control_font"}};

// Static texts and edit fields
inline constexpr TextReader ReadText{"text"};
inline constexpr CodeReader<ETextAlign> ReadTextAlignX{"text_align_x", "text_align"};
inline constexpr CodeReader<ETextAlign> ReadTextAlignY{"text_align_y"};
inline constexpr CodeReader<ETextTrim> ReadTextTrim{"text_trim"};
inline constexpr IntReader ReadTextLines{"text_lines"};
inline constexpr IntReader ReadTextCharacters{"text_characters"};
inline constexpr IntReader ReadTextDigits{"text_digits"};
inline constexpr IntReader ReadMaxCharacters{"max_characters"};
inline constexpr LengthReader ReadTextWidth{"text_width"};
inline constexpr CodeReader<EPosition> ReadGrowAnchor{"grow_anchor"};
inline constexpr IntReader ReadMinGrowLines{"min_grow_lines"};
inline constexpr IntReader ReadMaxGrowLines{"max_grow_lines"};
inline constexpr IntReader ReadMinGrowWidth{"min_grow_width"};
inline constexpr IntReader ReadMaxGrowWidth{"max_grow_width"};
inline constexpr SidesReader ReadWhiteSpace{
    LengthReader{"white_space_left", "white_space_x", "white_space"},
    LengthReader{"white_space_top", "white_space_y", "white_space"},
    LengthReader{"white_space_right", "white_space_x", "white_space"},
    LengthReader{"white_space_bottom", "white_space_y", "white_space"},
};

// Number fields
inline constexpr NumberReader ReadNumberValue{"number_value"};
inline constexpr NumberReader ReadNumberMinimum{"number_minimum"};
inline constexpr NumberReader ReadNumberMaximum{"number_maximum"};
inline constexpr IntReader ReadDecimalDigits{"decimal_digits"};
inline constexpr BoolReader ReadDisableExpr{"disable_expr"};
inline constexpr NumberReader ReadMinorIncrement{"minor_increment", "increment"};
// The major increment: ten minor ones unless it is given.
inline double ReadIncrements(const UlxGeneratorContext& context) {
    return GetNumberAttribute(context, "major_increment", 10 * ReadMinorIncrement(context, 1));
}

// Buttons
inline constexpr CodeReader<EButtonKind> ReadButtonKind{"button_kind"};
inline constexpr CodeReader<EButtonStyle> ReadButtonStyle{"button_style"};
inline constexpr CodeReader<EButtonValue> ReadButtonValue{"button_value"};
inline constexpr TextReader ReadButtonLabel{"button_label"};
inline constexpr BoolReader ReadDefaultButton{"default_button", "ok_button"};
inline constexpr BoolReader ReadCancelButton{"cancel_button"};
inline constexpr BoolReader ReadTriState{"tri_state"};
inline constexpr PointReader<LengthReader> ReadIconOffset{
    LengthReader{"icon_offset_x", "icon_offset"},
    LengthReader{"icon_offset_y", "icon_offset"},
};
inline CStateIconSet ReadIcon(const UlxGeneratorContext& context) {
    return GetIconAttribute(context, "icon");
}

// Popups
inline constexpr IntReader ReadMaxItems{"max_items"};
inline constexpr NumberReader ReadMenuPosX{"menu_pos_x"};
inline constexpr NumberReader ReadMenuPosY{"menu_pos_y"};
inline constexpr NumberReader ReadPopupPosX{"popup_pos_x"};
inline constexpr NumberReader ReadPopupPosY{"popup_pos_y"};

// Sliders
inline constexpr NumberReader ReadSliderValue{"slider_value", "number_value"};
inline constexpr NumberReader ReadSliderMinimum{"slider_minimum", "number_minimum"};
inline constexpr NumberReader ReadSliderMaximum{"slider_maximum", "number_maximum"};
inline constexpr NumberReader ReadSliderTickLocation{"slider_tick_loc"};
inline constexpr CodeReader<ESliderStyle> ReadSliderStyle{"slider_style"};
inline constexpr CodeReader<ESliderOrientation> ReadSliderOrientation{"slider_orientation"};
inline constexpr CodeReader<ESliderTicks> ReadSliderTicks{"slider_ticks"};
inline constexpr CodeReader<ESliderFill> ReadSliderFill{"slider_fill"};
inline constexpr IntReader ReadSliderPositions{"slider_positions"};
inline constexpr NumberReader ReadAngleOffset{"angle_offset"};
inline constexpr NumberReader ReadAngleRange{"angle_range"};
// The fill says whether a colour's three bytes mean RGB, CMY or HSV; the keys convert nothing.
inline constexpr ColorReader ReadColor1{
    IntReader{"color1_r", "color1_c", "color1_h"},
    IntReader{"color1_g", "color1_m", "color1_s"},
    IntReader{"color1_b", "color1_y", "color1_v"},
};
inline constexpr ColorReader ReadColor2{
    IntReader{"color2_r", "color2_c", "color2_h"},
    IntReader{"color2_g", "color2_m", "color2_s"},
    IntReader{"color2_b", "color2_y", "color2_v"},
};

// Scroll bars, size boxes and progress bars
inline constexpr CodeReader<EScrollbarStyle> ReadScrollbarStyle{"scrollbar_style"};
inline constexpr NumberReader ReadScrollButtonIncrement{"scroll_button_increment"};
inline constexpr NumberReader ReadScrollPage{"scroll_page"};
inline constexpr NumberReader ReadScrollPageIncrement{"scroll_page_increment"};
inline constexpr BoolReader ReadSizeFiller{"size_filler"};
inline constexpr BoolReader ReadSizeLive{"size_live"};
inline constexpr BoolReader ReadProgressAutoHide{"progress_auto_hide"};

// Tabs and tool grids
inline constexpr CodeReader<ETabStyle> ReadTabStyle{"tab_style"};
inline constexpr IntReader ReadEnclosureIndex{"enclosure_index"};
inline constexpr IntReader ReadToolFrame{"tool_frame"};

}  // namespace Welkin
