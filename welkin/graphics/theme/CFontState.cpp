#include "welkin/graphics/theme/CFontState.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Environment.h"

namespace Welkin {
namespace {

std::optional<LOGFONTW> Describe(HFONT font) {
    LOGFONTW description{};
    return ::GetObjectW(font, sizeof description, &description) != 0 ? std::optional(description) : std::nullopt;
}

int SizeOf(HFONT font) {
    return -Describe(font).value_or(LOGFONTW{}).lfHeight;
}

void ApplyStyle(LOGFONTW& description, FontStyle style) {
    description.lfWeight = (style & kFontStyleBold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (style & kFontStyleItalic) != 0;
    description.lfUnderline = (style & kFontStyleUnderline) != 0;
    description.lfStrikeOut = (style & kFontStyleStrikeOut) != 0;
}

// Deleting a stock object is harmless, so it can be owned like any other.
UniqueFont StockSystemFont() {
    return UniqueFont(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
}

}  // namespace

struct ScaledFont {
    double scale;
    UniqueFont font;
};

struct FontRecord {
    FontRecord() = default;
    FontRecord(const FontRecord& other)
        : color(other.color),
          mode(other.mode),
          style(other.style),
          face(other.face),
          font(CopyFontHandle(other.font.Get())) {}
    FontRecord& operator=(const FontRecord&) = delete;

    // Null leaves the font as it is.
    void ReplaceFont(UniqueFont replacement) {
        if (replacement) {
            font = std::move(replacement);
            scaledFonts.clear();
        }
    }

    // Null when there is none for the scale yet.
    [[nodiscard]] HFONT FindScaledFont(double scale) const {
        const auto found = std::ranges::find(scaledFonts, scale, &ScaledFont::scale);
        return found != scaledFonts.end() ? found->font.Get() : nullptr;
    }

    // A variant of the base font; null when it cannot be made.
    template <typename Change>
    [[nodiscard]] UniqueFont DeriveFont(Change change) const {
        std::optional<LOGFONTW> description = Describe(font.Get());
        if (!description) {
            return {};
        }
        change(*description);
        return UniqueFont(::CreateFontIndirectW(&*description));
    }

    CColor color = kBlackColor;
    BackgroundMode mode = BackgroundMode::kTransparent;
    FontStyle style = kFontStylePlain;
    CUtf8String face;
    UniqueFont font = StockSystemFont();
    // One for each scale drawn at, which are the few of the monitors, until the base font changes. None is replaced
    // by another scale's: a window's own device context keeps the font of its last paint selected, and GDI does not
    // delete a selected object.
    std::vector<ScaledFont> scaledFonts;
};

UniqueFont CopyFontHandle(HFONT font) {
    if (!font) {
        return {};
    }
    const std::optional<LOGFONTW> description = Describe(font);
    if (!description) {
        ThrowNullHandle();
    }
    UniqueFont copy(::CreateFontIndirectW(&*description));
    ThrowOutOfMemoryIfNull(copy.Get());
    return copy;
}

UniqueFont CreateLogicalFont(const CUtf8String& face, int size, FontStyle style) {
    LOGFONTW description{};
    description.lfHeight = -size;
    ApplyStyle(description, style);
    description.lfCharSet = GetSystemFontCharset();
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfQuality = DRAFT_QUALITY;
    face.ToWString().copy(description.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(::CreateFontIndirectW(&description));
}

CFontState::CFontState() : SharedState(std::make_shared<FontRecord>()) {}

CFontState::CFontState(const CUtf8String& face, int size, FontStyle style, BackgroundMode mode) : CFontState() {
    record_->mode = mode;
    SetFaceSizeStyle(face, size, style);
}

CFontState CFontState::CFontStateFromHandle(HFONT font, BackgroundMode mode) {
    CFontState state;
    state.record_->mode = mode;
    state.record_->ReplaceFont(CopyFontHandle(font));
    return state;
}

CFontState CFontState::CFontStateWithMode(BackgroundMode mode) {
    return CFontStateFromHandle(nullptr, mode);
}

CFontState CFontState::CFontStateDerived(const CFontState& source, int size, FontStyle style, BackgroundMode mode) {
    CFontState state = source;
    state.SetSizeStyleMode(size, style, mode);
    return state;
}

void CFontState::SetColor(CColor color) {
    MakeUnique().color = color;
}

void CFontState::SetSize(int size) {
    FontRecord& record = MakeUnique();
    record.ReplaceFont(record.DeriveFont([=](LOGFONTW& description) { description.lfHeight = -size; }));
}

void CFontState::SetStyle(FontStyle style) {
    SetSizeStyleMode(GetSize(), style, GetBackgroundMode());
}

void CFontState::SetSizeStyleMode(int size, FontStyle style, BackgroundMode mode) {
    FontRecord& record = MakeUnique();
    record.ReplaceFont(record.DeriveFont([=](LOGFONTW& description) {
        description.lfHeight = -size;
        ApplyStyle(description, style);
    }));
    record.style = style;
    record.mode = mode;
}

void CFontState::SetFaceSizeStyle(const CUtf8String& face, int size, FontStyle style) {
    FontRecord& record = MakeUnique();
    record.ReplaceFont(CreateLogicalFont(face, size, style));
    record.face = face;
    record.style = style;
}

void CFontState::SetScale(double scale) const {
    if (record_->FindScaledFont(scale)) {
        return;
    }
    UniqueFont scaled = record_->DeriveFont([=](LOGFONTW& description) {
        description.lfHeight = static_cast<LONG>(description.lfHeight * scale);
        // 0 unless the font fixes its width, as the system font does.
        description.lfWidth = static_cast<LONG>(description.lfWidth * scale);
    });
    if (scaled) {
        record_->scaledFonts.emplace_back(scale, std::move(scaled));
    }
}

CColor CFontState::GetColor() const {
    return record_->color;
}

int CFontState::GetSize() const {
    return SizeOf(record_->font.Get());
}

FontStyle CFontState::GetStyle() const {
    return record_->style;
}

BackgroundMode CFontState::GetBackgroundMode() const {
    return record_->mode;
}

const CUtf8String& CFontState::GetFaceName() const {
    return record_->face;
}

HFONT CFontState::GetHFONT(double scale) const {
    if (scale <= 1.0) {
        return record_->font.Get();
    }
    SetScale(scale);
    const HFONT scaled = record_->FindScaledFont(scale);
    return scaled ? scaled : record_->font.Get();
}

FontRecord& CFontState::MakeUnique() {
    if (record_.use_count() > 1) {
        record_ = std::make_shared<FontRecord>(*record_);
    }
    return *record_;
}

HDC CFontState::SelectInto(HDC dc, double scale) const {
    if (!dc) {
        return nullptr;
    }
    ::SelectObject(dc, GetHFONT(scale));
    ::SetTextColor(dc, ColorToColorRef(record_->color));
    if (record_->mode == BackgroundMode::kOpaque) {
        ::SetBkColor(dc, ColorToColorRef(kWhiteColor));
    }
    ::SetBkMode(dc, ToGdiBackgroundMode(record_->mode));
    return dc;
}

}  // namespace Welkin
