/*
 * Builds a modal alert from a MessageAlertSetup and runs it. The constructor turns the button set
 * into four slots, which later decide the preferred size, the row of buttons, the default and
 * Escape targets, and which commands end the alert. Run sets the placement before Execute;
 * WindowCreated then measures the row, widens the window if need be, adds the controls and fits
 * the height last. The message handlers copy the answer, the check box and the prompt text into
 * members, so these outlive the controls that WindowClosing drops.
 */
#include "welkin/assembled/CMessageAlert.h"

#include <algorithm>

#include "welkin/controls/buttons/CCheckButton.h"
#include "welkin/controls/buttons/CPushButton.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/graphics/ports/IconHandle.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {

namespace {

constexpr CDoublePoint kPosition{CWindowPlacement::kCentered, -33.0};
constexpr CDoublePoint kPlainSize{306.0, 144.0};
constexpr double kMargin = 13.0;
constexpr double kButtonGap = 16.0;
constexpr double kGapAboveButtons = 8.0;
constexpr double kTextGap = 6.0;
constexpr double kIconOffset = 26.0;
constexpr double kIconRoom = 75.0;
constexpr double kPromptRoom = 32.0;
constexpr double kPromptGap = 10.0;
constexpr double kSpaceAfterCheckBox = 5.0;
constexpr double kExplanationSlack = 2.0;
constexpr double kLeastTextHeight = 32.0;
constexpr double kPlainTextHeight = 90.0;  // What kPlainSize has room for, and what an icon needs.

constexpr std::size_t kNegativeSlot = 1;
// The negative answer is slot 1 but stands last in the row: Save, Cancel, Don't Save in slot order
// is laid out as Save, Don't Save, Cancel. AddButtons walks this table, so an index missing from
// it would leave its slot without a button.
constexpr std::array<std::size_t, 4> kSlotsLeftToRight{0, 2, 3, kNegativeSlot};

// With both pointers null, as by default, it stands for a slot that the button set does not use.
struct Answer {
    const CObjID* id = nullptr;
    const char* title = nullptr;
};

// The ID tells the role and not the word: Yes, Retry, Save and Apply all report kAlertOk. No
// reports kAlertOther even in a Yes/No alert, where it sits in the negative slot.
constexpr Answer kOk{&kAlertOk, "$$$/Welkin/SystemAlert/OK=OK"};
constexpr Answer kYes{&kAlertOk, "$$$/Welkin/SystemAlert/Yes=Yes"};
constexpr Answer kRetry{&kAlertOk, "$$$/Welkin/SystemAlert/Retry=Retry"};
constexpr Answer kSave{&kAlertOk, "$$$/Welkin/SystemAlert/Save=Save"};
constexpr Answer kApply{&kAlertOk, "$$$/Welkin/SystemAlert/Apply=Apply"};
constexpr Answer kCancel{&kAlertCancel, "$$$/Welkin/SystemAlert/Cancel=Cancel"};
constexpr Answer kAbort{&kAlertCancel, "$$$/Welkin/SystemAlert/Abort=Abort"};
constexpr Answer kNo{&kAlertOther, "$$$/Welkin/SystemAlert/No=No"};
constexpr Answer kIgnore{&kAlertOther, "$$$/Welkin/SystemAlert/Ignore=Ignore"};
constexpr Answer kDontSave{&kAlertOther, "$$$/Welkin/SystemAlert/DontSave=Don^}t Save"};
constexpr Answer kDontApply{&kAlertOther, "$$$/Welkin/SystemAlert/DontApply=Don^}t Apply"};
constexpr Answer kYesToAll{&kAlertOther2, "$$$/Welkin/SystemAlert/YesToAll=Yes to All"};

// Listed in slot order: affirmative, negative, then the others. Used slots must come first and
// without a hole, because GetPreferredClientSize stops at the first slot that has no ID. A value
// without a case gets a lone OK.
std::array<Answer, 4> GetAnswers(EAlertButtons buttons) {
    switch (buttons) {
        case EAlertButtons::kOkCancel: return {kOk, kCancel};
        case EAlertButtons::kYesNo: return {kYes, kNo};
        case EAlertButtons::kYesNoCancel: return {kYes, kCancel, kNo};
        case EAlertButtons::kRetryCancel: return {kRetry, kCancel};
        case EAlertButtons::kAbortRetryIgnore: return {kRetry, kAbort, kIgnore};
        case EAlertButtons::kSaveDontSaveCancel: return {kSave, kCancel, kDontSave};
        case EAlertButtons::kApplyDontApply: return {kApply, kDontApply};
        case EAlertButtons::kApplyDontApplyCancel: return {kApply, kCancel, kDontApply};
        case EAlertButtons::kYesYesToAllNoCancel: return {kYes, kCancel, kYesToAll, kNo};
        default: return {kOk};
    }
}

// What each used slot adds to the width of the alert, and adds further beside a check box.
struct SlotWidth {
    double always;
    double besideCheckBox;
};
// Indexed by slot. Save, Cancel and Don't Save use slots 0 to 2, which add 0 + 0 + 20 = 20 to the
// width, or 5 + 20 + 55 = 80 beside a check box.
constexpr std::array<SlotWidth, 4> kSlotWidths{{{0.0, 5.0}, {0.0, 20.0}, {20.0, 35.0}, {60.0, 5.0}}};

std::uint32_t GetAlertFeatures(const MessageAlertSetup& setup) {
    return kWin_CanMove | kWin_CanTarget | kWin_ResolutionIndependent | (setup.hasPrompt ? 0 : kWin_CanBullseye);
}

const wchar_t* GetSystemIconName(EAlertIcon icon) {
    switch (icon) {
        case EAlertIcon::kQuestion: return IDI_QUESTION;
        case EAlertIcon::kWarning: return IDI_WARNING;
        case EAlertIcon::kError: return IDI_ERROR;
        default: return IDI_INFORMATION;
    }
}

// The factor by which the system has enlarged its icons.
double GetSystemIconScale() {
    const ScopedWindowDC screen;
    const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    // At 144 dpi this gives 144 / 96 = 1.5. A screen whose two resolutions differ counts as not
    // enlarged.
    return dpi == ::GetDeviceCaps(screen.Get(), LOGPIXELSY) ? static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI : 1.0;
}

}  // namespace

