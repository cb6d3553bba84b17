// Runs a test's body inside the Start call of a filter that is linked into the test, on the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "deblur/filter/run/FilterDialog.h"
#include "deblur/filter/run/PFilter.h"
#include "standin/Host.h"
#include "tests/support/Documents.h"
#include "tests/support/ProcessFixture.h"

namespace Testing {

// Notes what the filter core tells its dialog.
class FakeDialog : public Project::FilterDialog {
public:
    // The news since the last call, such as "insert 2".
    std::vector<std::string> TakeNews() { return std::exchange(news_, {}); }

    bool closing = false;
    bool twoUpShown = false;
    Welkin::CDoublePoint loupeCenter;
    double previewProgress = -1;
    int previewDoneMessages = 0;
    std::atomic<int> updatePreviewMessages = 0;

    // FilterDialog:
    Welkin::CWindow& GetDialogWindow() override;
    [[nodiscard]] bool IsConfirmed() const override { return true; }
    Welkin::CZoomPane* GetZoomPane() override { return nullptr; }
    void FitPreviewOnScreen() override { Note("fit on screen"); }
    void StopAllEstimations() override { Note("stop estimations"); }
    void DidUndoOrRedo() override { Note("undo or redo"); }
    void SetPreviewProgress(double fraction) override { previewProgress = fraction; }
    void PostPreviewDoneMessage() override { ++previewDoneMessages; }
    [[nodiscard]] bool IsDialogClosing() const override { return closing; }
    bool IsTwoUpShown() override { return twoUpShown; }
    Welkin::CDoublePoint GetLoupeCenter() override { return loupeCenter; }
    void PostUpdatePreviewMessage() override { ++updatePreviewMessages; }
    void DidInvalidateResults() override { Note("invalidate"); }
    void DidChangeFineResult() override { Note("fine result"); }
    void DidInsertKernel(int index) override { Note("insert", {index}); }
    void DidRemoveKernel(int index) override { Note("remove", {index}); }
    void DidMoveKernel(int from, int to) override { Note("move", {from, to}); }
    void DidChangeKernelSize() override { Note("kernel size"); }
    void DidRedrawManualKernel() override { Note("manual kernel"); }
    void DidExchangeKernelSettings(int index, Welkin::CObjID) override { Note("settings", {index}); }

    FakeDialog();
    ~FakeDialog() override;

private:
    void Note(std::string news, std::initializer_list<int> numbers = {});

    std::vector<std::string> news_;
    std::unique_ptr<Welkin::CWindow> window_;  // Never opened.
};

class FilterFixture : public testing::Test {
protected:
    FilterFixture();

    // Every call has a new filter object. The document changes when the body has rendered and sets the filter applied.
    // An exception of the body fails the test.
    void RunInFilter(StandIn::Document& document, const std::function<void(Project::PFilter&)>& body);
    // The same with a dialog in place.
    void RunInDialog(StandIn::Document& document, const std::function<void(Project::PFilter&, FakeDialog&)>& body);

    FreshUserProfile profile_;
    AlertRecorder alerts_;
    StandIn::Host host_;
};

}  // namespace Testing
