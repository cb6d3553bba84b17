// Runs the real dialog, linked into the test, on the stand-in host, so that a test can look at its views and the model.
//
//     Visit([&] {
//         Click(kDialogPreviewCheck);
//         EXPECT_FALSE(input_.Ask([] { return GetFilter()->GetParameterSet()->preview; }));
//     });
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "deblur/dialog/main/DialogIds.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/RealInput.h"

namespace Testing {

class DialogFixture : public testing::Test {
protected:
    static constexpr double kEstimationTimeout = 120.0;

    // The host starts with a recording of one kernel, so the dialog opens without estimating.
    DialogFixture();

    // The script starts once the dialog is active, on the thread of RealInput. What it leaves open is cancelled.
    StandIn::Outcome Visit(const std::function<void()>& script);

    // For the script. IDs are looked for in the innermost modal window.
    void Click(Welkin::CObjID view);
    // Returns at once, also when the command opens a modal window.
    void PostCommand(Welkin::CObjID command);
    void WaitForWindow(Welkin::CObjID window);

    // For the user-interface thread.
    static Welkin::CWindow* FrontWindow();
    template <class View = Welkin::CView>
    static View& Find(Welkin::CObjID id) {
        auto* view = dynamic_cast<View*>(FrontWindow()->FindChildViewByID(id));
        return view ? *view : throw std::runtime_error("no such view");
    }
    static Project::KernelCollection& Kernels() { return *Project::GetFilter()->GetKernelCollection(); }
    static Project::ParameterSet& Parameters() { return *Project::GetFilter()->GetParameterSet(); }

    FreshUserProfile profile_;
    StandIn::Document document_;
    StandIn::Host host_;
    RealInput input_;

private:
    void CloseAllWindows();
};

}  // namespace Testing
