// Dijkstra's shunting yard, in which each operator is applied to the values as soon as it leaves the stack.
#include "welkin/controls/text/NumberExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Welkin {
namespace {

using EvaluationError = ExpressionEvaluationError;
using SyntaxError = ExpressionSyntaxError;

// Pi / 180 in single precision.
constexpr double kRadiansPerDegree = 0.01745329238474369;

// The form settles how many values an operator takes, whether an operand is due after it, and on
// which side equal operators group.
enum class Form { kOpen, kClose, kConstant, kSign, kFunction, kPostfix, kInfixLeft, kInfixRight };

struct OperatorRecord {
    std::string_view name;
    Form form;
    int precedence;
    // An operator of one operand has it in `a`; a postfix operator finds the reference in `b`.
    double (*compute)(double a, double b);
};

// No name here is the beginning of another, so the order of the rows does not matter. The first
// match wins, so a new name such as "exp" would have to stand before "e".
constexpr OperatorRecord kOperators[] = {
    {"(", Form::kOpen, 0, nullptr},
    {")", Form::kClose, 0, nullptr},
    {"+", Form::kInfixLeft, 10, [](double a, double b) { return a + b; }},
    {"-", Form::kInfixLeft, 10, [](double a, double b) { return a - b; }},
    {"*", Form::kInfixLeft, 20, [](double a, double b) { return a * b; }},
    {"/", Form::kInfixLeft, 20, [](double a, double b) { return a / b; }},
    {"%", Form::kPostfix, 30, [](double a, double b) { return a * b / 100.0; }},
    {"x", Form::kPostfix, 30, [](double a, double b) { return a * b; }},
    {"cos", Form::kFunction, 40, [](double a, double) { return std::cos(a); }},
    {"sin", Form::kFunction, 40, [](double a, double) { return std::sin(a); }},
    {"tan", Form::kFunction, 40, [](double a, double) { return std::tan(a); }},
    {"cot", Form::kFunction, 40, [](double a, double) { return 1.0 / std::tan(a); }},
    {"csc", Form::kFunction, 40, [](double a, double) { return 1.0 / std::sin(a); }},
    {"sec", Form::kFunction, 40, [](double a, double) { return 1.0 / std::cos(a); }},
    {"^", Form::kInfixRight, 90, [](double a, double b) { return std::pow(a, b); }},
    {"e", Form::kConstant, 200, [](double, double) { return std::numbers::e; }},
    {"pi", Form::kConstant, 200, [](double, double) { return std::numbers::pi; }},
    {"tau", Form::kConstant, 200, [](double, double) { return 2 * std::numbers::pi; }},
};

// What "+" and "-" mean where an operand is due.
constexpr OperatorRecord kSigns[] = {
    {"+", Form::kSign, 100, [](double a, double) { return a; }},
    {"-", Form::kSign, 100, [](double a, double) { return -a; }},
};

// The operator with which the text begins, or null.
const OperatorRecord* LookupOperator(std::string_view text, bool operandDue) {
    // In "2--3" the first minus comes where no operand is due and subtracts; the second comes
    // where one is due and is a sign.
    const auto begins = [text](const OperatorRecord& record) { return text.starts_with(record.name); };
    if (const auto* sign = std::ranges::find_if(kSigns, begins); operandDue && sign != std::end(kSigns)) {
        return sign;
    }
    const auto* record = std::ranges::find_if(kOperators, begins);
    return record != std::end(kOperators) ? record : nullptr;
}

// A postfix operator counts one operand, because its other argument is the reference, which is not
// on the value stack. Parentheses and constants take none.
std::size_t CountOperands(Form form) {
    if (form == Form::kInfixLeft || form == Form::kInfixRight) {
        return 2;
    }
    return form == Form::kSign || form == Form::kFunction || form == Form::kPostfix ? 1 : 0;
}

bool IsPrefix(Form form) {
    return form == Form::kOpen || form == Form::kSign || form == Form::kFunction;
}

// --- Scanning --------------------------------------------------------------------------------------------------------

std::string NormalizeText(std::string_view text) {
    std::string result;
    for (const char character : text) {
        // Bytes above 0x7F are kept whether char is signed or not. Blanks at the start also shrink
        // to one space rather than vanish.
        if (character != ' ' && (character < '\t' || character > '\r')) {
            result += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        } else if (!result.ends_with(' ')) {
            result += ' ';
        }
    }
    return result;
}

// Gives `from` itself when no digit stands there, and the text's size rather than npos when the
// digits run to its end.
std::size_t SkipDigits(std::string_view text, std::size_t from) {
    return std::min(text.find_first_not_of("0123456789", from), text.size());
}

// The length of the number with which the text begins. An "e" without digits is not part of it.
std::size_t MeasureNumber(std::string_view text) {
    std::size_t end = SkipDigits(text, 0);
    if (text.substr(end).starts_with('.')) {
        end = SkipDigits(text, end + 1);
    }
    // "5." and ".5" count as numbers, a lone point does not.
    if (end == 0 || text.substr(0, end) == ".") {
        return 0;
    }
    const std::string_view rest = text.substr(end);
    if (!rest.starts_with('e')) {
        return end;
    }
    // In "2e-3" the exponent's digits run from 3 to 4, so the length is 4. In "2e-" there are
    // none, so the length is 1 and the "e" is left to be read as the constant.
    const std::size_t exponent = end + (rest.starts_with("e+") || rest.starts_with("e-") ? 2 : 1);
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    return exponentEnd > exponent ? exponentEnd : end;
}

// For a number that no double can hold: whether it is too large rather than too small.
bool Overflows(std::string_view number) {
    const std::string_view digits = number.substr(0, number.find('e'));
    const std::size_t point = std::min(digits.find('.'), digits.size());
    // "0.001e-400" has its point at 1 and its first significant digit at 4, so -3 - 400 is
    // negative: too small. "1e400" gives 1 + 400: too large.
    const double magnitude = static_cast<double>(point) - static_cast<double>(digits.find_first_not_of("0."));
    const std::string_view exponent = number.substr(digits.size());
    // A double, since the exponent may have more digits than an integer type can hold.
    double power = 0.0;
    for (const char character : exponent) {
        power = character >= '0' && character <= '9' ? power * 10 + (character - '0') : power;
    }
    return magnitude + (exponent.starts_with("e-") ? -power : power) > 0;
}

double ReadNumber(std::string_view number) {
    double value = 0.0;
    // from_chars leaves the value alone when it is out of range, so that case ends as infinity or
    // 0 and not as an error.
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc()) {
        return value;
    }
    return Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
}

