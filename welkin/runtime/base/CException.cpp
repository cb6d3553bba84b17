#include "welkin/runtime/base/CException.h"

#include <array>

#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

struct HostErrorText {
    int16_t code;
    const char* text;
};

constexpr HostErrorText kHostErrorTexts[] = {
    {-128, "$$$/Welkin/KolvariumError/userCanceledErr=The operation was canceled."},
    {-111, "$$$/Welkin/KolvariumError/memWZErr=An attempt was made to operate on a free memory block."},
    {-109, "$$$/Welkin/KolvariumError/nilHandleErr=An attempt was made to use a NULL handle."},
    {-108, "$$$/Welkin/KolvariumError/memFullErr=There is not enough memory."},
    {-50, "$$$/Welkin/KolvariumError/paramErr=There is an error in the parameter list."},
    {-46, "$$$/Welkin/KolvariumError/vLckdErr=The disk volume is locked."},
    {-45, "$$$/Welkin/KolvariumError/fLckdErr=The file is locked."},
    {-43, "$$$/Welkin/KolvariumError/fnfErr=The file or directory could not be found."},
    {-39, "$$$/Welkin/KolvariumError/eofErr=The end of the data was prematurely reached."},
    {-36, "$$$/Welkin/KolvariumError/ioErr=A file system error has occurred."},
    {-34, "$$$/Welkin/KolvariumError/dskFulErr=The disk is full."},
    {-23, "$$$/Welkin/KolvariumError/openErr=The requested read or write permission is not allowed."},
    {-20, "$$$/Welkin/KolvariumError/writErr=The data could not be written."},
    {-19, "$$$/Welkin/KolvariumError/readErr=The data could not be read."},
};

// Empty when the system has none. Placeholders such as "%1" stay, since there is nothing to fill them with.
CUtf8String SystemMessageFor(uint32_t code) {
    std::array<wchar_t, 256> text{};
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text.data(), DWORD{text.size()}, nullptr);
    return CUtf8String::FromWString({text.data(), length});
}

}  // namespace

CUtf8String CException::GetMessage() const {
    return "$$$/Welkin/Exception/Task=The operation could not be completed.";
}

CUtf8String CAbort::GetMessage() const {
    return "$$$/Welkin/Abort/Task=The operation was not completed.";
}

CUtf8String CAbort::GetExplanation() const {
    return "$$$/Welkin/Abort/Error=The operation has been canceled.";
}

CUtf8String CKolvariumError::GetExplanation() const {
    for (const auto& [code, text] : kHostErrorTexts) {
        if (code == code_) {
            return text;
        }
    }
    return "$$$/Welkin/KolvariumError/Unknown=An unknown host error has occurred.";
}

CUtf8String CSystemError::GetExplanation() const {
    if (code_ != ERROR_SUCCESS) {
        if (CUtf8String text = SystemMessageFor(code_); text.IsNotEmpty()) {
            return text;
        }
    }
    return "$$$/Welkin/SystemError/Win/Unknown=An unknown operating system error has occurred.";
}

void ThrowOutOfMemory() {
    throw CSystemError(ERROR_OUTOFMEMORY);
}

void ThrowIfSystemError(uint32_t code) {
    if (code != ERROR_SUCCESS) {
        throw CSystemError(code);
    }
}

void ThrowIfLastError() {
    ThrowIfSystemError(::GetLastError());
}

void ThrowLastErrorIf(int64_t result) {
    if (result == 0) {
        // Read before the throw expression allocates, which may disturb it.
        const DWORD code = ::GetLastError();
        throw CSystemError(code);
    }
}

void ThrowOutOfMemoryIfNull(const void* pointer) {
    if (!pointer) {
        ThrowOutOfMemory();
    }
}

void ThrowNullHandle() {
    ThrowIfLastError();
    ThrowOutOfMemory();
}

}  // namespace Welkin
