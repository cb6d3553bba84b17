// A running framework process for tests, with message boxes that are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/MessageBoxAlert.h"

namespace Testing {

struct RecordedAlert {
    std::string text;
    std::string title;
    UINT style = 0;
    HWND owner = nullptr;
};

// Stands in for the user at every message box while it lives. An alert that the test never takes fails the test, so
// that an exception which the event loop reported does not go unnoticed.
class AlertRecorder {
public:
    AlertRecorder();
    ~AlertRecorder();
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    // IDOK unless set; 0 makes the box fail.
    void AnswerWith(int answer) { answer_ = answer; }
    // Those shown since the last call.
    std::vector<RecordedAlert> Take();
    std::vector<std::string> TakeTexts();

private:
    static int WINAPI Record(HWND owner, LPCWSTR text, LPCWSTR title, UINT style);

    std::vector<RecordedAlert> alerts_;
    int answer_ = IDOK;
    AlertRecorder* outerRecorder_;
    Welkin::MessageBoxFunction outerFunction_;
};

// Runs the process's loop until the condition holds; false when the time runs out first.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, double timeoutSeconds = 10.0);
// Handles all that waits now, painting included, and idles at least once.
void PumpPending();

// What a test leaves behind once its process is gone: services, pen samples and native messages.
void ResetFramework();

// Derive from ProcessFixtureOf<YourProcess> for a process that overrides something.
template <class Process>
class ProcessFixtureOf : public testing::Test {
protected:
    ProcessFixtureOf() { process_->Open(); }
    ~ProcessFixtureOf() override {
        process_.reset();
        ResetFramework();
    }

    AlertRecorder alerts_;
    std::unique_ptr<Process> process_ = std::make_unique<Process>();
};

using ProcessFixture = ProcessFixtureOf<Welkin::CProcess>;

}  // namespace Testing
