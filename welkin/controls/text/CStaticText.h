// A label: one localized text, on a line or wrapped. Its mnemonic can activate another view, and dragging it sideways
// can adjust another view's value.
#pragma once

#include <optional>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

struct StaticTextStyle {
    ETextAlign alignX = kAlign_Default;
    ETextAlign alignY = kAlign_Default;
    bool wrap = false;
    bool groupTitle = false;  // Drawn in the high-contrast colour.
};

// A second base for a pane whose labels are all drawn as group titles.
class GroupTitleHolder {
public:
    virtual ~GroupTitleHolder() = default;
};

class CStaticText : public CPane {
public:
    CStaticText(CView* parent, UlxGeneratorContext& context);
    CStaticText(CView* parent, const ViewSetup& setup, const CUtf8String& text, const CFontState& font,
                const StaticTextStyle& style = {});
    ~CStaticText() override { CStaticText::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] const CUtf8String& GetText() const { return text_; }
    [[nodiscard]] const CFontState& GetFont() const { return font_; }

    // With `now` the change is drawn at once, else at the next update.
    // A text with a mnemonic also makes the label's own ID its hotkey ID.
    virtual void SetText(const CUtf8String& text, bool now = false);
    void SetFont(const CFontState& font, bool now = false);
    void SetTextAlignX(ETextAlign align, bool now = false);
    void SetTextAlignY(ETextAlign align, bool now = false);
    // Where a single line that is too wide is shortened.
    void SetTextTrim(ETextTrim trim, bool now = false);
    // The label's own ID stands for its next sibling.
    void SetHotkeyId(CObjID id, bool now = false);
    void SetScrubId(CObjID id, bool now = false);
    void SetWrap(bool on, bool now = false);
    void SetGroupTitle(bool on, bool now = false);

    [[nodiscard]] virtual CPane* GetHotkeyTarget() const;
    [[nodiscard]] virtual CPane* GetScrubTarget() const;
    [[nodiscard]] virtual bool CanScrub() const;

    // CPane
    bool ShortcutKeyPressed(const CKeyboardMessage& message) override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool TrackStarted(CViewTracker& tracker) override;
    bool TrackMoved(CViewTracker& tracker, bool moved, bool modifiersChanged) override;
    bool TrackIdle(CViewTracker& tracker, double seconds) override;
    void TrackEnded(CViewTracker& tracker, bool cancelled) override;

private:
    [[nodiscard]] TextOptions GetTextOptions() const { return hotkeyId_ ? kText_Mnemonic : kText_Plain; }
    [[nodiscard]] CColor GetTextColor() const;
    [[nodiscard]] bool IsScrubbable() const { return IsActive() && IsEnabled() && CanScrub(); }
    void SendLabelAction(const CPointerEvent& event, double delta, EChangeKind phase) const;
    void SizeMayHaveChanged(bool now);

    CUtf8String text_;
    CFontState font_;
    StaticTextStyle style_;
    ETextTrim trim_ = kTrim_None;
    CObjID hotkeyId_;
    CObjID scrubId_;
    mutable std::optional<CDoublePoint> naturalSize_;
};

}  // namespace Welkin
