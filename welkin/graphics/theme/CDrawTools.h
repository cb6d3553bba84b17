// The theme service: the colours, paints, pens, fonts, images and scratch surfaces that all views draw with.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "welkin/graphics/theme/BitmapHandle.h"
#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/graphics/theme/CPenState.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/graphics/theme/ThemeFonts.h"

namespace Welkin {

class CImage;

// The theme's resources are numbered in one sequence, each kind in a range of its own.
struct ThemeRange {
    [[nodiscard]] constexpr std::size_t IndexOf(int number) const { return static_cast<std::size_t>(number - first); }

    int first;
    int count;
};

inline constexpr ThemeRange kThemeColors{1, 65};
inline constexpr ThemeRange kThemePatternImages{66, 2};
inline constexpr ThemeRange kThemePaints{68, 34};
inline constexpr ThemeRange kThemePens{102, 29};
inline constexpr ThemeRange kThemeFonts{131, kFontKindCount};
inline constexpr ThemeRange kThemePixmapPairs{153, 21};
inline constexpr ThemeRange kThemeIconSets{174, 100};

// Everything is made on first use and, except fonts and pattern images, again on the first use after the host's
// brightness has changed. A reference is good until then, so copy what you keep. User-interface thread only.
class CDrawTools {
public:
    CDrawTools() = default;
    virtual ~CDrawTools() = default;
    CDrawTools(const CDrawTools&) = delete;
    CDrawTools& operator=(const CDrawTools&) = delete;

    // By resource number. One outside the kind's range throws std::out_of_range.
    CColor GetColor(int number);
    const BitmapHandle& GetPatternImage(int number);
    const CPaintState& GetPaint(int number);
    const CPenState& GetPen(int number);
    const CPixmapPair& GetPixmapPair(int number);
    const CStateIconSet& GetIconSet(int number);
    // The process-wide service's font of an EFontKind; any other value gives the system font.
    static const CFontState& GetFont(int kind);

    // Scratch images with their origin at the rectangle's corner and their clip set to it. Finish with one before
    // anything else can ask for the same. They are made by the ports, which is where these four are defined.
    CImage& GetCopyBufferImage(const CIntRect& rect);
    CImage& GetGreyBufferImage(const CIntRect& rect);
    CImage& GetBlendBufferImage(const CIntRect& rect);
    CImage& GetViewBufferImage(const CIntRect& rect);

    // ThemeColors.cpp says what each numbered colour is for.
    CColor GetFaceColor() { return GetColor(1); }
    CColor GetWindowColor() { return GetColor(2); }
    CColor GetWorkspaceColor() { return GetColor(3); }
    CColor GetBlackColor() { return GetColor(4); }
    CColor GetDarkShadowColor() { return GetColor(5); }
    CColor GetShadowColor() { return GetColor(6); }
    CColor GetLightColor() { return GetColor(7); }
    CColor GetHighlightColor() { return GetColor(8); }
    CColor GetTextColor() { return GetColor(9); }
    CColor GetSelectedTextColor() { return GetColor(10); }
    CColor GetDisabledTextColor() { return GetColor(11); }
    CColor GetSelectionColor() { return GetColor(12); }
    CColor GetThemeColor14() { return GetColor(14); }
    CColor GetThemeColor15() { return GetColor(15); }
    CColor GetThemeColor16() { return GetColor(16); }
    CColor GetThemeColor17() { return GetColor(17); }
    CColor GetThemeColor20() { return GetColor(20); }
    CColor GetThemeColor21() { return GetColor(21); }
    CColor GetThemeColor22() { return GetColor(22); }
    CColor GetThemeColor23() { return GetColor(23); }
    CColor GetThemeColor24() { return GetColor(24); }
    CColor GetThemeColor25() { return GetColor(25); }
    CColor GetThemeColor26() { return GetColor(26); }
    CColor GetThemeColor28() { return GetColor(28); }
    CColor GetThemeColor29() { return GetColor(29); }
    CColor GetHighContrastTextColor() { return GetColor(30); }
    CColor GetThemeColor31() { return GetColor(31); }
    CColor GetThemeColor32() { return GetColor(32); }
    CColor GetThemeColor33() { return GetColor(33); }
    CColor GetThemeColor34() { return GetColor(34); }
    CColor GetThemeColor35() { return GetColor(35); }
    CColor GetThemeColor36() { return GetColor(36); }
    CColor GetThemeColor37() { return GetColor(37); }
    CColor GetThemeColor38() { return GetColor(38); }
    CColor GetThemeColor39() { return GetColor(39); }
    CColor GetThemeColor40() { return GetColor(40); }
    CColor GetThemeColor41() { return GetColor(41); }
    CColor GetThemeColor42() { return GetColor(42); }
    CColor GetThemeColor43() { return GetColor(43); }
    CColor GetThemeColor44() { return GetColor(44); }
    CColor GetThemeColor45() { return GetColor(45); }
    CColor GetThemeColor46() { return GetColor(46); }
    CColor GetThemeColor47() { return GetColor(47); }
    CColor GetThemeColor48() { return GetColor(48); }
    CColor GetThemeColor49() { return GetColor(49); }
    CColor GetThemeColor50() { return GetColor(50); }
    CColor GetThemeColor52() { return GetColor(52); }
    CColor GetThemeColor53() { return GetColor(53); }
    CColor GetThemeColor56() { return GetColor(56); }
    CColor GetThemeColor57() { return GetColor(57); }
    CColor GetThemeColor60() { return GetColor(60); }
    CColor GetThemeColor61() { return GetColor(61); }
    CColor GetThemeColor62() { return GetColor(62); }
    CColor GetThemeColor63() { return GetColor(63); }
    CColor GetThemeColor64() { return GetColor(64); }

