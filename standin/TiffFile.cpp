#include "standin/TiffFile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "standin/Exif.h"

namespace StandIn {
namespace {

using namespace std::string_view_literals;

constexpr const char* kDamaged = "it is damaged or not a picture";
constexpr size_t kLargestPicture = std::numeric_limits<int32_t>::max();  // bytes, as for the other formats
// libtiff's own buffers: a strip for the codecs that cannot read in place, a palette, tag values.
constexpr tmsize_t kLargestLibraryAllocation = tmsize_t{256} << 20;
constexpr double kUnstatedResolution = 96.0;  // pixels per inch, as for a PNG without one
constexpr double kCentimetresPerInch = 2.54;
constexpr uint32_t kLargestInFile = 65535;
constexpr size_t kStripBytes = size_t{256} << 10;  // of a written strip before compression

// The most that one stored byte can become. LZW with 12-bit codes that each add a byte to the string before peaks
// near 1400; deflate's longest match of 258 bytes costs a little over two bits; PackBits repeats a byte 128 times.
constexpr size_t kLzwExpansion = 1500;
constexpr size_t kDeflateExpansion = 1032;
constexpr size_t kPackBitsExpansion = 64;
// An 8 x 8 block of JPEG takes at least a bit, its DC difference; that there are no AC terms takes more.
constexpr size_t kJpegExpansion = 512;
constexpr size_t kExpansionSlack = 1024;  // for the last row of a strip and a codec's small headers
// The most that a tile larger than the picture holds: 2048 x 2048 pixels of 32-bit RGBA.
constexpr uint64_t kLargestTileBeyond = uint64_t{64} << 20;

// IFD0's tags that describe the photograph rather than its pixels; they go between a TIFF's first directory and an
// Exif block's. The orientation is not among them, since a page is always written upright.
constexpr uint16_t kCameraTags[] = {
    TIFFTAG_IMAGEDESCRIPTION, TIFFTAG_MAKE,   TIFFTAG_MODEL,        TIFFTAG_SOFTWARE,
    TIFFTAG_DATETIME,         TIFFTAG_ARTIST, TIFFTAG_HOSTCOMPUTER, TIFFTAG_COPYRIGHT,
};

bool IsCameraTag(uint16_t tag) {
    return std::ranges::find(kCameraTags, tag) != std::end(kCameraTags);
}

// ---- The directories' values ----

// Reads the numbers of a classic or big TIFF in its byte order; 0 for what lies beyond the file.
class DirectoryReader {
public:
    explicit DirectoryReader(std::string_view file)
        : file_(file), bigEndian_(file.starts_with("MM"sv)), big_(Number(2, 2) == kBigTiffVersion) {}

    [[nodiscard]] uint64_t Number(uint64_t offset, size_t bytes) const {
        uint64_t number = 0;
        for (size_t i = 0; i < bytes && offset <= file_.size() && bytes <= file_.size() - offset; ++i) {
            number = number << 8 | static_cast<uint8_t>(file_[offset + (bigEndian_ ? i : bytes - 1 - i)]);
        }
        return number;
    }
    [[nodiscard]] uint64_t FirstDirectory() const { return big_ ? Number(8, 8) : Number(4, 4); }
    [[nodiscard]] size_t CountBytes() const { return big_ ? 8 : 2; }  // of a directory's number of entries
    [[nodiscard]] size_t EntryBytes() const { return big_ ? 20 : 12; }
    [[nodiscard]] size_t InlineBytes() const { return big_ ? 8 : 4; }  // of a value held in its entry
    [[nodiscard]] size_t Size() const { return file_.size(); }

private:
    static constexpr uint16_t kBigTiffVersion = 43;

