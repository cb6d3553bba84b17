#include "standin/Descriptor.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "standin/Text.h"
#include "welkin/host/KolvariumInterface.h"

namespace StandIn {
namespace {

constexpr size_t kKeyLength = 4;

std::optional<Descriptor::Value> ParseData(std::string_view digits) {
    if (digits.size() % 2 != 0) {
        return std::nullopt;
    }
    Descriptor::Data data;
    for (size_t position = 0; position < digits.size(); position += 2) {
        const std::optional<uint8_t> byte = ParseNumber<uint8_t>(digits.substr(position, 2), 16);
        if (!byte) {
            return std::nullopt;
        }
        data.push_back(*byte);
    }
    return data;
}

std::optional<Descriptor::Value> ParseValue(std::string_view type, std::string_view text) {
    if (type == "integer") {
        return ParseNumber<int32_t>(text);
    }
    if (type == "boolean" && (text == "true" || text == "false")) {
        return text == "true";
    }
    return type == "data" ? ParseData(text) : std::nullopt;
}

std::string FormatValue(int32_t value) {
    return "integer " + std::to_string(value);
}

std::string FormatValue(bool value) {
    return value ? "boolean true" : "boolean false";
}

std::string FormatValue(const Descriptor::Data& data) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "data ";
    for (const uint8_t byte : data) {
        text.append({kDigits[byte >> 4], kDigits[byte & 15]});
    }
    return text;
}

}  // namespace

Descriptor Descriptor::Automatic() {
    return {{{Kolvarium::FourCC("autK"), true}}};
}

Descriptor Descriptor::FromText(std::string_view text) {
    Descriptor descriptor;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string key, type, value, excess;
        std::istringstream(line) >> key >> type >> value >> excess;
        if (key.empty()) {
            continue;
        }
        std::optional<Value> parsed = ParseValue(type, value);
        if (key.size() != kKeyLength || !parsed || !excess.empty()) {
            throw Error("line " + std::to_string(number) + " is not a key, a type and a value");
        }
        descriptor.Put(Kolvarium::FourCC({key[0], key[1], key[2], key[3]}), std::move(*parsed));
    }
    return descriptor;
}

std::string Descriptor::ToText() const {
    std::string text;
    for (const Entry& entry : entries) {
        for (const int shift : {24, 16, 8, 0}) {
            text += static_cast<char>(entry.key >> shift);
        }
        text += ' ' + std::visit([](const auto& value) { return FormatValue(value); }, entry.value) + '\n';
    }
    return text;
}

void Descriptor::Put(uint32_t key, Value value) {
    const auto existing = std::ranges::find(entries, key, &Entry::key);
    (existing == entries.end() ? entries.emplace_back(Entry{key}) : *existing).value = std::move(value);
}

}  // namespace StandIn
