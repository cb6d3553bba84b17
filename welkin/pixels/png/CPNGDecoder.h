// Reads the PNG images embedded in the module into 8-bit planar pixmaps.
#pragma once

#include <memory>

#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/png/CPNGFormat.h"
#include "welkin/runtime/base/CBlock.h"

namespace Welkin {

class CContainer;
class CMemoryContainer;
class CStream;

// The planes are gray or red, green, blue, followed by alpha when the image has any transparency. Only 8-bit samples
// are accepted, and CRCs are not checked. A decoder can be used again, also after a failure.
class CPNGDecoder : public CPNGFormat {
public:
    // Reads from the stream's position and leaves it big-endian. Null for an unknown colour type. Throws CError.
    [[nodiscard]] std::unique_ptr<CMemoryPixmap> Decode(CStream& stream);
    // The same, from the container's start.
    [[nodiscard]] std::unique_ptr<CMemoryPixmap> DecodeFromContainer(CContainer& container);

    // Reads eight bytes.
    [[nodiscard]] static bool CheckSignature(CStream& stream);

    // CPNGFormat:
    void Reset() override;

protected:
    // Takes in IDAT, PLTE and tRNS and passes over every other chunk. Returning false ends the reading of chunks.
    virtual bool HandleChunk(CMemoryContainer& data, uint32_t type, uint32_t length);

private:
    struct Chunk {
        uint32_t length = 0;
        uint32_t type = 0;
        uint32_t crc = 0;
    };

    [[nodiscard]] std::unique_ptr<CMemoryPixmap> ReadImage(CStream& stream);
    static void ReadSignature(CStream& stream);
    static Chunk ReadChunk(CStream& stream, CMemoryContainer& data);
    void ReadHeader(CStream& stream);
    void ReadChunks(CStream& stream);
    void ReadImageData(CStream& data, uint32_t length);
    void ReadPalette(CStream& data, uint32_t length);
    void ReadTransparency(CStream& data, uint32_t length);

    [[nodiscard]] CMemoryBlock Inflate();
    [[nodiscard]] int CountPlanes() const;
    void StoreSubImage(const SubImage& subImage, const uint8_t* rows, const PixelPlaneLayout& planes) const;
    [[nodiscard]] Colors::Entry ExpandPixel(const uint8_t* samples) const;

    CMemoryBlock compressed_;
};

}  // namespace Welkin
