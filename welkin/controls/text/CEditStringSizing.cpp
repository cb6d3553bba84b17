// The edit field's natural size, and its growing with the text.
#include "welkin/controls/text/CEditString.h"

#include <algorithm>

#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr double kFrameWidth = 2.0;
constexpr double kUsualWhiteSpace = 1.0;
constexpr double kCaretRoom = 2.0;
constexpr double kGrowSlack = 4.0;  // Room for the next character.
constexpr double kLeastGrowWidth = 3.0;
constexpr int kAnchorsPerRow = 3;

double GetFrameRoom(bool framed) {
    return framed ? 2 * kFrameWidth : 0.0;
}

// What the frame and the white space add to the size of the text.
CDoublePoint GetPadding(const EditFieldSetup& field) {
    const double frame = GetFrameRoom((field.options & kEdit_NoFrame) == 0);
    return OutsetBySides({0.0, 0.0, frame, frame}, field.whiteSpace).Size();
}

// `anchor` is 0, 1 or 2 for the start, the middle or the end that stays. The result is kept inside the limits.
void ResizeSpan(double& start, double& end, double length, int anchor, double lowLimit, double highLimit) {
    if (length == end - start) {
        return;
    }
    const double anchored = start + (end - start - length) * anchor / 2;
    start = std::max(std::min(anchored, highLimit - length), lowLimit);
    end = std::min(start + length, highLimit);
}

}  // namespace

double EditFieldExtraWidth(bool framed) {
    return 2 * kUsualWhiteSpace + GetFrameRoom(framed);
}

double EditFieldHeightForLines(const FontMetrics& metrics, int lines, bool framed) {
    return GetLineHeight(metrics) * lines + 2 * kUsualWhiteSpace + GetFrameRoom(framed);
}

CDoublePoint MeasureEditField(CView& container, const UlxGeneratorContext& context, const EditFieldSetup& field) {
    CSystemPort& port = *container.GetPort();
    const FontMetrics metrics = port.GetFontMetricsFor(field.font);
    const double digitWidth = port.MeasureTextWithFont("0", field.font);
    const double textWidth = std::max({ReadTextWidth(context), digitWidth, ReadTextDigits(context) * digitWidth,
                                       ReadTextCharacters(context) * metrics.maxCharWidth});
    const double textHeight = GetLineHeight(metrics) * std::max(ReadTextLines(context), 1);
    return CDoublePoint(textWidth + kCaretRoom, textHeight) + GetPadding(field);
}

double MeasureEditFieldWidth(CView& container, const UlxGeneratorContext& context) {
    return MeasureEditField(container, context, ReadEditFieldSetup(context)).x + ReadPadWidth(context);
}

double MeasureEditFieldHeight(CView& container, const UlxGeneratorContext& context) {
    return MeasureEditField(container, context, ReadEditFieldSetup(context)).y + ReadPadHeight(context);
}

void CEditString::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(MeasureEditFieldWidth(container, context), MeasureEditFieldHeight(container, context));
}

CDoublePoint CEditString::GetSizeForText(const CUtf8String& text) const {
    CSystemPort* port = GetPort();
    if (port == nullptr) {
        return {};
    }
    return {port->MeasureTextWithFont(text, GetFont()) + EditFieldExtraWidth(IsFramed()) + kCaretRoom,
            EditFieldHeightForLines(port->GetFontMetricsFor(GetFont()), 1, IsFramed())};
}

CDoublePoint CEditString::GetMinimumSize() const {
    return GetSizeForText("00");
}

CDoublePoint CEditString::GetPreferredSize() const {
    return GetSizeForText(GetText());
}

void CEditString::SetAutoGrow(bool on) {
    SetEditOption(kEdit_AutoGrow, on);
    Grow();
}

void CEditString::SetGrowLimits(const GrowLimits& limits) {
    growLimits_.anchor = limits.anchor;
    growLimits_.minimumWidth = std::max(limits.minimumWidth, kLeastGrowWidth);
    growLimits_.maximumWidth = std::max(limits.maximumWidth, growLimits_.minimumWidth);
    growLimits_.minimumLines = std::max(limits.minimumLines, 1);
    growLimits_.maximumLines = std::max(limits.maximumLines, growLimits_.minimumLines);
    Grow();
}

CDoublePoint CEditString::GetGrowPadding() const {
    const CDoublePoint padding = GetPadding(field_);
    const double least = EditFieldExtraWidth(IsFramed());
    const double scrollBar = HasScrollBar() ? GetSystemScrollBarWidth() + 1.0 : 0.0;
    return {std::max(padding.x, least) + scrollBar, std::max(padding.y, least)};
}

double CEditString::GetGrownTextWidth() const {
    const double least = growLimits_.minimumWidth + (IsMultiLine() ? kGrowSlack : 0.0);
    const double most = std::max(growLimits_.maximumWidth, least);
    const CUtf8String text = GetText();
    if (text.IsEmpty()) {
        return least;
    }
    const double width = IsMultiLine() ? GetPort()->MeasureTextBox(text, GetFont(), most, kText_Wrap).x
                                       : GetPort()->MeasureTextWithFont(text, GetFont());
    return std::clamp(width + kGrowSlack, least, most);
}

void CEditString::GrowTo(CDoublePoint size) {
    const CDoubleRect limits = GetParent()->GetBounds();
    const int anchor = growLimits_.anchor;
    CDoubleRect frame = GetFrame();
    ResizeSpan(frame.left, frame.right, size.x, anchor % kAnchorsPerRow, limits.left, limits.right);
    ResizeSpan(frame.top, frame.bottom, size.y, anchor / kAnchorsPerRow, limits.top, limits.bottom);
    SetFrame(frame);
}

void CEditString::Grow() {
    if (!IsAutoGrow() || growing_ || GetNativeHandle() == nullptr || GetParent() == nullptr) {
        return;
    }
    const ScopedValue growing(growing_, true);
    const CDoublePoint padding = GetGrowPadding();
    const double oldWidth = GetWidth();
    GrowTo({GetGrownTextWidth() + padding.x, GetHeight()});

    if (IsMultiLine()) {
        // The lines are counted only now that the native field has wrapped them to the new width.
        const int lines = std::clamp(GetLineCount(), growLimits_.minimumLines, growLimits_.maximumLines);
        GrowTo({GetWidth(), lines * GetLineHeight(GetPort()->GetFontMetricsFor(GetFont())) + padding.y});
    } else if (GetWidth() != oldWidth) {
        // Brings back the start of the text, which scrolled away while the field was too narrow.
        const TextSelection selection = GetSelection();
        SetSelection({0, 0});
        SendNativeMessage(EM_SCROLLCARET);
        SetSelection(selection);
        SendNativeMessage(EM_SCROLLCARET);
    }
}

}  // namespace Welkin
