// The text field: a native edit window inside the framework's frame. It decides which keys are the field's and which
// the window's, carries out the edit commands, and can grow with its text.
//
// A field with an ID reports kEditingBegan, kTyped for each change by the user, and kCommitted on Return and whenever
// editing ends: when it loses the target, is disabled, or its window is deactivated.
#pragma once

#include <functional>

#include "welkin/controls/native/CSystemControl.h"
#include "welkin/layout/constants/ControlConstants.h"

namespace Welkin {

// The size of a field around its text, with the default white space.
[[nodiscard]] double EditFieldHeightForLines(const FontMetrics& metrics, int lines, bool framed);
[[nodiscard]] double EditFieldExtraWidth(bool framed);
// The natural size of the field that a layout element's attributes describe.
[[nodiscard]] double MeasureEditFieldWidth(CView& container, const UlxGeneratorContext& context);
[[nodiscard]] double MeasureEditFieldHeight(CView& container, const UlxGeneratorContext& context);

struct EditFieldSetup {
    CFontState font;
    std::uint32_t options = kEdit_NoOptions;     // kEdit_ bits.
    CDoubleRect whiteSpace{1.0, 1.0, 1.0, 1.0};  // Between the frame and the text, for each side.
    ETextAlign align = kAlign_Default;
    int maxCharacters = 0;  // For typing, not for pasting; below 1 there is no limit.
};

[[nodiscard]] EditFieldSetup ReadEditFieldSetup(const UlxGeneratorContext& context);
// The natural size, without the element's pads, of a field with another setup than the element's own.
[[nodiscard]] CDoublePoint MeasureEditField(CView& container, const UlxGeneratorContext& context,
                                            const EditFieldSetup& field);

struct GrowLimits {
    EPosition anchor = kPos_TopLeft;  // The part of the frame that stays.
    double minimumWidth = 3.0;
    double maximumWidth = 128.0;
    int minimumLines = 1;
    int maximumLines = 3;
};

// In UTF-16 units.
struct TextSelection {
    int start = 0;
    int end = 0;
};

class CEditString : public CSystemControl {
public:
    // Answers whether the text is accepted.
    using Validator = std::function<bool(CEditString& field, bool alertsAllowed)>;

