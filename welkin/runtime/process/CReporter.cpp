/*
 * Turns exceptions into alerts for the user. ReportCurrentException is called inside a catch
 * block; it rethrows the exception there to sort it by type, and Report then stays silent, beeps
 * or shows a message box. Foreign exceptions are first converted to the framework's own kinds, so
 * they take the same path.
 */
#include "welkin/runtime/process/CReporter.h"

#include <exception>
#include <new>
#include <utility>

#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/process/MessageBoxAlert.h"

namespace Welkin {

namespace {

void RethrowAndReport(CReporter& reporter) {
    try {
        // Needs an exception in flight: without one, a bare throw terminates the program.
        throw;
    } catch (const CException& exception) {
        reporter.Report(exception);
    } catch (const std::bad_alloc&) {
        // The standard library's lack of memory is the system's.
        reporter.Report(CSystemError(ERROR_OUTOFMEMORY));
    } catch (const std::exception& exception) {
        reporter.Report(CError(exception.what()));
    } catch (...) {
        reporter.ReportUnknown();
    }
}

}  // namespace

void CReporter::Report(const CException& exception) {
    if (exception.IsSilent()) {
        return;
    }
    if (!exception.CanAlert()) {
        PlayAlertBeep();
        return;
    }
    MessageBoxAlert alert{.icon = EAlertIcon::kError,
                          .modality = EAlertModality::kTask,
                          .message = exception.GetMessage(),
                          .explanation = exception.GetExplanation(),
                          .title = "$$$/Welkin/Reporter/Title=Error"};
    if (alert.message.IsEmpty()) {
        // An explanation without a message moves up to be the message, which leaves the
        // explanation empty.
        std::swap(alert.message, alert.explanation);
    }
    if (alert.message.IsEmpty()) {
        alert.message = "$$$/Welkin/Reporter/Default=The operation could not be completed.";
    }
    ShowMessageBoxAlert(alert);
}

void CReporter::ReportUnknown() {
    Report(CException());
}

CReporter* GetReporter(bool create) {
    static CServiceT<CReporter> service;
    return service.Get(create);
}

void ReportCurrentException() noexcept {
    try {
        // An exception thrown while reporting ends in the handler below, since none may leave a
        // noexcept function.
        RethrowAndReport(*GetReporter());
    } catch (...) {
        // Not even the memory for the alert's texts is left.
        PlayAlertBeep();
    }
}

}  // namespace Welkin
