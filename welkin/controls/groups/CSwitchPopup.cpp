#include "welkin/controls/groups/CSwitchPopup.h"

#include "welkin/controls/groups/CSwitchPane.h"
#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/panes/CCasePane.h"

namespace Welkin {

CSwitchPopup::CSwitchPopup(CView* parent, UlxGeneratorContext& context)
    : CRadioPopup(parent, context), switchId_(GetIdAttribute(context, "switch_id")) {}

void CSwitchPopup::FinishCreate() {
    CRadioPopup::FinishCreate();
    LoadCases();
    SyncWithSwitchPane();
}

CSwitchPane* CSwitchPopup::GetSwitchPane() const {
    if (!switchId_ || GetContext() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CSwitchPane*>(GetContext()->FindChildViewByID(switchId_));
}

CObjID CSwitchPopup::GetCurrentCaseId() const {
    const CSwitchPane* pane = GetSwitchPane();
    return pane != nullptr ? pane->GetCurrentCaseId() : CObjID();
}

std::uint32_t CSwitchPopup::GetCurrentIndex() const {
    const CSwitchPane* pane = GetSwitchPane();
    return pane != nullptr ? pane->GetCurrentIndex() : 0;
}

void CSwitchPopup::SelectCase(CObjID id) {
    if (CSwitchPane* pane = GetSwitchPane()) {
        pane->SelectCase(id);
    }
    SyncWithSwitchPane();
}

void CSwitchPopup::SelectCaseAt(std::uint32_t index) {
    if (CSwitchPane* pane = GetSwitchPane()) {
        pane->SelectCaseAt(index);
    }
    SyncWithSwitchPane();
}

void CSwitchPopup::LoadCases() {
    RemoveAllItems();
    if (const CSwitchPane* pane = GetSwitchPane()) {
        for (std::uint32_t index = 1; index <= pane->CountCases(); ++index) {
            const CCasePane* casePane = pane->GetCaseAt(index);
            AppendItemText(casePane != nullptr ? casePane->GetTitleString() : CUtf8String());
        }
    }
    SyncNativeSelection(false);
}

void CSwitchPopup::NotifyValueChanged(const ChoiceChange& change) {
    if (change.interim || change.value == change.previous) {
        return;
    }
    if (CSwitchPane* pane = GetSwitchPane()) {
        pane->SelectCaseAt(change.value);
    }
    CRadioPopup::NotifyValueChanged(change);
}

}  // namespace Welkin
