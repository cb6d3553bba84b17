// Shows exceptions to the user, and guards the places that none may leave.
#pragma once

#include <type_traits>

namespace Welkin {

class CException;

class CReporter {
public:
    virtual ~CReporter() = default;

    // An error alert; only a beep for an exception that may not alert, and nothing for a silent one.
    virtual void Report(const CException& exception);
    virtual void ReportUnknown();
};

// The reporter service; null when it does not exist and `create` is false.
CReporter* GetReporter(bool create = true);

// Reports the exception being handled, whatever its type. Only inside a catch block.
void ReportCurrentException() noexcept;

// Runs `body` and reports what it throws. Every callback from Win32 or COM runs inside this, since unwinding through
// the system's frames is not safe. User-interface thread only.
template <class Body>
void CatchAndReport(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        ReportCurrentException();
    }
}

// The same for a body with a result: return CatchAndReport([&] { return Handle(message); }, 0);
template <class Body>
std::invoke_result_t<Body> CatchAndReport(Body&& body, std::invoke_result_t<Body> resultOnFailure) noexcept {
    CatchAndReport([&] { resultOnFailure = body(); });
    return resultOnFailure;
}

}  // namespace Welkin