// The base gets the plain size because the slots that decide the real one are not filled yet; Run
// replaces the placement.
CMessageAlert::CMessageAlert(CExecutable* owner, const MessageAlertSetup& setup)
    : CAlert(owner, GetAlertFeatures(setup), CWindowPlacement(kMonitor_Main, kPlainSize, kPosition)),
      setup_(setup),
      checkBoxTitle_(setup.showCheckBox ? Localized("$$$/Welkin/Alert/DontShowAgain=Don^}t show again") : "") {
    std::ranges::transform(GetAnswers(setup.buttons), slots_.begin(), [](const Answer& answer) {
        const CUtf8String title = Localized(answer.title);
        // The ID is dereferenced only when there is a title, since an unused answer has a null
        // pointer there.
        return title.IsEmpty() ? Slot() : Slot{.id = *answer.id, .title = title};
    });
}

// OK/Cancel with an icon and no check box asks for 306 + 75 = 381 by 144, and a prompt raises the
// height to 176. This is a first estimate: WindowCreated may widen it, and FitHeightToTexts
// settles the height.
CDoublePoint CMessageAlert::GetPreferredClientSize() const {
    CDoublePoint size = kPlainSize;
    size.x += HasIcon() || setup_.showCheckBox ? kIconRoom : 0.0;
    size.y += setup_.hasPrompt ? kPromptRoom : 0.0;
    for (std::size_t index = 0; index < slots_.size() && slots_[index].id; ++index) {
        size.x += kSlotWidths[index].always + (setup_.showCheckBox ? kSlotWidths[index].besideCheckBox : 0.0);
    }
    return size;
}

void CMessageAlert::Run(CObjID& result, bool* checkBoxOn) {
    // Cleared for each run, so that an alert closed without a button yields no ID instead of the
    // previous answer.
    result_ = {};
    if (checkBoxOn != nullptr) {
        setup_.checkBoxOn = *checkBoxOn;
    }
    // Without a check box control yet, the state just stored in setup_ is what AddCheckBox starts
    // from.
    if (checkBox_ != nullptr) {
        checkBox_->SetOnOff(setup_.checkBoxOn);
    }
    SetPlacement(CWindowPlacement(kMonitor_Main, GetPreferredClientSize(), kPosition));
    Execute();
    if (checkBoxOn != nullptr) {
        *checkBoxOn = setup_.checkBoxOn;
    }
    result = result_;
}

