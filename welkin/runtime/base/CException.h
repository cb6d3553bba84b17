// The framework's family of failures, and the checks that turn a failed Win32 call into one.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// What the user is told about a failure: a message and an explanation, each possibly a "$$$/" text.
// Not a std::exception: handlers treat the two families differently.
class CException {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    virtual ~CException() = default;

    // A silent failure is not reported at all; one that cannot alert only beeps.
    [[nodiscard]] virtual bool IsSilent() const { return false; }
    [[nodiscard]] virtual bool CanAlert() const { return true; }

    [[nodiscard]] virtual CUtf8String GetMessage() const;
    [[nodiscard]] virtual CUtf8String GetExplanation() const { return {}; }
    // Only CError has texts of its own to replace.
    virtual void SetMessage(const CUtf8String& /*message*/) {}
    virtual void SetExplanation(const CUtf8String& /*explanation*/) {}
};

// How a failure is brought to the user's notice.
enum class Notice { Alert, Beep, Silent };

// A failure with texts chosen by the thrower.
class CError : public CException {
public:
    CError() = default;
    // The text becomes the explanation. With no message, the reporter shows it as the main text.
    explicit CError(CUtf8String explanation, Notice notice = Notice::Alert)
        : explanation_(std::move(explanation)), notice_(notice) {}

    [[nodiscard]] bool IsSilent() const override { return notice_ == Notice::Silent; }
    [[nodiscard]] bool CanAlert() const override { return notice_ == Notice::Alert; }
    [[nodiscard]] CUtf8String GetMessage() const override { return message_; }
    [[nodiscard]] CUtf8String GetExplanation() const override { return explanation_; }
    void SetMessage(const CUtf8String& message) override { message_ = message; }
    void SetExplanation(const CUtf8String& explanation) override { explanation_ = explanation; }

private:
    CUtf8String message_;
    CUtf8String explanation_;
    Notice notice_ = Notice::Alert;
};

// A cancellation.
class CAbort : public CException {
public:
    explicit CAbort(Notice notice = Notice::Silent) : notice_(notice) {}

    [[nodiscard]] bool IsSilent() const override { return notice_ == Notice::Silent; }
    [[nodiscard]] bool CanAlert() const override { return notice_ == Notice::Alert; }
    [[nodiscard]] CUtf8String GetMessage() const override;
    [[nodiscard]] CUtf8String GetExplanation() const override;

private:
    Notice notice_;
};

// A result code of the host, which goes back to the host without an alert.
class CKolvariumError : public CException {
public:
    explicit CKolvariumError(int16_t code) : code_(code) {}

    [[nodiscard]] int16_t GetCode() const { return code_; }
    [[nodiscard]] CUtf8String GetExplanation() const override;

private:
    int16_t code_;
};

// A Win32 error code. Running out of memory is ERROR_OUTOFMEMORY (14).
class CSystemError : public CException {
public:
    explicit CSystemError(uint32_t code) : code_(code) {}

    [[nodiscard]] uint32_t GetCode() const { return code_; }
    // The system's own text, with its line break.
    [[nodiscard]] CUtf8String GetExplanation() const override;

private:
    uint32_t code_;
};

[[noreturn]] void ThrowOutOfMemory();

// Each of these throws CSystemError.
void ThrowIfSystemError(uint32_t code);            // the code, unless it is 0
void ThrowIfLastError();                           // the thread's last error, unless it is 0
void ThrowLastErrorIf(int64_t result);             // the last error, when a call's result is 0 (FALSE)
void ThrowOutOfMemoryIfNull(const void* pointer);  // 14
[[noreturn]] void ThrowNullHandle();               // the last error, or 14 when there is none

// Passes the handle through: UniqueBrush brush(ThrowIfNullHandle(::CreateSolidBrush(color)));
template <class T>
T* ThrowIfNullHandle(T* handle) {
    if (!handle) {
        ThrowNullHandle();
    }
    return handle;
}

}  // namespace Welkin