    const BitmapHandle& GetPatternImage1() { return GetPatternImage(66); }
    const BitmapHandle& GetPatternImage2() { return GetPatternImage(67); }

    // GetThemePaintN is solid in colour N; GetPaintN is resource N.
    const CPaintState& GetBlackPaint() { return GetPaint(68); }
    const CPaintState& GetWhitePaint() { return GetPaint(69); }
    const CPaintState& GetInvertPaint() { return GetPaint(70); }
    const CPaintState& GetGreyInvertPaint() { return GetPaint(71); }
    const CPaintState& GetFacePaint() { return GetPaint(72); }
    const CPaintState& GetWindowPaint() { return GetPaint(73); }
    const CPaintState& GetPaint75() { return GetPaint(75); }
    const CPaintState& GetShadowPaint() { return GetPaint(77); }
    const CPaintState& GetHighlightPaint() { return GetPaint(79); }
    const CPaintState& GetSelectionPaint() { return GetPaint(83); }
    const CPaintState& GetBackgroundPaint() { return GetPaint(86); }
    const CPaintState& GetPaint87() { return GetPaint(87); }
    const CPaintState& GetWorkspacePaint() { return GetPaint(88); }
    const CPaintState& GetThemePaint57() { return GetPaint(89); }
    const CPaintState& GetThemePaint15() { return GetPaint(90); }
    const CPaintState& GetThemePaint22() { return GetPaint(91); }
    const CPaintState& GetPaint92() { return GetPaint(92); }
    const CPaintState& GetThemePaint21() { return GetPaint(96); }
    const CPaintState& GetPaint97() { return GetPaint(97); }
    const CPaintState& GetPaint98() { return GetPaint(98); }
    const CPaintState& GetPaint101() { return GetPaint(101); }

    const CPenState& GetShadowPen() { return GetPen(111); }
    const CPenState& GetHighlightPen() { return GetPen(113); }
    const CPenState& GetTextPen() { return GetPen(114); }

