#include "welkin/views/interaction/CTip.h"

#include <utility>

#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

namespace {

CTip* activeTip = nullptr;
CTip* helpTextTip = nullptr;

}  // namespace

CTip::CTip(CView* view, CUtf8String text, const CDoubleRect& rect, ETipPlacement placement, ETipKind kind)
    : view_(view), kind_(kind), text_(std::move(text)), rect_(rect), placement_(placement) {}

CTip::~CTip() {
    if (activeTip == this) {
        DeactivateTips();
    }
    if (helpTextTip == this) {
        ClearHelpText();
    }
}

CTip* CTip::GetActiveTip() {
    return activeTip;
}

void CTip::SetActiveTip(CTip* tip) {
    activeTip = tip;
}

void CTip::ShowHelpText(CTip* tip) {
    if (std::exchange(helpTextTip, tip) == tip) {
        return;
    }
    CUtf8String text = tip != nullptr ? tip->text_ : CUtf8String();
    CView* view = tip != nullptr ? tip->view_ : nullptr;
    LocalizeString(text);
    if (text.IsEmpty() && view != nullptr) {
        view->AdjustHelpText(*tip, text);
    }
    if (CProcess* process = GetProcess()) {
        process->ShowHelpText(text, view);
    }
}

}  // namespace Welkin
