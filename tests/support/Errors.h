// Looking at the framework's exceptions from a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "welkin/runtime/base/CException.h"

namespace Testing {

// The code of the CSystemError that the action throws; nothing when it returns.
template <class Action>
std::optional<uint32_t> SystemErrorOf(Action action) {
    try {
        action();
    } catch (const Welkin::CSystemError& error) {
        return error.GetCode();
    }
    return std::nullopt;
}

// The explanation, as its "$$$/" text, of the framework's exception that the action throws; nothing when it returns.
template <class Action>
std::optional<std::string> ExplanationOf(Action action) {
    try {
        action();
    } catch (const Welkin::CException& exception) {
        return exception.GetExplanation().ToStdString();
    }
    return std::nullopt;
}

}  // namespace Testing
