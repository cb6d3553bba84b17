// Defensive access to the host's callback tables, of which an older host has shorter ones.
#pragma once

#include <cstddef>
#include <type_traits>

#include "welkin/host/KolvariumInterface.h"

namespace Welkin {

// Null when there is no table or its count does not reach the function.
template <class Table, class Function>
Function* FindHostFunction(const Table* table, Function* Table::*function) {
    if (!table) {
        return nullptr;
    }
    // The header takes up the room of one pointer.
    const auto offset =
        reinterpret_cast<const std::byte*>(&(table->*function)) - reinterpret_cast<const std::byte*>(table);
    const auto index = offset / static_cast<ptrdiff_t>(sizeof(Function*)) - 1;
    return index < table->header.count ? table->*function : nullptr;
}

template <class Table, class... Functions>
bool HasHostFunctions(const Table* table, Functions... functions) {
    return (... && (FindHostFunction(table, functions) != nullptr));
}

// Calls the function if it is there, and answers `fallback` otherwise.
template <class Table, class Value, class... Parameters>
Value AskHost(const Table* table, Value (*Table::*function)(Parameters...), std::type_identity_t<Value> fallback,
              std::type_identity_t<Parameters>... arguments) {
    auto* const found = FindHostFunction(table, function);
    return found ? found(arguments...) : fallback;
}

// Calls the function if it is there.
template <class Table, class... Parameters>
void TellHost(const Table* table, void (*Table::*function)(Parameters...),
              std::type_identity_t<Parameters>... arguments) {
    if (auto* const found = FindHostFunction(table, function)) {
        found(arguments...);
    }
}

}  // namespace Welkin
