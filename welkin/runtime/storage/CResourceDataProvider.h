// The icon pack: the user interface's images as PNG streams in one data pack per resolution, found through an index.
// tools/pack_icons.py writes both. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/storage/ResourceConversionThunk.h"

namespace Welkin {

// Finds images in an index and its packs, wherever their bytes come from. Whatever is missing or damaged makes an
// image absent.
class ResourceDataProvider {
public:
    virtual ~ResourceDataProvider() = default;

    // The PNG stream, or no bytes.
    [[nodiscard]] std::span<const uint8_t> Lookup(std::string_view name, IconSlot slot);
    // Width and height as x and y.
    [[nodiscard]] std::optional<CIntPoint> GetImageSize(std::string_view name, IconSlot slot);
    // At normal resolution.
    [[nodiscard]] std::optional<CIntPoint> GetHotspot(std::string_view name);

protected:
    // Both answer bytes that outlive the provider, or none. The index is asked for once.
    virtual std::span<const uint8_t> LoadIndex() = 0;
    virtual std::span<const uint8_t> GetDataPack(const std::string& fileName) = 0;

private:
    static constexpr int kResolutions = 4;
    static constexpr int kVariants = 8;

    // As stored in the index.
    struct Record {
        char name[48];
        uint32_t width[kResolutions];
        uint32_t height[kResolutions];
        uint32_t hotspotX[kResolutions];
        uint32_t hotspotY[kResolutions];
        uint32_t offset[kResolutions][kVariants];
        uint32_t length[kResolutions][kVariants];

        [[nodiscard]] bool Has(IconSlot slot) const;
    };
    static_assert(sizeof(Record) == 368);

    void ParseIndex(std::span<const uint8_t> index);
    const Record* FindRecord(std::string_view name);

    bool indexRead_ = false;
    std::array<std::string, kResolutions> packNames_;
    std::map<std::string, Record> records_;
};

// The icon pack among the plug-in's own resources. A name may end in ".png".
class CResourceDataProvider final : public ResourceDataProvider {
public:
    // Copy the PNG stream into the block; false, with the block untouched, when the pack has none.
    bool LoadIconById(CBlock& block, std::string_view type, uint16_t id);
    bool LoadIconByName(CBlock& block, std::string_view type, std::string_view name);

    [[nodiscard]] std::optional<CIntPoint> GetHotspotById(std::string_view type, uint16_t id);
    [[nodiscard]] std::optional<CIntPoint> GetHotspotByName(std::string_view type, std::string_view name);

private:
    // ResourceDataProvider:
    std::span<const uint8_t> LoadIndex() override;
    std::span<const uint8_t> GetDataPack(const std::string& fileName) override;
};

CResourceDataProvider& GetResourceDataProvider();

}  // namespace Welkin
