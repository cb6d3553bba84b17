#include "tests/support/ProcessFixture.h"

#include <chrono>
#include <utility>

#include "welkin/runtime/base/CService.h"

namespace Testing {

using namespace Welkin;

namespace {

AlertRecorder* currentRecorder = nullptr;

}  // namespace

AlertRecorder::AlertRecorder()
    : outerRecorder_(std::exchange(currentRecorder, this)), outerFunction_(SetMessageBoxFunction(&Record)) {}

AlertRecorder::~AlertRecorder() {
    SetMessageBoxFunction(outerFunction_);
    currentRecorder = outerRecorder_;
    for (const RecordedAlert& alert : alerts_) {
        ADD_FAILURE() << "Unexpected alert: " << alert.text;
    }
}

std::vector<RecordedAlert> AlertRecorder::Take() {
    return std::exchange(alerts_, {});
}

std::vector<std::string> AlertRecorder::TakeTexts() {
    std::vector<std::string> texts;
    for (RecordedAlert& alert : Take()) {
        texts.push_back(std::move(alert.text));
    }
    return texts;
}

int WINAPI AlertRecorder::Record(HWND owner, LPCWSTR text, LPCWSTR title, UINT style) {
    currentRecorder->alerts_.push_back(
        {CUtf8String::FromUtf16(text).ToStdString(), CUtf8String::FromUtf16(title).ToStdString(), style, owner});
    return currentRecorder->answer_;
}

bool PumpUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        GetProcess()->ProcessOneEvent();
    }
    return true;
}

void PumpPending() {
    CProcess& process = *GetProcess();
    // An idle step may have painted one window of several; the limit ends it for a timer that is always due.
    constexpr int kMaxIdleSteps = 200;
    for (int idleSteps = 0; idleSteps < kMaxIdleSteps;) {
        if (!process.ProcessOneEvent({.neverWait = true})) {
            ++idleSteps;
            if (!process.HasPendingWork()) {
                break;
            }
        }
    }
}

void ResetFramework() {
    DestroyAllServices();
    ClearPenSamples();
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE)) {
    }
}

}  // namespace Testing
