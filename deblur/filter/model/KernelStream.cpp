/*
 * Reads and writes the parts of a stored kernel: region, image and stroke, and reads the whole
 * record used by older formats. The readers limit some bad values and throw on others.
 * LegacyKernelRecord::Read collects one old record in stream order, and MakeKernel then picks the
 * class to build from it. Each writer must keep the order and widths that its reader expects.
 */
#include "deblur/filter/model/KernelStream.h"

#include <algorithm>

#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/PEstimatedKernel.h"
#include "deblur/filter/model/PReadOnlyKernel.h"
#include "welkin/runtime/base/CException.h"

namespace Project {
namespace {

constexpr uint16_t kFirstVersionWithReadOnlyFlag = 2;
constexpr uint16_t kFirstVersionWithStroke = 4;

// Beyond any image, exact as a float, and small enough for sums of coordinates not to overflow.
constexpr int32_t kFarthestCoordinate = 1 << 24;

int32_t ReadEdge(CStream& stream) {
    return std::clamp(stream.ReadValue<int32_t>(), -kFarthestCoordinate, kFarthestCoordinate);
}

float ReadCoordinate(CStream& stream) {
    return std::clamp<float>(ReadFinite<float>(stream), -kFarthestCoordinate, kFarthestCoordinate);
}

}  // namespace

void ThrowUnrecognizedFormat() {
    throw CError(kUnrecognizedFormatText);
}

int LimitStoredKernelSize(uint32_t size) {
    constexpr uint32_t kSmallest = 2;
    // The lower limit is applied last, so it wins even over an image side below 2. With a longer
    // side of 4000, a stored 5000 gives 4000 and a stored 0 gives 2.
    return static_cast<int>(std::max(kSmallest, std::min<uint32_t>(size, GetLongerImageSide())));
}

CIntRect ReadRegion(CStream& stream) {
    // Braces evaluate in order.
    return {ReadEdge(stream), ReadEdge(stream), ReadEdge(stream), ReadEdge(stream)};
}

void WriteRegion(CStream& stream, const CIntRect& region) {
    for (const int32_t edge : {region.left, region.top, region.right, region.bottom}) {
        stream.WriteValue(edge);
    }
}

ZanthDeblur::matrix ReadKernelImage(CStream& stream) {
    // 64 bits keep the products below from wrapping; in 32 bits a side of 65537 would square to
    // 131073.
    const uint64_t side = stream.ReadUInt32();
    if (side == 0) {
        return {};
    }
    if (side % 2 == 0 || side > kFarthestCoordinate) {
        ThrowUnrecognizedFormat();
    }
    // Checked before the matrix is allocated, so a damaged side cannot claim memory that the
    // stream has no data for. A side of 25 needs 2500 bytes.
    stream.RequireAvailable(side * side * sizeof(float));

    ZanthDeblur::matrix image(static_cast<int>(side), static_cast<int>(side));
    std::generate_n(image.data, side * side, [&stream] {
        const auto value = stream.ReadValue<float>();
        return std::isfinite(value) ? value : 0.0f;
    });
    return image;
}

void WriteKernelImage(CStream& stream, const ZanthDeblur::matrix& image) {
    // The column count stands for both dimensions, so the image must be square for ReadKernelImage
    // to take it back.
    stream.WriteUInt32(image.cols);
    for (int row = 0; row < image.rows; ++row) {
        for (int column = 0; column < image.cols; ++column) {
            stream.WriteValue(image(row, column));
        }
    }
}

KernelStroke ReadStroke(CStream& stream) {
    return {.start{ReadCoordinate(stream), ReadCoordinate(stream)},
            .end{ReadCoordinate(stream), ReadCoordinate(stream)}};
}

void WriteStroke(CStream& stream, const KernelStroke& stroke) {
    for (const float coordinate : {stroke.start.x, stroke.start.y, stroke.end.x, stroke.end.y}) {
        stream.WriteValue(coordinate);
    }
}

void LegacyKernelRecord::Read(CStream& stream, uint16_t formatVersion) {
    region = ReadRegion(stream);
    settings.Read(stream, formatVersion);
    image = ReadKernelImage(stream);
    // A version 1 record ends after the image; versions 2 and 3 add the flag, and version 4 adds
    // the stroke.
    if (formatVersion >= kFirstVersionWithReadOnlyFlag) {
        readOnly = stream.ReadBool();
    }
    if (formatVersion >= kFirstVersionWithStroke) {
        stroke = ReadStroke(stream);
    }
}

std::unique_ptr<PKernel> LegacyKernelRecord::MakeKernel() const {
    if (!stroke.IsEmpty()) {
        return std::make_unique<PManualKernel>(*this);
    }
    if (readOnly) {
        return std::make_unique<PReadOnlyKernel>(*this);
    }
    return std::make_unique<PEstimatedKernel>(*this);
}

}  // namespace Project