    std::string_view file_;
    bool bigEndian_;
    bool big_;
};

// Bytes of one component of a field type, classic or big; 0 for an unknown type, which libtiff skips.
size_t ComponentBytesOf(uint16_t type) {
    constexpr uint16_t kLong8 = 16, kSignedLong8 = 17, kIfd8 = 18;
    return type == kLong8 || type == kSignedLong8 || type == kIfd8
               ? 8
               : Exif::ComponentBytes(static_cast<Exif::Type>(type));
}

// The bytes of the values that the directory at `offset` keeps outside its entries, with those of the Exif, GPS and
// interoperability directories that it points to, each from where it belongs and, as the camera data reads them, by
// the last of its pointers there.
uint64_t ValueBytesOf(const DirectoryReader& reader, uint64_t offset, Exif::Directory directory) {
    using enum Exif::Directory;
    constexpr uint64_t kMostEntries = 65535;  // as libtiff reads
    constexpr uint16_t kInteroperabilityTag = 40965;
    const uint64_t entries = std::min(reader.Number(offset, reader.CountBytes()), kMostEntries);
    std::optional<uint64_t> exif, gps, interoperability;
    uint64_t bytes = 0;
    for (uint64_t entry = 0; entry < entries; ++entry) {
        const uint64_t at = offset + reader.CountBytes() + entry * reader.EntryBytes();
        const auto tag = static_cast<uint16_t>(reader.Number(at, 2));
        const uint64_t count = reader.Number(at + 4, reader.InlineBytes());
        const uint64_t value = reader.Number(at + 4 + reader.InlineBytes(), reader.InlineBytes());
        const size_t component = ComponentBytesOf(static_cast<uint16_t>(reader.Number(at + 2, 2)));
        if (directory == Image && tag == TIFFTAG_EXIFIFD) {
            exif = value;
        } else if (directory == Image && tag == TIFFTAG_GPSIFD) {
            gps = value;
        } else if (directory == Exif && tag == kInteroperabilityTag) {
            interoperability = value;
        } else if (component != 0 && count > reader.InlineBytes() / component) {
            bytes += std::min<uint64_t>(count, reader.Size()) * component;
        }
    }
    for (const auto& [pointer, linked] : {std::pair{exif, Exif}, {gps, Gps}, {interoperability, Interoperability}}) {
        bytes += pointer ? ValueBytesOf(reader, *pointer, linked) : 0;
    }
    return bytes;
}

// A file holds each value of its first directory once: values that together outgrow it overlap, and would be copied
// over and over by libtiff, which keeps every tag, and by the camera data.
void CheckDirectoryValues(std::string_view file) {
    const DirectoryReader reader(file);
    if (ValueBytesOf(reader, reader.FirstDirectory(), Exif::Directory::Image) > file.size()) {
        throw Error(kDamaged);
    }
}

// ---- libtiff over memory ----

struct MemoryFile {
    std::string_view readable;  // the file being read
    std::string* written = nullptr;
    uint64_t position = 0;
    bool failed = false;
    char reason[160] = {};  // libtiff's first error, in its own words
};

MemoryFile& FileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

std::string_view Contents(const MemoryFile& file) {
    return file.written ? std::string_view(*file.written) : file.readable;
}

tmsize_t ReadMemory(thandle_t handle, void* data, tmsize_t size) {
    MemoryFile& file = FileOf(handle);
    const std::string_view contents = Contents(file);
    if (file.position >= contents.size() || size <= 0) {
        return 0;
    }
    const size_t length = std::min<size_t>(static_cast<size_t>(size), contents.size() - file.position);
    std::memcpy(data, contents.data() + file.position, length);
    file.position += length;
    return static_cast<tmsize_t>(length);
}

tmsize_t WriteMemory(thandle_t handle, void* data, tmsize_t size) {
    MemoryFile& file = FileOf(handle);
    if (!file.written || size < 0) {
        return 0;
    }
    try {
        std::string& bytes = *file.written;
        const size_t end = static_cast<size_t>(file.position) + static_cast<size_t>(size);
        if (file.position == bytes.size()) {
            bytes.append(static_cast<const char*>(data), static_cast<size_t>(size));
        } else {
            bytes.resize(std::max(bytes.size(), end));
            std::memcpy(bytes.data() + file.position, data, static_cast<size_t>(size));
        }
        file.position = end;
        return size;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = FileOf(handle);
    const uint64_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? Contents(file).size() : 0;
    file.position = base + offset;
    return file.position;
}

int CloseMemory(thandle_t) {
    return 0;
}

toff_t SizeOfMemory(thandle_t handle) {
    return Contents(FileOf(handle)).size();
}

// A file being read is mapped where it lies, so that libtiff decodes from it without a copy.
int MapMemory(thandle_t handle, void** base, toff_t* size) {
    MemoryFile& file = FileOf(handle);
    if (file.written) {
        return 0;
    }
    *base = const_cast<char*>(file.readable.data());
    *size = file.readable.size();
    return 1;
}

void UnmapMemory(thandle_t, void*, toff_t) {}

int NoteError(TIFF*, void* handle, const char*, const char* format, va_list arguments) {
    MemoryFile& file = FileOf(handle);
    if (!file.failed) {
        std::vsnprintf(file.reason, sizeof file.reason, format, arguments);
    }
    file.failed = true;
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// Strip and tile offsets are read when they are needed, so that a count that the file cannot hold allocates
// nothing.
TiffHandle Open(MemoryFile& file, const char* mode) {
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options) {
        throw std::bad_alloc();
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), NoteError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, &file);
    return TiffHandle(TIFFClientOpenExt("picture", mode, &file, ReadMemory, WriteMemory, SeekMemory, CloseMemory,
                                        SizeOfMemory, MapMemory, UnmapMemory, options.get()));
}

template <typename T>
T FieldOr(TIFF* tiff, uint32_t tag, T fallback) {
    T value = fallback;
    return TIFFGetField(tiff, tag, &value) == 1 ? value : fallback;
}

template <typename T>
T DefaultedField(TIFF* tiff, uint32_t tag) {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

std::string BytesField(TIFF* tiff, uint32_t tag) {
    uint32_t count = 0;
    const void* data = nullptr;
    if (TIFFGetField(tiff, tag, &count, &data) != 1 || !data) {
        return {};
    }
    return {static_cast<const char*>(data), count};
}

// ---- Reading ----

// How the first page stores its samples, and the host's mode that holds them.
struct Storage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 8;
    uint16_t samplesPerPixel = 1;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    bool planar = false;
    bool tiled = false;
    bool associatedAlpha = false;
    ImageMode mode = ImageMode::RGB8;
    bool hasTransparency = false;
    bool direct = false;  // else read through libtiff's RGBA interface
};

// The colour channels of a mode that the host holds as the file does, 0 for none.
int ColorsOf(uint16_t photometric, uint16_t inkSet) {
    switch (photometric) {
        case PHOTOMETRIC_MINISBLACK:
        case PHOTOMETRIC_MINISWHITE: return 1;
        case PHOTOMETRIC_RGB: return 3;
        case PHOTOMETRIC_SEPARATED: return inkSet == INKSET_CMYK ? 4 : 0;
        default: return 0;
    }
}

Storage StorageOf(TIFF* tiff) {
    Storage storage{.width = FieldOr<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0),
                    .height = FieldOr<uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0),
                    .bits = DefaultedField<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE),
                    .samplesPerPixel = DefaultedField<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL),
                    .tiled = TIFFIsTiled(tiff) != 0};
    storage.planar = DefaultedField<uint16_t>(tiff, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE;
    storage.photometric = FieldOr<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC,
                                            storage.samplesPerPixel >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    const uint16_t format = DefaultedField<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT);
    const int colors = ColorsOf(storage.photometric, DefaultedField<uint16_t>(tiff, TIFFTAG_INKSET));

    uint16_t extras = 0;
    const uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    // A sample beyond the colours is transparency unless the file says it is something else.
    storage.hasTransparency =
        colors > 0 && storage.samplesPerPixel > colors &&
        (extras == 0 || extraKinds[0] != EXTRASAMPLE_UNSPECIFIED || storage.samplesPerPixel == colors + 1);
    storage.associatedAlpha = extras > 0 && extraKinds[0] == EXTRASAMPLE_ASSOCALPHA;

    const bool integers = format == SAMPLEFORMAT_UINT && (storage.bits == 8 || storage.bits == 16);
    const bool floats = format == SAMPLEFORMAT_IEEEFP && storage.bits == 32 && colors != 4;
    storage.direct = colors > 0 && storage.samplesPerPixel >= colors && (integers || floats);
    if (storage.direct) {
        const ColorSpace space = colors == 1 ? ColorSpace::Gray : colors == 3 ? ColorSpace::RGB : ColorSpace::CMYK;
        storage.mode = ModeFor(space, storage.bits);
    } else {
        const bool gray =
            storage.photometric == PHOTOMETRIC_MINISBLACK || storage.photometric == PHOTOMETRIC_MINISWHITE;
        storage.mode = gray ? ImageMode::Gray8 : ImageMode::RGB8;
        storage.hasTransparency = false;  // known after reading
    }
    return storage;
}

