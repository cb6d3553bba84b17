// The identifiers of messages, commands, menus and views, made from names by one registry.
//
// Declare a named ID once, in a header:
//     inline const CObjID kHandTool{"Project/Tool/Hand"};
//     inline const CObjID kUndoCommand = MakeCommandId("welkin/command/undo");
//     inline const CIdBlock kTabPaneIds{MakeGeneralId, "welkin/tab/pane", 100};
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace Welkin {

// The same name always gives the same ID, in whichever space first asked for it. Names are case-sensitive.
class CObjID {
public:
    // No ID.
    constexpr CObjID() = default;
    // In the general space.
    explicit CObjID(const char* name, uint32_t count = 1, uint32_t offset = 0);

    // For IDs that have travelled through Win32 as numbers.
    static constexpr CObjID FromValue(uint32_t value) {
        CObjID id;
        id.value_ = value;
        return id;
    }

    [[nodiscard]] constexpr uint32_t Value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }

    // A later member of the same block.
    friend constexpr CObjID operator+(CObjID id, uint32_t offset) { return FromValue(id.value_ + offset); }
    friend constexpr auto operator<=>(CObjID, CObjID) = default;

private:
    uint32_t value_ = 0;
};

// The first request for a name reserves `count` consecutive values; every request answers the first of them plus
// `offset`. A null or empty name gives no ID. Not locked: static construction and the user-interface thread only.
CObjID MakeGeneralId(const char* name, uint32_t count = 1, uint32_t offset = 0);  // from 65536
CObjID MakeCommandId(const char* name, uint32_t count = 1, uint32_t offset = 0);  // from 32768
CObjID MakeMenuId(const char* name, uint32_t count = 1, uint32_t offset = 0);     // from 16000

// Both ends are included.
constexpr bool IsIdInRange(CObjID id, CObjID first, CObjID last) {
    return first <= id && id <= last;
}

// Consecutive IDs reserved under one name.
struct CIdBlock {
    CIdBlock(CObjID (*make)(const char*, uint32_t, uint32_t), const char* name, uint32_t count)
        : first(make(name, count, 0)), last(first + (count - 1)) {}

    [[nodiscard]] bool Contains(CObjID id) const { return IsIdInRange(id, first, last); }
    [[nodiscard]] uint32_t IndexOf(CObjID id) const { return id.Value() - first.Value(); }
    CObjID operator[](uint32_t index) const { return first + index; }

    CObjID first;
    CObjID last;
};

}  // namespace Welkin

template <>
struct std::hash<Welkin::CObjID> {
    size_t operator()(Welkin::CObjID id) const noexcept { return id.Value(); }
};
