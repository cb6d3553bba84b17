// Quellor.dll as a host finds it: self-contained, with one entry point.
#include <gmock/gmock.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/Paths.h"
#include "welkin/runtime/base/Win32.h"

namespace {

class Module : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_); }
    void TearDown() override { ::FreeLibrary(module_); }

    template <typename T>
    const T* At(DWORD relativeAddress) const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_) + relativeAddress);
    }

    template <typename T>
    const T* Directory(int entry) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<T>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
    }

    HMODULE module_ = ::LoadLibraryW(Testing::ProgramPath("Quellor.dll").c_str());
};

TEST_F(Module, ExportsOnlyTheEntryPoint) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_EQ(exports->NumberOfFunctions, 1u);
    EXPECT_STREQ(At<char>(*At<DWORD>(exports->AddressOfNames)), "EntryFI");
}

TEST_F(Module, ImportsOnlySystemLibraries) {
    std::vector<std::string> imports;
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import) {
        for (char& letter : imports.emplace_back(At<char>(import->Name)))
            letter = static_cast<char>(std::tolower(letter));
    }
    EXPECT_THAT(imports, testing::Contains("kernel32.dll"));
    EXPECT_THAT(imports, testing::IsSubsetOf({"advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll",
                                              "gdiplus.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll", "ole32.dll",
                                              "shell32.dll", "shlwapi.dll", "user32.dll"}));
}

TEST_F(Module, AnswersThroughItsEntryPoint) {
    using EntryPoint = void(int16_t, void*, intptr_t*, int16_t*);
    auto* entry = reinterpret_cast<EntryPoint*>(reinterpret_cast<void*>(::GetProcAddress(module_, "EntryFI")));
    ASSERT_TRUE(entry);
    constexpr int16_t kUnset = 12345;
    constexpr int16_t kUnknownSelector = 99;
    intptr_t data = 0;
    int16_t result = kUnset;
    entry(kUnknownSelector, nullptr, &data, &result);
    EXPECT_NE(result, kUnset);
}

}  // namespace