size_t ExpansionOf(uint16_t compression) {
    switch (compression) {
        case COMPRESSION_NONE: return 1;
        case COMPRESSION_LZW: return kLzwExpansion;
        case COMPRESSION_ADOBE_DEFLATE:
        case COMPRESSION_DEFLATE: return kDeflateExpansion;
        case COMPRESSION_PACKBITS: return kPackBitsExpansion;
        case COMPRESSION_JPEG: return kJpegExpansion;
        default: return 0;
    }
}

// Each strip or tile lies within the file and can hold what it decodes to, and so can the file as a whole: strips
// that share their stored bytes would otherwise make a few bytes into any number of pixels. A tile may reach beyond
// the picture, but not by much more than what a common tile size covers.
void CheckChunks(TIFF* tiff, const Storage& storage, std::string_view file) {
    const uint16_t compression = DefaultedField<uint16_t>(tiff, TIFFTAG_COMPRESSION);
    if (!TIFFIsCODECConfigured(compression)) {
        throw Error("its compression is not one that the host reads");
    }
    const size_t expansion = ExpansionOf(compression);
    const uint32_t chunks = storage.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    const uint32_t rowsPerStrip = std::min(DefaultedField<uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP), storage.height);
    const bool empty = storage.tiled ? DefaultedField<uint32_t>(tiff, TIFFTAG_TILEWIDTH) == 0 ||
                                           DefaultedField<uint32_t>(tiff, TIFFTAG_TILELENGTH) == 0
                                     : rowsPerStrip == 0;
    if (empty || chunks == 0) {
        throw Error(kDamaged);
    }
    const uint32_t stripsPerPlane = storage.tiled ? 0 : (storage.height - 1) / rowsPerStrip + 1;
    const uint64_t planeBytes = static_cast<uint64_t>(TIFFScanlineSize64(tiff)) * storage.height;
    const auto chunkBytes = static_cast<uint64_t>(storage.tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff));
    if (planeBytes == 0 || chunkBytes == 0 ||
        (storage.tiled && chunkBytes > std::max(planeBytes, kLargestTileBeyond))) {
        throw Error(kDamaged);
    }
    if (chunkBytes > kLargestPicture) {
        throw Error("the picture is too large");
    }
    uint64_t decodedTotal = 0;
    for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, chunk, &failed);
        const uint64_t stored = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, chunk, &failed);
        if (failed || stored == 0 || offset > file.size() || stored > file.size() - offset) {
            throw Error(kDamaged);
        }
        uint64_t decoded = 0;
        if (storage.tiled) {
            decoded = static_cast<uint64_t>(TIFFTileSize64(tiff));
        } else {
            const uint32_t firstRow = chunk % stripsPerPlane * rowsPerStrip;
            decoded = static_cast<uint64_t>(TIFFVStripSize64(tiff, std::min(rowsPerStrip, storage.height - firstRow)));
        }
        const size_t slack = expansion > 1 ? kExpansionSlack : 0;
        decodedTotal += decoded;
        if (expansion != 0 && (decoded > expansion * stored + slack ||
                               decodedTotal > expansion * uint64_t{file.size()} + (chunk + uint64_t{1}) * slack)) {
            throw Error(kDamaged);
        }
    }
}

