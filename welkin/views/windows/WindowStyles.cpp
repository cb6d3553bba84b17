#include "welkin/views/windows/WindowStyles.h"

#include <span>

namespace Welkin {

namespace {

constexpr std::uint32_t kSizingFeatures = kWin_CanSize | kWin_HasSizeBox | kWin_LiveResize;
constexpr std::uint32_t kCloseAndMove = kWin_CanClose | kWin_CanMove;
constexpr std::uint32_t kAllButMoving = kWin_AllFeatures & ~kWin_CanMove;

struct BitPair {
    std::uint32_t feature;
    std::uint32_t result;
};

constexpr BitPair kStateOfFeature[] = {
    {kWin_CanClose, WindowState::kCanClose},       {kWin_CanMove, WindowState::kCanMove},
    {kWin_CanSize, WindowState::kCanSize},         {kWin_HasSizeBox, WindowState::kHasSizeBox},
    {kWin_LiveResize, WindowState::kLiveResize},   {kWin_CanZoom, WindowState::kCanZoom},
    {kWin_CanCollapse, WindowState::kCanCollapse}, {kWin_DisableOwner, WindowState::kDisablesOwner},
    {kWin_DropFiles, WindowState::kDropFiles},
};

constexpr BitPair kCaptionStyleOfFeature[] = {
    {kWin_CanClose, WS_SYSMENU},
    {kWin_CanSize, WS_THICKFRAME},
    {kWin_CanZoom, WS_MAXIMIZEBOX},
    {kWin_CanCollapse, WS_MINIMIZEBOX},
};

std::uint32_t MapFeatures(std::uint32_t features, std::span<const BitPair> table) {
    std::uint32_t bits = 0;
    for (const BitPair& pair : table) {
        bits |= (features & pair.feature) != 0 ? pair.result : 0;
    }
    return bits;
}

struct TypeRule {
    std::uint32_t forcedOn = 0;
    std::uint32_t forcedOff = 0;
    DWORD style = 0;  // WS_CAPTION brings the frame and the boxes that the features ask for.
    DWORD extendedStyle = 0;
    DWORD extendedStyleIfFixed = 0;  // For a window that cannot be sized.
    std::uint32_t state = 0;
};

constexpr TypeRule MakeDocumentRule(DWORD style, DWORD extendedStyle, std::uint32_t state) {
    return {.forcedOn = kCloseAndMove,
            .style = WS_CAPTION | style,
            .extendedStyle = extendedStyle,
            .extendedStyleIfFixed = WS_EX_WINDOWEDGE,
            .state = state};
}

constexpr TypeRule MakePaletteRule(DWORD extendedStyle, std::uint32_t state) {
    return {.forcedOn = kWin_CanMove, .style = WS_CAPTION, .extendedStyle = extendedStyle, .state = state};
}

TypeRule MakeModalRule(WindowType type, bool movable) {
    TypeRule rule{.forcedOn = kWin_DisableOwner, .state = WindowState::kModal};
    if (!movable) {
        rule.forcedOff = kAllButMoving;
        rule.style = WS_POPUP | WS_DLGFRAME;
        return rule;
    }
    rule.style = WS_CAPTION;
    rule.extendedStyleIfFixed = WS_EX_DLGMODALFRAME;
    if (type == kWin_Alert) {
        rule.forcedOff = kAllButMoving;
        rule.extendedStyle = WS_EX_TOPMOST;
    }
    return rule;
}

TypeRule FindRule(WindowType type, std::uint32_t features) {
    switch (type) {
        case kWin_Document:
        case kWin_DocumentSeamless: return MakeDocumentRule(WS_CLIPCHILDREN, 0, 0);
        case kWin_MDIFrame: return MakeDocumentRule(0, 0, WindowState::kMDIFrame);
        case kWin_MDIDocument:
            return MakeDocumentRule(WS_CHILD | WS_CLIPSIBLINGS, WS_EX_MDICHILD, WindowState::kMDIChild);
        case kWin_Alert:
        case kWin_Dialog: return MakeModalRule(type, (features & kWin_CanMove) != 0);
        case kWin_Palette: return MakePaletteRule(WS_EX_TOOLWINDOW, WindowState::kFloating);
        case kWin_TopmostPalette:
            return MakePaletteRule(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WindowState::kTopmostPalette);
        case kWin_Toolbar:
            return {.forcedOff = kWin_AllFeatures, .style = WS_POPUP | WS_BORDER, .state = WindowState::kFloating};
        case kWin_Popup:
            return {.forcedOff = kWin_AllFeatures | kWin_DisableOwner,
                    .style = WS_POPUP,
                    .extendedStyle = WS_EX_TOPMOST,
                    .state = WindowState::kPopup};
        case kWin_LayeredTool:
            return {
                .style = WS_POPUP, .extendedStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW, .state = WindowState::kLayered};
        case kWin_UnframedTool: return {.style = WS_POPUP, .extendedStyle = WS_EX_TOOLWINDOW};
        case kWin_ChildTool:
            return {.forcedOff = kWin_AllFeatures | kWin_DisableOwner | kWin_DropFiles,
                    .style = WS_CHILD | WS_CLIPSIBLINGS,
                    .extendedStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                    .state = WindowState::kChildTool};
        case kWin_UnframedPopup: return {.style = WS_POPUP};
    }
    return {};
}

}  // namespace

WindowStyles ComputeWindowStyles(WindowType type, std::uint32_t features) {
    const TypeRule rule = FindRule(type, features);
    std::uint32_t effective = (features | rule.forcedOn) & ~rule.forcedOff;
    WindowStyles styles{.style = rule.style, .extendedStyle = rule.extendedStyle};
    if ((effective & kWin_CanSize) == 0) {
        effective &= ~kSizingFeatures;
        styles.extendedStyle |= rule.extendedStyleIfFixed;
    }
    if ((rule.style & WS_CAPTION) == WS_CAPTION) {
        styles.style |= MapFeatures(effective, kCaptionStyleOfFeature);
    }
    styles.state = rule.state | MapFeatures(effective, kStateOfFeature);
    return styles;
}

}  // namespace Welkin
