// A scope's variables as a list of self-describing records, for code that lists or exports them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Welkin {

class CExpressionScope;

enum class EUlxPropertyKind : uint32_t { kNoValue = 0, kInteger = 1, kOtherInteger = 2, kText = 3 };

struct CUlxProperty {
    int32_t index = -1;  // position in its list; -1 outside one
    std::optional<std::string> name;
    std::optional<EUlxPropertyKind> kind;
    std::string description;
};

// Reading or setting a value of another kind than the property's throws std::invalid_argument, as does reading
// a value that is not set.
class CUlxVariableProperty : public CUlxProperty {
public:
    [[nodiscard]] int32_t GetInteger() const;
    [[nodiscard]] const std::string& GetText() const;
    void SetInteger(int32_t integer);
    void SetText(std::string_view text);
    void ClearValues();
    [[nodiscard]] bool IsIntegerKind() const;

    // The language gives these no meaning.
    std::optional<bool> firstFlag;
    std::optional<bool> secondFlag;

private:
    std::optional<int32_t> integer_;
    std::optional<std::string> text_;
};

// References and pointers to elements last until the list next changes.
template <class Property>
class CUlxPropertyList {
public:
    [[nodiscard]] size_t Count() const { return properties_.size(); }
    void Clear() { properties_.clear(); }

    Property& Add(std::string_view name, std::optional<EUlxPropertyKind> kind = {}, std::string_view description = {}) {
        Property property;
        property.name = name;
        property.kind = kind;
        property.description = description;
        return Append(std::move(property));
    }

    Property& Append(Property property) {
        property.index = static_cast<int32_t>(Count());
        return properties_.emplace_back(std::move(property));
    }

    void Append(const Property* properties, size_t count) {
        if (!properties) {
            throw std::invalid_argument("There are no properties to append.");
        }
        // Copied first: they may be this list's own elements, which move as it grows.
        for (Property& property : std::vector<Property>(properties, properties + count)) {
            Append(std::move(property));
        }
    }

    [[nodiscard]] const Property& At(size_t index) const {
        if (index >= Count()) {
            throw std::invalid_argument("The property index is out of range.");
        }
        return properties_[index];
    }

    [[nodiscard]] const Property* First() const { return properties_.empty() ? nullptr : properties_.data(); }
    // Null after the last element.
    [[nodiscard]] const Property* Next(const Property& element) const {
        return &element == &properties_.back() ? nullptr : &element + 1;
    }
    [[nodiscard]] const Property* FirstOrNext(const Property* element) const {
        return element ? Next(*element) : First();
    }

    // The first of that name; no name finds the first nameless property.
    [[nodiscard]] const Property* Find(std::optional<std::string_view> name) const {
        for (const Property& property : properties_) {
            if (property.name == name) {
                return &property;
            }
        }
        return nullptr;
    }

private:
    std::vector<Property> properties_;
};

struct UlxPropertyFlags {
    std::optional<bool> first;
    std::optional<bool> second;
};

class CUlxVariablePropertyList : public CUlxPropertyList<CUlxVariableProperty> {
public:
    using CUlxPropertyList::Add;
    CUlxVariableProperty& Add(std::string_view name, EUlxPropertyKind kind, std::string_view description,
                              int32_t integer, UlxPropertyFlags flags = {});
    CUlxVariableProperty& Add(std::string_view name, EUlxPropertyKind kind, std::string_view description,
                              std::string_view text, UlxPropertyFlags flags = {});
};

// One property for each variable of that very scope, in no particular order.
CUlxVariablePropertyList ScopeToUlxPropertyList(const CExpressionScope& scope);

}  // namespace Welkin