// Replaces every sample by `change(sample, isColour)`, where a sample that is no colour is the transparency.
template <typename T, typename Change>
void ChangeSamples(Document& document, const Change& change) {
    T* sample = reinterpret_cast<T*>(document.pixels.data());
    const int colors = document.Colors();
    const int planes = document.Planes();
    for (size_t pixel = 0, pixels = size_t{document.pixels.size()} / document.PixelBytes(); pixel < pixels; ++pixel) {
        for (int plane = 0; plane < planes; ++plane, ++sample) {
            *sample = static_cast<T>(change(*sample, plane < colors));
        }
    }
}

// Scales to the host's range and turns counts of ink and of darkness into light.
void AdaptToHost(Document& document, const Storage& storage) {
    const bool inverted = document.Space() == ColorSpace::CMYK || storage.photometric == PHOTOMETRIC_MINISWHITE;
    if (document.Depth() == 16) {
        ChangeSamples<uint16_t>(document, [inverted](uint32_t sample, bool color) {
            const uint32_t scaled = (sample * kLargest16 + kLargestInFile / 2) / kLargestInFile;
            return inverted && color ? kLargest16 - scaled : scaled;
        });
    } else if (inverted && document.Depth() == 8) {
        ChangeSamples<uint8_t>(document, [](int sample, bool color) { return color ? kLargest8 - sample : sample; });
    } else if (inverted) {
        ChangeSamples<float>(document, [](float sample, bool color) { return color ? 1.0f - sample : sample; });
    }
}

// Colours that were multiplied by their opacity, divided again.
void Unpremultiply(Document& document) {
    const int alpha = document.Colors();
    for (int y = 0; y < document.height; ++y) {
        for (int x = 0; x < document.width; ++x) {
            const float opacity = document.Sample(x, y, alpha);
            for (int plane = 0; plane < alpha && opacity > 0.0f && opacity < 1.0f; ++plane) {
                const float value = document.Sample(x, y, plane) / opacity;
                document.SetSample(x, y, plane, document.Depth() == 32 ? value : std::min(value, 1.0f));
            }
        }
    }
}

class ChunkReader {
public:
    ChunkReader(TIFF* tiff, const Storage& storage, Document& document)
        : tiff_(tiff), storage_(storage), document_(document) {}

    void Read() {
        const size_t sampleBytes = document_.SampleBytes();
        const size_t fileSamples = storage_.planar ? 1 : storage_.samplesPerPixel;
        const bool inPlace = !storage_.tiled && !(storage_.planar && storage_.samplesPerPixel > 1) &&
                             fileSamples == static_cast<size_t>(document_.Planes());
        if (inPlace) {
            ReadStripsInPlace();
            return;
        }
        const tmsize_t chunkBytes = storage_.tiled ? TIFFTileSize(tiff_) : TIFFStripSize(tiff_);
        if (chunkBytes <= 0) {
            throw Error(kDamaged);
        }
        scratch_.resize(static_cast<size_t>(chunkBytes));
        const uint32_t chunkWidth =
            storage_.tiled ? DefaultedField<uint32_t>(tiff_, TIFFTAG_TILEWIDTH) : storage_.width;
        const uint32_t chunkHeight =
            std::min(DefaultedField<uint32_t>(tiff_, storage_.tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP),
                     storage_.height);
        const int planes = storage_.planar ? document_.Planes() : 1;
        for (int plane = 0; plane < planes; ++plane) {
            for (uint32_t top = 0; top < storage_.height; top += chunkHeight) {
                for (uint32_t left = 0; left < storage_.width; left += chunkWidth) {
                    Decode(storage_.tiled ? TIFFComputeTile(tiff_, left, top, 0, static_cast<uint16_t>(plane))
                                          : TIFFComputeStrip(tiff_, top, static_cast<uint16_t>(plane)));
                    Scatter(plane, left, top, chunkWidth, chunkHeight, fileSamples, sampleBytes);
                }
            }
        }
    }

private:
    void ReadStripsInPlace() {
        const uint32_t rowsPerStrip = std::min(DefaultedField<uint32_t>(tiff_, TIFFTAG_ROWSPERSTRIP), storage_.height);
        for (uint32_t top = 0; top < storage_.height; top += rowsPerStrip) {
            const uint32_t rows = std::min(rowsPerStrip, storage_.height - top);
            const tmsize_t bytes = static_cast<tmsize_t>(rows * document_.RowBytes());
            if (TIFFReadEncodedStrip(tiff_, TIFFComputeStrip(tiff_, top, 0),
                                     document_.pixels.data() + top * document_.RowBytes(), bytes) != bytes) {
                throw Error(kDamaged);
            }
        }
    }

