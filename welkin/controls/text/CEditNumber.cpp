/*
 * Keeps a number and its text in step. Typed text goes through the custom parser or the built-in
 * one, is clamped to the range and lands in value_; SetValue goes the other way and formats value_
 * into the text. Typing only reads the text, while committing, giving up the target and stepping
 * also rewrite it. Two flags, changeSuppressed_ and commitSuppressed_, keep the calls that an
 * alert sets off from reporting or alerting again.
 */
#include "welkin/controls/text/CEditNumber.h"

#include <limits>

#include "welkin/controls/text/NumberExpression.h"
#include "welkin/controls/text/WrapAround.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/base/NumberText.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/MessageBoxAlert.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {
namespace {

// Just inside 64 signed bits.
constexpr double kLargestInteger = 9.2e18;

// Both constructors pass their setup through here, so a multi-line option from a layout or a
// caller has no effect.
EditFieldSetup WithSingleLine(EditFieldSetup field) {
    field.options &= ~kEdit_MultiLine;
    return field;
}

CUtf8String FormatInteger(CNumber value, int leastLength) {
    // The clamp must come before the cast, because converting a double beyond the range of 64 bits
    // is undefined.
    const auto whole =
        static_cast<std::int64_t>(std::clamp(RoundHalfAwayFromZero(value), -kLargestInteger, kLargestInteger));
    // Taken from the rounded number, so -0.4 shows as 0 without a sign.
    const CUtf8String sign = whole < 0 ? "-" : "";
    const CUtf8String digits = CUtf8String::FromInt64(std::abs(whole));
    // The sign counts towards the length: with a least length of 4, 7 becomes 0007 and -7 becomes
    // -007. The lower limit of 0 matters for longer numbers, since a negative count would turn
    // huge in the cast to size_t.
    const int padding = std::max(leastLength - static_cast<int>(sign.Length() + digits.Length()), 0);
    return sign + CUtf8String::FromCodePoint(U'0', static_cast<std::size_t>(padding)) + digits;
}

// Takes a copy, because normalizing changes the text in place.
std::optional<CNumber> EvaluateText(CUtf8String text) {
    NormalizeNumberText(text);
    const NumberExpressionResult result = EvaluateNumberExpression(text.View(), AngleUnit::kDegrees);
    // Tested ahead of the status, so 5/0 counts as an entry. With the default range it brings the
    // range alert, not the one for invalid text.
    if (result.evaluationError == ExpressionEvaluationError::kDivisionByZero) {
        return std::numeric_limits<float>::max();
    }
    return result.status == ExpressionStatus::kSuccess ? std::optional(result.value) : std::nullopt;
}

// Floating windows leave their alerts to the window that owns them.
HWND FindAlertOwner(const CWindow* window) {
    while (window != nullptr && window->HasState(WindowState::kFloating) &&
           window->GetOwnerFrameworkWindow() != nullptr) {
        window = window->GetOwnerFrameworkWindow();
    }
    return window != nullptr ? window->GetWindowHandle() : nullptr;
}

}  // namespace

NumberFieldSetup ReadNumberFieldSetup(const UlxGeneratorContext& context) {
    const NumberFieldSetup defaults;
    return {.range = {ReadNumberValue(context), ReadNumberMinimum(context, defaults.range.minimum),
                      ReadNumberMaximum(context, defaults.range.maximum)},
            .format = ReadNumberFormat(context),
            .decimalDigits = ReadDecimalDigits(context, defaults.decimalDigits),
            .minorIncrement = ReadMinorIncrement(context, defaults.minorIncrement),
            .majorIncrement = ReadIncrements(context),
            .disableExpressions = ReadDisableExpr(context)};
}

bool TakeTargetIfReady(CView& view) {
    // A view that is not ready counts as a success without taking the target, and one that already
    // has it is not asked again.
    return !view.IsReady() || view.IsCurrentTarget() || view.TakeTargetAndNotify(view.GetSuppressSurrenders());
}

CEditNumber::CEditNumber(CView* parent, UlxGeneratorContext& context)
    : CEditString(parent, context, ReadViewSetup(parent, context), WithSingleLine(ReadEditFieldSetup(context))) {
    Initialize(ReadNumberFieldSetup(context));
}

CEditNumber::CEditNumber(CView* parent, const ViewSetup& setup, const EditFieldSetup& field,
                         const NumberFieldSetup& number)
    : CEditString(parent, setup, WithSingleLine(field)) {
    Initialize(number);
}

