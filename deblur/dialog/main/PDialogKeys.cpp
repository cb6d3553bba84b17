// The keys that reach the main dialog because the focused view left them alone.
#include <array>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/Alerts.h"
#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/ViewAccess.h"
#include "deblur/dialog/preview/PToolSet.h"
#include "welkin/assembled/CMessageAlert.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

// One degree, about 0.01745 radians, for each key press or repeat.
constexpr auto kNudgeRadians = static_cast<float>(DegreesToRadians(1.0));
constexpr float kNudgePixels = 0.5f;

// A key and its direction: -1 turns or shortens by one step, 1 does the opposite. HandleNudgeKey
// multiplies the step by it.
struct Nudge {
    char32_t character;
    float sign;
};

// A translation may move them to keys that its keyboards have.
std::array<Nudge, 2> GetNudges() {
    const CUtf8String keys = Localized("$$$/Deblur/Tool/ManualKernel/Nudge=[]");
    // Two keys are needed, the first for -1 and the second for 1. A translation of any other
    // length is ignored in favour of the brackets.
    if (keys.Length() != 2) {
        return {{{U'[', -1}, {U']', 1}}};
    }
    return {{{keys.Begin().Current(), -1}, {keys.LastCharPosition().Current(), 1}}};
}

// Repeats are accepted, so holding the keys down goes on turning the kernel.
bool MatchKeyChord(const CKeyboardMessage& message, char32_t character, CModifierKeys modifiers) {
    return message.GetID() == kMessageKeyDown && message.MatchesCharacter(character, modifiers, ERepeats::kAccept);
}

// Command-Z alone, with Shift or with Alt. A held key counts as well.
bool IsUndoKey(const CKeyboardMessage& message) {
    constexpr uint32_t kCommand = CModifierKeys::kCommand;
    const auto matches = [&](uint32_t chord) { return message.IsKeyShortcut(EKey::kZ, chord, ERepeats::kAccept); };
    return matches(kCommand) || matches(kCommand | CModifierKeys::kShift) || matches(kCommand | CModifierKeys::kAlt);
}

// The same two keys serve both edits: with Command they rotate, without it they resize. The chord
// is tried first, so a message that passed both tests would rotate.
bool HandleNudgeKey(PDialog& dialog, const CKeyboardMessage& message) {
    for (const auto [character, sign] : GetNudges()) {
        if (MatchKeyChord(message, character, CModifierKeys::kCommand)) {
            dialog.RotateManualKernel(sign * kNudgeRadians);
            return true;
        }
        if (message.IsChar(character)) {
            dialog.ResizeManualKernel(sign * kNudgePixels);
            return true;
        }
    }
    return false;
}

// Switches between docked and floating. In any other mode, such as the 2-up view, nothing happens,
// though HandleLetterKey still uses up the key.
void ToggleFloatingLoupe(PDialog& dialog) {
    PPreviewManager& loupes = *dialog.GetPreviewManager();
    if (loupes.GetLoupeMode() == LoupeMode::kFloating) {
        loupes.DockFloatingLoupe(Animate::kYes);
    } else if (loupes.GetLoupeMode() == LoupeMode::kDocked) {
        // The floating loupe is opened with a kernel tool current, so one is selected first if
        // need be.
        if (!PDetailedPreviewPane::IsKernelToolCurrent()) {
            dialog.GetToolSet()->SelectToolById(dialog.GetToolSet()->GetKernelToolId());
        }
        loupes.ShowFloatingLoupe();
    }
}