// Positions count bytes of the normalized text, not of what the caller passed.
struct Token {
    std::size_t position = 0;
    std::size_t length = 0;                  // 0 when no token begins at the position.
    const OperatorRecord* record = nullptr;  // Null for a number.
};

Token ScanToken(std::string_view text, std::size_t position, bool operandDue) {
    const std::string_view rest = text.substr(position);
    // A number never includes its sign: in "-5" the minus is a token of its own.
    if (const std::size_t length = MeasureNumber(rest)) {
        return {position, length};
    }
    const OperatorRecord* record = LookupOperator(rest, operandDue);
    return {position, record ? record->name.size() : 0, record};
}

// --- Evaluation ------------------------------------------------------------------------------------------------------

class Evaluation {
public:
    Evaluation(std::string_view text, AngleUnit angles, std::optional<double> reference)
        : result_{.text = NormalizeText(text)}, angles_(angles), reference_(reference) {}

    // The whole text is scanned before anything is computed, so "1/0 $" reports the unrecognized
    // "$" and not the division. The result is moved out, so an object can run only once.
    NumberExpressionResult Run() && {
        if (Scan() && std::ranges::all_of(tokens_, [this](const Token& token) { return Take(token); }) && Drain()) {
            Conclude();
        }
        return std::move(result_);
    }

private:
    // Each of these answers false once it has put an error into the result.
    bool Fail(SyntaxError error, std::size_t position = 0, std::size_t length = 0) {
        result_.syntaxError = error;
        return Fail(ExpressionStatus::kSyntaxError, {position, length});
    }

    bool Fail(ExpressionStatus status, const Token& culprit) {
        result_.status = status;
        result_.position = culprit.position;
        result_.length = culprit.length;
        return false;
    }

    bool Scan() {
        const std::string_view text = result_.text;
        bool operandDue = true;
        // At the end, or when only a blank is left, the search gives npos, which is not below the
        // size.
        for (std::size_t at = text.find_first_not_of(' '); at < text.size(); at = text.find_first_not_of(' ', at)) {
            const Token token = ScanToken(text, at, operandDue);
            if (token.length == 0) {
                // The error covers everything up to a blank or the next readable token: "2+$$3"
                // fails at position 2 with length 2. A multibyte character is thus reported whole.
                std::size_t end = at + 1;
                while (end < text.size() && text[end] != ' ' && ScanToken(text, end, operandDue).length == 0) {
                    ++end;
                }
                return Fail(SyntaxError::kUnrecognized, at, end - at);
            }
            tokens_.push_back(token);
            // An operand is due after "(", a sign, a function or an infix operator, but not after
            // a number, a constant, ")" or a postfix operator.
            operandDue = token.record && (IsPrefix(token.record->form) || CountOperands(token.record->form) == 2);
            at += token.length;
        }
        return true;
    }

    bool Take(const Token& token) {
        if (!token.record) {
            values_.push_back(ReadNumber(std::string_view(result_.text).substr(token.position, token.length)));
            return true;
        }
        if (token.record->form == Form::kClose) {
            return CloseParenthesis(token);
        }
        // In "2+3*4" the "+" (10) does not precede "*" (20) and waits, giving 2+12. In "8-3-2" the
        // first "-" precedes its equal, giving 5-2. An open parenthesis, at 0, stops the loop.
        while (!waiting_.empty() && Precedes(*waiting_.back().record, *token.record)) {
            if (!ApplyWaiting(token)) {
                return false;
            }
        }
        waiting_.push_back(token);
        return true;
    }

