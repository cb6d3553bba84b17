#include "welkin/graphics/theme/CDrawTools.h"

#include "welkin/graphics/theme/HostLook.h"
#include "welkin/runtime/base/CService.h"

namespace Welkin {
namespace {

// The level under which what does not follow the brightness is kept.
constexpr int kAnyLevel = 0;

CServiceT<CDrawTools>& DrawToolsService() {
    static CServiceT<CDrawTools> service;
    return service;
}

}  // namespace

template <typename Resource, std::size_t kCount>
const Resource& CDrawTools::Lookup(std::array<Entry<Resource>, kCount>& cache, ThemeRange range, int number, int level,
                                   Resource (CDrawTools::*make)(int)) {
    Entry<Resource>& entry = cache.at(range.IndexOf(number));
    if (!entry.resource || entry.level != level) {
        entry.resource = (this->*make)(number);
        entry.level = level;
    }
    return *entry.resource;
}

CColor CDrawTools::GetColor(int number) {
    return Lookup(colors_, kThemeColors, number, QueryUiBrightness(), &CDrawTools::MakeColor);
}

const BitmapHandle& CDrawTools::GetPatternImage(int number) {
    return Lookup(patternImages_, kThemePatternImages, number, kAnyLevel, &CDrawTools::MakePatternImage);
}

const CPaintState& CDrawTools::GetPaint(int number) {
    return Lookup(paints_, kThemePaints, number, QueryUiBrightness(), &CDrawTools::MakePaint);
}

const CPenState& CDrawTools::GetPen(int number) {
    return Lookup(pens_, kThemePens, number, QueryUiBrightness(), &CDrawTools::MakePen);
}

const CPixmapPair& CDrawTools::GetPixmapPair(int number) {
    return Lookup(pixmapPairs_, kThemePixmapPairs, number, QueryUiBrightness(), &CDrawTools::MakePixmapPair);
}

const CStateIconSet& CDrawTools::GetIconSet(int number) {
    return Lookup(iconSets_, kThemeIconSets, number, QueryUiBrightness(), &CDrawTools::MakeIconSet);
}

const CFontState& CDrawTools::GetFont(int kind) {
    const bool known = kind >= 0 && kind < kFontKindCount;
    return GetDrawTools()->GetCachedFont(known ? static_cast<EFontKind>(kind) : kFont_System);
}

const CFontState& CDrawTools::GetCachedFont(EFontKind kind) {
    return Lookup(fonts_, kThemeFonts, kThemeFonts.first + kind, kAnyLevel, &CDrawTools::MakeFont);
}

CFontState CDrawTools::MakeFont(int number) {
    return MakeThemeFont(static_cast<EFontKind>(kThemeFonts.IndexOf(number)));
}

CDrawTools* GetDrawTools(bool create) {
    return DrawToolsService().Get(create);
}

void ResetDrawTools() {
    DrawToolsService().RecreateInstance();
}

}  // namespace Welkin
