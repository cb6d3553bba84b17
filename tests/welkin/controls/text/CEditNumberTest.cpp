/*
 * Checks how a number field turns typed or pasted text into a value: it evaluates the entry,
 * rounds it to the shown precision, clamps it to the range or brings the old value back, and
 * raises an alert when it had to correct something. A test opens a field with OpenField and feeds
 * it through Enter, which sends keystrokes, or Paste, which puts text in directly. Results are
 * read from the text, the alerts and the change reports, and these lists are emptied when taken.
 */
#include "welkin/controls/text/CEditNumber.h"

#include <random>

#include "tests/welkin/controls/NumberControlFixture.h"
#include "welkin/runtime/base/NumberText.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

using enum EChangeKind;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::NumberReport;
using Testing::NumberReports;

class CEditNumberTest : public Testing::NumberControlFixture {
protected:
    // The field has the keyboard, with its text selected.
    CEditNumber& OpenField(const std::string& attributes) {
        // The second field gives Tab somewhere to go, so a test can tell whether the first one let
        // the keyboard leave.
        field_ = &Open<CEditNumber>("CEditNumber(view_id: 'it', text_digits: 12, " + attributes +
                                    "); CEditNumber(view_id: 'next', text_digits: 4);");
        field_->BecomeTarget();
        return *field_;
    }

    void Enter(const wchar_t* text, WORD lastKey) {
        // An earlier Tab may have moved the keyboard to the next field, so it is taken back before
        // typing.
        field_->BecomeTarget();
        Play([&] {
            input_.Type(text);
            input_.Key(lastKey);
        });
    }

    // As the clipboard would, past the filter of typed characters.
    void Paste(const wchar_t* text) {
        // EM_REPLACESEL replaces just the selection, so the whole text is selected first to make
        // the pasted text the complete entry.
        field_->SelectAll();
        ::SendMessageW(field_->GetNativeHandle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }

    // Set by OpenField, which has to run before Enter or Paste since both use the pointer
    // unchecked.
    CEditNumber* field_ = nullptr;
};

TEST_F(CEditNumberTest, ReturnCommitsAnExpressionAndLettersAreRefused) {
    CEditNumber& field = OpenField("number_value: 7");
    Enter(L"(2+3)q *4", VK_RETURN);
    EXPECT_EQ(field.GetText(), "20");
    // The "q" is dropped. An unfinished entry such as "(2+" reports nothing. "(2+3)" gives 5 after
    // 7, the space changes nothing, and "*4" gives 20 after 5. Return then commits a value that is
    // already 20.
    EXPECT_EQ(TakeReports(), (NumberReports{{kTyped, 5, 7, 7}, {kTyped, 20, 5, 5}, {kCommitted, 20, 20, 20}}));
}

TEST_F(CEditNumberTest, AnEntryOutOfRangeIsClampedWithOneAlertAndKeepsTheTarget) {
    CEditNumber& field = OpenField("number_minimum: 0, number_maximum: 100");
    for (const WORD key : {VK_RETURN, VK_TAB}) {
        // The entry passes through 10 and then divides by zero, which counts as lying beyond the
        // maximum, so 10 is followed by 100. Tab is tried as well as Return because a corrected
        // entry must hold the keyboard even against Tab.
        Enter(L"10/0", key);
        EXPECT_THAT(TakeReports(), testing::Contains(NumberReport{kTyped, 100, 10, 10}));
        EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr("between 0 and 100 is")));
        EXPECT_EQ(field.GetText(), "100");
        EXPECT_TRUE(field.IsCurrentTarget());
    }
}

TEST_F(CEditNumberTest, TheRangeIsTestedAtTheDisplayedPrecision) {
    CEditNumber& field = OpenField("number_minimum: 0, number_maximum: 360, decimal_number: true, decimal_digits: 1");
    // With one decimal digit 360.04 rounds to 360.0 and is in range, so Tab moves on without an
    // alert. 360.06 rounds to 360.1 and is clamped.
    Enter(L"360.04", VK_TAB);
    EXPECT_TRUE(Find("next").IsCurrentTarget());
    EXPECT_EQ(TakeReports().back(), (NumberReport{kCommitted, 360, 360, 360}));
    Enter(L"360.06", VK_TAB);
    EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr("Closest value inserted.")));
    EXPECT_EQ(field.GetText(), "360");
}