void CMessageAlert::WindowCreated() {
    const double rowWidth = MeasureButtons();
    const bool hasCheckBox = checkBoxTitle_.IsNotEmpty();
    const double checkBoxRoom = hasCheckBox ? GetCheckBoxWidth() + kButtonGap : 0.0;
    const double spare = GetContentRect().Width() - 2 * kMargin - checkBoxRoom - rowWidth;
    if (spare < 0.0) {
        // Half of the shortage goes to each side, which keeps the window centered, with one unit
        // to spare in total. A spare of -20 moves each edge out by 10.5, so the width grows by 21.
        const double growth = (1.0 - spare) / 2;
        GrowClientFrame({-growth, 0.0, growth, 0.0});
    }

    // Read after the growth above, which changes the content rectangle.
    const CDoubleRect inner = GetContentRect().InsetBy(kMargin, kMargin);
    // Without a check box the row is centered: a spare of 100 ends it 50 before the right margin.
    // With one, the row keeps to the right and the check box to the left.
    const double rowRight = inner.right - (hasCheckBox ? 0.0 : std::floor(std::max(spare, 0.0) / 2));
    const double rowTop = inner.bottom - PushButtonHeightForFont(GetFontMetricsFor(GetControlFont()));
    const CDoubleRect textArea(inner.left + (HasIcon() ? kIconRoom : 0.0), inner.top, inner.right,
                               rowTop - kGapAboveButtons - (setup_.hasPrompt ? kPromptRoom : 0.0));
    AddTexts(textArea);
    if (setup_.hasPrompt) {
        AddPromptField(textArea);
    }
    if (hasCheckBox) {
        AddCheckBox();
    }
    AddButtons({rowRight - rowWidth, rowTop, rowRight, inner.bottom});
    if (setup_.title.IsNotEmpty()) {
        SetTitle(setup_.title);
    }
    // Has to come last: it resizes the window and relies on the bindings of the controls to carry
    // them along.
    FitHeightToTexts();
}

double CMessageAlert::MeasureButtons() {
    // Starts one gap short, as n buttons have n - 1 gaps: widths of 80 and 90 give -16 + 96 + 106
    // = 186.
    double total = -kButtonGap;
    for (Slot& slot : slots_) {
        if (slot.id) {
            const double titleWidth = MeasureTextWithFont(slot.title, GetControlFont(), kText_Mnemonic);
            // Kept in the slot, since AddButtons lays out the row from these widths.
            // MeasureButtons must therefore run first.
            slot.width = std::max(titleWidth + PushButtonExtraWidth(), CPushButton::kLeastPreferredWidth);
            total += slot.width + kButtonGap;
        }
    }
    return total;
}

double CMessageAlert::GetCheckBoxWidth() {
    return CCheckButton::kLabelOffset + MeasureTextWithFont(checkBoxTitle_, GetControlFont()) + kSpaceAfterCheckBox;
}

// Both texts start out as large as the area; FitHeightToTexts shares it out.
void CMessageAlert::AddTexts(const CDoubleRect& area) {
    const StaticTextStyle wrapped{.wrap = true};
    const ViewSetup setup{.frame = area, .binding = kBind_Sizeable};
    message_ = &MakePane<CStaticText>(*this, setup, setup_.message, GetTextFont(), wrapped);
    // Tested after localization, so a text that localizes to nothing gets no pane, and
    // explanation_ stays null.
    if (const CUtf8String explanation = Localized(setup_.explanation); explanation.IsNotEmpty()) {
        explanation_ = &MakePane<CStaticText>(*this, setup, explanation, GetDrawTools()->GetUISmallFont(), wrapped);
    }
}

void CMessageAlert::AddPromptField(const CDoubleRect& textArea) {
    const CFontState font = GetTextFont();
    // The field lies in the strip of kPromptRoom that WindowCreated has kept free between the
    // texts and the buttons.
    const double top = textArea.bottom + kPromptGap;
    const CDoubleRect frame(textArea.left, top, textArea.right,
                            top + EditFieldHeightForLines(GetFontMetricsFor(font), 1, true));
    prompt_ = &MakePane<CEditString>(
        *this, ViewSetup{.frame = frame, .binding = kBind_XSizeable | kBind_Bottom, .id = kAlertPrompt},
        EditFieldSetup{.font = font});
    prompt_->SetText(promptText_);
}

void CMessageAlert::AddCheckBox() {
    const CDoubleRect inner = GetContentRect().InsetBy(kMargin, kMargin);
    const CDoubleRect frame(inner.left, inner.bottom - CCheckButton::kHeight, inner.left + GetCheckBoxWidth(),
                            inner.bottom);
    checkBox_ = &MakePane<CCheckButton>(
        *this, ViewSetup{.frame = frame, .binding = kBind_FixedBottomLeft, .id = kAlertDNSA}, GetControlFont(),
        checkBoxTitle_, setup_.checkBoxOn ? EButtonValue::kOn : EButtonValue::kOff);
}

void CMessageAlert::AddButtons(const CDoubleRect& row) {
    double left = row.left;
    for (const std::size_t index : kSlotsLeftToRight) {
        Slot& slot = slots_[index];
        if (!slot.id) {
            continue;
        }
        const ViewSetup setup{
            .frame = {left, row.top, left + slot.width, row.bottom}, .binding = kBind_FixedBottomRight, .id = slot.id};
        // Only kAlertCancel is flagged as Cancel. The No of a Yes/No alert is not, and reaches
        // Escape through GetCancelButton.
        const PushButtonRoles roles{.isDefault = slot.id == setup_.defaultButton, .isCancel = slot.id == kAlertCancel};
        slot.button = &MakePane<CPushButton>(*this, setup, GetControlFont(), slot.title, roles);
        left += slot.width + kButtonGap;
    }
}