void CEditNumber::Initialize(const NumberFieldSetup& number) {
    minimum_ = number.range.minimum;
    maximum_ = number.range.maximum;
    format_ = number.format;
    decimalDigits_ = number.decimalDigits;
    minorIncrement_ = number.minorIncrement;
    majorIncrement_ = number.majorIncrement;
    expressionsDisabled_ = number.disableExpressions;
    SetFilterCharacters(true);
    // Comes last, since it clamps and formats with the fields set above. During construction
    // FormatValue resolves to this class, so a subclass with its own format has to set the value
    // again.
    CEditNumber::SetValue(number.range.value);
}

// --- Between text and value ------------------------------------------------------------------------------------------

CUtf8String CEditNumber::FormatValue(CNumber value) const {
    // The fixed style matters only together with kNumber_Decimal, and padding only without it.
    const NumberStyle style = HasFormat(kNumber_FixedDecimal) ? NumberStyle::Fixed : NumberStyle::General;
    const CUtf8String text = HasFormat(kNumber_Decimal)
                                 ? CUtf8String::FromDoubleLocalized(value, decimalDigits_, style)
                                 : FormatInteger(value, HasFormat(kNumber_PadInteger) ? decimalDigits_ : 0);
    return HasFormat(kNumber_ShowPlus) && value > 0.0 ? "+" + text : text;
}

std::optional<CNumber> CEditNumber::ParseText(const CUtf8String& text) const {
    return expressionsDisabled_ ? text.ToDouble() : EvaluateText(text);
}

std::optional<CNumber> CEditNumber::ReadEntry() const {
    // The blank text of an indeterminate field is thus never taken for a bad entry.
    if (indeterminate_ || GetNativeHandle() == nullptr) {
        return value_;
    }
    const CUtf8String text = GetText();
    std::optional<CNumber> entry = parser_ ? parser_(*this, text) : std::nullopt;
    if (!entry) {
        entry = ParseText(text);
    }
    // NaN counts as no entry. It fails every comparison, so it could not be held within the range.
    return entry && std::isnan(*entry) ? std::nullopt : entry;
}

// Judges the text and not value_, which is already clamped. Text without a number falls back to
// value_ and passes, so callers must ask IsTextValid as well.
bool CEditNumber::IsTextInRange() const {
    const CNumber entry = GetTextValue();
    if (decimalDigits_ < 1) {
        return minimum_ <= entry && entry <= maximum_;
    }
    const double scale = std::round(std::pow(10.0, decimalDigits_));
    // With a maximum of 10 and two digits, 10.004 becomes 1000 and is in range, while 10.006
    // becomes 1001 and is not.
    const auto asShown = [scale](CNumber value) { return std::trunc(scale * value + 0.5); };
    const double shown = asShown(entry);
    return std::abs(shown) <= kLargestInteger && asShown(minimum_) <= shown && shown <= asShown(maximum_);
}

CNumber CEditNumber::GetValue() {
    // Changes value_ but not the text. With a maximum of 10, typing 12 stores 10 while the field
    // still reads 12, which is how a later range check can notice it.
    value_ = ClampValue(GetTextValue(), minimum_, maximum_);
    return value_;
}

void CEditNumber::SetValue(CNumber value) {
    value_ = ClampValue(value, minimum_, maximum_);
    // The value is stored even while the field stays blank, so it appears once the indeterminate
    // state ends.
    if (indeterminate_) {
        SetText({}, false);
        return;
    }
    const std::optional<CUtf8String> custom = formatter_ ? formatter_(*this, value_) : std::nullopt;
    SetText(custom ? *custom : FormatValue(value_), false);
}

void CEditNumber::SetValueAndRange(CNumber value, CNumber minimum, CNumber maximum) {
    // The bounds must be set first, as SetValue clamps to them.
    minimum_ = minimum;
    maximum_ = maximum;
    SetValue(value);
}

void CEditNumber::SetRange(CNumber minimum, CNumber maximum) {
    if (minimum != minimum_ || maximum != maximum_) {
        SetValueAndRange(value_, minimum, maximum);
    }
}

void CEditNumber::SetFormatBit(std::uint32_t bit, bool on) {
    if (HasFormat(bit) != on) {
        // Flipping works as setting or clearing because the bit is known to differ. Pass a single
        // bit; HasFormat is true if any bit of a mask is set.
        format_ ^= bit;
        // Reads what has been typed before the text is rewritten in the new format.
        SetValue(GetValue());
    }
}

void CEditNumber::SetDecimalDigits(int digits) {
    if (std::exchange(decimalDigits_, digits) != digits) {
        SetValue(GetValue());
    }
}

