/*
 * Decodes PNG resources into pairs of shared pixmaps and answers for their size, hot spot and
 * opacity. LoadTwins turns one resource type into the types of both twins and runs a loader for
 * each; the load methods assign its result and then look up the hot spot. Pairs share pixmaps
 * until one is faded, which first gives that pair its own copy.
 */
#include "welkin/graphics/theme/CPixmapPair.h"

#include <algorithm>
#include <utility>

#include "welkin/pixels/pixmap/CBlendTable.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/png/CPNGDecoder.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/Math.h"
#include "welkin/runtime/storage/CResourceDataProvider.h"
#include "welkin/runtime/storage/CResourceModule.h"

namespace Welkin {
namespace {

constexpr const char* kPlainImageType = "PNGf";

std::unique_ptr<CMemoryPixmap> DecodePNG(CBlock& bytes) {
    CBlockContainer container(bytes);
    return CPNGDecoder().DecodeFromContainer(container);
}

// A type without a low-resolution counterpart counts as the normal one itself.
const char* NormalTypeOf(const char* type) {
    const char* normal = ResourceConversionThunk::ToLowResType(type);
    return normal ? normal : type;
}

// Both twins of an image; `load` takes a resource type.
template <typename Load>
CPixmapPair LoadTwins(const char* type, Load load) {
    // Without a high-resolution counterpart the second image stays null and `load` runs once.
    const char* doubled = ResourceConversionThunk::ToHighResType(type);
    return {load(NormalTypeOf(type)), doubled ? load(doubled) : nullptr};
}

}  // namespace

std::unique_ptr<CMemoryPixmap> LoadPNGResourceById(const char* type, std::uint16_t id) {
    CMemoryBlock bytes;
    return LoadResourceById(CResourceModule(), bytes, type, id) ? DecodePNG(bytes) : nullptr;
}

std::unique_ptr<CMemoryPixmap> LoadPNGResourceByName(const char* type, const char* name) {
    CMemoryBlock bytes;
    return name && LoadResourceByName(CResourceModule(), bytes, type, name) ? DecodePNG(bytes) : nullptr;
}

CPixmapPair::CPixmapPair(std::shared_ptr<CMemoryPixmap> normal, std::shared_ptr<CMemoryPixmap> doubled)
    : images_{std::move(normal), std::move(doubled)} {}

CPixmapPair::CPixmapPair(std::uint16_t id) {
    LoadById(kPlainImageType, id);
}

CPixmapPair::CPixmapPair(const char* name) {
    LoadByName(kPlainImageType, name);
}

// Both are built in place, because a copy would lose the hot spot.
CPixmapPair CPixmapPair::CPixmapPairFromId(std::uint16_t id) {
    return CPixmapPair(id);
}

CPixmapPair CPixmapPair::CPixmapPairFromName(const char* name) {
    return CPixmapPair(name);
}

CPixmapPair CPixmapPair::LoadOutsideIconPack(const char* type, std::uint16_t id) {
    return LoadTwins(type, [id](const char* twin) -> std::unique_ptr<CMemoryPixmap> {
        // MAKEINTRESOURCEA carries the number in a pointer, so one lookup serves ids and names. No
        // hot spot is looked up here, so it stays zero.
        const auto found = CResourceModule().FindBytes(twin, MAKEINTRESOURCEA(id));
        if (!found) {
            return nullptr;
        }
        CMemoryBlock bytes(*found);
        return DecodePNG(bytes);
    });
}

CPixmapPair& CPixmapPair::operator=(const CPixmapPair& other) {
    // Without this test, assigning a pair to itself would clear its hot spot.
    if (this != &other) {
        images_ = other.images_;
        hotSpot_ = {};
    }
    return *this;
}

bool CPixmapPair::LoadById(const char* type, std::uint16_t id) {
    *this = LoadTwins(type, [id](const char* twin) { return LoadPNGResourceById(twin, id); });
    // Has to follow the assignment, which resets the hot spot. Without an entry it is zero.
    hotSpot_ = GetResourceDataProvider().GetHotspotById(NormalTypeOf(type), id).value_or(CIntPoint{});
    // A pair with only a double image gives false here although IsEmpty is false too.
    return images_[kNormalResolution] != nullptr;
}

bool CPixmapPair::LoadByName(const char* type, const char* name) {
    if (!name) {
        return false;
    }
    *this = LoadTwins(type, [name](const char* twin) { return LoadPNGResourceByName(twin, name); });
    hotSpot_ = GetResourceDataProvider().GetHotspotByName(NormalTypeOf(type), name).value_or(CIntPoint{});
    return images_[kNormalResolution] != nullptr;
}

bool CPixmapPair::ReloadById(const char* type, std::uint16_t id) {
    // If decoding throws, the pair is left without images, whereas LoadById alone would keep the
    // old ones.
    MakeEmpty();
    return LoadById(type, id);
}

bool CPixmapPair::ReloadByName(const char* type, const char* name) {
    // LoadByName returns early on a null name, so without this the old images would stay.
    MakeEmpty();
    return LoadByName(type, name);
}

bool CPixmapPair::Fade(double factor) {
    // The two calls are separate statements so that a missing normal image does not keep the
    // double one from fading.
    FadeImage(factor, kNormalResolution);
    return FadeImage(factor, kDoubleResolution);
}

const CMemoryPixmap* CPixmapPair::GetPixmap(int resolution) const {
    // Any value but kDoubleResolution asks for the normal image, so a stray number cannot index
    // past the array.
    const bool doubled = resolution == kDoubleResolution && images_[kDoubleResolution];
    return images_[doubled ? kDoubleResolution : kNormalResolution].get();
}

CIntPoint CPixmapPair::GetSize() const {
    if (const auto& normal = images_[kNormalResolution]) {
        return normal->GetSize();
    }
    // IsEmpty looks at both images, so past it the double one exists. One of 32 by 32 pixels gives
    // 16 by 16.
    return IsEmpty() ? CIntPoint{} : images_[kDoubleResolution]->GetSize() / 2;
}

CIntRect CPixmapPair::GetBounds() const {
    if (const auto& normal = images_[kNormalResolution]) {
        return normal->GetBounds();
    }
    return IsEmpty() ? CIntRect{} : images_[kDoubleResolution]->GetBounds() / 2;
}

bool CPixmapPair::FadeImage(double factor, int resolution) {
    std::shared_ptr<CMemoryPixmap>& image = images_[static_cast<std::size_t>(resolution)];
    if (!image) {
        return false;
    }
    // Grey or RGB with an alpha plane after them.
    if (const int planes = image->GetPlaneCount(); planes == 2 || planes == 4) {
        // `image` refers to the slot in this pair, so the copy replaces it here and other pairs
        // keep the unfaded pixmap.
        if (image.use_count() > 1) {
            image = std::make_shared<CMemoryPixmap>(*image);
        }
        PixelPlaneLayout alpha;
        // Alpha is the last plane: index 1 after grey, 3 after RGB.
        image->LayoutPlanesInRect(alpha, image->GetBounds(), planes - 1, 1);
        // A factor of 0.4 gives 102. Factors below 0 or above 1 are held to 0 and 255.
        const double weight = std::clamp(RoundHalfAwayFromZero(factor * 255.0), 0.0, 255.0);
        MapSamplesThroughTable8(alpha, GetBlendTable()->GetData(), static_cast<int>(weight));
    }
    // An image without alpha is left as it was and still counts as present.
    return true;
}

}  // namespace Welkin