    void Decode(uint32_t chunk) {
        const tmsize_t size = static_cast<tmsize_t>(scratch_.size());
        const tmsize_t decoded = storage_.tiled ? TIFFReadEncodedTile(tiff_, chunk, scratch_.data(), size)
                                                : TIFFReadEncodedStrip(tiff_, chunk, scratch_.data(), size);
        if (decoded < 0) {
            throw Error(kDamaged);
        }
    }

    // Copies the samples of the chunk that the document holds to their places among the others of their pixels.
    void Scatter(int plane, uint32_t left, uint32_t top, uint32_t chunkWidth, uint32_t chunkHeight, size_t fileSamples,
                 size_t sampleBytes) {
        const uint32_t width = std::min(chunkWidth, storage_.width - left);
        const uint32_t height = std::min(chunkHeight, storage_.height - top);
        const size_t samples = storage_.planar ? 1 : static_cast<size_t>(document_.Planes());
        const size_t filePixelBytes = fileSamples * sampleBytes;
        for (uint32_t row = 0; row < height; ++row) {
            const uint8_t* from = scratch_.data() + row * chunkWidth * filePixelBytes;
            uint8_t* to = document_.pixels.data() +
                          document_.OffsetOf(static_cast<int>(left), static_cast<int>(top + row), plane);
            for (uint32_t column = 0; column < width; ++column) {
                std::memcpy(to, from, samples * sampleBytes);
                from += filePixelBytes;
                to += document_.PixelBytes();
            }
        }
    }

    TIFF* tiff_;
    const Storage& storage_;
    Document& document_;
    std::vector<uint8_t> scratch_;
};

// Through libtiff's RGBA interface, which gives 8-bit colour multiplied by its opacity.
Document ReadAsRgba(TIFF* tiff, const Storage& storage) {
    char reason[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff, reason) || !TIFFRGBAImageBegin(&image, tiff, 1, reason)) {
        throw Error(std::string("the host cannot read this kind of TIFF (") + reason + ")");
    }
    // In the order of the file's rows, which the reader's caller turns upright.
    image.req_orientation = image.orientation;
    Document document = Document::Blank(ImageMode::RGB8, static_cast<int>(storage.width),
                                        static_cast<int>(storage.height), /*hasTransparency=*/true);
    std::vector<uint32_t> raster(size_t{storage.width} * storage.height);
    const int read = TIFFRGBAImageGet(&image, raster.data(), storage.width, storage.height);
    const bool hadAlpha = image.alpha != 0;
    TIFFRGBAImageEnd(&image);
    if (!read) {
        throw Error(kDamaged);
    }
    for (size_t pixel = 0; pixel < raster.size(); ++pixel) {
        const uint32_t abgr = raster[pixel];
        const uint8_t rgba[] = {static_cast<uint8_t>(TIFFGetR(abgr)), static_cast<uint8_t>(TIFFGetG(abgr)),
                                static_cast<uint8_t>(TIFFGetB(abgr)), static_cast<uint8_t>(TIFFGetA(abgr))};
        std::memcpy(&document.pixels[pixel * 4], rgba, sizeof rgba);
    }
    raster = {};
    if (hadAlpha) {
        Unpremultiply(document);
    }
    const bool hasTransparency = !document.IsOpaque();
    return Convert(std::move(document), storage.mode, hasTransparency);
}

void ReadResolution(TIFF* tiff, Document& document) {
    float x = 0.0f, y = 0.0f;
    const uint16_t unit = DefaultedField<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT);
    const double perInch = unit == RESUNIT_INCH ? 1.0 : unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 0.0;
    const bool stated = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) == 1 &&
                        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) == 1 && x * perInch >= 1.0 && y * perInch >= 1.0;
    document.horizontalResolution = stated ? x * perInch : kUnstatedResolution;
    document.verticalResolution = stated ? y * perInch : kUnstatedResolution;
    document.resolutionStated = stated;
}

