// One picture of the interface at normal and at double resolution, decoded from the module's resources.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CMemoryPixmap;

// A type is the four-character name of an image resource type, such as "PNGf". A missing resource gives null; damaged
// data throws CError.
[[nodiscard]] std::unique_ptr<CMemoryPixmap> LoadPNGResourceById(const char* type, std::uint16_t id);
[[nodiscard]] std::unique_ptr<CMemoryPixmap> LoadPNGResourceByName(const char* type, const char* name);

// Copies share the images. Either image may be missing, which is no error.
class CPixmapPair {
public:
    static constexpr int kNormalResolution = 0;
    static constexpr int kDoubleResolution = 1;

    CPixmapPair() = default;
    CPixmapPair(std::shared_ptr<CMemoryPixmap> normal, std::shared_ptr<CMemoryPixmap> doubled);
    static CPixmapPair CPixmapPairFromId(std::uint16_t id);
    static CPixmapPair CPixmapPairFromName(const char* name);
    // From the module's own resource directory alone.
    static CPixmapPair LoadOutsideIconPack(const char* type, std::uint16_t id);

    // The hot spot stays with the pair that was loaded: neither of these copies it.
    CPixmapPair(const CPixmapPair& other) : images_(other.images_) {}
    CPixmapPair& operator=(const CPixmapPair& other);
    void Assign(const CPixmapPair& other) { *this = other; }

    // The type may be that of either resolution. True when there is a normal image. A null name loads nothing.
    bool LoadById(const char* type, std::uint16_t id);
    bool LoadByName(const char* type, const char* name);
    bool ReloadById(const char* type, std::uint16_t id);
    bool ReloadByName(const char* type, const char* name);
    void MakeEmpty() { images_ = {}; }

    // Multiplies the alpha of both images, without touching other pairs. True when there is a double image.
    bool Fade(double factor);

    // The normal image stands in for a missing double one, but not the other way round.
    [[nodiscard]] const CMemoryPixmap* GetPixmap(int resolution) const;
    [[nodiscard]] bool IsEmpty() const { return GetPixmap(kDoubleResolution) == nullptr; }
    // In normal-resolution pixels; zero without an image.
    [[nodiscard]] int GetWidth() const { return GetSize().x; }
    [[nodiscard]] int GetHeight() const { return GetSize().y; }
    [[nodiscard]] CIntPoint GetSize() const;
    [[nodiscard]] CIntRect GetBounds() const;
    [[nodiscard]] CIntPoint GetHotSpot() const { return hotSpot_; }

private:
    explicit CPixmapPair(std::uint16_t id);
    explicit CPixmapPair(const char* name);
    bool FadeImage(double factor, int resolution);

    std::array<std::shared_ptr<CMemoryPixmap>, 2> images_;
    CIntPoint hotSpot_{};
};

}  // namespace Welkin
