#include "welkin/layout/attributes/OptionWords.h"

#include <span>

#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/layout/constants/WindowConstants.h"

namespace Welkin {
namespace {

// A boolean attribute that stands for one bit of a word.
struct OptionKey {
    enum Sense { kSetByTrue, kSetByFalse };

    std::string_view name;
    uint32_t bit;
    Sense sense = kSetByTrue;
};

uint32_t ReadOptionWord(const UlxGeneratorContext& context, std::string_view wordName, std::span<const OptionKey> keys,
                        uint32_t fallback, ForcedBits forced) {
    uint32_t word = GetFlagsAttribute(context, wordName, fallback);
    for (const OptionKey& key : keys) {
        if (const auto value = FindBoolAttribute(context, key.name)) {
            word = *value == (key.sense == OptionKey::kSetByTrue) ? word | key.bit : word & ~key.bit;
        }
    }
    return (word & ~forced.clear) | forced.set;
}

}  // namespace

uint32_t ReadViewBinding(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    return ReadOptionWord(context, "view_binding", {}, fallback, forced);
}

uint32_t ReadViewOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"view_invisible", kView_Invisible},
        {"view_disabled", kView_Disabled},
        {"view_target", kView_Target},
        {"view_bullseye", kView_Bullseye},
        {"view_tabstop", kView_TabStop},
        {"view_target_ring", kView_TargetRing},
        {"view_context_click", kView_ContextClick},
        {"view_invalid_on_activate", kView_InvalidOnActivate},
        {"view_draw_buffer", kView_DrawBuffer},
        {"view_draw_parts", kView_DrawParts},
        {"view_chunky_scroll", kView_ChunkyScroll},
        {"view_entire_scroll", kView_EntireScroll},
        {"view_big_coordinates", kView_BigCoordinates},
        {"view_ignore_mouse_events", kView_IgnoreMouseEvents},
        {"view_multi_on_mouse_up", kView_MultiOnMouseUp},
        {"view_no_focus_on_click", kView_NoFocusOnClick},
        {"view_no_tab_navigate", kView_NoTabNavigate},
        {"view_supress_surrenders", kView_SupressSurrenders},
        {"no_scale_ui_for_font", kView_NoScaleUIForFont},
    };
    return ReadOptionWord(context, "view_options", kKeys, fallback, forced);
}

uint32_t ReadWindowFeatures(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"window_can_close", kWin_CanClose},
        {"window_can_move", kWin_CanMove},
        {"window_can_size", kWin_CanSize},
        {"window_has_size_box", kWin_HasSizeBox},
        {"window_live_resize", kWin_LiveResize},
        {"window_can_zoom", kWin_CanZoom},
        {"window_can_collapse", kWin_CanCollapse},
        {"window_can_maximize", kWin_CanMaximize},
        {"window_can_minimize", kWin_CanMinimize},
        {"window_can_target", kWin_CanTarget},
        {"window_can_bullseye", kWin_CanBullseye},
        {"window_can_tabstop", kWin_CanTabStop},
        {"window_open_hidden", kWin_OpenHidden},
        {"window_auto_delete", kWin_AutoDelete},
        {"window_disable_owner", kWin_DisableOwner},
        {"window_drop_files", kWin_DropFiles},
        {"window_resolution_independent", kWin_ResolutionIndependent},
    };
    return ReadOptionWord(context, "window_features", kKeys, fallback, forced);
}

uint32_t ReadScrollerAttributes(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"scroller_horizontal_bar", kScroller_XBar},
        {"scroller_vertical_bar", kScroller_YBar},
        {"scroller_size_box", kScroller_SizeBox},
        {"scroller_well_frame", kScroller_WellFrame},
        {"scroller_autohide_scrollbars", kScroller_AutoHideScrollBars},
    };
    return ReadOptionWord(context, "scroller_attributes", kKeys, fallback, forced);
}

uint32_t ReadCellOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"cell_flow_right", kCellSheet_FlowRight},
        {"cell_one_dimension", kCellSheet_OneDimension},
        {"cell_size_variable", kCellSheet_SizeVariable},
        {"cell_variable_resizes", kCellSheet_VariableResizes},
        {"cell_fill_empty", kCellSheet_FillEmpty},
        {"cell_multi_select", kCellSheet_MultiSelect},
        {"cell_contiguous_select", kCellSheet_ContiguousSelect},
        {"cell_track_select", kCellSheet_TrackSelect},
        {"cell_track_range", kCellSheet_TrackRange},
        {"cell_deselect_outside", kCellSheet_DeselectOutside},
    };
    return ReadOptionWord(context, "cell_options", kKeys, fallback, forced);
}

uint32_t ReadTextOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"text_multi_line", kEdit_MultiLine},
        {"text_auto_grow", kEdit_AutoGrow},
        {"text_framed", kEdit_NoFrame, OptionKey::kSetByFalse},
        {"text_read_only", kEdit_ReadOnly},
        {"text_password", kEdit_Password},
        {"text_can_scroll", kEdit_CanScroll},
        {"text_return_is_enter", kEdit_ReturnIsEnter},
        {"text_ignore_fkeys", kEdit_IgnoreFKeys},
        {"text_no_range_alert", kEdit_NoRangeAlert},
        {"text_no_invalid_value_alert", kEdit_NoInvalidValueAlert},
    };
    return ReadOptionWord(context, "text_options", kKeys, fallback, forced);
}

uint32_t ReadNumberFormat(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"decimal_number", kNumber_Decimal}, {"decimal_fixed", kNumber_FixedDecimal},
        {"integer_pad", kNumber_PadInteger}, {"show_plus", kNumber_ShowPlus},
        {"wrap_around", kNumber_WrapAround},
    };
    return ReadOptionWord(context, "number_format", kKeys, fallback, forced);
}

uint32_t ReadStaticOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"static_wrap", kStatic_Wrap},
        {"static_group_title", kStatic_GroupTitle},
    };
    return ReadOptionWord(context, "static_options", kKeys, fallback, forced);
}

uint32_t ReadComboOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"combo_editable", kCombo_Editable},
        {"combo_custom_items", kCombo_CustomItems},
    };
    return ReadOptionWord(context, "combo_options", kKeys, fallback, forced);
}

uint32_t ReadRadioOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"radio_custom_items", kRadio_CustomItems},
        {"radio_report_all", kRadio_ReportAll},
    };
    return ReadOptionWord(context, "radio_options", kKeys, fallback, forced);
}

uint32_t ReadListOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"list_multi_select", kListBox_MultiSelect},         {"list_contiguous_select", kListBox_ContiguousSelect},
        {"list_track_select", kListBox_TrackSelect},         {"list_track_range", kListBox_TrackRange},
        {"list_deselect_outside", kListBox_DeselectOutside},
    };
    return ReadOptionWord(context, "list_options", kKeys, fallback, forced);
}

uint32_t ReadAngleSliderOptions(const UlxGeneratorContext& context, uint32_t fallback, ForcedBits forced) {
    static constexpr OptionKey kKeys[] = {
        {"angle_slider_clockwise", kAngleSlider_CW},
        {"angle_slider_bidirectional", kAngleSlider_BiDirectional},
        {"angle_slider_pin_value", kAngleSlider_PinValue},
    };
    return ReadOptionWord(context, "angle_slider_options", kKeys, fallback, forced);
}

}  // namespace Welkin
