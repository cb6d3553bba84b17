#include "tests/deblur/dialog/DialogFixture.h"

#include "deblur/dialog/main/UserInterface.h"
#include "tests/support/WindowFixture.h"
#include "welkin/host/FilterEntry.h"
#include "welkin/runtime/process/CMessage.h"
#include "welkin/runtime/process/CProcessEvent.h"

namespace Testing {
namespace {

using namespace Project;

void Enter(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    FilterEntryDispatch(selector, record, data, result, []() -> std::unique_ptr<CKolvariumFilter> {
        return std::make_unique<PFilter>(GetUserInterface());
    });
}

}  // namespace

DialogFixture::DialogFixture() : document_(ShakenDocument(600, 400)), host_(Enter) {
    host_.descriptor = RecordedKernel(ShakeKernel(kShakes[0]), document_);
}

StandIn::Outcome DialogFixture::Visit(const std::function<void()>& script) {
    input_.Start([&] {
        try {
            WaitForWindow(kMainDialog);
            script();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
        CloseAllWindows();
    });
    const StandIn::Outcome outcome =
        host_.Run(document_, host_.descriptor ? StandIn::Invocation::PlayWithDialog : StandIn::Invocation::Dialog);
    input_.Finish();
    return outcome;
}

void DialogFixture::CloseAllWindows() {
    input_.WaitUntil([] {
        if (CWindow* window = FrontWindow()) {
            ::PostMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
        }
        return GetDialog() == nullptr;
    });
}

void DialogFixture::Click(CObjID view) {
    input_.Click(input_.Ask([&] { return WindowBench::CenterOf(Find(view)); }));
}

void DialogFixture::PostCommand(CObjID command) {
    input_.Ask([&] { PostMessageEvent(CCommandMessage(command), GetDialog()); });
}

void DialogFixture::WaitForWindow(CObjID window) {
    constexpr double kOpeningTimeout = 60.0;
    input_.WaitUntil(
        [&] {
            const CWindow* front = FrontWindow();
            return front && front->GetID() == window && ::GetForegroundWindow() == front->GetHWND();
        },
        kOpeningTimeout);
}

CWindow* DialogFixture::FrontWindow() {
    return dynamic_cast<CWindow*>(GetCurrentExecutable());
}

}  // namespace Testing
