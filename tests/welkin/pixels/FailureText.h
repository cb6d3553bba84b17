// What a failing operation would tell the user.
#pragma once

#include <string>

#include "welkin/runtime/base/CException.h"

namespace Testing {

// The unlocalized explanation of the CError that `action` throws; empty when it throws none.
template <class Action>
std::string FailureText(const Action& action) {
    try {
        action();
    } catch (const Welkin::CError& error) {
        return std::string(error.GetExplanation().View());
    }
    return {};
}

}  // namespace Testing