// --- Typing, committing and leaving ----------------------------------------------------------------------------------

void CEditNumber::ReportIfNamed(EChangeKind kind, CNumber previous) {
    if (GetID()) {
        ReportNumber(*this, kind, value_, previous);
    }
}

bool CEditNumber::AcceptsCharacter(const CKeyboardMessage& message) const {
    if (!CEditString::AcceptsCharacter(message)) {
        return false;
    }
    // The clipboard's chords are control characters.
    const CKeyCode& key = message.GetKeyCode();
    if (key.IsControlCharacter() || key.IsDigit()) {
        return true;
    }
    // Operators pass whatever the range and format, since 10-3 is a fair entry even where the
    // minimum is 0.
    if (!expressionsDisabled_) {
        return key.IsDecimalPoint() || key.IsOperator() || key.IsParenthesis();
    }
    // Without expressions a sign is let in only where the range or the format has a use for it.
    return (key.IsDecimalPoint() && HasFormat(kNumber_Decimal)) ||
           (key.character == '+' && HasFormat(kNumber_ShowPlus) && maximum_ >= 0.0) ||
           (key.character == '-' && minimum_ < 0.0);
}

void CEditNumber::TextChanged() {
    if (changeSuppressed_) {
        return;
    }
    // Kept beforehand because GetValue overwrites value_. The clamped numbers are compared: with a
    // maximum of 10, going from 12 to 123 reports nothing.
    const CNumber before = value_;
    if (GetValue() != before) {
        ReportIfNamed(EChangeKind::kTyped, before);
    }
}

bool CEditNumber::Commit() {
    // Both checks read the text, so they must run before SetValue replaces it. For 12 in a range
    // from 0 to 10, the field shows 10, the alert appears, 10 is reported as committed and the
    // answer is false. If alerts are off, the same correction answers true.
    const bool inRange = IsTextInRange();
    const bool valid = IsTextValid();
    SetValue(GetValue());
    if (commitSuppressed_) {
        return true;
    }
    const bool alerted = inRange ? !valid && AlertInvalidEntry() : AlertOutOfRange();
    ReportIfNamed(EChangeKind::kCommitted, value_);
    return !alerted;
}

bool CEditNumber::CanResignTarget(bool force) {
    if (!IsTextInRange()) {
        SetValue(GetValue());
        // Force is tested first, so a forced change of target corrects the text without an alert.
        return force || !AlertOutOfRange();
    }
    // Has to be read before the next line, after which it would judge the rewritten text.
    const bool valid = IsTextValid();
    SetValue(value_);
    return valid || force || !AlertInvalidEntry();
}

bool CEditNumber::AlertOutOfRange() {
    // With the option set the answer is false, which callers take as no alert: the entry is still
    // corrected and the field may be left.
    return !HasEditOption(kEdit_NoRangeAlert) &&
           ShowRangeAlert("$$$/Welkin/Alert/OutOfRange/Title=Out of Range",
                          "$$$/Welkin/Alert/OutOfRange/Message=A value between ^0 and ^1 is^rrequired. "
                          "Closest value inserted.");
}

bool CEditNumber::AlertInvalidEntry() {
    return !HasEditOption(kEdit_NoInvalidValueAlert) &&
           ShowRangeAlert("$$$/Welkin/Alert/InvalidNumericEntry/Title=Invalid Numeric Entry",
                          "$$$/Welkin/Alert/InvalidNumericEntry/Message=Invalid numeric entry. "
                          "A value between ^0 and ^1 is required.  Previous value inserted.");
}

bool CEditNumber::ShowRangeAlert(const CUtf8String& title, CUtf8String message) {
    if (!AreAlertsAllowed()) {
        return false;
    }
    // The alert deactivates the window, which ends the editing and so commits once more.
    const ScopedValue noChanges(changeSuppressed_, true);
    const ScopedValue noCommits(commitSuppressed_, true);
    // The bounds are written by FormatValue, so a custom formatter does not shape them.
    message.ReplaceParameter(0, FormatValue(minimum_));
    message.ReplaceParameter(1, FormatValue(maximum_));
    const CUtf8String name = GetProcess()->GetProcessName();
    ShowMessageBoxAlert(
        {.message = message, .title = name.IsEmpty() ? title : name, .owner = FindAlertOwner(GetWindow())});
    return true;
}

// --- Stepping and scrubbing ------------------------------------------------------------------------------------------