TEST_F(CEditNumberTest, WhatIsNoNumberBringsThePreviousValueBack) {
    CEditNumber& field = OpenField("number_value: 7, decimal_number: true");
    // The first text is infinity minus infinity, which is no number. The second is a percentage
    // with nothing to be a percentage of. The last two are empty and plain letters. For each, 7
    // returns and is committed again.
    for (const wchar_t* text : {L"1e999-1e999", L"50%", L"", L"seven"}) {
        Paste(text);
        Play([&] { input_.Key(VK_RETURN); });
        EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr("Invalid numeric entry.")));
        EXPECT_EQ(TakeReports(), (NumberReports{{kCommitted, 7, 7, 7}}));
        EXPECT_EQ(field.GetText(), "7");
    }
    // Commit is called directly here, without a key. The result 6.283... is shown with two
    // decimals, as no digit count was given.
    Paste(L"2*pi");
    EXPECT_TRUE(field.Commit());
    EXPECT_EQ(field.GetText(), "6.28");
}

// Whatever is pasted ends as a value in range, with the alert that says which kind of correction it was.
TEST_F(CEditNumberTest, PastedInfinitiesAreClampedAndWhatIsNoNumberIsRefused) {
    // An infinite result has a side, so it is clamped to the bound on that side: 1e999 to 100,
    // -1e999 to 0. The sine of infinity is no number and has no nearest value, so 7 comes back.
    // The same split holds for plain "inf" and "nan" when expressions are turned off.
    const struct {
        const char* attributes;
        const wchar_t* pasted;
        const char* alert;
        const char* text;
    } cases[] = {
        {"decimal_number: true", L"1e999", "Closest value inserted.", "100"},
        {"decimal_number: true", L"-1e999", "Closest value inserted.", "0"},
        {"decimal_number: true", L"cot(0)", "Closest value inserted.", "100"},
        {"decimal_number: true", L"sin(1e999)", "Invalid numeric entry.", "7"},
        {"decimal_digits: 0", L"99999999999999999999*1e300", "Closest value inserted.", "100"},
        {"disable_expr: true", L"inf", "Closest value inserted.", "100"},
        {"disable_expr: true", L"nan", "Invalid numeric entry.", "7"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.attributes << " " << each.pasted);
        CEditNumber& field =
            OpenField(std::string("number_value: 7, number_minimum: 0, number_maximum: 100, ") + each.attributes);
        Paste(each.pasted);
        Play([&] { input_.Key(VK_RETURN); });
        EXPECT_THAT(alerts_.TakeTexts(), ElementsAre(HasSubstr(each.alert)));
        EXPECT_EQ(field.GetText(), each.text);
        EXPECT_TRUE(field.IsCurrentTarget());
        // OpenField opens a new window in each round, so this one is closed first.
        window_->Close();
    }
}

// Random pastes, from pieces that each field reads in its own way: Return leaves a number in range that the text
// shows, and alerts exactly when the entry was no number or out of range.
TEST_F(CEditNumberTest, AnythingPastedEndsAsAValueInRangeOrAnAlert) {
    const char* const fields[] = {
        "number_minimum: 0, number_maximum: 100, decimal_number: true, decimal_digits: 1",
        "number_minimum: -50, number_maximum: 50",
        "number_minimum: 0, number_maximum: 360, decimal_number: true, wrap_around: true",
        "number_minimum: -1, number_maximum: 1, decimal_number: true, decimal_digits: 3, disable_expr: true",
        "number_minimum: 0, number_maximum: 1000, integer_pad: true, decimal_digits: 4, show_plus: true",
    };
    const wchar_t* const pieces[] = {L"1",  L"0",     L"99",     L"-",     L"+",    L"*",      L"/",      L"^",
                                     L"(",  L")",     L".",      L",",     L"e",    L"pi",     L"sin",    L"%",
                                     L" ",  L"\t",    L"abc",    L"nan",   L"inf",  L"\uff11", L"5.",     L".5",
                                     L"-0", L"1e999", L"1e-999", L"1e308", L"0.05", L"360.06", L"100.04", L"-0.0004"};
    // The fixed seed makes a failure repeatable: mt19937 gives the same sequence everywhere, and %
    // is used in place of a standard distribution, whose results differ between libraries. Adding
    // or moving a piece or a field changes the texts that follow.
    std::mt19937 random(3);
    for (const char* attributes : fields) {
        CEditNumber& field = OpenField(std::string("number_value: 7, ") + attributes);
        for (int round = 0; round < 100; ++round) {
            std::wstring text;
            // One to six pieces are joined. The loop header draws the count once, before the
            // pieces are drawn.
            for (std::uint32_t count = 1 + random() % 6; count > 0; --count) {
                text += pieces[random() % std::size(pieces)];
            }
            SCOPED_TRACE(testing::Message() << attributes << ": " << CUtf8String::FromWString(text).View());
            const CNumber before = field.GetValue();
            Paste(text.c_str());
            // Both answers have to be read before Commit, which may replace the text. Afterwards
            // the text is valid and in range whatever was pasted, as asserted below.
            const bool valid = field.IsTextValid();
            const bool inRange = field.IsTextInRange();
            const bool accepted = field.Commit();
            const std::vector<std::string> alerts = alerts_.TakeTexts();
            const CNumber value = field.GetValue();
            ASSERT_TRUE(field.GetMinimum() <= value && value <= field.GetMaximum()) << value;
            ASSERT_TRUE(field.IsTextValid() && field.IsTextInRange()) << field.GetText().View();
            ASSERT_EQ(alerts.size(), valid && inRange ? 0U : 1U);
            ASSERT_EQ(accepted, alerts.empty());
            // An invalid entry must leave the value as it was. A valid one out of range may move
            // it to a bound, so nothing is claimed for that case here.
            if (!valid) {
                ASSERT_EQ(value, before);
            }
        }
        window_->Close();
    }
}

