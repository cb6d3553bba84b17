// What writes text: a GDI font with its colours, and enlarged twins for scaled drawing.
#pragma once

#include <cstdint>

#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/DrawingModes.h"
#include "welkin/graphics/theme/SharedState.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

class CUtf8String;
struct FontRecord;

using FontStyle = std::uint32_t;
inline constexpr FontStyle kFontStylePlain = 0;
inline constexpr FontStyle kFontStyleBold = 1;
inline constexpr FontStyle kFontStyleItalic = 2;
inline constexpr FontStyle kFontStyleUnderline = 4;
inline constexpr FontStyle kFontStyleStrikeOut = 8;

// A size is the height of the characters in view units; a negative size is the height of their cells. Where GDI cannot
// make a font, the previous one stays, at first the system font.
class CFontState : public SharedState<FontRecord> {
public:
    // The system font.
    CFontState();
    CFontState(const CUtf8String& face, int size, FontStyle style = kFontStylePlain,
               BackgroundMode mode = BackgroundMode::kTransparent);
    // Over a copy of the font; null stands for the system font. Throws CSystemError.
    static CFontState CFontStateFromHandle(HFONT font, BackgroundMode mode = BackgroundMode::kTransparent);
    static CFontState CFontStateWithMode(BackgroundMode mode);
    static CFontState CFontStateDerived(const CFontState& source, int size, FontStyle style,
                                        BackgroundMode mode = BackgroundMode::kTransparent);

    void SetColor(CColor color);
    void SetSize(int size);
    void SetStyle(FontStyle style);
    void SetSizeStyleMode(int size, FontStyle style, BackgroundMode mode);
    void SetFaceSizeStyle(const CUtf8String& face, int size, FontStyle style);
    // Makes the font for the scale in the shared record, where all copies see it, unless it is there already.
    void SetScale(double scale) const;

    [[nodiscard]] CColor GetColor() const;
    [[nodiscard]] int GetSize() const;
    [[nodiscard]] FontStyle GetStyle() const;
    [[nodiscard]] BackgroundMode GetBackgroundMode() const;
    // Empty unless the font was made from a name.
    [[nodiscard]] const CUtf8String& GetFaceName() const;
    // The GDI font for a scale: the base font up to 1, else the scaled one. Both are owned by the record and last
    // until its base font changes.
    [[nodiscard]] HFONT GetHFONT(double scale = 1.0) const;

    // Selects the font for the scale, the colours and the background mode. Returns `dc`, which may be null.
    HDC SelectInto(HDC dc, double scale = 1.0) const;

private:
    FontRecord& MakeUnique();
};

// Null gives null. Throws CSystemError.
[[nodiscard]] UniqueFont CopyFontHandle(HFONT font);
// Null when GDI cannot make it. The face name is cut to 31 characters.
[[nodiscard]] UniqueFont CreateLogicalFont(const CUtf8String& face, int size, FontStyle style);

// Combo boxes come in two heights.
constexpr int SnapComboHeight(int height) {
    constexpr int kSmall = 18;
    constexpr int kRegular = 22;
    return height < kRegular ? kSmall : kRegular;
}

}  // namespace Welkin
