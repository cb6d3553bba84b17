#include "tests/support/FilterFixture.h"

#include "deblur/filter/model/KernelCollection.h"
#include "welkin/host/FilterEntry.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/windows/CDialog.h"

namespace Testing {
namespace {

using namespace Project;

const std::function<void(PFilter&)>* currentBody = nullptr;

class FilterUnderTest final : public PFilter {
public:
    using PFilter::SetDialog;

private:
    bool DoStart() override {
        SetUpHost();
        const ScopeExit releaseSuite([this] { ReleaseColorSpaceSuite(); });
        try {
            (*currentBody)(*this);
        } catch (const CException& failure) {
            ADD_FAILURE() << failure.GetMessage().View() << " " << failure.GetExplanation().View();
        }
        return IsApplied();
    }
};

void Enter(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    FilterEntryDispatch(selector, record, data, result,
                        []() -> std::unique_ptr<CKolvariumFilter> { return std::make_unique<FilterUnderTest>(); });
}

}  // namespace

FakeDialog::FakeDialog() : window_(std::make_unique<CDialog>(GetFilter(), 0, CWindowPlacement())) {}

FakeDialog::~FakeDialog() = default;

CWindow& FakeDialog::GetDialogWindow() {
    return *window_;
}

void FakeDialog::Note(std::string news, std::initializer_list<int> numbers) {
    for (const int number : numbers) {
        news += " " + std::to_string(number);
    }
    news_.push_back(std::move(news));
}

FilterFixture::FilterFixture() : host_(Enter) {}

void FilterFixture::RunInFilter(StandIn::Document& document, const std::function<void(PFilter&)>& body) {
    const ScopedValue running(currentBody, &body);
    host_.Run(document, StandIn::Invocation::Play);
}

void FilterFixture::RunInDialog(StandIn::Document& document, const std::function<void(PFilter&, FakeDialog&)>& body) {
    RunInFilter(document, [&](PFilter& filter) {
        auto& underTest = static_cast<FilterUnderTest&>(filter);
        FakeDialog dialog;
        underTest.SetDialog(&dialog);
        const ScopeExit endDialog([&] {
            filter.GetKernelCollection()->JoinDetailThreads();
            underTest.SetDialog(nullptr);
        });
        body(filter, dialog);
    });
}

}  // namespace Testing
