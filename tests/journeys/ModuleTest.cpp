// Quellor.dll as a host finds it: self-contained, with one entry point.
#include <gmock/gmock.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Paths.h"
#include "welkin/runtime/base/Win32.h"

namespace {

// Each test loads the DLL as its fixture is constructed and releases it in TearDown. At, Directory
// and Resource read straight from the loaded image, so what they return points into it and is
// valid only until then.
class Module : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_); }
    void TearDown() override { ::FreeLibrary(module_); }

    template <typename T>
    const T* At(DWORD relativeAddress) const {
        // A module handle is the base address of the mapped image, so a relative address from the
        // PE headers needs only to be added to it.
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module_) + relativeAddress);
    }

    template <typename T>
    const T* Directory(int entry) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<T>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
    }

    std::string_view Resource(const wchar_t* type) const {
        const HRSRC found = ::FindResourceW(module_, MAKEINTRESOURCEW(16000), type);
        return {static_cast<const char*>(::LockResource(::LoadResource(module_, found))),
                ::SizeofResource(module_, found)};
    }

    HMODULE module_ = ::LoadLibraryW(Testing::ProgramPath("Quellor.dll").c_str());
};

// These consume what they read, and throw at the end of the data.
std::string Take(std::string_view& data, size_t count) {
    const std::string taken(data.substr(0, count));
    // This line does the throwing: substr(0, count) just returns less when too little is left,
    // whereas substr(count) throws std::out_of_range.
    data = data.substr(count);
    return taken;
}

size_t TakeNumber(std::string_view& data, size_t bytes) {
    // Starting from zero leaves the higher bytes clear when fewer are read. The data is
    // little-endian, like the processor: the bytes 2A 01 give 0x012A, or 298. The count must not
    // exceed sizeof(size_t).
    size_t number = 0;
    Take(data, bytes).copy(reinterpret_cast<char*>(&number), bytes);
    return number;
}

std::string TakeCode(std::string_view& data) {
    const std::string code = Take(data, 4);
    // Codes are stored with their characters reversed: the bytes "eman" come back as "name".
    return {code.rbegin(), code.rend()};
}

std::string TakeText(std::string_view& data) {
    // The length byte is consumed before Take runs, and as data is passed by reference, Take
    // starts right behind it.
    return Take(data, TakeNumber(data, 1));
}

TEST_F(Module, DescribesItselfInItsProperties) {
    std::string_view data = Resource(L"KPRP");
    ASSERT_EQ(TakeNumber(data, 4), 1u);
    std::map<std::string, std::string> properties;
    for (size_t count = TakeNumber(data, 4); count > 0; --count) {
        std::string& value = properties[TakeCode(data)];
        value = Take(data, TakeNumber(data, 4));
    }
    EXPECT_THAT(data, testing::IsEmpty());
    // The comparison ends at the first zero byte, so padding behind the text does not matter. A
    // missing property would be an empty string here and fail.
    EXPECT_STREQ(properties["name"].c_str(), "Quellor...");
    EXPECT_STREQ(properties["ctgy"].c_str(), "Sharpen");
    EXPECT_TRUE(::GetProcAddress(module_, properties["entr"].c_str()));
    EXPECT_EQ(properties["mode"].size(), 10 * 8u);
    EXPECT_THAT(properties["scpt"], testing::StartsWith("LbedLbed\x80\x3E"));
}

TEST_F(Module, NamesItsVisibleKeysInItsTerminology) {
    std::string_view data = Resource(L"KTRM");
    Take(data, 8);
    EXPECT_EQ(TakeText(data), "Zanth");
    EXPECT_EQ(TakeText(data), "Quellor");
    Take(data, 10);
    EXPECT_THAT(TakeText(data), testing::EndsWith("=Quellor"));
    Take(data, 1 + 8 + 7 + 7);
    std::vector<std::string> keys;
    for (size_t count = TakeNumber(data, 2); count > 0; --count) {
        EXPECT_THAT(TakeText(data), testing::StartsWith("$$$/Deblur/Dialog/"));
        keys.push_back(TakeCode(data));
        Take(data, 7);
    }
    // The list is exact and in order. The keys actV, autK, setS and knlM, which PlaybackTest.cpp
    // finds in recordings, must not turn up here.
    EXPECT_THAT(keys, testing::ElementsAre("fulA", "imgH", "imgW", "knlC", "appK", "fRet"));
    EXPECT_EQ(data.size(), 6u);
}

TEST_F(Module, ExportsOnlyTheEntryPoint) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_EQ(exports->NumberOfFunctions, 1u);
    EXPECT_STREQ(At<char>(*At<DWORD>(exports->AddressOfNames)), "EntryFI");
}

TEST_F(Module, ImportsOnlySystemLibraries) {
    std::vector<std::string> imports;
    // A zeroed descriptor ends the import table, hence the test of Name. The names are lower-cased
    // in place because their case can vary.
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import) {
        for (char& letter : imports.emplace_back(At<char>(import->Name)))
            letter = static_cast<char>(std::tolower(letter));
    }
    // Shows that the walk found something; an empty list would pass the subset check below.
    EXPECT_THAT(imports, testing::Contains("kernel32.dll"));
    EXPECT_THAT(imports, testing::IsSubsetOf({"advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll",
                                              "gdiplus.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll", "ole32.dll",
                                              "shell32.dll", "shlwapi.dll", "user32.dll"}));
}

// What came after Windows XP is looked up at run time, so that the module still loads there.
TEST_F(Module, ImportsNoFunctionThatOlderWindowsLacks) {
    std::vector<std::string> functions;
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import) {
        // OriginalFirstThunk still leads to the names after loading, while the loader has
        // overwritten the table at FirstThunk with function addresses.
        for (const auto* thunk = At<IMAGE_THUNK_DATA>(import->OriginalFirstThunk); thunk->u1.AddressOfData; ++thunk) {
            if (!IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                functions.emplace_back(At<IMAGE_IMPORT_BY_NAME>(static_cast<DWORD>(thunk->u1.AddressOfData))->Name);
            }
        }
    }
    EXPECT_THAT(functions, testing::Contains("CreateWindowExW"));
    EXPECT_THAT(functions, testing::Not(testing::Contains("SetProcessDPIAware")));
}

TEST_F(Module, AnswersThroughItsEntryPoint) {
    using EntryPoint = void(int16_t, void*, intptr_t*, int16_t*);
    auto* entry = reinterpret_cast<EntryPoint*>(reinterpret_cast<void*>(::GetProcAddress(module_, "EntryFI")));
    ASSERT_TRUE(entry);
    // Preset in the result: if it is gone after the call, the entry point has answered, even to a
    // selector it does not know and with a null second argument.
    constexpr int16_t kUnset = 12345;
    constexpr int16_t kUnknownSelector = 99;
    intptr_t data = 0;
    int16_t result = kUnset;
    entry(kUnknownSelector, nullptr, &data, &result);
    EXPECT_NE(result, kUnset);
}

}  // namespace
