#include "welkin/runtime/base/CUtf8String.h"

#include <gmock/gmock.h>

#include <random>

#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/PathText.h"
#include "welkin/runtime/base/TextCodecs.h"

namespace Welkin {
namespace {

using testing::ElementsAre;

std::u32string CharactersOf(const CUtf8String& text) {
    std::u32string characters;
    for (CUtf8Iterator position = text.Begin(); position.HasNext();) {
        characters += position.NextChar();
    }
    EXPECT_EQ(text.Length(), characters.size());
    return characters;
}

TEST(CUtf8String, SurrogatesSurviveTheRoundTrip) {
    const CUtf8String pair = CUtf8String::FromUtf16(L"\xD83D\xDE00");
    EXPECT_EQ(pair.View(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(pair.Length(), 1U);
    EXPECT_EQ(pair.ToWString(), L"\xD83D\xDE00");

    const CUtf8String lone = CUtf8String::FromUtf16(L"\xDE00-\xD83D");
    EXPECT_EQ(lone.Length(), 3U);
    EXPECT_EQ(lone.ToWString(), L"\xDE00-\xD83D");
}

TEST(CUtf8String, EncodesUpToSixBytes) {
    const std::pair<char32_t, size_t> cases[] = {{0x7F, 1},      {0x80, 2},      {0x7FF, 2},     {0x800, 3},
                                                 {0xFFFF, 3},    {0x10000, 4},   {0x1FFFFF, 4},  {0x200000, 5},
                                                 {0x3FFFFFF, 5}, {0x4000000, 6}, {0x7FFFFFFE, 6}};
    for (const auto& [character, byteCount] : cases) {
        const CUtf8String text = CUtf8String::FromCodePoint(character);
        EXPECT_EQ(text.ByteLength(), byteCount);
        EXPECT_EQ(CharactersOf(text), std::u32string(1, character));
    }
    EXPECT_EQ(EncodeUtf8Char(0x7FFFFFFF), "\xEF\xBF\xBD");
    EXPECT_EQ(CUtf8String::FromCodePoint(0x110000).ToWString(), L"\xFFFD");
}

TEST(CUtf8String, BrokenUtf8BecomesReplacementCharacters) {
    const std::pair<std::string_view, std::u32string> cases[] = {
        {"\x80\x80z", U"\uFFFD\uFFFDz"},
        {"a\xE2\x82", U"a\uFFFD"},
        {"\xC3z\xC3\xA9", U"\uFFFDz\u00E9"},
        {std::string_view("\xF0\x9F\x98\x80", 2), U"\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(CharactersOf(CUtf8String(bytes)), expected);
        EXPECT_EQ(Utf8ToUtf16(bytes).size(), expected.size());
        EXPECT_EQ(Utf8ByteLength(bytes, 100), bytes.size());
    }
}

TEST(CUtf8String, ConvertsThroughCodePagesAndBlocks) {
    constexpr uint32_t kWestern = 1252;
    constexpr uint32_t kNoSuchPage = 12345;
    EXPECT_EQ(CUtf8String::FromAscii("caf\xE9"), "caf?");
    EXPECT_EQ(CUtf8String::FromMultiByteString("\x80\xE9", kWestern), "€é");
    EXPECT_EQ(CUtf8String::FromMultiByteString("a", kNoSuchPage), "");
    EXPECT_EQ(CUtf8String("€é").ToStdString(kWestern), "\x80\xE9");
    EXPECT_EQ(CUtf8String("a").ToStdString(kNoSuchPage), "");

    CMemoryBlock block;
    CUtf8String text = "a€é";
    EXPECT_EQ(text.ToUtf16Block(block), 3U);
    text.AssignUtf16Block(block, 1, 2);
    EXPECT_STREQ(text.ToUtf8Block(block), "€é");
}

TEST(CUtf8String, RandomEditsAgreeWithAPlainStringAndSpareCopies) {
    std::mt19937 random(1);
    const std::u32string alphabet = U"aé€\U0001F600";
    CUtf8String text;
    std::u32string model;
    for (int step = 0; step < 500; ++step) {
        const CUtf8String copy = step % 2 ? text : CUtf8String();
        const std::u32string copied = CharactersOf(copy);
        const size_t index = random() % (model.size() + 1);
        const size_t removed = random() % 4;
        const size_t repeat = random() % 4;
        const char32_t character = alphabet[random() % alphabet.size()];

        CUtf8Iterator position = text.End();
        position.Seek(index);
        ASSERT_EQ(CharactersOf(text.SubstringOfLength(position, removed)), model.substr(index, removed));
        text.ReplaceWithRepeated(position, removed, character, repeat);
        model.replace(index, removed, repeat, character);
        ASSERT_EQ(CharactersOf(text), model);
        ASSERT_EQ(text.IsEmpty(), model.empty());
        ASSERT_EQ(CharactersOf(copy), copied);
    }
}

TEST(CUtf8String, WholeTextEdits) {
    CUtf8String text = "aaa";
    EXPECT_EQ(text.ReplaceAll("a", "aa"), 3U);
    text.Append(text);
    EXPECT_EQ(text, "aaaaaaaaaaaa");
    text.Truncate(0);
    EXPECT_TRUE(text.IsEmpty());

    text = "é&\r\r\nb\r";
    text.ConvertCRToCRLF();
    text.EscapeAmpersands();
    text.ToUpper();
    EXPECT_EQ(text, "É&&\r\n\r\nB\r\n");
    EXPECT_EQ(text.CutSubstring(text.Begin() + 1, 100), "&&\r\n\r\nB\r\n");
    text.EnsureNulTerminated();
    text.EnsureNulTerminated();
    EXPECT_EQ(text.View(), std::string_view("É\0", 3));
}

TEST(CUtf8String, SearchesStopOnTheMatchOrAtAnEnd) {
    const CUtf8String text = "é.€.z";
    CUtf8Iterator position = text.Begin();
    EXPECT_TRUE(position.FindString(".z"));
    EXPECT_EQ(position.Index(), 3U);
    EXPECT_TRUE(position.FindPrevious('.'));
    EXPECT_EQ(position.ByteOffset(), 2U);
    EXPECT_FALSE(position.FindPrevious('.'));
    EXPECT_EQ(position, text.Begin());
    EXPECT_FALSE(position.FindString(""));
    EXPECT_EQ(position, text.End());

    EXPECT_EQ(CUtf8String("Save && &Quit").GetMnemonic(), U'Q');
    EXPECT_EQ(CUtf8String("A&").GetMnemonic(), 0U);
}

TEST(CUtf8String, Comparisons) {
    const CUtf8String word = "Résumé";
    EXPECT_NE(word.Compare("résumé"), 0);
    EXPECT_EQ(word.Compare("résumé", LetterCase::Ignore), 0);
    EXPECT_EQ(word.Compare("Resume", {.accentSensitive = false}), 0);
    EXPECT_EQ(word.Compare("apple"), 1);
    EXPECT_EQ(word.CompareCString("apple"), -1);
    EXPECT_EQ(word.CompareCString("résumé", LetterCase::Ignore), 0);
    EXPECT_TRUE(word.StartsWith("ré", LetterCase::Ignore));
    EXPECT_TRUE(word.EndsWith("MÉ", LetterCase::Ignore));
    EXPECT_FALSE(word.StartsWith("") || word.EndsWith("") || word.EndsWith("A Résumé"));

    const CUtf8String empty;
    EXPECT_EQ(empty.Compare(word), -1);
    EXPECT_EQ(empty.CompareCString(""), 0);
    EXPECT_TRUE(empty.EqualsCString(nullptr));
    EXPECT_FALSE(empty.EqualsCString(""));
}

TEST(CUtf8String, StreamFormIsByteLengthCountAndBytes) {
    CMemoryContainer stream;
    CUtf8String().WriteToStream(stream);
    CUtf8String("é").WriteToStream(stream);
    EXPECT_THAT(stream.Bytes(), ElementsAre(0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0xC3, 0xA9));
}

TEST(CUtf8String, ReadingTrustsNeitherTheCountNorTheLength) {
    const auto stored = [](uint32_t byteLength, uint32_t count, std::string_view bytes) {
        CMemoryContainer stream;
        stream.WriteUInt32(byteLength);
        stream.WriteUInt32(count);
        stream.Write(bytes.data(), bytes.size());
        stream.SetPosition(0);
        return stream;
    };
    CUtf8String text;
    CMemoryContainer falseCount = stored(3, 1000000, "ab\xF0");
    text.ReadFromStream(falseCount);
    EXPECT_EQ(CharactersOf(text), U"ab\uFFFD");
    EXPECT_EQ(falseCount.GetRemaining(), 0U);

    CMemoryContainer falseLength = stored(0xFFFFFFFF, 2, "ab");
    EXPECT_THROW(text.ReadFromStream(falseLength), CError);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(PathText, RootsKeepTheirSeparator) {
    const struct {
        const char* path;
        const char* trimmed;
        const char* lastComponent;
    } cases[] = {
        {R"(C:\)", R"(C:\)", R"(C:\)"},   {R"(\\)", R"(\\)", R"(\\)"},        {"/", "/", "/"},  {"", "", ""},
        {R"(C:\a\b\)", R"(C:\a\b)", "b"}, {R"(a/b\c)", R"(a/b\c)", R"(b\c)"}, {"a/", "a", "a"},
    };
    for (const auto& [path, trimmed, lastComponent] : cases) {
        CUtf8String text = path;
        RemoveTrailingSeparator(text);
        EXPECT_EQ(text, trimmed);
        EXPECT_EQ(GetLastPathComponent(path), lastComponent);
    }
    EXPECT_THAT(SplitFileExtension("a.b.png"), testing::FieldsAre("a.b", "png"));
    EXPECT_THAT(SplitFileExtension("name"), testing::FieldsAre("name", ""));
}

}  // namespace
}  // namespace Welkin