// Some programs keep in the description the layout in which they wrote the pixels ("{"shape": [3, 300, 400]}",
// "ImageJ=1.11a\nimages=…"), and read the pixels back by it. The host writes a layout of its own, so that record would
// misread them.
bool RecordsTheLayout(const Exif::Entry& entry) {
    return entry.tag == TIFFTAG_IMAGEDESCRIPTION &&
           (entry.value.starts_with(R"({"shape":)") || entry.value.starts_with("ImageJ="));
}

// The first directory's camera tags and the directories of Exif, GPS and interoperability that it points to.
std::string CameraDataOf(std::string_view file) {
    std::optional<Exif::Block> block = Exif::Parse(file);
    if (!block) {
        return {};
    }
    std::erase_if(block->entries, [](const Exif::Entry& entry) {
        return entry.directory == Exif::Directory::Image && (!IsCameraTag(entry.tag) || RecordsTheLayout(entry));
    });
    return block->entries.empty() ? std::string() : Exif::Compose(*block);
}

bool IsKeptCompression(uint16_t scheme) {
    return scheme == COMPRESSION_LZW || scheme == COMPRESSION_ADOBE_DEFLATE || scheme == COMPRESSION_DEFLATE ||
           scheme == COMPRESSION_PACKBITS;
}

std::optional<TiffCompression> CompressionOf(TIFF* tiff) {
    const uint16_t scheme = DefaultedField<uint16_t>(tiff, TIFFTAG_COMPRESSION);
    if (!IsKeptCompression(scheme)) {
        return std::nullopt;
    }
    const uint16_t predictor = scheme == COMPRESSION_PACKBITS ? 1 : DefaultedField<uint16_t>(tiff, TIFFTAG_PREDICTOR);
    return TiffCompression{.scheme = scheme, .predictor = predictor};
}

Document ReadFirstPage(TIFF* tiff, std::string_view file) {
    const Storage storage = StorageOf(tiff);
    const size_t pixelBytes = TraitsOf(storage.mode).bitsPerChannel / 8 *
                              (TraitsOf(storage.mode).colorChannels + (storage.hasTransparency ? 1 : 0));
    const size_t rgbaBytes = storage.direct ? 0 : 4;
    if (storage.width == 0 || storage.height == 0) {
        throw Error(kDamaged);
    }
    if (std::max(pixelBytes, rgbaBytes) * storage.width > kLargestPicture / storage.height) {
        throw Error("the picture is too large");
    }
    CheckChunks(tiff, storage, file);

    Document document;
    if (storage.direct) {
        document = Document::Blank(storage.mode, static_cast<int>(storage.width), static_cast<int>(storage.height),
                                   storage.hasTransparency);
        ChunkReader(tiff, storage, document).Read();
        AdaptToHost(document, storage);
        if (storage.associatedAlpha && storage.hasTransparency) {
            Unpremultiply(document);
        }
    } else {
        document = ReadAsRgba(tiff, storage);
    }
    ReadResolution(tiff, document);
    document.metadata.tiff = CompressionOf(tiff);
    document.metadata.iccProfile = BytesField(tiff, TIFFTAG_ICCPROFILE);
    document.metadata.xmp = BytesField(tiff, TIFFTAG_XMLPACKET);
    document.metadata.exif = CameraDataOf(file);
    return document;
}

// ---- Writing ----

// Offsets in a block that is to be placed `base` bytes into a file: those of the directories, of the values that do
// not fit in an entry, and the pointers from one directory to another.
class Relocation {
public:
    Relocation(std::string& block, uint32_t base) : block_(block), base_(base) {}

    // The directory's offset in the block, before it moves. Only IFD0 points to the Exif and GPS directories, and only
    // the Exif directory to the interoperability one: elsewhere those tags are plain values.
    void Directory(uint32_t offset, Exif::Directory directory = Exif::Directory::Image) {
        constexpr size_t kEntryBytes = 12;
        if (offset + size_t{2} > block_.size()) {
            return;
        }
        const uint16_t count = Number<uint16_t>(offset);
        for (size_t entry = offset + 2;
             entry + kEntryBytes <= block_.size() && entry < offset + 2 + count * kEntryBytes; entry += kEntryBytes) {
            const uint16_t tag = Number<uint16_t>(entry);
            const auto type = static_cast<Exif::Type>(Number<uint16_t>(entry + 2));
            const size_t bytes = Exif::ComponentBytes(type) * Number<uint32_t>(entry + 4);
            const uint32_t value = Number<uint32_t>(entry + 8);
            const bool fromImage =
                directory == Exif::Directory::Image && (tag == TIFFTAG_EXIFIFD || tag == TIFFTAG_GPSIFD);
            if (fromImage || (directory == Exif::Directory::Exif && tag == kInteroperabilityTag)) {
                Directory(value, tag == TIFFTAG_EXIFIFD  ? Exif::Directory::Exif
                                 : tag == TIFFTAG_GPSIFD ? Exif::Directory::Gps
                                                         : Exif::Directory::Interoperability);
                SetNumber(entry + 8, value + base_);
            } else if (bytes > 4) {
                SetNumber(entry + 8, value + base_);
            }
        }
    }

