#include "welkin/controls/groups/CSwitchPane.h"

#include "welkin/layout/attributes/TypedAttributes.h"
#include "welkin/views/panes/CCasePane.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

CSwitchPane::CSwitchPane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, WithOptions(ReadViewSetup(parent, context), kView_Target)),
      currentCaseId_(GetIdAttribute(context, "case_id")) {}

void CSwitchPane::FinishCreate() {
    CPane::FinishCreate();
    SelectCase(currentCaseId_);
}

std::vector<CCasePane*> CSwitchPane::GetCases() const {
    std::vector<CCasePane*> cases;
    for (CPane* child : GetChildren()) {
        if (auto* casePane = dynamic_cast<CCasePane*>(child)) {
            cases.push_back(casePane);
        }
    }
    return cases;
}

std::uint32_t CSwitchPane::CountCases() const {
    return static_cast<std::uint32_t>(GetCases().size());
}

CCasePane* CSwitchPane::GetCaseAtPosition(std::uint32_t position) const {
    const std::vector<CCasePane*> cases = GetCases();
    return position >= 1 && position <= cases.size() ? cases[position - 1] : nullptr;
}

CCasePane* CSwitchPane::GetCaseAt(std::uint32_t index) const {
    return index != 0 ? GetCaseAtPosition(IndexToPosition(index)) : nullptr;
}

CObjID CSwitchPane::GetCaseIdAt(std::uint32_t index) const {
    const CCasePane* casePane = GetCaseAt(index);
    return casePane != nullptr ? casePane->GetID() : CObjID();
}

std::uint32_t CSwitchPane::PositionOfCaseId(CObjID id) const {
    const std::vector<CCasePane*> cases = GetCases();
    const auto found = std::ranges::find_if(cases, [id](const CCasePane* each) { return id && each->GetID() == id; });
    return found != cases.end() ? static_cast<std::uint32_t>(found - cases.begin()) + 1 : 0;
}

std::uint32_t CSwitchPane::IndexOfCaseId(CObjID id) const {
    const std::uint32_t position = PositionOfCaseId(id);
    return position != 0 ? PositionToIndex(position) : 0;
}

template <class Predicate>
void CSwitchPane::ShowOnly(Predicate isWanted) {
    currentCaseId_ = {};
    for (CCasePane* casePane : GetCases()) {
        const bool wanted = isWanted(*casePane);
        if (wanted) {
            currentCaseId_ = casePane->GetID();
        }
        casePane->SetVisible(wanted);
    }
}

void CSwitchPane::SelectCase(CObjID id) {
    ShowOnly([id](const CCasePane& each) { return id && each.GetID() == id; });
}

void CSwitchPane::SelectCaseAt(std::uint32_t index) {
    ShowOnly([wanted = GetCaseAt(index)](const CCasePane& each) { return &each == wanted; });
}

}  // namespace Welkin
