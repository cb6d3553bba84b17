// The number field: a single-line text field that holds a number within a range. It takes arithmetic expressions, steps
// with the Up and Down keys, can be scrubbed from a label, and corrects a bad entry with an alert.
//
// Its reports are CValMsg<CNumber>: kTyped, kCommitted (on Return and when editing ends), kStepped, and the kinds of a
// drag while it is scrubbed. Without an ID it reports only steps and scrubs.
#pragma once

#include "welkin/controls/sliders/SliderPane.h"
#include "welkin/controls/text/CEditString.h"

namespace Welkin {

struct NumberFieldSetup {
    SliderRange range{0.0, -2147483648.0, 2147483647.0};
    std::uint32_t format = kNumber_Default;  // kNumber_ bits.
    int decimalDigits = 2;                   // For a padded integer, its least length.
    CNumber minorIncrement = 1.0;
    CNumber majorIncrement = 10.0;  // While Shift is held.
    bool disableExpressions = false;
};

[[nodiscard]] NumberFieldSetup ReadNumberFieldSetup(const UlxGeneratorContext& context);

class CEditNumber : public CEditString {
public:
    // An empty answer leaves the job to the field.
    using Formatter = std::function<std::optional<CUtf8String>(const CEditNumber& field, CNumber value)>;
    using Parser = std::function<std::optional<CNumber>(const CEditNumber& field, const CUtf8String& text)>;

    // A scrub from a label gives the field the keyboard target.
    enum class ScrubSource { kLabel, kOther };

    CEditNumber(CView* parent, UlxGeneratorContext& context);
    CEditNumber(CView* parent, const ViewSetup& setup, const EditFieldSetup& field, const NumberFieldSetup& number);
    ~CEditNumber() override { CEditNumber::Dispose(); }

    [[nodiscard]] virtual CUtf8String FormatValue(CNumber value) const;
    // Not clamped. Any division by zero gives a huge number, and so the maximum.
    [[nodiscard]] virtual std::optional<CNumber> ParseText(const CUtf8String& text) const;
    // The stored value when the text has none.
    [[nodiscard]] CNumber GetTextValue() const { return ReadEntry().value_or(value_); }
    [[nodiscard]] bool IsTextValid() const { return ReadEntry().has_value(); }
    // An entry that rounds onto a bound at the decimal digits is in range.
    [[nodiscard]] bool IsTextInRange() const;

    // Takes over what has been typed.
    CNumber GetValue();
    [[nodiscard]] CNumber GetMinimum() const { return minimum_; }
    [[nodiscard]] CNumber GetMaximum() const { return maximum_; }

    // No setter sends a message. Those that change nothing leave the text alone, except the first two.
    virtual void SetValue(CNumber value);
    void SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum);
    void SetRange(CNumber minimum, CNumber maximum);
    void SetMinimum(CNumber minimum) { SetRange(minimum, maximum_); }
    void SetMaximum(CNumber maximum) { SetRange(minimum_, maximum); }
    void SetDecimal(bool on) { SetFormatBit(kNumber_Decimal, on); }
    void SetDecimalFixed(bool on) { SetFormatBit(kNumber_FixedDecimal, on); }
    void SetIntegerPad(bool on) { SetFormatBit(kNumber_PadInteger, on); }
    void SetShowPlus(bool on) { SetFormatBit(kNumber_ShowPlus, on); }
    void SetDecimalDigits(int digits);
    void SetMinorIncrement(CNumber increment) { minorIncrement_ = increment; }
    void SetMajorIncrement(CNumber increment) { majorIncrement_ = increment; }
    [[nodiscard]] CNumber GetIncrement(CModifierKeys keys) const {
        return keys.HasShift() ? majorIncrement_ : minorIncrement_;
    }

    // An indeterminate field is blank and no tab stop, until it is clicked or becomes the target.
    [[nodiscard]] bool IsIndeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool on);

    // With kNumber_WrapAround the range is half-open: the maximum wraps to the minimum.
    [[nodiscard]] CNumber ComputeStep(CNumber value, CNumber delta) const;
    void StepUp(CNumber delta);
    void StepDown(CNumber delta) { StepUp(-delta); }
    // `delta` is the number of increments since the previous event.
    void Scrub(const CPointerEvent& event, double delta, EChangeKind kind, ScrubSource source);

    [[nodiscard]] const Formatter& GetFormatter() const { return formatter_; }
    void SetFormatter(Formatter formatter) { formatter_ = std::move(formatter); }
    void ClearFormatter() { formatter_ = nullptr; }
    [[nodiscard]] const Parser& GetParser() const { return parser_; }
    void SetParser(Parser parser) { parser_ = std::move(parser); }
    void ClearParser() { parser_ = nullptr; }

    // CEditString
    // Rewrites the text from the value that it comes to. False after an alert.
    bool Commit() override;

    // CPane
    [[nodiscard]] bool AcceptsLabelAction() const override { return IsVisible() && IsActive() && IsEnabled(); }
    void LabelAction(const CPointerEvent& event, double delta, EChangeKind kind) override {
        Scrub(event, delta, kind, ScrubSource::kLabel);
    }

    // CView
    void LeftMouseDown(const CMouseEvent& event) override;

    // CMessenger
    // Corrects a bad entry and, unless forced, alerts and refuses.
    bool CanResignTarget(bool force) override;

protected:
    // Both answer whether the alert was shown.
    virtual bool AlertOutOfRange();
    virtual bool AlertInvalidEntry();

    // CEditString
    void TextChanged() override;
    [[nodiscard]] bool AcceptsCharacter(const CKeyboardMessage& message) const override;
    ShortcutResult HandleEditShortcut(const CKeyboardMessage& message) override;

    // CMessenger
    void BecameTarget() override;
    void AfterTakeTarget() override;

private:
    void Initialize(const NumberFieldSetup& number);
    [[nodiscard]] bool HasFormat(std::uint32_t bit) const { return (format_ & bit) != 0; }
    void SetFormatBit(std::uint32_t bit, bool on);
    [[nodiscard]] std::optional<CNumber> ReadEntry() const;
    bool ShowRangeAlert(const CUtf8String& title, CUtf8String message);
    bool MoveBy(CNumber delta);
    void LeaveIndeterminate();
    void ReportIfNamed(EChangeKind kind, CNumber previous);

    CNumber value_ = 0.0;  // Always within the range.
    CNumber minimum_ = 0.0;
    CNumber maximum_ = 0.0;
    CNumber minorIncrement_ = 0.0;
    CNumber majorIncrement_ = 0.0;
    CNumber scrubStart_ = 0.0;
    std::uint32_t format_ = kNumber_Default;
    int decimalDigits_ = 0;
    bool expressionsDisabled_ = false;
    bool indeterminate_ = false;
    Formatter formatter_;
    Parser parser_;
};

// Makes a view that can hold the keyboard target take it. False when the present target refuses to let go.
bool TakeTargetIfReady(CView& view);

}  // namespace Welkin