    [[nodiscard]] uint32_t Pointer(uint16_t tag) const {
        const uint32_t first = Number<uint32_t>(4);
        const uint16_t count = Number<uint16_t>(first);
        for (size_t entry = first + 2; entry < first + 2 + count * size_t{12}; entry += 12) {
            if (Number<uint16_t>(entry) == tag) {
                return Number<uint32_t>(entry + 8);
            }
        }
        return 0;
    }

private:
    static constexpr uint16_t kInteroperabilityTag = 40965;

    template <typename T>
    T Number(size_t offset) const {
        T value{};
        if (offset + sizeof value <= block_.size()) {
            std::memcpy(&value, block_.data() + offset, sizeof value);
        }
        return value;
    }

    void SetNumber(size_t offset, uint32_t value) { std::memcpy(block_.data() + offset, &value, sizeof value); }

    std::string& block_;
    uint32_t base_;
};

// Where IFD0 of a little-endian classic TIFF keeps the value of `tag`.
size_t ValueOfTag(std::string_view file, uint16_t tag) {
    uint32_t first = 0;
    uint16_t count = 0;
    std::memcpy(&first, file.data() + 4, 4);
    std::memcpy(&count, file.data() + first, 2);
    for (size_t entry = first + size_t{2}; entry < first + 2 + count * size_t{12}; entry += 12) {
        uint16_t found = 0;
        std::memcpy(&found, file.data() + entry, 2);
        if (found == tag) {
            return entry + 8;
        }
    }
    return 0;
}

// The camera data that IFD0 holds as plain tags, and pointers to the directories that AppendCameraDirectories adds.
bool SetCameraTags(TIFF* tiff, const std::optional<Exif::Block>& block) {
    if (!block) {
        return false;
    }
    bool hasExif = false, hasGps = false;
    for (const Exif::Entry& entry : block->entries) {
        hasExif =
            hasExif || entry.directory == Exif::Directory::Exif || entry.directory == Exif::Directory::Interoperability;
        hasGps = hasGps || entry.directory == Exif::Directory::Gps;
        if (entry.directory == Exif::Directory::Image && IsCameraTag(entry.tag) && entry.type == Exif::Type::Ascii) {
            TIFFSetField(tiff, entry.tag, std::string(entry.value).c_str());
        }
    }
    if (hasExif) {
        TIFFSetField(tiff, TIFFTAG_EXIFIFD, uint64_t{0});
    }
    if (hasGps) {
        TIFFSetField(tiff, TIFFTAG_GPSIFD, uint64_t{0});
    }
    return hasExif || hasGps;
}

// The Exif, GPS and interoperability directories, after the page; IFD0's pointers to them were written as 0.
void AppendCameraDirectories(std::string& file, Exif::Block block) {
    std::erase_if(block.entries, [](const Exif::Entry& entry) { return entry.directory == Exif::Directory::Image; });
    block.bigEndian = false;
    std::string directories = Exif::Compose(block);
    file.resize((file.size() + 1) & ~size_t{1});
    const auto base = static_cast<uint32_t>(file.size());
    Relocation relocation(directories, base);
    uint32_t first = 0;
    std::memcpy(&first, directories.data() + 4, 4);
    relocation.Directory(first);
    for (const uint16_t tag : {uint16_t{TIFFTAG_EXIFIFD}, uint16_t{TIFFTAG_GPSIFD}}) {
        const uint32_t pointer = relocation.Pointer(tag);
        if (const size_t value = ValueOfTag(file, tag); value != 0) {
            std::memcpy(file.data() + value, &pointer, sizeof pointer);
        }
    }
    file += directories;
}

// Samples as TIFF counts them: 16 bits to 65535, and CMYK by its ink.
void AdaptToFile(Document& document) {
    const bool inverted = document.Space() == ColorSpace::CMYK;
    if (document.Depth() == 16) {
        ChangeSamples<uint16_t>(document, [inverted](uint32_t sample, bool color) {
            const uint32_t light = std::min<uint32_t>(sample, kLargest16);
            return ((inverted && color ? kLargest16 - light : light) * kLargestInFile + kLargest16 / 2) / kLargest16;
        });
    } else if (inverted && document.Depth() == 8) {
        ChangeSamples<uint8_t>(document, [](int sample, bool color) { return color ? kLargest8 - sample : sample; });
    }
}

uint16_t PhotometricOf(ColorSpace space) {
    switch (space) {
        case ColorSpace::Gray: return PHOTOMETRIC_MINISBLACK;
        case ColorSpace::CMYK: return PHOTOMETRIC_SEPARATED;
        default: return PHOTOMETRIC_RGB;
    }
}

class TiffWriter {
public:
    explicit TiffWriter(std::string& file) : file_{.written = &file} {
        tiff_ = Open(file_, "wl");
        if (!tiff_) {
            throw std::bad_alloc();
        }
    }