TEST_F(CEditNumberTest, AFieldWithoutAnIdKeepsWhatIsTyped) {
    CEditNumber& field = OpenField("number_value: 7");
    // Without an id the field reports no changes under the empty id, yet the typed value must
    // still survive the commit on Tab.
    field.SetID({});
    Enter(L"42", VK_TAB);
    EXPECT_EQ(field.GetText(), "42");
    EXPECT_THAT(messages_.TakeKinds({}), ElementsAre());
}

TEST_F(CEditNumberTest, ArrowKeysStepAndWrap) {
    CEditNumber& field = OpenField(R"(number_minimum: 0, number_maximum: 360, number_value: '359.9', increment: '0.2',
                                      decimal_number: true, decimal_digits: 1, wrap_around: true)");
    Play([&] {
        // Up gives 359.9 + 0.2 = 360.1, which wraps to 0.1. With Shift the step is ten times as
        // large: 0.1 - 2 = -1.9, which wraps to 358.1.
        input_.Key(VK_UP);
        input_.Key(VK_DOWN, {VK_SHIFT});
    });
    EXPECT_EQ(TakeReports(), (NumberReports{{kStepped, 0.1, 359.9, 359.9}, {kStepped, 358.1, 0.1, 0.1}}));
    EXPECT_EQ(field.GetText(), "358.1");
    // 359 + 1 lands exactly on the maximum, which on a wrapping range is the same point as the
    // minimum, so the result is 0 and not 360.
    EXPECT_EQ(field.ComputeStep(359, 1), 0);
}

TEST_F(CEditNumberTest, FormatsWithPaddingSignsAndTheUsersSeparator) {
    const ScopedValue comma(GetLocaleSeparators(), {.decimal = ',', .thousands = '.'});
    CEditNumber& field = OpenField("integer_pad: true, decimal_digits: 3");
    // Padding fills an integer to three places, and 6.5 rounds up to 7. A minus sign uses up one
    // of those places, giving "-07", while a plus sign is added in front of them, giving "+007".
    EXPECT_EQ(field.FormatValue(6.5), "007");
    EXPECT_EQ(field.FormatValue(-7), "-07");
    field.SetShowPlus(true);
    EXPECT_EQ(field.FormatValue(7), "+007");
    field.SetDecimal(true);
    field.SetDecimalFixed(true);
    // The comma is the decimal separator here, so the entry is 1.5 * 3 = 4.5. Fixed decimals fill
    // it to three digits, and the zero padding of integers no longer applies.
    Enter(L"1,5*3", VK_RETURN);
    EXPECT_EQ(field.GetText(), "+4,500");
}

TEST_F(CEditNumberTest, AnIndeterminateFieldIsBlankAndSkippedUntilItIsClicked) {
    CEditNumber& field = OpenField("number_value: 7");
    field.SetIndeterminate(true);
    Find("next").BecomeTarget();
    // Drops what the set-up reported, so that the check at the end sees just the click.
    TakeReports();
    // Tab from the second field would come round to the first. Had it landed there, the blank text
    // would have been replaced by 7, as the click below does.
    Play([&] { input_.Key(VK_TAB); });
    EXPECT_EQ(field.GetText(), "");

    Play([&] { input_.Click(CenterOf(field)); });
    EXPECT_EQ(field.GetText(), "7");
    EXPECT_EQ(TakeReports(), (NumberReports{{kChanged, 7, 7, 7}}));
}

}  // namespace
}  // namespace Welkin
