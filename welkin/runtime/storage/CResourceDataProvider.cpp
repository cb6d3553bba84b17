#include "welkin/runtime/storage/CResourceDataProvider.h"

#include <cstring>
#include <utility>

#include "welkin/runtime/storage/CResourceModule.h"

namespace Welkin {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr std::string_view kIndexMagic = "Kolvarium Icon Resource Index 1.0\n";
constexpr size_t kPackNameBytes = 128;

std::string_view TextOfField(std::string_view field) {
    return field.substr(0, field.find('\0'));
}

std::string KeyForName(std::string_view name) {
    const bool startsWithDigit = !name.empty() && name.front() >= '0' && name.front() <= '9';
    return std::string(startsWithDigit ? "Alpha_" : "").append(name);
}

CIntPoint ToPoint(uint32_t x, uint32_t y) {
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

}  // namespace

bool ResourceDataProvider::Record::Has(IconSlot slot) const {
    return offset[slot.resolution][slot.variant] != 0 && length[slot.resolution][slot.variant] != 0;
}

Bytes ResourceDataProvider::Lookup(std::string_view name, IconSlot slot) {
    const Record* record = FindRecord(name);
    if (!record || !record->Has(slot)) {
        return {};
    }
    const Bytes pack = GetDataPack(packNames_[slot.resolution]);
    const size_t offset = record->offset[slot.resolution][slot.variant];
    const size_t length = record->length[slot.resolution][slot.variant];
    return offset + length <= pack.size() ? pack.subspan(offset, length) : Bytes();
}

std::optional<CIntPoint> ResourceDataProvider::GetImageSize(std::string_view name, IconSlot slot) {
    const Record* record = FindRecord(name);
    if (!record || !record->Has(slot)) {
        return std::nullopt;
    }
    return ToPoint(record->width[slot.resolution], record->height[slot.resolution]);
}

std::optional<CIntPoint> ResourceDataProvider::GetHotspot(std::string_view name) {
    const Record* record = FindRecord(name);
    if (!record) {
        return std::nullopt;
    }
    return ToPoint(record->hotspotX[0], record->hotspotY[0]);
}

void ResourceDataProvider::ParseIndex(Bytes index) {
    constexpr size_t kHeaderBytes = kIndexMagic.size() + kResolutions * kPackNameBytes;
    const std::string_view text(reinterpret_cast<const char*>(index.data()), index.size());
    if (!text.starts_with(kIndexMagic) || text.size() < kHeaderBytes ||
        (text.size() - kHeaderBytes) % sizeof(Record) != 0) {
        return;
    }

    for (size_t resolution = 0; resolution < packNames_.size(); ++resolution) {
        packNames_[resolution] =
            TextOfField(text.substr(kIndexMagic.size() + resolution * kPackNameBytes, kPackNameBytes));
    }

    std::map<std::string, Record> records;
    for (size_t position = kHeaderBytes; position < index.size(); position += sizeof(Record)) {
        Record record;
        std::memcpy(&record, &index[position], sizeof record);
        records.insert_or_assign(KeyForName(TextOfField({record.name, sizeof record.name})), record);
    }
    records_ = std::move(records);
}

const ResourceDataProvider::Record* ResourceDataProvider::FindRecord(std::string_view name) {
    if (!indexRead_) {
        ParseIndex(LoadIndex());
        indexRead_ = true;
    }
    const auto found = records_.find(KeyForName(name));
    return found == records_.end() ? nullptr : &found->second;
}

bool CResourceDataProvider::LoadIconById(CBlock& block, std::string_view type, uint16_t id) {
    return LoadIconByName(block, type, std::to_string(id));
}

bool CResourceDataProvider::LoadIconByName(CBlock& block, std::string_view type, std::string_view name) {
    const std::optional<IconSlot> slot = ResourceConversionThunk::ClassifyType(type);
    const Bytes stream = slot ? Lookup(ResourceConversionThunk::StripPngExtension(name), *slot) : Bytes();
    if (stream.empty()) {
        return false;
    }
    block.AssignBytes(stream.data(), 0, stream.size());
    return true;
}

std::optional<CIntPoint> CResourceDataProvider::GetHotspotById(std::string_view type, uint16_t id) {
    return GetHotspotByName(type, std::to_string(id));
}

std::optional<CIntPoint> CResourceDataProvider::GetHotspotByName(std::string_view type, std::string_view name) {
    if (!ResourceConversionThunk::ClassifyType(type)) {
        return std::nullopt;
    }
    return GetHotspot(ResourceConversionThunk::StripPngExtension(name));
}

Bytes CResourceDataProvider::LoadIndex() {
    return CResourceModule().FindBytes("IDXF", "IconResources.idx").value_or(Bytes());
}

Bytes CResourceDataProvider::GetDataPack(const std::string& fileName) {
    return CResourceModule().FindBytes("IDXD", fileName.c_str()).value_or(Bytes());
}

CResourceDataProvider& GetResourceDataProvider() {
    static CResourceDataProvider provider;
    return provider;
}

}  // namespace Welkin