CNumber CEditNumber::ComputeStep(CNumber value, CNumber delta) const {
    CNumber result = value + delta;
    if (HasFormat(kNumber_WrapAround)) {
        const auto [lower, upper] = std::minmax(minimum_, maximum_);
        // In a range from 0 to 360, 350 plus 20 gives 10, 0 less 10 gives 350, and 360 gives 0.
        // The outer fmod turns a remainder equal to the whole span into 0, keeping the result
        // below the upper bound.
        result = lower + std::fmod(PositiveRemainder(result - lower, upper - lower), upper - lower);
    } else {
        result = ClampValue(result, minimum_, maximum_);
    }
    // As after wrapping round an empty range.
    return std::isnan(result) ? minimum_ : result;
}

bool CEditNumber::MoveBy(CNumber delta) {
    const CNumber value = ComputeStep(value_, delta);
    // At a bound nothing moves, so StepUp sends no report there.
    if (value == value_) {
        return false;
    }
    SetValue(value);
    if (IsVisible()) {
        UpdateOwn();
    }
    return true;
}

void CEditNumber::StepUp(CNumber delta) {
    const CNumber before = value_;
    if (MoveBy(delta)) {
        ReportNumber(*this, EChangeKind::kStepped, value_, before);
    }
}

CEditString::ShortcutResult CEditNumber::HandleEditShortcut(const CKeyboardMessage& message) {
    if (message.GetID() != kMessageKeyDown || !message.GetKeyCode().IsUpOrDownArrow()) {
        return CEditString::HandleEditShortcut(message);
    }
    const CNumber increment = GetIncrement(message.GetModifiers());
    StepUp(message.GetVirtualKey() == VK_UP ? increment : -increment);
    // Also the answer when the value is at its bound, so the base class does not see the arrow
    // key.
    return ShortcutResult::kHandled;
}

void CEditNumber::Scrub(const CPointerEvent& event, double delta, EChangeKind kind, ScrubSource source) {
    // Any kind other than a move or an end starts a new gesture and remembers the value to compare
    // with at its end.
    if (kind != EChangeKind::kTrackingMoved && kind != EChangeKind::kTrackingEnded) {
        scrubStart_ = value_;
    }
    // If the present target refuses to let go, the event is dropped and the value stays.
    if (source == ScrubSource::kLabel && !TakeTargetIfReady(*this)) {
        return;
    }
    const NumberGesture gesture{*this, scrubStart_};
    // Read after the target is taken, since AfterTakeTarget can change value_ by taking over the
    // text.
    const CNumber before = value_;
    if (kind == EChangeKind::kTrackingBegan) {
        gesture.Report(event, kind, value_, value_);
    } else if (kind == EChangeKind::kTrackingEnded) {
        gesture.Report(event, kind, before, gesture.start);
        // Dragging from 5 to 8 and back to 5 ends without kChanged.
        if (before != gesture.start) {
            gesture.Report(event, EChangeKind::kChanged, before, gesture.start);
        }
    } else {
        // With the default increments a delta of 3 adds 3, or 30 with Shift. The move is reported
        // even when a bound stops the value.
        MoveBy(delta * GetIncrement(event.modifiers));
        gesture.Report(event, kind, value_, before);
    }
}

// --- The indeterminate state and the target --------------------------------------------------------------------------

void CEditNumber::SetIndeterminate(bool on) {
    if (std::exchange(indeterminate_, on) == on) {
        return;
    }
    // The flag is already set here, so if CanResignTarget is called it reads value_ instead of the
    // text and finds nothing to correct.
    if (on && IsCurrentTarget() && GetWindow() != nullptr) {
        GetWindow()->TakeTarget();
    }
    SetTargetOptions({.target = true, .bullseye = true, .tabStop = !on});
    SetValue(value_);
}

void CEditNumber::LeaveIndeterminate() {
    if (indeterminate_) {
        SetIndeterminate(false);
        Update();
        // Reported with the same number as before and after; what changed is that the field now
        // shows it.
        ReportIfNamed(EChangeKind::kChanged, value_);
    }
}

void CEditNumber::LeftMouseDown(const CMouseEvent& /*event*/) {
    if (IsEnabled() && IsActive()) {
        LeaveIndeterminate();
    }
}

void CEditNumber::BecameTarget() {
    CEditString::BecameTarget();
    LeaveIndeterminate();
}

void CEditNumber::AfterTakeTarget() {
    SetValue(GetValue());
    // Follows the rewriting, so the selection covers the new text.
    SelectAll();
}

}  // namespace Welkin
