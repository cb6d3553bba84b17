// A port's text: measuring, shortening and drawing.
#include <algorithm>
#include <bit>
#include <string>

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {
namespace {

// The value for the start, the centre or the end of a line or a column.
template <typename Value>
Value ByAlignment(ETextAlign align, Value start, Value center, Value end) {
    // Any value other than centre and right counts as the start. For a column, right stands for
    // the bottom.
    if (align == kAlign_Center) {
        return center;
    }
    return align == kAlign_Right ? end : start;
}

UINT AlignmentFormat(ETextAlign align) {
    return ByAlignment<UINT>(align, DT_LEFT, DT_CENTER, DT_RIGHT);
}

// Without the mnemonic option an ampersand is printed as it stands. With it, "&File" becomes
// "File" with the F underlined, and the hiding option drops only the underline. Hiding has no
// effect on its own.
UINT MnemonicFormat(TextOptions options) {
    if (!(options & kText_Mnemonic)) {
        return DT_NOPREFIX;
    }
    return options & kText_HideMnemonic ? DT_HIDEPREFIX : 0;
}

void DrawFormatted(HDC dc, const std::wstring& text, RECT& box, UINT format) {
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
}

// Under DT_CALCRECT nothing is drawn and the box is resized to the text. As it starts at the
// origin, its right and bottom edges are the width and height. A single line ignores the zero
// width, while wrapped text needs a real one to break against.
CIntPoint MeasureFormatted(HDC dc, const std::wstring& text, UINT format, LONG wrapWidth = 0) {
    RECT box{0, 0, wrapWidth, 0};
    DrawFormatted(dc, text, box, format | DT_CALCRECT);
    return {box.right, box.bottom};
}

int MeasurePlain(HDC dc, std::wstring_view text) {
    // Starts at zero, so a failed call measures as no width.
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

TEXTMETRICW ReadMetrics(HDC dc) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

// The distance is in pixels, counts downwards and is added to the reference's y to reach the
// baseline. With an ascent of 12, a descent of 4 and a leading of 1, the cases give 13, 12, 4, -4
// and -5. Anything else is taken as the baseline itself.
LONG DistanceToBaseline(TextReference reference, const TEXTMETRICW& font) {
    switch (reference) {
        case TextReference::kLineTop: return font.tmAscent + font.tmExternalLeading;
        case TextReference::kTextTop: return font.tmAscent;
        case TextReference::kCenter: return (font.tmAscent + font.tmDescent + 1) / 2 - font.tmDescent;
        case TextReference::kTextBottom: return -font.tmDescent;
        case TextReference::kLineBottom: return -font.tmDescent - font.tmExternalLeading;
        default: return 0;
    }
}

// DrawTextW places text by a rectangle, not a baseline, so this takes the top of the text.
void DrawMnemonicLine(HDC dc, const std::wstring& text, const CDoublePoint& top, ETextAlign align,
                      TextOptions options) {
    const UINT format = DT_SINGLELINE | MnemonicFormat(options);
    const CIntPoint size = MeasureFormatted(dc, text, format);
    // Moves the box left by nothing, half or all of the text's width: a 40 pixel text centred on x
    // = 100 starts at 80.
    const CIntPoint corner(top - CDoublePoint(ByAlignment(align, 0, size.x / 2, size.x), 0));
    RECT box{corner.x, corner.y, corner.x + size.x, corner.y + size.y};
    // The last glyph may reach beyond its advance width.
    DrawFormatted(dc, text, box, format | DT_NOCLIP | AlignmentFormat(align));
}

void DrawPlainLine(HDC dc, const std::wstring& text, const CIntPoint& baseline, ETextAlign align) {
    // Lets TextOutW take a point on the baseline. The old setting has to come back, because
    // DrawTextW on the same device context expects the default alignment.
    const UINT previous = ::SetTextAlign(dc, TA_BASELINE | ByAlignment<UINT>(align, TA_LEFT, TA_CENTER, TA_RIGHT));
    ::TextOutW(dc, baseline.x, baseline.y, text.c_str(), static_cast<int>(text.size()));
    ::SetTextAlign(dc, previous);
}

// Kept is the number of characters that survive, and it must not exceed the text's length. The
// middle form splits them with the odd one in front: 5 of "abcdefghij" leaves "abc", the ellipsis
// and "ij".
CUtf8String Abbreviate(const CUtf8String& text, size_t kept, ETextTrim trim, const CUtf8String& ellipsis) {
    size_t tail = kept / 2;
    if (trim == kTrim_Start) {
        tail = kept;
    } else if (trim == kTrim_End) {
        tail = 0;
    }
    return text.SubstringOfLength(text.Begin(), kept - tail) + ellipsis +
           text.SubstringFrom(CUtf8Iterator(text, text.Length() - tail));
}

}  // namespace

// Works without a PixelScope and passes SetFont no scale, unlike the measuring methods below, so
// the values are returned undivided.
FontMetrics CSystemPort::GetFontMetricsFor(const CFontState& font) {
    SetFont(font);
    const TEXTMETRICW metrics = ReadMetrics(GetHDC());
    return {.ascent = static_cast<double>(metrics.tmAscent),
            .descent = static_cast<double>(metrics.tmDescent),
            .leading = static_cast<double>(metrics.tmExternalLeading),
            .maxCharWidth = static_cast<double>(metrics.tmMaxCharWidth)};
}

FontMetrics CSystemPort::GetFontMetrics() {
    return GetFontMetricsFor(font_);
}

double CSystemPort::MeasureTextWithFont(const CUtf8String& text, const CFontState& font, TextOptions options) {
    const PixelScope pixels(*this);
    SetFont(font, pixels.scale);
    const std::wstring units = text.ToWString();
    // Must come before the measuring, since an empty string has no last character to read.
    if (units.empty()) {
        return 0;
    }
    // Plain text counts its last UTF-16 unit twice: if "Hi" is 12 pixels wide and "i" is 4, the
    // sum is 16. Text with mnemonics gets no such addition. TruncateTextWithFont decides by this
    // width as well.
    const double width = options & kText_Mnemonic
                             ? MeasureFormatted(pixels.dc, units, DT_SINGLELINE | MnemonicFormat(options)).x
                             : MeasurePlain(pixels.dc, units) + MeasurePlain(pixels.dc, {&units.back(), 1});
    return width / pixels.scale;
}

double CSystemPort::MeasureText(const CUtf8String& text, TextOptions options) {
    return MeasureTextWithFont(text, font_, options);
}

// The width matters only with the wrap option; otherwise the text is measured as a single line.
// The result is in view units, like the width.
CDoublePoint CSystemPort::MeasureTextBox(const CUtf8String& text, const CFontState& font, double width,
                                         TextOptions options) {
    const PixelScope pixels(*this);
    SetFont(font, pixels.scale);
    const bool wraps = options & kText_Wrap;
    const UINT format = (wraps ? DT_WORDBREAK : DT_SINGLELINE) | MnemonicFormat(options);
    // Drops the fraction, so the text wraps at the last whole pixel: 100.5 at a scale of 1.5 gives
    // 150.
    const LONG wrapWidth = wraps ? static_cast<LONG>(width * pixels.scale) : 0;
    return CDoublePoint(MeasureFormatted(pixels.dc, text.ToWString(), format, wrapWidth)) / pixels.scale;
}

void CSystemPort::TruncateTextWithFont(CUtf8String& text, const CFontState& font, double width, ETextTrim trim,
                                       TextOptions options) {
    constexpr double kMargin = 2;
    // A width of 50 leaves 48 for the text, and any width below 3 leaves 1.
    const double available = std::max(width - kMargin, 1.0);
    const auto fits = [&](const CUtf8String& line) { return MeasureTextWithFont(line, font, options) <= available; };
    if (trim == kTrim_None || fits(text)) {
        return;
    }

    // A binary search for the number of characters to keep, one bit at a time.
    const CUtf8String ellipsis = Localized("$$$/Welkin/Ellipsis=...");
    const size_t length = text.Length();
    // Stays empty if not even one character fits beside the ellipsis, and the text then ends up
    // empty.
    CUtf8String best;
    size_t kept = 0;
    // Assumes that keeping more characters never makes the line narrower. With 10 characters of
    // which 5 fit, it tries 8, 4, 6 and 5, and keeps 5.
    for (size_t step = std::bit_floor(length); step > 0; step /= 2) {
        // Keeping every character would not shorten anything. The check also keeps Abbreviate
        // within the text's length.
        if (kept + step >= length) {
            continue;
        }
        if (const CUtf8String candidate = Abbreviate(text, kept + step, trim, ellipsis); fits(candidate)) {
            kept += step;
            best = candidate;
        }
    }
    text = best;
}

void CSystemPort::TruncateText(CUtf8String& text, double width, ETextTrim trim, TextOptions options) {
    TruncateTextWithFont(text, font_, width, trim, options);
}

// Disabled wins over the paint's colour, and that over the pen's. With none of these options, the
// colour already set in the device context stays.
void CSystemPort::ApplyTextColor(TextOptions options) {
    if (options & kText_Disabled) {
        ::SetTextColor(GetHDC(), ColorToColorRef(GetDrawTools()->GetDisabledTextColor()));
    } else if (options & kText_PaintColor) {
        ::SetTextColor(GetHDC(), ColorToColorRef(CurrentPaint().GetColor()));
    } else if (options & kText_PenColor) {
        ::SetTextColor(GetHDC(), ColorToColorRef(CurrentPen().GetColor()));
    }
}

void CSystemPort::DrawTextWithFont(const CUtf8String& text, const CDoublePoint& point, const CFontState& font,
                                   ETextAlign alignX, TextReference reference, TextOptions options) {
    const PixelScope pixels(*this);
    ResetDCState();
    SetFont(font, pixels.scale);
    ApplyTextColor(options);

    // Has to follow SetFont, because the metrics describe the selected font.
    const TEXTMETRICW metrics = ReadMetrics(pixels.dc);
    // The point is scaled first, as the metrics are already in pixels. At a scale of 2, y = 20
    // with an ascent of 24 and the text's top as reference gives 40 + 24 = 64.
    const CDoublePoint baseline = point * pixels.scale + CDoublePoint(0, DistanceToBaseline(reference, metrics));
    if (options & kText_Mnemonic) {
        DrawMnemonicLine(pixels.dc, text.ToWString(), baseline - CDoublePoint(0, metrics.tmAscent), alignX, options);
    } else {
        DrawPlainLine(pixels.dc, text.ToWString(), CIntPoint(baseline), alignX);
    }
}

void CSystemPort::DrawText(const CUtf8String& text, const CDoublePoint& point, ETextAlign alignX,
                           TextReference reference, TextOptions options) {
    DrawTextWithFont(text, point, font_, alignX, reference, options);
}

void CSystemPort::DrawTextInRectWithFont(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                                         ETextAlign alignX, ETextAlign alignY, TextOptions options) {
    if (rect.IsEmpty()) {
        return;
    }
    // The anchor and the reference below follow the same vertical alignment, so the bottom of the
    // line meets the bottom of the rectangle. The rectangle only places the text: it neither wraps
    // nor clips it.
    const CDoublePoint anchor(ByAlignment(alignX, rect.left, rect.Center().x, rect.right),
                              ByAlignment(alignY, rect.top, rect.Center().y, rect.bottom));
    const TextReference reference =
        ByAlignment(alignY, TextReference::kLineTop, TextReference::kCenter, TextReference::kLineBottom);
    DrawTextWithFont(text, anchor, font, alignX, reference, options);
}

void CSystemPort::DrawTextInRect(const CUtf8String& text, const CDoubleRect& rect, ETextAlign alignX, ETextAlign alignY,
                                 TextOptions options) {
    DrawTextInRectWithFont(text, rect, font_, alignX, alignY, options);
}

// Wraps whatever the wrap option says, and starts at the top of the rectangle. Without DT_NOCLIP,
// DrawTextW cuts off what does not fit.
void CSystemPort::DrawTextBoxWithFontAndPaint(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                                              const CPaintState& backPaint, ETextAlign alignX, TextOptions options) {
    ResetDCState();
    SetBackPaint(backPaint);
    const PixelScope pixels(*this);
    SetFont(font, pixels.scale);
    ApplyTextColor(options);
    // The rectangle goes to whole view units first and only then to pixels.
    RECT box = pixels.Truncate(CDoubleRect(CIntRect(rect)));
    DrawFormatted(pixels.dc, text.ToWString(), box, DT_WORDBREAK | MnemonicFormat(options) | AlignmentFormat(alignX));
}

void CSystemPort::DrawTextBoxWithFont(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                                      ETextAlign alignX, TextOptions options) {
    DrawTextBoxWithFontAndPaint(text, rect, font, CurrentBackPaint(), alignX, options);
}

void CSystemPort::DrawTextBox(const CUtf8String& text, const CDoubleRect& rect, ETextAlign alignX,
                              TextOptions options) {
    DrawTextBoxWithFont(text, rect, font_, alignX, options);
}

}  // namespace Welkin