    const CFontState& GetSystemFont() { return GetCachedFont(kFont_System); }
    const CFontState& GetApplicationFont() { return GetCachedFont(kFont_Application); }
    const CFontState& GetUIFont() { return GetCachedFont(kFont_UI); }
    const CFontState& GetUIBoldFont() { return GetCachedFont(kFont_UIBold); }
    const CFontState& GetUIItalicFont() { return GetCachedFont(kFont_UIItalic); }
    const CFontState& GetUIBoldItalicFont() { return GetCachedFont(kFont_UIBoldItalic); }
    const CFontState& GetUILargeFont() { return GetCachedFont(kFont_UILarge); }
    const CFontState& GetUILargeBoldFont() { return GetCachedFont(kFont_UILargeBold); }
    const CFontState& GetUILargeItalicFont() { return GetCachedFont(kFont_UILargeItalic); }
    const CFontState& GetUILargeBoldItalicFont() { return GetCachedFont(kFont_UILargeBoldItalic); }
    const CFontState& GetUIMediumFont() { return GetCachedFont(kFont_UIMedium); }
    const CFontState& GetUIMediumBoldFont() { return GetCachedFont(kFont_UIMediumBold); }
    const CFontState& GetUIMediumItalicFont() { return GetCachedFont(kFont_UIMediumItalic); }
    const CFontState& GetUIMediumBoldItalicFont() { return GetCachedFont(kFont_UIMediumBoldItalic); }
    const CFontState& GetUISmallFont() { return GetCachedFont(kFont_UISmall); }
    const CFontState& GetUISmallBoldFont() { return GetCachedFont(kFont_UISmallBold); }
    const CFontState& GetUISmallItalicFont() { return GetCachedFont(kFont_UISmallItalic); }
    const CFontState& GetUISmallBoldItalicFont() { return GetCachedFont(kFont_UISmallBoldItalic); }
    const CFontState& GetUIMicroFont() { return GetCachedFont(kFont_UIMicro); }
    const CFontState& GetUIMicroBoldFont() { return GetCachedFont(kFont_UIMicroBold); }
    const CFontState& GetUIMicroItalicFont() { return GetCachedFont(kFont_UIMicroItalic); }
    const CFontState& GetUIMicroBoldItalicFont() { return GetCachedFont(kFont_UIMicroBoldItalic); }

    const CPixmapPair& GetSliderGrooveLeftImage() { return GetPixmapPair(153); }
    const CPixmapPair& GetSliderGrooveHMidImage() { return GetPixmapPair(154); }
    const CPixmapPair& GetSliderGrooveRightImage() { return GetPixmapPair(155); }
    const CPixmapPair& GetSliderGrooveTopImage() { return GetPixmapPair(156); }
    const CPixmapPair& GetSliderGrooveVMidImage() { return GetPixmapPair(157); }
    const CPixmapPair& GetSliderGrooveBottomImage() { return GetPixmapPair(158); }
    const CPixmapPair& GetSlider2GrooveLeftImage() { return GetPixmapPair(159); }
    const CPixmapPair& GetSlider2GrooveHMidImage() { return GetPixmapPair(160); }
    const CPixmapPair& GetSlider2GrooveRightImage() { return GetPixmapPair(161); }
    const CPixmapPair& GetSlider2GrooveTopImage() { return GetPixmapPair(162); }
    const CPixmapPair& GetSlider2GrooveVMidImage() { return GetPixmapPair(163); }
    const CPixmapPair& GetSlider2GrooveBottomImage() { return GetPixmapPair(164); }
    const CPixmapPair& GetSlider3GrooveLeftImage() { return GetPixmapPair(165); }
    const CPixmapPair& GetSlider3GrooveHMidImage() { return GetPixmapPair(166); }
    const CPixmapPair& GetSlider3GrooveRightImage() { return GetPixmapPair(167); }
    const CPixmapPair& GetSlider3GrooveTopImage() { return GetPixmapPair(168); }
    const CPixmapPair& GetSlider3GrooveVMidImage() { return GetPixmapPair(169); }
    const CPixmapPair& GetSlider3GrooveBottomImage() { return GetPixmapPair(170); }
    const CPixmapPair& GetIconTabFillTopImage() { return GetPixmapPair(171); }
    const CPixmapPair& GetIconTabFillTopFrontImage() { return GetPixmapPair(172); }
    const CPixmapPair& GetIconTabFillBottomImage() { return GetPixmapPair(173); }

