#include "welkin/runtime/storage/CStringTable.h"

#include <algorithm>

#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/storage/CResourceModule.h"
#include "welkin/runtime/storage/Localization.h"

namespace Welkin {
namespace {

constexpr const char* kResourceType = "VStr";
constexpr uint16_t kByteOrderMark = 0xFEFF;

// The whole resource without its byte-order mark.
std::wstring ReadUnits(CContainer& resource) {
    std::wstring units;
    if (resource.GetRemaining() < 2 * sizeof(uint16_t)) {
        return units;
    }
    const uint64_t start = resource.GetPosition();
    resource.SetSwapped(false);
    const uint16_t first = resource.ReadUInt16();
    resource.SetSwapped(first != kByteOrderMark);
    if (first != kByteOrderMark && first != ReverseBytes(kByteOrderMark)) {
        resource.SetPosition(start);
    }
    while (resource.GetRemaining() >= sizeof(uint16_t)) {
        units += static_cast<wchar_t>(resource.ReadUInt16());
    }
    return units;
}

// Removes and returns the text before the first of the delimiters, and drops that delimiter.
std::wstring_view TakeUntil(std::wstring_view& text, std::wstring_view delimiters) {
    const std::wstring_view taken = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string ParseKey(std::wstring_view units) {
    units.remove_prefix(std::min(units.find_first_not_of(L"\"$"), units.size()));
    std::string key;
    for (const wchar_t unit : units) {
        key += static_cast<char>(unit);
    }
    return key;
}

CUtf8String ParseText(std::wstring_view units) {
    std::wstring unescaped;
    bool escaped = false;
    for (const wchar_t unit : units) {
        escaped = unit == L'\\' && !escaped;
        if (!escaped) {
            unescaped += unit;
        }
    }
    if (unescaped.ends_with(L'"')) {
        unescaped.pop_back();
    }
    CUtf8String text = CUtf8String::FromWString(unescaped);
    DecodeStringEscapes(text);
    return text;
}

std::unique_ptr<CStringTable> CreateStringTable() {
    auto table = std::make_unique<CStringTable>();
    const CResourceModule module;
    const size_t count = CountResources(module, kResourceType);
    for (size_t index = 0; index < count; ++index) {
        if (CMemoryBlock bytes; LoadNthResource(module, bytes, kResourceType, index)) {
            CBlockContainer resource(bytes);
            table->LoadStringResource(resource, CStringTable::Existing::Replace);
        }
    }
    return table;
}

}  // namespace

const CUtf8String* CStringTable::Find(std::string_view key) const {
    const auto entry = texts_.find(key);
    return entry != texts_.end() ? &entry->second : nullptr;
}

bool CStringTable::Insert(std::string_view key, const CUtf8String& text, Existing existing) {
    if (existing == Existing::Keep && Find(key)) {
        return false;
    }
    texts_.insert_or_assign(std::string(key), text);
    return true;
}

void CStringTable::LoadStringResource(CContainer& resource, Existing existing) {
    const std::wstring units = ReadUnits(resource);
    for (std::wstring_view rest = units; !rest.empty();) {
        std::wstring_view line = TakeUntil(rest, L"\r\n");
        if (const std::string key = ParseKey(TakeUntil(line, L"=")); !key.empty()) {
            Insert(key, ParseText(line), existing);
        }
    }
}

CStringTable* GetStringTable(bool create) {
    static CServiceT<CStringTable> service(CreateStringTable);
    return service.Get(create);
}

}  // namespace Welkin
