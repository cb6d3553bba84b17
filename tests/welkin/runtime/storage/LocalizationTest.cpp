/*
 * Checks how a text beginning with "$$$/" becomes the string a user sees, and how the UI language,
 * its font and a string resource are chosen or read. The fixture is itself the process context, so
 * a lookup that the string resources can't answer comes back to its LookupLocalizedString, where
 * the question is recorded and answered. Resolved strings are held by the services, so the fixture
 * destroys these before and after each test. The last tests call the language choice, the escape
 * decoder and the table directly and need no context.
 */
#include "welkin/runtime/storage/Localization.h"

#include <gmock/gmock.h>

#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/storage/CStringTable.h"
#include "welkin/runtime/storage/Language.h"
#include "welkin/runtime/storage/ProcessContext.h"

namespace Welkin {
namespace {

// Plays a process whose host translates every text that ends in "?".
class Localization : public testing::Test, public ProcessContext {
protected:
    // Services go first, so that no string resolved under an earlier context can answer for this
    // one.
    Localization() {
        DestroyAllServices();
        SetProcessContext(this);
    }
    ~Localization() override {
        SetProcessContext(nullptr);
        DestroyAllServices();
    }

    // ProcessContext:
    bool LookupLocalizedString(CUtf8String& text) override {
        asked_.push_back(text);
        const bool known = text.EndsWith("?");
        // A failed lookup overwrites the text too. The later "a=b^Nc" case passes only if the
        // caller then drops "scribble" and goes back to its own default.
        text = known ? "host^N" : "scribble";
        return known;
    }
    CUtf8String GetLanguage() override { return language_; }
    HWND GetShellOwnerWindow() override { return nullptr; }

    std::vector<CUtf8String> asked_;
    CUtf8String language_;
};

TEST_F(Localization, ResourcesBeatTheHostAndTheHostBeatsTheDefault) {
    EXPECT_EQ(Localized("$$$/Test/Shipped=?"), "first");
    EXPECT_EQ(Localized("$$$/Test/Overridden=?"), "second");
    // The host's answer is used as it comes, with ^N left undecoded, whereas the default in the
    // next case has its ^N turned into a line break. That default starts after the first equals
    // sign, so "a=b" keeps its own.
    EXPECT_EQ(Localized("$$$/Test/Hosted=?"), "host^N");
    EXPECT_EQ(Localized("$$$/Test/Plain=a=b^Nc"), "a=b\r\nc");
    EXPECT_EQ(Localized("$$$/Test/NoDefault"), "");
    EXPECT_EQ(Localized("$$$=?"), "");
    // Two dollar signs don't mark a key, so the text is returned whole and undecoded.
    EXPECT_EQ(Localized("$$/Test=^N"), "$$/Test=^N");
}

TEST_F(Localization, TheFirstResolutionHoldsUntilTheServicesEnd) {
    EXPECT_EQ(Localized("$$$/Test/Key=one"), "one");
    EXPECT_EQ(Localized("$$$/Test/Key=two"), "one");
    // The host was asked once, with the whole text. The second call has the same key but another
    // default, and was answered without asking.
    EXPECT_THAT(asked_, testing::ElementsAre("$$$/Test/Key=one"));
    DestroyAllServices();
    EXPECT_EQ(Localized("$$$/Test/Key=two"), "two");
}

TEST_F(Localization, AParameterReplacesOnlyItsFirstMarker) {
    // The text is resolved on construction, leaving "^1 ^0 ^0". The value is resolved as well, and
    // parameter 2 finds no marker and changes nothing.
    CUtf8String text = "$$$/Test/Message=^1 ^0 ^0";
    text.ReplaceParameter(0, "$$$/Test/Value=caf^e");
    text.ReplaceParameter(2, "unused");
    EXPECT_EQ(text, "^1 café ^0");
}

TEST_F(Localization, AsianLanguagesNeedLargerFonts) {
    const std::tuple<const char*, double, const char*> cases[] = {
        {"en_US", 9, "Tahoma"}, {"ja_JP", 11, "Tahoma"}, {"zh_TW", 12, "Tahoma"}, {"zh_CN", 12, "NSimSun-18030"}};
    for (const auto& [language, size, font] : cases) {
        language_ = language;
        EXPECT_EQ(AdjustFontSizeForLanguage(9), size);
        EXPECT_EQ(AdjustFontSizeForLanguage(14), 14);
        EXPECT_EQ(GetDefaultUIFontName(), font);
    }
}

TEST(Language, FollowsWindowsUnlessTheStringTableNamesOne) {
    EXPECT_EQ(ChooseUILanguage("<Default>", 0x0C0A), "es_ES");
    EXPECT_EQ(ChooseUILanguage("<default>", 0x0436), "en_US");
    EXPECT_EQ(ChooseUILanguage("<default>", 0), "en_US");
    EXPECT_EQ(ChooseUILanguage("de_DE", 0x0C0A), "de_DE");
    EXPECT_EQ(ChooseUILanguage("", 0x0C0A), "en_US");
}

// Output is not scanned again: in the fifth case "^^" gives a caret, and the N after it stays a
// letter. After "^+" come up to four hex digits, where z counts as 0, so "2zAC" is U+20AC and the
// d that follows is plain text.
TEST(StringEscapes, AreDecodedInOnePass) {
    const std::pair<const char*, const char*> cases[] = {
        {"^N^C^+00e9", "\r\n©é"},
        {R"(\"\\n\t)", "\"\\n\t"},
        {R"(\q^z^0\^N)", R"(\q^z^0\^N)"},
        {"^^N^Ln^", R"(^N\n^)"},
        {"^O+^p\\", "Control+alt\\"},
        {"^+0000a^+", "a"},
        {"^+2zACd", "€d"},
        {"^+4", "@"},
    };
    for (const auto& [escaped, expected] : cases) {
        CUtf8String text = escaped;
        DecodeStringEscapes(text);
        EXPECT_EQ(text, expected) << escaped;
    }
}

TEST(CStringTable, ReadsEitherByteOrderAndIsBigEndianWithoutAMark) {
    const std::wstring lines =
        LR"("$$$/a=x=\"é\\n\n")"
        L"\r\n\n"
        LR"("$$$/bare)"
        L"\r"
        LR"("$$$/a=later")";
    // The mark passes through the same byte swapping as the text, so it reaches the table in the
    // order of the units that follow it.
    for (const auto& [mark, bigEndian] : {std::pair{L"\xFEFF", false}, {L"\xFEFF", true}, {L"", true}}) {
        CMemoryContainer resource;
        resource.SetSwapped(bigEndian);
        for (const wchar_t unit : mark + lines) {
            resource.WriteUInt16(unit);
        }
        resource.WriteByte('!');  // half a unit
        resource.SetPosition(0);

        CStringTable table;
        table.LoadStringResource(resource, CStringTable::Existing::Keep);
        EXPECT_THAT(table.Find("/a"), testing::Pointee(CUtf8String("x=\"é\nn")));
        EXPECT_THAT(table.Find("/bare"), testing::Pointee(CUtf8String()));
    }
}

}  // namespace
}  // namespace Welkin