    const CStateIconSet& GetZEFFlyoutIcons() { return GetIconSet(178); }
    const CStateIconSet& GetDiscloseChevronDownIcons() { return GetIconSet(183); }
    const CStateIconSet& GetDiscloseChevronUpIcons() { return GetIconSet(184); }
    const CStateIconSet& GetTb2FlyoutShapeIcons() { return GetIconSet(206); }
    const CStateIconSet& GetTb2FlyoutShapeFillIcons() { return GetIconSet(207); }
    const CStateIconSet& GetTb2OptionFlyoutIcons() { return GetIconSet(208); }
    const CStateIconSet& GetPopupDnArrowLgIcons() { return GetIconSet(209); }
    const CStateIconSet& GetPopupDnArrowMdIcons() { return GetIconSet(210); }
    const CStateIconSet& GetSliderDnButtonLgIcons() { return GetIconSet(221); }
    const CStateIconSet& GetSliderDnButtonSmIcons() { return GetIconSet(222); }
    const CStateIconSet& GetSliderLfButtonLgIcons() { return GetIconSet(223); }
    const CStateIconSet& GetSliderLfButtonSmIcons() { return GetIconSet(224); }
    const CStateIconSet& GetSliderRtButtonLgIcons() { return GetIconSet(225); }
    const CStateIconSet& GetSliderRtButtonSmIcons() { return GetIconSet(226); }
    const CStateIconSet& GetSliderUpButtonLgIcons() { return GetIconSet(227); }
    const CStateIconSet& GetSliderUpButtonSmIcons() { return GetIconSet(228); }
    const CStateIconSet& GetSlider2DnButtonIcons() { return GetIconSet(229); }
    const CStateIconSet& GetSlider2LfButtonIcons() { return GetIconSet(230); }
    const CStateIconSet& GetSlider2RtButtonIcons() { return GetIconSet(231); }
    const CStateIconSet& GetSlider2UpButtonIcons() { return GetIconSet(232); }
    const CStateIconSet& GetSlider3DnButtonIcons() { return GetIconSet(233); }
    const CStateIconSet& GetSlider3LfButtonIcons() { return GetIconSet(234); }
    const CStateIconSet& GetSlider3RtButtonIcons() { return GetIconSet(235); }
    const CStateIconSet& GetSlider3UpButtonIcons() { return GetIconSet(236); }
    const CStateIconSet& GetIconTabBoxIcons() { return GetIconSet(265); }
    const CStateIconSet& GetIconTabFlyoutIcons() { return GetIconSet(266); }

protected:
    // A derived service restyles the interface by overriding these.
    virtual CColor MakeColor(int number);
    virtual BitmapHandle MakePatternImage(int number);
    virtual CPaintState MakePaint(int number);
    virtual CPenState MakePen(int number);
    virtual CFontState MakeFont(int number);
    virtual CPixmapPair MakePixmapPair(int number);
    virtual CStateIconSet MakeIconSet(int number);

private:
    template <typename Resource>
    struct Entry {
        std::optional<Resource> resource;
        int level = 0;
    };
    template <typename Resource, ThemeRange kRange>
    using Cache = std::array<Entry<Resource>, kRange.count>;

    template <typename Resource, std::size_t kCount>
    const Resource& Lookup(std::array<Entry<Resource>, kCount>& cache, ThemeRange range, int number, int level,
                           Resource (CDrawTools::*make)(int));
    const CFontState& GetCachedFont(EFontKind kind);

    Cache<CColor, kThemeColors> colors_;
    Cache<BitmapHandle, kThemePatternImages> patternImages_;
    Cache<CPaintState, kThemePaints> paints_;
    Cache<CPenState, kThemePens> pens_;
    Cache<CFontState, kThemeFonts> fonts_;
    Cache<CPixmapPair, kThemePixmapPairs> pixmapPairs_;
    Cache<CStateIconSet, kThemeIconSets> iconSets_;
    // Not shared: shared_ptr is the owner that can delete a class which is incomplete here.
    std::shared_ptr<CImage> copyBuffer_;
    std::shared_ptr<CImage> greyBuffer_;
    std::shared_ptr<CImage> blendBuffer_;
    std::shared_ptr<CImage> viewBuffer_;
};

// Null only when there is none yet and `create` is false.
CDrawTools* GetDrawTools(bool create = true);

// Replaces the service, if there is one, with a fresh one: for when the system's theme has changed.
void ResetDrawTools();

}  // namespace Welkin
