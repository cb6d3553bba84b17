#include "welkin/runtime/base/CException.h"

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {
namespace {

using Testing::SystemErrorOf;

TEST(CException, EachKindExplainsItself) {
    EXPECT_EQ(CError("$$$/Key=Text").GetExplanation(), "$$$/Key=Text");
    EXPECT_EQ(CError("$$$/Key=Text").GetMessage(), "");
    EXPECT_TRUE(CKolvariumError(-34).GetExplanation().EndsWith("=The disk is full."));
    EXPECT_TRUE(CKolvariumError(-42).GetExplanation().EndsWith("=An unknown host error has occurred."));
    // The second has a placeholder in its text.
    for (const uint32_t code : {ERROR_FILE_NOT_FOUND, ERROR_BAD_EXE_FORMAT}) {
        EXPECT_TRUE(CSystemError(code).GetExplanation().EndsWith("\r\n")) << code;
    }
    for (const uint32_t code : {0U, 0x2000BEEFU}) {
        EXPECT_TRUE(CSystemError(code).GetExplanation().StartsWith("$$$/Welkin/SystemError/Win/Unknown=")) << code;
    }
}

TEST(CException, FailedCallsThrowTheLastError) {
    const auto after = [](DWORD lastError, auto check) {
        ::SetLastError(lastError);
        return SystemErrorOf(check);
    };
    EXPECT_EQ(after(5, [] { ThrowLastErrorIf(FALSE); }), 5U);
    EXPECT_EQ(after(5, [] { ThrowLastErrorIf(TRUE); }), std::nullopt);
    EXPECT_EQ(after(0, [] { ThrowLastErrorIf(FALSE); }), 0U);
    EXPECT_EQ(after(0, ThrowIfLastError), std::nullopt);
    EXPECT_EQ(after(5, [] { ThrowIfNullHandle(HWND{}); }), 5U);
    EXPECT_EQ(after(0, [] { ThrowIfNullHandle(HWND{}); }), 14U);
}

}  // namespace
}  // namespace Welkin