    TIFF* Get() const { return tiff_.get(); }

    void Check(bool succeeded) const {
        if (!succeeded || file_.failed) {
            throw Error(file_.failed ? file_.reason : "the picture cannot be written");
        }
    }

    // Writes the directory after the strips.
    void Close() {
        Check(TIFFFlush(tiff_.get()) == 1);
        tiff_.reset();
        Check(true);
    }

private:
    MemoryFile file_;
    TiffHandle tiff_;
};

void SetLayout(TIFF* tiff, const Document& document, uint32_t rowsPerStrip) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(document.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(document.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(document.Depth()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(document.Planes()));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, document.Depth() == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PhotometricOf(document.Space()));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    if (document.hasTransparency) {
        const uint16_t kinds[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t{1}, kinds);
    }
    if (document.resolutionStated) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(document.horizontalResolution));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(document.verticalResolution));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }

    if (!document.metadata.tiff) {
        return;
    }
    const TiffCompression& compression = *document.metadata.tiff;
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression.scheme);
    if (compression.scheme != COMPRESSION_PACKBITS && compression.predictor != PREDICTOR_NONE) {
        // The floating-point predictor needs floats; the other suits every depth.
        const bool floats = document.Depth() == 32;
        TIFFSetField(tiff, TIFFTAG_PREDICTOR,
                     floats || compression.predictor != PREDICTOR_FLOATINGPOINT ? compression.predictor
                                                                                : uint16_t{PREDICTOR_HORIZONTAL});
    }
}

// A profile of another colour space than the page's would misread its pixels.
void SetMetadata(TIFF* tiff, const Document& document) {
    const Metadata& metadata = document.metadata;
    if (SpaceOfProfile(metadata.iccProfile) == document.Space()) {
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(metadata.iccProfile.size()),
                     metadata.iccProfile.data());
    }
    if (!metadata.xmp.empty()) {
        TIFFSetField(tiff, TIFFTAG_XMLPACKET, static_cast<uint32_t>(metadata.xmp.size()), metadata.xmp.data());
    }
}

}  // namespace

bool IsTiff(std::string_view file) {
    return file.starts_with("II*\0"sv) || file.starts_with("MM\0*"sv) || file.starts_with("II+\0"sv) ||
           file.starts_with("MM\0+"sv);
}

Document DecodeTiff(std::string_view file) {
    CheckDirectoryValues(file);
    MemoryFile memory{.readable = file};
    const TiffHandle tiff = Open(memory, "rO");
    if (!tiff) {
        throw Error(kDamaged);
    }
    return ReadFirstPage(tiff.get(), file);
}

int CountTiffPages(const std::filesystem::path& path) {
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options) {
        throw std::bad_alloc();
    }
    MemoryFile quiet;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), NoteError, &quiet);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, &quiet);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return 0;
    }
    // The header alone: the directories are counted from their links, without reading their values.
    const TiffHandle tiff(TIFFOpenWExt(path.c_str(), "rOmh", options.get()));
    return tiff ? static_cast<int>(TIFFNumberOfDirectories(tiff.get())) : 0;
}

std::string EncodeTiff(Document document) {
    if (document.metadata.tiff && !IsKeptCompression(document.metadata.tiff->scheme)) {
        document.metadata.tiff.reset();
    }
    const size_t rowBytes = std::max<size_t>(document.RowBytes(), 1);
    const auto rowsPerStrip =
        static_cast<uint32_t>(std::clamp<size_t>(kStripBytes / rowBytes, 1, std::max(document.height, 1)));
    AdaptToFile(document);
    const std::optional<Exif::Block> camera =
        document.metadata.exif.empty() ? std::nullopt : Exif::Parse(document.metadata.exif);

    std::string file;
    const bool uncompressed = !document.metadata.tiff;
    file.reserve(uncompressed ? document.pixels.size() + kStripBytes : document.pixels.size() / 2);
    TiffWriter writer(file);
    TIFF* tiff = writer.Get();
    SetLayout(tiff, document, rowsPerStrip);
    SetMetadata(tiff, document);
    const bool hasCameraDirectories = SetCameraTags(tiff, camera);
    for (uint32_t top = 0, strip = 0; top < static_cast<uint32_t>(document.height); top += rowsPerStrip, ++strip) {
        const uint32_t rows = std::min(rowsPerStrip, static_cast<uint32_t>(document.height) - top);
        uint8_t* data = document.pixels.data() + top * document.RowBytes();
        const auto bytes = static_cast<tmsize_t>(rows * document.RowBytes());
        writer.Check((uncompressed ? TIFFWriteRawStrip(tiff, strip, data, bytes)
                                   : TIFFWriteEncodedStrip(tiff, strip, data, bytes)) >= 0);
    }
    writer.Close();
    if (hasCameraDirectories) {
        AppendCameraDirectories(file, *camera);
    }
    return file;
}

}  // namespace StandIn