    CEditString(CView* parent, UlxGeneratorContext& context);
    // Takes only the tips and the grow limits from the element.
    CEditString(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup, const EditFieldSetup& field);
    CEditString(CView* parent, const ViewSetup& setup, const EditFieldSetup& field);
    ~CEditString() override { CEditString::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // Editing: the field is the keyboard target of an active window.
    [[nodiscard]] bool IsEditing() const { return editing_; }
    virtual void SetEditing(bool editing);
    // Runs the validator and, if it accepts, reports the text as committed. Answers whether it was accepted.
    virtual bool Commit();
    void SetValidator(Validator validator) { validator_ = std::move(validator); }
    void ClearValidator() { validator_ = nullptr; }

    // Sends no message.
    virtual void SetText(const CUtf8String& text, bool localize);
    [[nodiscard]] std::size_t GetTextLength() const { return GetText().Length(); }
    // Whether one more character may be typed.
    [[nodiscard]] bool HasRoom() const;
    [[nodiscard]] int GetLineCount() const;

    [[nodiscard]] bool HasSelection() const;
    [[nodiscard]] TextSelection GetSelection() const;
    // An end of -1 is the end of the text.
    void SetSelection(TextSelection selection);
    void SelectAll() { SetSelection({0, -1}); }

    // Undo is left to the window that the field is in.
    [[nodiscard]] virtual bool CanUndo() const { return false; }
    [[nodiscard]] virtual bool CanPaste() const;
    virtual void Undo();
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Clear();

    [[nodiscard]] bool HasEditOption(std::uint32_t option) const { return (field_.options & option) != 0; }
    [[nodiscard]] bool IsAutoGrow() const { return HasEditOption(kEdit_AutoGrow); }
    void SetAutoGrow(bool on);
    // Limits that make no sense are raised until they do.
    void SetGrowLimits(const GrowLimits& limits);
    void SetReturnIsEnter(bool on) { SetEditOption(kEdit_ReturnIsEnter, on); }
    void SetIgnoreFKeys(bool on) { SetEditOption(kEdit_IgnoreFKeys, on); }
    void SetNoRangeAlert(bool on) { SetEditOption(kEdit_NoRangeAlert, on); }
    void SetNoInvalidValueAlert(bool on) { SetEditOption(kEdit_NoInvalidValueAlert, on); }

    // The keys that skip the native field and take the framework's route, which begins at this field's HandleKey.
    void SetTabToWindow(bool on) { windowKeys_.tab = on; }
    void SetEnterToWindow(bool on) { windowKeys_.enter = on; }
    void SetReturnToWindow(bool on) { windowKeys_.carriageReturn = on; }
    void SetEscapeToWindow(bool on) { windowKeys_.escape = on; }
    void SetHorizontalArrowsToWindow(bool on) { windowKeys_.horizontalArrows = on; }
    void SetVerticalArrowsToWindow(bool on) { windowKeys_.verticalArrows = on; }
    void SetFilterCharacters(bool on) { windowKeys_.refusedCharacters = on; }

    // CSystemControl
    void SetText(const CUtf8String& text) override { SetText(text, true); }

    // NativeControl
    bool HandleNotification(std::uint16_t code) override;
    HBRUSH HandleCtlColor(HDC dc) override;

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    [[nodiscard]] CDoublePoint GetPreferredSize() const override;
    [[nodiscard]] ViewBackground GetBackgroundPaint() const override;
    void DrawContent(const CDrawArea& area) override;
    void AdjustCursor(const CPointerEvent& event) override;

    // CMessenger
    bool HandleCommand(const CCommandMessage& message) override;
    bool HandleMenu(const CMenuMessage& message) override;

protected:
    enum class ShortcutResult { kNotHandled, kHandled, kHandledAndPassOn };

    virtual void EditingBegan();
    virtual void EditingEnded() { Commit(); }
    // Also runs for a text set from code, with changeSuppressed_ set.
    virtual void TextChanged();
    // Sends the field's ID as a command. Answers whether somebody handled it.
    virtual bool SendCommand();

    [[nodiscard]] virtual bool IsWindowKey(const CKeyboardMessage& message) const;
    [[nodiscard]] virtual bool AcceptsCharacter(const CKeyboardMessage& message) const;
    // Sees every key message of an editing field that is no window key, before the native field does.
    virtual ShortcutResult HandleEditShortcut(const CKeyboardMessage& message);

    // Whether a complaint about the text may be shown just now.
    [[nodiscard]] bool AreAlertsAllowed() const;
    // True without a validator.
    bool Validate();
    void Grow();

    // CSystemControl
    [[nodiscard]] CDoubleRect GetNativeInsets() const override;
    LRESULT HandleKeyMessage(const NativeMessage& message) override;

    // CView
    void DidEnable() override;
    void DidDisable() override;
    void DidActivate() override;
    void DidDeactivate() override;

    // CMessenger
    void BecameTarget() override;
    void ResignedTarget() override;

    // Both are set while the text is being set from code or committed; hold them with a ScopedValue.
    bool changeSuppressed_ = false;
    bool commitSuppressed_ = false;

private:
    struct WindowKeys {
        bool tab = true;
        bool enter = false;
        bool carriageReturn = false;
        bool escape = true;
        bool horizontalArrows = false;
        bool verticalArrows = false;
        bool refusedCharacters = false;
    };

    void CreateEditWindow();
    void SetEditOption(std::uint32_t option, bool on);
    [[nodiscard]] bool IsFramed() const { return !HasEditOption(kEdit_NoFrame); }
    [[nodiscard]] bool IsMultiLine() const { return HasEditOption(kEdit_MultiLine); }
    [[nodiscard]] bool IsWritable() const { return !HasEditOption(kEdit_ReadOnly); }
    [[nodiscard]] bool HasScrollBar() const { return IsMultiLine() && HasEditOption(kEdit_CanScroll); }
    [[nodiscard]] bool IsLive() const { return IsActive() && IsEnabled(); }
    [[nodiscard]] CColor GetFieldColor() const;
    [[nodiscard]] CColor GetOutlineColor() const;
    [[nodiscard]] CDoublePoint GetSizeForText(const CUtf8String& text) const;
    void Report(EChangeKind kind);
    void ResumeEditing();
    bool RunClipboardShortcut(const CKeyboardMessage& message);
    [[nodiscard]] bool IsCommitKey(const CKeyboardMessage& message) const;

    [[nodiscard]] CDoublePoint GetGrowPadding() const;
    [[nodiscard]] double GetGrownTextWidth() const;
    void GrowTo(CDoublePoint size);

    EditFieldSetup field_;
    GrowLimits growLimits_;
    WindowKeys windowKeys_;
    Validator validator_;
    CPaintState fieldPaint_;  // Owns the brush that the native window erases with.
    bool editing_ = false;
    bool growing_ = false;
};

}  // namespace Welkin