    // Nothing precedes a prefix operator: what waits before it still lacks its operand.
    static bool Precedes(const OperatorRecord& waiting, const OperatorRecord& next) {
        // In "2*(3+4)" the "*" (20) would otherwise outrank "(" (0) and be applied with the 2
        // alone.
        if (IsPrefix(next.form)) {
            return false;
        }
        // Equal powers wait for each other, so 2^3^2 is 2^9, or 512.
        return next.form == Form::kInfixRight ? waiting.precedence > next.precedence
                                              : waiting.precedence >= next.precedence;
    }

    bool CloseParenthesis(const Token& token) {
        while (!waiting_.empty() && waiting_.back().record->form != Form::kOpen) {
            if (!ApplyWaiting(token)) {
                return false;
            }
        }
        if (waiting_.empty()) {
            return Fail(SyntaxError::kUnbalancedParentheses, token.position);
        }
        // A function before the parenthesis goes on waiting. That is why a "^" after the ")" is
        // applied before it.
        waiting_.pop_back();
        return true;
    }

    bool Drain() {
        while (!waiting_.empty()) {
            // A copy, because ApplyWaiting removes the stack's last token before it reads the
            // cause.
            const Token last = waiting_.back();
            if (last.record->form == Form::kOpen) {
                return Fail(SyntaxError::kUnbalancedParentheses);
            }
            // Here an operator answers for its own error: "1/0" fails at position 1. In "1/0+2"
            // the arriving "+" at position 3 does, since it had the division applied.
            if (!ApplyWaiting(last)) {
                return false;
            }
        }
        return true;
    }

    void Conclude() {
        // Blank text and "()" leave no value; "2 3" leaves two, as nothing joins them.
        if (values_.size() == 1) {
            result_.value = values_.front();
        } else {
            result_.text.clear();
            Fail(values_.empty() ? SyntaxError::kNoValue : SyntaxError::kUnrecognized);
        }
    }

    // An error is laid at the door of `cause`.
    bool ApplyWaiting(const Token& cause) {
        result_.evaluationError = ApplyOperator(*waiting_.back().record);
        waiting_.pop_back();
        return result_.evaluationError == EvaluationError::kNone || Fail(ExpressionStatus::kEvaluationError, cause);
    }

    // The stack must not be empty; ApplyOperator checks the count first.
    double PopValue() {
        const double value = values_.back();
        values_.pop_back();
        return value;
    }

    EvaluationError ApplyOperator(const OperatorRecord& record) {
        const std::size_t operands = CountOperands(record.form);
        if (values_.size() < operands) {
            return EvaluationError::kMissingOperand;
        }
        // Only the parentheses have no function, so this keeps a null pointer from being called.
        if (!record.compute) {
            return EvaluationError::kNotAnOperator;
        }
        // The right operand was pushed last and comes off first: "8/2" pops 2 into `b`, then 8
        // into `a`. With one operand, `b` is the reference, and NaN marks its absence, so a
        // reference that is itself NaN counts as missing.
        const double b = operands == 2 ? PopValue() : reference_.value_or(std::numeric_limits<double>::quiet_NaN());
        const double a = operands > 0 ? PopValue() : 0.0;
        // Only "/" is checked: a cot whose tangent is 0 gives an infinite value, not this error.
        if (record.name == "/" && b == 0.0) {
            return EvaluationError::kDivisionByZero;
        }
        // std::pow would give NaN here. As the sign binds first, "-4^0.5" ends here too, while
        // "-4^2" is 16.
        if (record.name == "^" && a < 0.0 && b != std::trunc(b)) {
            return EvaluationError::kComplexPower;
        }
        if (record.form == Form::kPostfix && std::isnan(b)) {
            return EvaluationError::kNoReference;
        }
        // Each function in the table takes an angle. One that does not would have its argument
        // scaled here as well if it were given this form.
        const bool inDegrees = record.form == Form::kFunction && angles_ == AngleUnit::kDegrees;
        values_.push_back(record.compute(inDegrees ? a * kRadiansPerDegree : a, b));
        return EvaluationError::kNone;
    }

    // Its text must stay unchanged until the last token is taken, as the tokens point into it by
    // position.
    NumberExpressionResult result_;
    AngleUnit angles_;
    std::optional<double> reference_;
    std::vector<Token> tokens_;
    std::vector<Token> waiting_;
    std::vector<double> values_;
};

}  // namespace

// With a reference of 200, "100+10%" is 100 + 10 * 200 / 100, or 120, and "2x" is 400.
NumberExpressionResult EvaluateNumberExpression(std::string_view text, AngleUnit angles,
                                                std::optional<double> reference) {
    return Evaluation(text, angles, reference).Run();
}

}  // namespace Welkin
