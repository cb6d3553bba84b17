// What a run records for the host's scripting, and its text form: one key to a line, in the recorded order.
//
//     actV integer 5
//     autK boolean false
//     knlM data 01000000
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace StandIn {

struct Descriptor {
    using Data = std::vector<uint8_t>;
    using Value = std::variant<int32_t, bool, Data>;

    struct Entry {
        uint32_t key;
        Value value;

        bool operator==(const Entry&) const = default;
    };

    // Asks the filter to estimate the blur by itself.
    static Descriptor Automatic();

    // Throws Error with the number of the first line that is wrong.
    static Descriptor FromText(std::string_view text);
    [[nodiscard]] std::string ToText() const;

    // A key that is put again keeps its place.
    void Put(uint32_t key, Value value);

    // Null when the key is absent or holds another type.
    template <typename T>
    [[nodiscard]] const T* Find(uint32_t key) const {
        for (const Entry& entry : entries) {
            if (entry.key == key) {
                return std::get_if<T>(&entry.value);
            }
        }
        return nullptr;
    }

    bool operator==(const Descriptor&) const = default;

    std::vector<Entry> entries;
};

}  // namespace StandIn