// Letters count only without modifiers. False means that the letter isn't one of these and the key
// may go on.
bool HandleLetterKey(PDialog& dialog, const CKeyboardMessage& message) {
    const auto typed = [&](char32_t letter) { return message.IsCharShortcut(letter, {}); };
    PToolSet& tools = *dialog.GetToolSet();
    if (typed('E')) {
        tools.SelectToolById(kKernelRegionTool);
    } else if (typed('H')) {
        tools.SelectToolById(kHandTool);
    } else if (typed('Z')) {
        tools.SelectToolById(kZoomTool);
    } else if (typed('R')) {
        // The key is used up even when the tool is unavailable, so it does not travel on to the
        // base class.
        if (dialog.IsManualToolAvailable()) {
            tools.SelectToolById(kManualKernelTool);
        }
    } else if (typed('P')) {
        // Just the button is flipped here; the stored setting isn't written, and ApplyPreviewCheck
        // has to run after the button has its new state.
        SetButton(dialog, kDialogPreviewCheck, !Parameters().preview);
        dialog.ApplyPreviewCheck();
    } else if (typed('S')) {
        dialog.ToggleRegionDisplay();
    } else if (typed('Q')) {
        ToggleFloatingLoupe(dialog);
    } else {
        return false;
    }
    return true;
}

// Return ends the entry in a field, and presses OK only elsewhere.
bool LeaveField(PDialog& dialog) {
    const CMessenger* target = GetCurrentTarget();
    // Without any current target both casts give null, so Return goes on as it does outside a
    // field.
    if (!dynamic_cast<const CEditString*>(target) && !dynamic_cast<const CRadioPopup*>(target)) {
        return false;
    }
    // Moving the target to the dialog is what ends the entry. Return is used up even if the dialog
    // can't take it, so OK isn't pressed from within a field.
    if (dialog.IsReady() && !dialog.IsCurrentTarget()) {
        dialog.TakeTarget();
    }
    return true;
}

// Asks only when there are unsaved changes. True lets the dialog be cancelled.
bool MayAbandonWorkspace(PDialog& dialog) {
    if (!Collection().IsWorkspaceModified()) {
        return true;
    }
    const CObjID answer = RunAlert(
        dialog, {.buttons = EAlertButtons::kSaveDontSaveCancel,
                 .message = "$$$/Deblur/Warning/EscAlertMain=Do you want to save the changes you made in the image?",
                 .explanation = "$$$/Deblur/Warning/EscAlertSub=Your changes will be lost if you don't save them.",
                 .defaultButton = kAlertSave});
    // Choosing Save is not enough: the save must also succeed. Backing out of the save navigator
    // keeps the dialog open.
    return answer == kAlertDontSave || (answer == kAlertSave && dialog.SaveWorkspace());
}

// False lets the key go on to the Cancel button.
bool HandleEscape(PDialog& dialog) {
    // Each Escape undoes one layer: first the list's popup, then the loupe windows, and only then
    // the dialog itself.
    if (PKernelThumbnail* list = dialog.GetKernelThumbnail(); list && list->DestroyPopup()) {
        return true;
    }
    PPreviewManager& loupes = *dialog.GetPreviewManager();
    if (loupes.GetLoupeMode() != LoupeMode::kDocked) {
        loupes.HideLoupeWindows(Animate::kYes);
        return true;
    }
    // The sense is reversed: permission to leave gives false, which passes the key on, and a
    // refusal gives true, which stops it here.
    return !MayAbandonWorkspace(dialog);
}

bool HandleOwnKey(PDialog& dialog, const CKeyboardMessage& message) {
    if (IsUndoKey(message)) {
        // The key goes on to the menu bar, whose undo items must be up to date by then.
        GetFilter()->UpdateMenuBar({});
        return false;
    }
    if (message.IsReturnKey()) {
        return LeaveField(dialog);
    }
    if (message.IsEscapeKey()) {
        return HandleEscape(dialog);
    }
    // Both keys are used up whether or not a kernel is active. A text field that wants them has to
    // take them before they get here.
    if (message.IsKey(EKey::kDelete) || message.IsKey(EKey::kBackspace)) {
        dialog.DeleteActiveKernel();
        return true;
    }
    return HandleNudgeKey(dialog, message) || HandleLetterKey(dialog, message);
}

}  // namespace

// The shortcuts work only while the dialog is visible, enabled and active. Whatever HandleOwnKey
// declines goes to the base class, which is how Undo and an approved Escape travel on.
bool PDialog::HandleKey(const CKeyboardMessage& message) {
    return (IsVisible() && IsEnabled() && IsActive() && HandleOwnKey(*this, message)) || CDialog::HandleKey(message);
}

}  // namespace Project
