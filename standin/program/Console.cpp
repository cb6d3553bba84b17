#include "standin/program/Console.h"

#include <atomic>
#include <string>
#include <utility>

#include "standin/Text.h"
#include "welkin/runtime/base/Win32.h"

namespace StandIn::Console {
namespace {

// Long enough for a filter to finish the step it is in and cancel by itself.
constexpr DWORD kCancelDeadlineMilliseconds = 1000;

std::atomic<bool> interrupted = false;
std::atomic<bool> endsAtOnce = false;
std::atomic<bool> deadlineSet = false;
int cancelledCode = 0;
std::string shownStatus;

// Guards the two below, which decide who ends the program: its last step, or the deadline. Constant-initialized.
SRWLOCK ending = SRWLOCK_INIT;
bool inLastStep = false;
bool cancelReported = false;

class EndingLock {
public:
    EndingLock() { ::AcquireSRWLockExclusive(&ending); }
    ~EndingLock() { ::ReleaseSRWLockExclusive(&ending); }
    EndingLock(const EndingLock&) = delete;
    EndingLock& operator=(const EndingLock&) = delete;
};

bool IsTerminal(DWORD stream) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(stream), &mode);
}

void Write(DWORD stream, const std::string& text) {
    DWORD written = 0;
    if (IsTerminal(stream)) {
        const std::wstring units = ToWide(text);
        ::WriteConsoleW(::GetStdHandle(stream), units.data(), static_cast<DWORD>(units.size()), &written, nullptr);
    } else {
        ::WriteFile(::GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace

void Print(std::string_view line) {
    ShowStatus({});
    Write(STD_OUTPUT_HANDLE, std::string(line) + '\n');
}

void Report(std::string_view line) {
    ShowStatus({});
    Write(STD_ERROR_HANDLE, "quellor-host: " + std::string(line) + '\n');
}

void ShowStatus(std::string_view status) {
    if (status == shownStatus || !IsTerminal(STD_ERROR_HANDLE)) {
        return;
    }
    Write(STD_ERROR_HANDLE, '\r' + std::string(shownStatus.size(), ' ') + '\r' + std::string(status));
    shownStatus = status;
}

[[noreturn]] void EndCancelled() {
    if (!std::exchange(cancelReported, true)) {
        // Not through Report, whose status line the main thread may be changing.
        Write(STD_ERROR_HANDLE, std::string(IsTerminal(STD_ERROR_HANDLE) ? "\n" : "") +
                                    "quellor-host: " + std::string(kCancelled) + '\n');
    }
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(cancelledCode));
    ::ExitProcess(static_cast<UINT>(cancelledCode));
}

// On a thread of its own, which the system starts for each event.
BOOL WINAPI NoteInterrupt(DWORD event) {
    interrupted = true;
    if (endsAtOnce || (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)) {
        const EndingLock lock;
        EndCancelled();
    }
    if (!deadlineSet.exchange(true)) {
        ::Sleep(kCancelDeadlineMilliseconds);
        const EndingLock lock;
        if (!inLastStep) {
            EndCancelled();
        }
    }
    return TRUE;
}

void CatchInterrupts(int cancelled) {
    cancelledCode = cancelled;
    ::SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

EndingOnInterrupt::EndingOnInterrupt() {
    endsAtOnce = true;
    if (interrupted) {
        NoteInterrupt(CTRL_C_EVENT);
    }
}

EndingOnInterrupt::~EndingOnInterrupt() {
    endsAtOnce = false;
}

bool WasInterrupted() {
    return interrupted;
}

void ReportCancelled() {
    const EndingLock lock;
    if (!std::exchange(cancelReported, true)) {
        Report(kCancelled);
    }
}

bool BeginLastStep() {
    const EndingLock lock;
    inLastStep = !interrupted;
    return inLastStep;
}

}  // namespace StandIn::Console
