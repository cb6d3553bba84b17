/*
 * Checks resource loading from the test program itself, where images come from an icon pack and
 * anything the pack lacks comes from the module's own resources. The type code passed to a load
 * decides which variant and resolution of an image is returned. The last test damages copies of
 * the pack's index and data and expects lookups to come back empty instead of throwing.
 */
#include "welkin/runtime/storage/CResourceModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "welkin/runtime/storage/CResourceDataProvider.h"

namespace Welkin {
namespace {

std::string Text(const CBlock& block) {
    return {block.As<char>(), block.Size()};
}

// The last byte of the width in a PNG stream's header.
int PngWidth(const CBlock& block) {
    // A PNG width is stored big-endian in bytes 16 to 19, so this is the whole width only below
    // 256.
    return block.Bytes()[19];
}

TEST(Resources, ImageTypesChooseVariantAndResolution) {
    const CResourceModule module;
    const std::pair<const char*, int> widths[] = {{"PNGf", 3}, {"HICn", 6}, {"PICp", 5}, {"HICp", 10}, {"HIND", 6}};
    CMemoryBlock block;
    for (const auto& [type, width] : widths) {
        ASSERT_TRUE(LoadResourceById(module, block, type, 7)) << type;
        EXPECT_EQ(PngWidth(block), width) << type;
    }
    // The block still holds the image of the last pair, "HIND".
    const std::string dark = Text(block);
    ASSERT_TRUE(LoadResourceByName(module, block, "HNGf", "7.PNG"));
    EXPECT_NE(Text(block), dark);
    EXPECT_EQ(GetResourceDataProvider().GetHotspotById("HNGf", 7), CIntPoint(2, 1));

    EXPECT_FALSE(LoadResourceById(module, block, "PICd", 7));
    // A failed load clears the block, so the image loaded before it cannot be mistaken for the
    // result.
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(LoadResourceById(module, block, "ULXf", 7));
}

TEST(Resources, WhatThePackLacksComesFromTheModule) {
    const CResourceModule module;
    CMemoryBlock block;
    ASSERT_TRUE(LoadResourceByName(module, block, "PNGf", "Loose.png"));
    EXPECT_EQ(Text(block), "not in the pack");

    EXPECT_EQ(CountResources(module, "Note"), 2u);
    ASSERT_TRUE(LoadNthResource(module, block, "Note", 0));
    EXPECT_EQ(Text(block), "first");
    // An ID and not an index: this resource exists but has no bytes, so success with an empty
    // block differs from absence. Indexes start at 0, so with two resources index 2 fails.
    EXPECT_TRUE(LoadResourceById(module, block, "Note", 2));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(LoadNthResource(module, block, "Note", 2));
}

// The test program's icon pack, copied so that it can be damaged.
struct PackCopy : ResourceDataProvider {
    static std::vector<uint8_t> Copy(const char* type, const char* name) {
        const auto bytes = CResourceModule().FindBytes(type, name).value();
        return {bytes.begin(), bytes.end()};
    }

    std::span<const uint8_t> LoadIndex() override { return index; }
    // Gives the same pack whatever name is asked for, so damage to it reaches every lookup.
    std::span<const uint8_t> GetDataPack(const std::string&) override { return pack; }

    std::vector<uint8_t> index = Copy("IDXF", "IconResources.idx");
    std::vector<uint8_t> pack = Copy("IDXD", "IconsLowRes.dat");
};

TEST(Resources, DamageMakesAnImageAbsent) {
    // The undamaged copy must find the image, or the empty results below would prove nothing.
    EXPECT_FALSE(PackCopy().Lookup("7", {}).empty());

    constexpr size_t kFirstOffset = 546 + 112;
    // Each entry breaks one thing. The huge offset becomes 0xFFFFFFFF, where adding a length in 32
    // bits would wrap round to a small number.
    const std::pair<const char*, std::function<void(PackCopy&)>> damages[] = {
        {"magic", [](PackCopy& copy) { copy.index[0] ^= 1; }},
        {"cut header", [](PackCopy& copy) { copy.index.resize(178); }},
        {"odd length", [](PackCopy& copy) { copy.index.push_back(0); }},
        {"huge offset", [](PackCopy& copy) { std::fill_n(&copy.index[kFirstOffset], 4, 0xFF); }},
        {"short pack", [](PackCopy& copy) { copy.pack.resize(10); }},
        {"no pack", [](PackCopy& copy) { copy.pack.clear(); }},
    };
    for (const auto& [name, damage] : damages) {
        // A fresh copy each time keeps the damages from adding up.
        PackCopy copy;
        damage(copy);
        EXPECT_TRUE(copy.Lookup("7", {}).empty()) << name;
    }
}

}  // namespace
}  // namespace Welkin