void CMessageAlert::FitHeightToTexts() {
    const double explanationHeight =
        explanation_ != nullptr ? explanation_->GetPreferredSize().y + kExplanationSlack : 0.0;
    // A message of 32 and an explanation of 26 need 32 + 6 + 28 + 6 = 72, where 28 includes the
    // slack.
    const double needed =
        message_->GetPreferredSize().y + kTextGap + (explanation_ != nullptr ? explanationHeight + kTextGap : 0.0);
    const double height =
        std::max({needed, setup_.hasPrompt ? 0.0 : kLeastTextHeight, HasIcon() ? kPlainTextHeight : 0.0});
    // The texts were given about kPlainTextHeight to start with, so only the difference is
    // applied. A needed height of 72 without an icon shrinks the window by 18; an icon keeps the
    // height at 90 or more.
    ResizeClientBy(0.0, height - kPlainTextHeight);

    if (explanation_ != nullptr) {
        // Read after the resize, when the frame has followed the window. The explanation takes its
        // own height from the bottom and the message keeps the rest.
        const CDoubleRect area = message_->GetFrame();
        const double split = area.bottom - explanationHeight;
        message_->SetFrame({area.left, area.top, area.right, split});
        explanation_->SetFrame({area.left, split, area.right, area.bottom});
    }
}

void CMessageAlert::WindowClosing() {
    // Forgotten first: a child that goes may still send a message.
    message_ = explanation_ = nullptr;
    prompt_ = nullptr;
    checkBox_ = nullptr;
    for (Slot& slot : slots_) {
        slot.button = nullptr;
    }
    DeleteChildren();
}

void CMessageAlert::DrawContent(const CDrawArea& area) {
    CAlert::DrawContent(area);
    if (HasIcon()) {
        // The system shares these icons; they are not ours to destroy.
        const IconHandle icon(::LoadIconW(nullptr, GetSystemIconName(setup_.icon)));
        // The icon comes in enlarged pixels, while the window draws in units that do not depend on
        // the resolution. A 48-pixel icon at a scale of 1.5 is drawn 32 units wide.
        const CIntPoint size(CDoublePoint(icon.GetWidth(), icon.GetHeight()) / GetSystemIconScale());
        const CDoublePoint corner = GetContentRect().TopLeft() + CDoublePoint(kIconOffset, kIconOffset);
        area.GetPort().DrawIcon(icon, CDoubleRect::FromOriginAndSize(corner, CDoublePoint(size)));
    }
}

CView* CMessageAlert::FindFirstTarget() {
    if (prompt_ != nullptr) {
        return prompt_;
    }
    // A default that names none of the buttons falls through to the first tab target. An empty
    // default can match an unused slot, hence the test of the button pointer.
    const auto slot = std::ranges::find(slots_, setup_.defaultButton, &Slot::id);
    return slot != slots_.end() && slot->button != nullptr ? slot->button : FindFirstTabTarget();
}

CButtonControl* CMessageAlert::GetCancelButton() const {
    if (CButtonControl* flagged = CAlert::GetCancelButton()) {
        return flagged;
    }
    const Slot& negative = slots_[kNegativeSlot];
    // In a Yes/No alert Escape presses No, but with No as the default it presses nothing. A lone
    // OK leaves this slot unused, so its null button is the answer.
    return negative.id != setup_.defaultButton ? negative.button : nullptr;
}

bool CMessageAlert::HandleCommand(const CCommandMessage& message) {
    const CObjID id = message.GetID();
    // The test for an empty ID is needed because unused slots have one too, and the search would
    // match them.
    if (!id || std::ranges::find(slots_, id, &Slot::id) == slots_.end()) {
        return CAlert::HandleCommand(message);
    }
    // Only records the answer and asks for the close; Run hands the result over once Execute
    // returns.
    result_ = id;
    SetCloseRequested(true);
    return true;
}

bool CMessageAlert::HandleValue(const CValueMessage& message) {
    // The text is copied out at each change, because the field is gone by the time the caller asks
    // for it. WindowClosing nulls the pointer before it deletes the field, so a late message is
    // not read from it.
    if (message.GetID() == kAlertPrompt && prompt_ != nullptr) {
        promptText_ = prompt_->GetText();
        return true;
    }
    if (message.GetID() == kAlertDNSA && checkBox_ != nullptr) {
        setup_.checkBoxOn = checkBox_->IsOn();
        return true;
    }
    return false;
}

bool CMessageAlert::HandleMenu(const CMenuMessage& message) {
    // The Edit menu is enabled only while there is a field to edit in.
    if (!setup_.hasPrompt || message.GetID() != kMenuEdit) {
        return false;
    }
    message.EnableItem();
    return true;
}

}  // namespace Welkin
