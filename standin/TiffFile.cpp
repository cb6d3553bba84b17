#include "standin/TiffFile.h"

#include <tiffio.h>

// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "standin/ByteRanges.h"
#include "standin/ColourProfile.h"
#include "standin/Exif.h"
#include "standin/Files.h"
#include "standin/JpegFile.h"
#include "standin/PictureLimits.h"

namespace StandIn {
namespace {

using namespace std::string_view_literals;

constexpr const char* kDamaged = "it is damaged or not a picture";
constexpr size_t kLargestPicture = std::numeric_limits<int32_t>::max();  // bytes, as for the other formats
// libtiff's own buffers: a strip for the codecs that cannot read in place, a palette, tag values. A strip is as
// large as the picture allows, and a tag's values are no larger than the file.
constexpr tmsize_t kLargestLibraryAllocation = kLargestPicture;
constexpr double kUnstatedResolution = 96.0;  // pixels per inch, as for a PNG without one
constexpr double kCentimetresPerInch = 2.54;
constexpr uint32_t kLargestInFile = 65535;
constexpr size_t kStripBytes = size_t{256} << 10;  // of a written strip before compression

// The most that one stored byte can become. LZW peaks near 1628 with 12-bit codes that each add a byte to the string
// before, then name the longest string while libtiff's decoder fills the 1024 entries it keeps beyond the 4096 that
// codes can name; deflate's longest match of 258 bytes costs a little over two bits; PackBits repeats a byte 128
// times.
constexpr size_t kLzwExpansion = 1628;
constexpr size_t kDeflateExpansion = 1032;
constexpr size_t kPackBitsExpansion = 64;
// An 8 x 8 block of JPEG takes at least a bit, its DC difference; that there are no AC terms takes more.
constexpr size_t kJpegExpansion = 512;
constexpr size_t kExpansionSlack = 1024;  // for the last row of a strip and a codec's small headers
// The most that a tile larger than the picture holds: 2048 x 2048 pixels of 32-bit RGBA.
constexpr uint64_t kLargestTileBeyond = uint64_t{64} << 20;

// IFD0's tags that belong to the page rather than to the photograph: how its samples are laid out (also by the old
// Matteing and DataType, which libtiff takes for ExtraSamples and SampleFormat), compressed and coloured, its size,
// resolution and orientation, the pages, sub-images and layers beside it, and the profile, XMP packet, IPTC data and
// image resources, which the document holds apart. A page is written upright with its own, so these are never copied
// from one directory into another. Every other tag of IFD0 (title, author, rating, and those the host does not know)
// describes the photograph, and goes with the camera data as it was stored.
constexpr uint16_t kTransferRange = 342;  // which libtiff does not name
// clang-format off
constexpr uint16_t kPageTags[] = {
    TIFFTAG_SUBFILETYPE, TIFFTAG_OSUBFILETYPE, TIFFTAG_IMAGEWIDTH, TIFFTAG_IMAGELENGTH, TIFFTAG_BITSPERSAMPLE,
    TIFFTAG_COMPRESSION, TIFFTAG_PHOTOMETRIC, TIFFTAG_THRESHHOLDING, TIFFTAG_CELLWIDTH, TIFFTAG_CELLLENGTH,
    TIFFTAG_FILLORDER, TIFFTAG_STRIPOFFSETS, TIFFTAG_ORIENTATION, TIFFTAG_SAMPLESPERPIXEL, TIFFTAG_ROWSPERSTRIP,
    TIFFTAG_STRIPBYTECOUNTS, TIFFTAG_MINSAMPLEVALUE, TIFFTAG_MAXSAMPLEVALUE, TIFFTAG_XRESOLUTION, TIFFTAG_YRESOLUTION,
    TIFFTAG_PLANARCONFIG, TIFFTAG_FREEOFFSETS, TIFFTAG_FREEBYTECOUNTS, TIFFTAG_GRAYRESPONSEUNIT,
    TIFFTAG_GRAYRESPONSECURVE, TIFFTAG_T4OPTIONS, TIFFTAG_T6OPTIONS, TIFFTAG_RESOLUTIONUNIT, TIFFTAG_PAGENUMBER,
    TIFFTAG_TRANSFERFUNCTION, TIFFTAG_PREDICTOR, TIFFTAG_WHITEPOINT, TIFFTAG_PRIMARYCHROMATICITIES, TIFFTAG_COLORMAP,
    TIFFTAG_HALFTONEHINTS, TIFFTAG_TILEWIDTH, TIFFTAG_TILELENGTH, TIFFTAG_TILEOFFSETS, TIFFTAG_TILEBYTECOUNTS,
    TIFFTAG_BADFAXLINES, TIFFTAG_CLEANFAXDATA, TIFFTAG_CONSECUTIVEBADFAXLINES, TIFFTAG_SUBIFD, TIFFTAG_INKSET,
    TIFFTAG_INKNAMES, TIFFTAG_NUMBEROFINKS, TIFFTAG_DOTRANGE, TIFFTAG_EXTRASAMPLES, TIFFTAG_SAMPLEFORMAT,
    TIFFTAG_SMINSAMPLEVALUE, TIFFTAG_SMAXSAMPLEVALUE, kTransferRange, TIFFTAG_CLIPPATH, TIFFTAG_XCLIPPATHUNITS,
    TIFFTAG_YCLIPPATHUNITS, TIFFTAG_INDEXED, TIFFTAG_JPEGTABLES, TIFFTAG_OPIPROXY, TIFFTAG_GLOBALPARAMETERSIFD,
    TIFFTAG_JPEGPROC, TIFFTAG_JPEGIFOFFSET, TIFFTAG_JPEGIFBYTECOUNT, TIFFTAG_JPEGRESTARTINTERVAL,
    TIFFTAG_JPEGLOSSLESSPREDICTORS, TIFFTAG_JPEGPOINTTRANSFORM, TIFFTAG_JPEGQTABLES, TIFFTAG_JPEGDCTABLES,
    TIFFTAG_JPEGACTABLES, TIFFTAG_YCBCRCOEFFICIENTS, TIFFTAG_YCBCRSUBSAMPLING, TIFFTAG_YCBCRPOSITIONING,
    TIFFTAG_REFERENCEBLACKWHITE, TIFFTAG_STRIPROWCOUNTS, TIFFTAG_XMLPACKET, TIFFTAG_IMAGEDEPTH, TIFFTAG_TILEDEPTH,
    TIFFTAG_RICHTIFFIPTC, TIFFTAG_PHOTOSHOP, TIFFTAG_ICCPROFILE, TIFFTAG_IMAGELAYER, TIFFTAG_IMAGESOURCEDATA,
    TIFFTAG_MATTEING, TIFFTAG_DATATYPE,
};
// clang-format on

bool IsPageTag(uint16_t tag) {
    return std::ranges::find(kPageTags, tag) != std::end(kPageTags);
}

// ---- The directories' values ----

using Exif::TiffReader;

// A file holds each value of its first directory, and of the Exif, GPS and interoperability directories that it
// points to, once: values that together outgrow it overlap, and would be copied over and over by libtiff, which keeps
// every tag, and by the camera data. A value that reaches past the end of the file is not counted: libtiff and the
// camera data leave it out.
void CheckDirectoryValues(std::string_view file) {
    const TiffReader reader(file);
    uint64_t bytes = 0;
    for (const Exif::DirectoryAt& directory : Exif::CameraDirectories(reader)) {
        for (uint64_t index = 0, entries = reader.EntriesAt(directory.offset); index < entries; ++index) {
            const uint64_t entry = reader.EntryAt(directory.offset, index);
            if (Exif::PointedToBy(directory.directory, reader.TagAt(entry)) || !reader.OutOfLine(entry)) {
                continue;
            }
            bytes += reader.ValueOf(entry).value_or(std::string_view()).size();
        }
    }
    if (bytes > file.size()) {
        throw Error(kDamaged);
    }
}

// Whether the entry's value lies in the file and is larger than the host keeps, in a tag that libtiff would copy whole
// as it opens the file: where the strips or tiles lie and how long they are it reads only as it needs them, and a
// value that reaches past the end of the file it passes over.
bool IsTooLargeToKeep(const TiffReader& reader, uint64_t entry) {
    constexpr uint16_t kReadAsNeeded[] = {TIFFTAG_STRIPOFFSETS, TIFFTAG_STRIPBYTECOUNTS, TIFFTAG_TILEOFFSETS,
                                          TIFFTAG_TILEBYTECOUNTS};
    const std::optional<std::string_view> value = reader.ValueOf(entry);
    return value && value->size() > kLargestKeptMetadata &&
           std::ranges::find(kReadAsNeeded, reader.TagAt(entry)) == std::end(kReadAsNeeded);
}

// Brent's method, in no memory however long the chain: how many links of the chain from `first` lie before its loop
// (its tail), and how many on it. A chain that ends leads from its end to itself.
template <typename Next>
std::pair<uint64_t, uint64_t> MeasureChain(uint64_t first, const Next& next) {
    uint64_t loop = 1;
    for (uint64_t power = 1, saved = first, walker = next(first); saved != walker; walker = next(walker), ++loop) {
        if (loop == power) {
            saved = walker;
            power *= 2;
            loop = 0;
        }
    }
    uint64_t behind = first, ahead = first, tail = 0;
    for (uint64_t step = 0; step < loop; ++step) {
        ahead = next(ahead);
    }
    for (; behind != ahead; behind = next(behind), ahead = next(ahead)) {
        ++tail;
    }
    return {tail, loop};
}

// Whether the directory gives a picture's size and where its strips or tiles lie, in one pass over its entries.
bool HoldsPicture(const TiffReader& reader, uint64_t directory) {
    bool width = false, height = false, chunks = false;
    for (uint64_t entry = 0, entries = reader.EntriesAt(directory); entry < entries; ++entry) {
        const uint16_t tag = reader.TagAt(reader.EntryAt(directory, entry));
        width = width || tag == TIFFTAG_IMAGEWIDTH;
        height = height || tag == TIFFTAG_IMAGELENGTH;
        chunks = chunks || tag == TIFFTAG_STRIPOFFSETS || tag == TIFFTAG_TILEOFFSETS;
    }
    return width && height && chunks;
}

// The directories that hold a picture, along the links from the first to the next, each counted once. Directories
// that lie apart hold no more entries together than the file has room for; past that they overlap, which only a
// crafted file does to make each look costly, and each further one is counted as a page unread. Each sub-image that a
// directory links (SubIFDs) counts as a page too, since a file written over would lose it.
int CountPictures(std::string_view file) {
    constexpr uint64_t kMostSubImages = 65535;
    constexpr int kMostPages = std::numeric_limits<int>::max() - static_cast<int>(kMostSubImages) - 1;
    const TiffReader reader(file);
    constexpr uint64_t kEnd = 0;  // past the last directory
    const auto inFile = [&](uint64_t link) { return link >= reader.HeaderBytes() && link < file.size() ? link : kEnd; };
    const auto next = [&](uint64_t directory) {
        return directory == kEnd ? kEnd : inFile(reader.NextDirectory(directory));
    };
    const uint64_t first = inFile(reader.FirstDirectory());
    const auto [tail, loop] = MeasureChain(first, next);
    int pictures = 0;
    uint64_t directory = first;
    uint64_t room = file.size() / reader.EntryBytes();
    for (uint64_t counted = 0; counted < tail + loop && directory != kEnd; ++counted, directory = next(directory)) {
        const uint64_t entries = reader.EntriesAt(directory);
        const bool read = entries <= room;
        room -= read ? entries : room;
        pictures += !read || HoldsPicture(reader, directory) ? 1 : 0;
        if (const std::optional<uint64_t> subImages = read ? reader.Find(directory, TIFFTAG_SUBIFD) : std::nullopt) {
            pictures += static_cast<int>(std::min(reader.CountAt(*subImages), kMostSubImages));
        }
        pictures = std::min(pictures, kMostPages);
    }
    return pictures;
}

// The links to the few sub-images that cameras write, of which IsCameraRaw looks at as many: `count` numbers of
// `width` bytes from `at`.
struct SubImageLinks {
    uint64_t at = 0;
    uint64_t count = 0;
    size_t width = 0;
};
SubImageLinks SubImagesLookedAt(const TiffReader& reader, std::string_view file) {
    constexpr uint64_t kSubImagesLooked = 16;
    const std::optional<uint64_t> subImages = reader.Find(reader.FirstDirectory(), TIFFTAG_SUBIFD);
    const std::optional<std::string_view> links = subImages ? reader.ValueOf(*subImages) : std::nullopt;
    if (!links || links->empty()) {
        return {};
    }
    const uint64_t count = reader.CountAt(*subImages);
    return {.at = static_cast<uint64_t>(links->data() - file.data()),
            .count = std::min(count, kSubImagesLooked),
            .width = static_cast<size_t>(links->size() / count)};
}

// A camera's raw data, of its sensor's own samples: a digital negative says so in IFD0, and the samples of a colour
// filter array or of a linear raw picture may stand in IFD0 or in one of its sub-images, beside a preview.
bool IsCameraRaw(std::string_view file) {
    constexpr uint16_t kLinearRaw = 34892;  // the photometric interpretation of demosaiced raw samples
    const TiffReader reader(file);
    const auto isRawData = [&](uint64_t directory) {
        const std::optional<uint64_t> entry = reader.Find(directory, TIFFTAG_PHOTOMETRIC);
        const std::optional<uint64_t> photometric = entry ? reader.NumberAt(*entry) : std::nullopt;
        return photometric == PHOTOMETRIC_CFA || photometric == kLinearRaw;
    };
    const uint64_t first = reader.FirstDirectory();
    if (reader.Find(first, TIFFTAG_DNGVERSION) || isRawData(first)) {
        return true;
    }
    const SubImageLinks links = SubImagesLookedAt(reader, file);
    for (uint64_t index = 0; index < links.count; ++index) {
        if (isRawData(reader.Number(links.at + index * links.width, links.width))) {
            return true;
        }
    }
    return false;
}

// ---- libtiff over memory ----

struct MemoryFile {
    std::string_view readable;  // the file being read
    // Where the type of each entry of the first directory lies whose value the host leaves out (TypesToHide), in
    // order, and that libtiff then reads as 0, which no type is, and passes over: so it never copies the value. A file
    // with any is read through ReadMemory, not mapped, so that libtiff sees the change.
    std::vector<uint64_t> hiddenTypes;
    // What libtiff reads an uncompressed tile into when the file is not mapped (ReadAsRgba): it points to it for as
    // long as it is open, which this outlives.
    std::vector<char> tileBuffer;
    std::string* written = nullptr;
    uint64_t position = 0;
    bool failed = false;
    // Set by the JPEG codec's warnings, which mean that the data of a strip or tile is damaged and that libjpeg made
    // up the pixels it lacked.
    bool madeUp = false;
    char reason[160] = {};  // libtiff's first error or the JPEG codec's first warning, in its own words

    // What went before, such as an error in a tag that libtiff passed over, is no reason for what follows.
    void Forget() {
        failed = madeUp = false;
        reason[0] = '\0';
    }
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
    const uint64_t end = file.position + length;
    for (auto type = std::ranges::lower_bound(file.hiddenTypes, file.position - std::min<uint64_t>(file.position, 1));
         type != file.hiddenTypes.end() && *type < end; ++type) {
        for (uint64_t at = std::max(*type, file.position); at < std::min(*type + 2, end); ++at) {
            static_cast<char*>(data)[at - file.position] = '\0';
        }
    }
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
    if (file.written || !file.hiddenTypes.empty()) {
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

// Whether `text` is what printf makes of `format`, each number of it any number and each string any text.
bool IsPrintedFrom(std::string_view text, std::string_view format) {
    size_t at = 0;
    for (size_t f = 0; f < format.size(); ++f) {
        if (format[f] != '%' || (f + 1 < format.size() && format[f + 1] == '%')) {
            f += format[f] == '%' ? 1 : 0;
            if (at >= text.size() || text[at] != format[f]) {
                return false;
            }
            ++at;
            continue;
        }
        f = format.find_first_not_of("-+ #0123456789.lhz", f + 1);
        if (f == std::string_view::npos) {
            return false;
        }
        if (format[f] == 's') {
            for (size_t end = at; end <= text.size(); ++end) {
                if (IsPrintedFrom(text.substr(end), format.substr(f + 1))) {
                    return true;
                }
            }
            return false;
        }
        const bool hex = format[f] == 'x' || format[f] == 'X';
        const size_t start = at;
        at += at < text.size() && text[at] == '-' ? 1 : 0;
        while (at < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[at])) != 0
                                        : std::isdigit(static_cast<unsigned char>(text[at])) != 0)) {
            ++at;
        }
        if (at == start) {
            return false;
        }
    }
    return at == text.size();
}

// The message code of a text of libjpeg's, which libtiff passes on formatted; nothing for a text of no message.
std::optional<int> JpegMessageCode(std::string_view text) {
    jpeg_error_mgr messages{};
    jpeg_std_error(&messages);
    for (int code = 0; code <= messages.last_jpeg_message; ++code) {
        if (messages.jpeg_message_table[code] && IsPrintedFrom(text, messages.jpeg_message_table[code])) {
            return code;
        }
    }
    return std::nullopt;
}

// The stored bytes of the strip or tile that libtiff is decoding, as far as the file holds them.
std::string_view CurrentChunk(TIFF* tiff, std::string_view file) {
    const uint32_t chunk = TIFFIsTiled(tiff) ? TIFFCurrentTile(tiff) : TIFFCurrentStrip(tiff);
    int failed = 0;
    const uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, chunk, &failed);
    const uint64_t bytes = TIFFGetStrileByteCountWithErr(tiff, chunk, &failed);
    if (failed != 0 || offset >= file.size()) {
        return {};
    }
    return file.substr(offset, std::min<uint64_t>(bytes, file.size() - offset));
}

// Whether libjpeg's warning of stray bytes, as libtiff passes it on, is of an encoder's padding in the stream of the
// strip or tile being decoded.
bool WarnsOfPadding(TIFF* tiff, const MemoryFile& file, const char* text) {
    jpeg_error_mgr messages{};
    jpeg_std_error(&messages);
    unsigned int count = 0, marker = 0;  // read back by the very format that printed them
    return std::sscanf(text, messages.jpeg_message_table[JWRN_EXTRANEOUS_DATA], &count, &marker) == 2 &&
           IsJpegPadding(CurrentChunk(tiff, file.readable), static_cast<int>(marker), count);
}

// Whether a warning of the JPEG codec means that pixels of a strip or tile were made up. libtiff hears only the first
// warning of each strip's stream, so any warning of libjpeg's is taken for damage but padding before the stream's
// end, which no other can follow: even one that costs no pixel by itself, of a segment beside the pixels, would hide
// those of a damaged scan after it. A stream that codes fewer pixels than its strip or tile leaves the rest
// unwritten.
bool MeansMadeUpPixels(TIFF* tiff, const MemoryFile& file, std::string_view module, const char* text) {
    if (module == "JPEGLib") {
        return JpegMessageCode(text) != JWRN_EXTRANEOUS_DATA || !WarnsOfPadding(tiff, file, text);
    }
    return module == "JPEGPreDecode" && std::string_view(text).starts_with("Improper JPEG strip/tile size");
}

// libtiff warns of what it passes over or mends, which costs the picture nothing, but for the JPEG codec.
int NoteWarning(TIFF* tiff, void* handle, const char* module, const char* format, va_list arguments) {
    MemoryFile& file = FileOf(handle);
    char text[sizeof file.reason] = {};
    std::vsnprintf(text, sizeof text, format, arguments);
    if (module && !file.failed && !file.madeUp && MeansMadeUpPixels(tiff, file, module, text)) {
        std::memcpy(file.reason, text, sizeof text);
        file.madeUp = true;
    }
    return 1;
}

// "it is damaged or not a picture", with libtiff's reason when it gave one.
Error Damaged(const MemoryFile& file) {
    return file.reason[0] ? Error(std::string(kDamaged) + " (" + file.reason + ")") : Error(kDamaged);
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
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), NoteWarning, &file);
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
    uint16_t alphaSample = 0;  // of a pixel's samples in the file, when it has transparency
    ImageMode mode = ImageMode::RGB8;
    bool hasTransparency = false;
    // The file's only extra sample is of a kind that it leaves unspecified, which is no transparency: it is left out.
    bool leavesOutExtraSample = false;
    bool direct = false;  // else read through libtiff's RGBA interface
};

// The colour channels of a mode that the host holds as the file does, 0 for none.
int ColorsOf(uint16_t photometric, uint16_t inkSet) {
    switch (photometric) {
        case PHOTOMETRIC_MINISBLACK:
        case PHOTOMETRIC_MINISWHITE: return 1;
        case PHOTOMETRIC_RGB:
        case PHOTOMETRIC_CIELAB:
        case PHOTOMETRIC_ICCLAB: return 3;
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
    // The first extra sample that the file calls transparency is; else a lone extra sample that the file names no
    // kind of, or the first of several of kinds that no version of the format knows, is. One that the file says is of
    // no particular kind (0) is not.
    const uint16_t* alpha = std::find_if(extraKinds, extraKinds + extras, [](uint16_t kind) {
        return kind == EXTRASAMPLE_ASSOCALPHA || kind == EXTRASAMPLE_UNASSALPHA;
    });
    const bool described = alpha != extraKinds + extras;
    const bool unspecified = !described && extras > 0 && extraKinds[0] == EXTRASAMPLE_UNSPECIFIED;
    storage.hasTransparency =
        colors > 0 && storage.samplesPerPixel > colors && !unspecified &&
        (described || extras == 0 || extraKinds[0] > EXTRASAMPLE_UNASSALPHA || storage.samplesPerPixel == colors + 1);
    storage.leavesOutExtraSample = colors > 0 && storage.samplesPerPixel == colors + 1 && unspecified;
    storage.alphaSample = static_cast<uint16_t>(colors + (described ? alpha - extraKinds : 0));
    storage.hasTransparency = storage.hasTransparency && storage.alphaSample < storage.samplesPerPixel;
    storage.associatedAlpha = described && *alpha == EXTRASAMPLE_ASSOCALPHA;

    // libtiff's RGBA interface would read their bits as unsigned numbers.
    if (format == SAMPLEFORMAT_INT || format == SAMPLEFORMAT_COMPLEXINT || format == SAMPLEFORMAT_COMPLEXIEEEFP) {
        throw Error("the host cannot read this kind of TIFF (its samples are signed or complex numbers)");
    }
    const bool integers = format == SAMPLEFORMAT_UINT && (storage.bits == 8 || storage.bits == 16);
    const bool lab = storage.photometric == PHOTOMETRIC_CIELAB || storage.photometric == PHOTOMETRIC_ICCLAB;
    const bool floats = format == SAMPLEFORMAT_IEEEFP && storage.bits == 32 && colors != 4 && !lab;
    storage.direct = colors > 0 && storage.samplesPerPixel >= colors && (integers || floats);
    if (storage.direct) {
        const ColorSpace space = colors == 1   ? ColorSpace::Gray
                                 : lab         ? ColorSpace::Lab
                                 : colors == 3 ? ColorSpace::RGB
                                               : ColorSpace::CMYK;
        storage.mode = ModeFor(space, storage.bits);
    } else {
        const bool gray =
            storage.photometric == PHOTOMETRIC_MINISBLACK || storage.photometric == PHOTOMETRIC_MINISWHITE;
        storage.mode = gray ? ImageMode::Gray8 : ImageMode::RGB8;
        storage.hasTransparency = false;  // known after reading
    }
    return storage;
}

// The strips that the first directory lays out, where libtiff reads a single uncompressed one as several; as libtiff
// counts them for tiles.
uint64_t StripsInFile(const TiffReader& reader, const Storage& storage, uint32_t chunks) {
    const std::optional<uint64_t> entry = reader.Find(reader.FirstDirectory(), TIFFTAG_ROWSPERSTRIP);
    if (storage.tiled || !entry) {
        return storage.tiled ? chunks : 1;
    }
    const uint64_t rows = std::clamp<uint64_t>(reader.NumberAt(*entry).value_or(0), 1, storage.height);
    return (storage.height + rows - 1) / rows * (storage.planar ? storage.samplesPerPixel : 1);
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
//
// libtiff pads offsets that the file leaves out with 0, which reads the header as pixels: every strip or tile needs
// its own offset past it.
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
    const TiffReader reader(file);
    std::optional<uint64_t> offsets = reader.Find(reader.FirstDirectory(), TIFFTAG_TILEOFFSETS);
    offsets = offsets ? offsets : reader.Find(reader.FirstDirectory(), TIFFTAG_STRIPOFFSETS);
    if (!offsets || reader.CountAt(*offsets) < std::min<uint64_t>(chunks, StripsInFile(reader, storage, chunks))) {
        throw Error(kDamaged);
    }
    uint64_t decodedTotal = 0;
    for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, chunk, &failed);
        const uint64_t stored = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, chunk, &failed);
        if (failed || stored == 0 || offset < reader.HeaderBytes() || offset > file.size() ||
            stored > file.size() - offset) {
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

// Counts of ink and of darkness turned into light, in the host's range.
void Invert(Document& document) {
    switch (document.Depth()) {
        case 8:
            ChangeSamples<uint8_t>(document,
                                   [](int sample, bool color) { return color ? kLargest8 - sample : sample; });
            break;
        case 16:
            ChangeSamples<uint16_t>(document, [](uint32_t sample, bool color) {
                return color ? kLargest16 - std::min<uint32_t>(sample, kLargest16) : sample;
            });
            break;
        default:
            ChangeSamples<float>(document, [](float sample, bool color) { return color ? 1.0f - sample : sample; });
    }
}

// Scales to the host's range, and turns counts into light when told.
void ScaleToHost(Document& document, bool inverted) {
    if (document.Depth() == 16) {
        ChangeSamples<uint16_t>(document, [inverted](uint32_t sample, bool color) {
            const uint32_t scaled = (sample * kLargest16 + kLargestInFile / 2) / kLargestInFile;
            return inverted && color ? kLargest16 - scaled : scaled;
        });
    } else if (inverted) {
        Invert(document);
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

// TIFF's CIE L*a*b* stores a* and b* as signed numbers, where the host, as ICC's L*a*b* does, counts them from the
// middle of their range: the top bit of each turns the one into the other, either way.
void ToggleChromaSign(Document& document) {
    const auto toggle = [&]<typename T>(T topBit) {
        T* sample = reinterpret_cast<T*>(document.pixels.data());
        const int planes = document.Planes();
        for (size_t pixel = 0, pixels = size_t{document.pixels.size()} / document.PixelBytes(); pixel < pixels;
             ++pixel, sample += planes) {
            sample[1] ^= topBit;
            sample[2] ^= topBit;
        }
    };
    if (document.Depth() == 8) {
        toggle(uint8_t{0x80});
    } else {
        toggle(uint16_t{0x8000});
    }
}

// The samples as the host counts them: in its range, as light, and not multiplied by their opacity. Ink and darkness
// were multiplied by the opacity as they were counted, and so are divided before they become light.
void AdaptToHost(Document& document, const Storage& storage) {
    if (storage.photometric == PHOTOMETRIC_CIELAB) {
        ToggleChromaSign(document);
    }
    const bool inverted = document.Space() == ColorSpace::CMYK || storage.photometric == PHOTOMETRIC_MINISWHITE;
    const bool premultiplied = storage.associatedAlpha && storage.hasTransparency;
    ScaleToHost(document, inverted && !premultiplied);
    if (premultiplied) {
        Unpremultiply(document);
        if (inverted) {
            Invert(document);
        }
    }
}

// The largest strip or tile that may cost its memory before its data is proven. libtiff's RGBA interface zeroes a
// whole strip or tile before it decodes into it, and libjpeg goes on through junk to the end of a strip with made-up
// pixels: beyond this, a few bytes that claim a huge strip would cost the memory of a large picture.
constexpr tmsize_t kLargestUnprovenChunk = tmsize_t{64} << 20;

// A larger strip is first decoded row by row into one row, and stops at the first row that fails or that libjpeg had
// to mend. A larger tile is decoded from its start to twice as far each time, from a megabyte on, which at most
// doubles the work of decoding it.
void ProveLargeChunks(TIFF* tiff, const MemoryFile& file, const Storage& storage) {
    constexpr tmsize_t kFirstProof = tmsize_t{1} << 20;
    const tmsize_t chunkBytes = storage.tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    if (chunkBytes <= kLargestUnprovenChunk) {
        return;
    }
    if (storage.tiled) {
        for (uint32_t tile = 0, tiles = TIFFNumberOfTiles(tiff); tile < tiles; ++tile) {
            std::unique_ptr<uint8_t[]> scratch;
            for (tmsize_t bytes = kFirstProof;; bytes = std::min(bytes * 2, chunkBytes)) {
                scratch.reset();
                scratch = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(bytes));
                if (TIFFReadEncodedTile(tiff, tile, scratch.get(), bytes) < 0 || file.madeUp) {
                    throw Damaged(file);
                }
                if (bytes == chunkBytes) {
                    break;
                }
            }
        }
        return;
    }
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    if (rowBytes <= 0) {
        throw Damaged(file);
    }
    const auto row = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(rowBytes));
    const uint16_t planes = storage.planar ? storage.samplesPerPixel : 1;
    for (uint16_t plane = 0; plane < planes; ++plane) {
        for (uint32_t y = 0; y < storage.height; ++y) {
            if (TIFFReadScanline(tiff, row.get(), y, plane) < 0 || file.madeUp) {
                throw Damaged(file);
            }
        }
    }
}

// Reads strip after strip or tile after tile, and stops at the first that is damaged. The memory for them is touched
// only as their samples decode.
class ChunkReader {
public:
    ChunkReader(TIFF* tiff, const MemoryFile& file, const Storage& storage, Document& document)
        : tiff_(tiff), file_(file), storage_(storage), document_(document) {}

    void Read() {
        const size_t sampleBytes = document_.SampleBytes();
        const size_t fileSamples = storage_.planar ? 1 : storage_.samplesPerPixel;
        const bool inPlace = !storage_.tiled && !(storage_.planar && storage_.samplesPerPixel > 1) &&
                             fileSamples == static_cast<size_t>(document_.Planes());
        if (inPlace && DefaultedField<uint16_t>(tiff_, TIFFTAG_COMPRESSION) == COMPRESSION_JPEG &&
            TIFFStripSize(tiff_) > kLargestUnprovenChunk) {
            ReadRowsInPlace();
            return;
        }
        if (inPlace) {
            ReadStripsInPlace();
            return;
        }
        const tmsize_t chunkBytes = storage_.tiled ? TIFFTileSize(tiff_) : TIFFStripSize(tiff_);
        if (chunkBytes <= 0) {
            throw Error(kDamaged);
        }
        // Other data that fails stops its codec at once.
        if (DefaultedField<uint16_t>(tiff_, TIFFTAG_COMPRESSION) == COMPRESSION_JPEG) {
            ProveLargeChunks(tiff_, file_, storage_);
        }
        scratch_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(chunkBytes));
        scratchBytes_ = chunkBytes;
        const uint32_t chunkWidth =
            storage_.tiled ? DefaultedField<uint32_t>(tiff_, TIFFTAG_TILEWIDTH) : storage_.width;
        const uint32_t chunkHeight =
            std::min(DefaultedField<uint32_t>(tiff_, storage_.tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP),
                     storage_.height);
        const int planes = storage_.planar ? document_.Planes() : 1;
        for (int plane = 0; plane < planes; ++plane) {
            for (uint32_t top = 0; top < storage_.height; top += chunkHeight) {
                for (uint32_t left = 0; left < storage_.width; left += chunkWidth) {
                    const auto filePlane =
                        static_cast<uint16_t>(plane < document_.Colors() ? plane : storage_.alphaSample);
                    Decode(storage_.tiled ? TIFFComputeTile(tiff_, left, top, 0, filePlane)
                                          : TIFFComputeStrip(tiff_, top, filePlane));
                    Scatter(plane, left, top, chunkWidth, chunkHeight, fileSamples, sampleBytes);
                }
            }
        }
    }

private:
    // For a large strip of JPEG, so that the first damaged row stops it.
    void ReadRowsInPlace() {
        for (uint32_t y = 0; y < storage_.height; ++y) {
            if (TIFFReadScanline(tiff_, document_.pixels.data() + y * document_.RowBytes(), y, 0) < 0 || file_.madeUp) {
                throw Damaged(file_);
            }
        }
    }

    void ReadStripsInPlace() {
        const uint32_t rowsPerStrip = std::min(DefaultedField<uint32_t>(tiff_, TIFFTAG_ROWSPERSTRIP), storage_.height);
        for (uint32_t top = 0; top < storage_.height; top += rowsPerStrip) {
            const uint32_t rows = std::min(rowsPerStrip, storage_.height - top);
            const tmsize_t bytes = static_cast<tmsize_t>(rows * document_.RowBytes());
            if (TIFFReadEncodedStrip(tiff_, TIFFComputeStrip(tiff_, top, 0),
                                     document_.pixels.data() + top * document_.RowBytes(), bytes) != bytes ||
                file_.madeUp) {
                throw Damaged(file_);
            }
        }
    }

    void Decode(uint32_t chunk) {
        const tmsize_t decoded = storage_.tiled ? TIFFReadEncodedTile(tiff_, chunk, scratch_.get(), scratchBytes_)
                                                : TIFFReadEncodedStrip(tiff_, chunk, scratch_.get(), scratchBytes_);
        if (decoded < 0 || file_.madeUp) {
            throw Damaged(file_);
        }
    }

    // Copies the samples of the chunk that the document holds to their places among the others of their pixels.
    void Scatter(int plane, uint32_t left, uint32_t top, uint32_t chunkWidth, uint32_t chunkHeight, size_t fileSamples,
                 size_t sampleBytes) {
        const uint32_t width = std::min(chunkWidth, storage_.width - left);
        const uint32_t height = std::min(chunkHeight, storage_.height - top);
        const size_t colors = static_cast<size_t>(document_.Colors());
        // The transparency, where it does not follow the colours.
        const bool apart = !storage_.planar && document_.hasTransparency && storage_.alphaSample != colors;
        const size_t samples = storage_.planar ? 1 : static_cast<size_t>(document_.Planes()) - (apart ? 1 : 0);
        const size_t filePixelBytes = fileSamples * sampleBytes;
        const size_t alphaBytes = storage_.alphaSample * sampleBytes;
        for (uint32_t row = 0; row < height; ++row) {
            const uint8_t* from = scratch_.get() + row * chunkWidth * filePixelBytes;
            uint8_t* to = document_.pixels.data() +
                          document_.OffsetOf(static_cast<int>(left), static_cast<int>(top + row), plane);
            for (uint32_t column = 0; column < width; ++column) {
                std::memcpy(to, from, samples * sampleBytes);
                if (apart) {
                    std::memcpy(to + colors * sampleBytes, from + alphaBytes, sampleBytes);
                }
                from += filePixelBytes;
                to += document_.PixelBytes();
            }
        }
    }

    TIFF* tiff_;
    const MemoryFile& file_;
    const Storage& storage_;
    Document& document_;
    std::unique_ptr<uint8_t[]> scratch_;  // one strip or tile as stored
    tmsize_t scratchBytes_ = 0;
};

struct RgbaImageEnder {
    void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// Through libtiff's RGBA interface, which gives 8-bit colour multiplied by its opacity, in bands of whole strips or
// rows of tiles: the pixels of a band are held twice only until the next. Each band's samples go straight to the
// host's mode, but for transparency, which is known only once every pixel is read.
Document ReadAsRgba(TIFF* tiff, MemoryFile& file, const Storage& storage) {
    constexpr uint32_t kBandRows = 256;  // at the least, where the strips or tiles are lower
    char reason[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff, reason) || !TIFFRGBAImageBegin(&image, tiff, 1, reason)) {
        throw Error(std::string("the host cannot read this kind of TIFF (") + reason + ")");
    }
    const std::unique_ptr<TIFFRGBAImage, RgbaImageEnder> ender(&image);
    // In the order of the file's rows, which the reader's caller turns upright.
    image.req_orientation = image.orientation;
    ProveLargeChunks(tiff, file, storage);
    // A file that is not mapped is read into a buffer that libtiff makes a whole number of kilobytes, and it then takes
    // an uncompressed tile of any other size for damaged: it is handed a buffer of the tile's own size instead.
    if (storage.tiled && !file.hiddenTypes.empty() &&
        DefaultedField<uint16_t>(tiff, TIFFTAG_COMPRESSION) == COMPRESSION_NONE) {
        file.tileBuffer.resize(static_cast<size_t>(TIFFTileSize64(tiff)));
        TIFFReadBufferSetup(tiff, file.tileBuffer.data(), static_cast<tmsize_t>(file.tileBuffer.size()));
    }
    const bool hadAlpha = image.alpha != 0;
    Document document = Document::Blank(hadAlpha ? ImageMode::RGB8 : storage.mode, static_cast<int>(storage.width),
                                        static_cast<int>(storage.height), hadAlpha);
    const uint32_t chunkRows = std::clamp<uint32_t>(
        DefaultedField<uint32_t>(tiff, storage.tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP), 1, storage.height);
    const uint32_t bandRows = std::min(storage.height, std::max(kBandRows / chunkRows, 1u) * chunkRows);
    const auto raster = std::make_unique_for_overwrite<uint32_t[]>(size_t{storage.width} * bandRows);
    const size_t planes = document.Planes();
    for (uint32_t top = 0; top < storage.height; top += bandRows) {
        const uint32_t rows = std::min(bandRows, storage.height - top);
        image.row_offset = static_cast<int>(top);
        if (!TIFFRGBAImageGet(&image, raster.get(), storage.width, rows) || file.madeUp) {
            throw Damaged(file);
        }
        uint8_t* to = document.pixels.data() + top * document.RowBytes();
        for (size_t pixel = 0, pixels = size_t{storage.width} * rows; pixel < pixels; ++pixel, to += planes) {
            const uint32_t abgr = raster[pixel];
            const uint8_t rgba[] = {static_cast<uint8_t>(TIFFGetR(abgr)), static_cast<uint8_t>(TIFFGetG(abgr)),
                                    static_cast<uint8_t>(TIFFGetB(abgr)), static_cast<uint8_t>(TIFFGetA(abgr))};
            std::memcpy(to, rgba, planes);
        }
    }
    if (!hadAlpha) {
        return document;
    }
    Unpremultiply(document);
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
constexpr std::string_view kLayoutRecords[] = {R"({"shape":)", "ImageJ="};
bool RecordsTheLayout(uint16_t tag, std::string_view value) {
    return tag == TIFFTAG_IMAGEDESCRIPTION &&
           std::ranges::any_of(kLayoutRecords, [&](std::string_view record) { return value.starts_with(record); });
}

// The first directory's tags that describe the photograph, and the directories of Exif, GPS and interoperability that
// it points to.
bool IsCameraData(Exif::Directory directory, uint16_t tag, std::string_view value) {
    return directory != Exif::Directory::Image || (!IsPageTag(tag) && !RecordsTheLayout(tag, value));
}

// Whether the camera data, as a whole, takes more than the host keeps: it is then left out, every value of it.
bool IsCameraDataLeftOut(std::string_view file) {
    return Exif::KeptBytes(file, IsCameraData) > kLargestKeptMetadata;
}

// The camera data as a classic TIFF holds it also when the file is a big one. Only it is copied, and only if it takes
// no more than the host keeps. The maker note keeps its place, where its own offsets point, if the block then stays
// within the 64 KB that camera data takes in a JPEG; else it is left out with a line.
std::string CameraDataOf(std::string_view file, Metadata& metadata) {
    if (IsCameraDataLeftOut(file)) {
        metadata.leftOut.push_back(LeftOutAsTooLarge("camera data"));
        return {};
    }
    std::optional<Exif::Block> block = Exif::Parse(file, IsCameraData);
    constexpr size_t kLargestCameraData = 65527;  // that a JPEG's segment holds after "Exif\0\0"
    if (block && Exif::LeaveOutMakerNoteBeyond(*block, kLargestCameraData)) {
        metadata.leftOut.emplace_back(
            "the camera data's maker note was left out, as it lies too far into the file to keep its place, and its "
            "own offsets would no longer point at its values");
    }
    return !block || block->entries.empty() ? std::string() : Exif::Compose(*block);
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

// libtiff reads a palette picture whose colour map it had to drop as grey.
void CheckPalette(TIFF* tiff, std::string_view file) {
    const TiffReader reader(file);
    const std::optional<uint64_t> entry = reader.Find(reader.FirstDirectory(), TIFFTAG_PHOTOMETRIC);
    const bool palette = entry && reader.CountAt(*entry) == 1 && reader.NumberAt(*entry) == PHOTOMETRIC_PALETTE;
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (palette && TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1) {
        throw Error(kDamaged);
    }
}

// A profile, packet, IPTC data or image resources, as the file stores their bytes: a number type does not make them
// numbers, as the IPTC data of a big-endian file is often said to be of 32-bit numbers, which libtiff would turn into
// this machine's order. One larger than the host keeps was hidden from libtiff, and one that the first directory names
// but whose bytes reach past the end of the file is damaged: each is left out with a line that says so.
std::string KeptBytesField(const TiffReader& reader, uint16_t tag, std::string_view name, Metadata& metadata) {
    const std::optional<uint64_t> entry = reader.Find(reader.FirstDirectory(), tag);
    if (!entry) {
        return {};
    }
    if (IsTooLargeToKeep(reader, *entry)) {
        metadata.leftOut.push_back(LeftOutAsTooLarge(name));
        return {};
    }
    const std::optional<std::string_view> bytes = reader.ValueOf(*entry);
    if (!bytes || bytes->empty()) {
        metadata.leftOut.push_back(LeftOutAsDamaged(name));
        return {};
    }
    return std::string(*bytes);
}

Document ReadFirstPage(TIFF* tiff, MemoryFile& memory, SizeCheck checkSize) {
    const std::string_view file = memory.readable;
    const Storage storage = StorageOf(tiff);
    const size_t pixelBytes = TraitsOf(storage.mode).bitsPerChannel / 8 *
                              (TraitsOf(storage.mode).colorChannels + (storage.hasTransparency ? 1 : 0));
    const size_t rgbaBytes = storage.direct ? 0 : 4;
    if (storage.width == 0 || storage.height == 0) {
        throw Error(kDamaged);
    }
    if (checkSize) {
        checkSize(storage.width, storage.height);
    }
    CheckPalette(tiff, file);
    if (std::max(pixelBytes, rgbaBytes) * storage.width > kLargestPicture / storage.height) {
        throw Error("the picture is too large");
    }
    CheckChunks(tiff, storage, file);

    memory.Forget();
    Document document;
    if (storage.direct) {
        document = Document::Blank(storage.mode, static_cast<int>(storage.width), static_cast<int>(storage.height),
                                   storage.hasTransparency);
        ChunkReader(tiff, memory, storage, document).Read();
        AdaptToHost(document, storage);
    } else {
        document = ReadAsRgba(tiff, memory, storage);
    }
    ReadResolution(tiff, document);
    document.metadata.tiff = CompressionOf(tiff);
    Metadata& metadata = document.metadata;
    if (storage.leavesOutExtraSample && storage.direct) {
        metadata.leftOut.emplace_back("the file's extra sample is not said to be transparency, and was left out");
    }
    const TiffReader reader(file);
    if (const std::string profile = KeptBytesField(reader, TIFFTAG_ICCPROFILE, "colour profile", metadata);
        !profile.empty()) {
        metadata.iccProfile = KeptProfile(profile, document.Space(), metadata.leftOut);
    }
    metadata.xmp = KeptBytesField(reader, TIFFTAG_XMLPACKET, "XMP packet", metadata);
    metadata.exif = CameraDataOf(file, metadata);
    metadata.tiffIptc = KeptBytesField(reader, TIFFTAG_RICHTIFFIPTC, "IPTC data", metadata);
    metadata.tiffResources = KeptBytesField(reader, TIFFTAG_PHOTOSHOP, "image resources", metadata);
    if (reader.Find(reader.FirstDirectory(), TIFFTAG_IMAGESOURCEDATA)) {
        metadata.leftOut.emplace_back("the file's layers were left out, as they hold the picture unfiltered");
    }
    return document;
}

// ---- The file read into memory ----

// What no reader of the first page looks into is passed over, not held: the values that are left out for their size
// or their kind alone, where nothing else lies within them. Less than this, of such values close together, is not
// worth a range of its own.
constexpr uint64_t kSmallestHole = uint64_t{1} << 20;

// Takes out of the holes what a reader reads from `at` for `bytes`, or on to the end where it knows no count (0).
void Keep(ByteRanges& holes, uint64_t at, uint64_t bytes) {
    constexpr uint64_t kEnd = std::numeric_limits<uint64_t>::max();
    holes.Remove(at, bytes == 0 || bytes > kEnd - at ? kEnd : at + bytes);
}

// Where the entry's value lies, as far as the file goes; nothing for one that stands in its entry or of a type of
// unknown size, which nothing reads.
ByteRanges::Range ValueRange(const TiffReader& reader, uint64_t entry) {
    if (!reader.OutOfLine(entry)) {
        return {};
    }
    const uint64_t at = std::min<uint64_t>(reader.LinkAt(entry), reader.Size());
    const uint64_t count = reader.CountAt(entry);
    const uint64_t width = Exif::FieldBytes(reader.TypeAt(entry));
    return {at, count > (reader.Size() - at) / width ? reader.Size() : at + count * width};
}

// The entry's `index`th number, as wide as its type, wherever its value stands; 0 past the value or the bytes read.
uint64_t NumberIn(const TiffReader& reader, uint64_t entry, uint64_t index) {
    const size_t width = Exif::FieldBytes(reader.TypeAt(entry));
    if (width == 0 || index >= reader.CountAt(entry)) {
        return 0;
    }
    const uint64_t at = reader.OutOfLine(entry) ? reader.LinkAt(entry) : reader.OffsetAt(entry);
    return reader.Number(at + index * width, width);
}

// Its count of entries, the entries, and the link to the next.
void ReadDirectory(FileInMemory& file, const TiffReader& reader, uint64_t directory) {
    file.ReadAt(directory, reader.EntryAt(directory, 0) - directory);
    file.ReadAt(directory, reader.EntryAt(directory, reader.EntriesAt(directory)) + reader.InlineBytes() - directory);
}

// The first directory and those of the camera data, read until they point to no other.
std::vector<Exif::DirectoryAt> ReadCameraDirectories(FileInMemory& file, const TiffReader& reader) {
    for (size_t read = 0;;) {
        const std::vector<Exif::DirectoryAt> directories = Exif::CameraDirectories(reader);
        if (directories.size() == read) {
            return directories;
        }
        for (const Exif::DirectoryAt& directory : directories) {
            ReadDirectory(file, reader, directory.offset);
        }
        read = directories.size();
    }
}

// What tells the first page's readers where the rest lies and what it is, besides the directories: the beginning of
// each description, which RecordsTheLayout looks at, the sub-images that IsCameraRaw looks at, and the values that
// say where the strips or tiles lie and how large the picture is.
void ReadLayout(FileInMemory& file, const TiffReader& reader) {
    constexpr uint16_t kLayoutTags[] = {
        TIFFTAG_STRIPOFFSETS,    TIFFTAG_STRIPBYTECOUNTS,  TIFFTAG_TILEOFFSETS, TIFFTAG_TILEBYTECOUNTS,
        TIFFTAG_IMAGEWIDTH,      TIFFTAG_IMAGELENGTH,      TIFFTAG_IMAGEDEPTH,  TIFFTAG_ROWSPERSTRIP,
        TIFFTAG_TILEWIDTH,       TIFFTAG_TILELENGTH,       TIFFTAG_TILEDEPTH,   TIFFTAG_BITSPERSAMPLE,
        TIFFTAG_SAMPLESPERPIXEL, TIFFTAG_IMAGEDESCRIPTION,
    };
    const size_t headBytes = std::ranges::max(kLayoutRecords, {}, &std::string_view::size).size();
    const uint64_t first = reader.FirstDirectory();
    for (uint64_t index = 0, entries = reader.EntriesAt(first); index < entries; ++index) {
        const uint64_t entry = reader.EntryAt(first, index);
        const uint16_t tag = reader.TagAt(entry);
        if (std::ranges::find(kLayoutTags, tag) != std::end(kLayoutTags)) {
            const auto [at, end] = ValueRange(reader, entry);
            file.ReadAt(at, tag == TIFFTAG_IMAGEDESCRIPTION ? std::min(end - at, headBytes) : end - at);
        }
    }
    const SubImageLinks links = SubImagesLookedAt(reader, file.Bytes());
    file.ReadAt(links.at, links.count * links.width);
    for (uint64_t index = 0; index < links.count; ++index) {
        ReadDirectory(file, reader, reader.Number(links.at + index * links.width, links.width));
    }
}

// The values that the host leaves out of a file's directories for their size or their kind alone, judged once for the
// file.
class LeftOutValues {
public:
    explicit LeftOutValues(std::string_view file) : reader_(file), cameraData_(IsCameraDataLeftOut(file)) {
        for (size_t kind = 0; kind < std::size(kKeptFromFirstEntry); ++kind) {
            firstEntries_[kind] = reader_.Find(reader_.FirstDirectory(), kKeptFromFirstEntry[kind]);
        }
    }

    // In the first directory: one too large to keep; the layers, of which the host tells only that they are there;
    // and an entry of a profile, packet, IPTC data or image resources after the first of its tag, which KeptBytesField
    // reads alone. In any of the camera data's directories, the first included: a value of the camera data when that
    // is left out as a whole.
    bool Holds(Exif::Directory directory, uint64_t entry) const {
        const uint16_t tag = reader_.TagAt(entry);
        if (directory == Exif::Directory::Image) {
            const auto* kind = std::ranges::find(kKeptFromFirstEntry, tag);
            if (IsTooLargeToKeep(reader_, entry) || tag == TIFFTAG_IMAGESOURCEDATA ||
                (kind != std::end(kKeptFromFirstEntry) &&
                 firstEntries_[static_cast<size_t>(kind - std::begin(kKeptFromFirstEntry))] != entry)) {
                return true;
            }
        }
        const std::optional<std::string_view> value = reader_.ValueOf(entry);
        return cameraData_ && value && !Exif::PointedToBy(directory, tag) && IsCameraData(directory, tag, *value);
    }

private:
    static constexpr uint16_t kKeptFromFirstEntry[] = {TIFFTAG_ICCPROFILE, TIFFTAG_XMLPACKET, TIFFTAG_RICHTIFFIPTC,
                                                       TIFFTAG_PHOTOSHOP};
    TiffReader reader_;
    bool cameraData_;
    std::array<std::optional<uint64_t>, std::size(kKeptFromFirstEntry)> firstEntries_;
};

// Where the types of the first directory's entries lie whose values lie apart from them and are left out, for
// MemoryFile::hiddenTypes.
std::vector<uint64_t> TypesToHide(std::string_view file) {
    const TiffReader reader(file);
    const LeftOutValues leftOut(file);
    std::vector<uint64_t> types;
    const uint64_t directory = reader.FirstDirectory();
    for (uint64_t index = 0, entries = reader.EntriesAt(directory); index < entries; ++index) {
        const uint64_t entry = reader.EntryAt(directory, index);
        if (reader.OutOfLine(entry) && leftOut.Holds(Exif::Directory::Image, entry)) {
            types.push_back(entry + 2);
        }
    }
    return types;
}

// What gives the first number of the directory's entry for a tag, or a fallback without one.
auto FirstNumbers(const TiffReader& reader, uint64_t directory) {
    return [&reader, directory](uint16_t tag, uint64_t fallback) {
        const std::optional<uint64_t> entry = reader.Find(directory, tag);
        return entry ? NumberIn(reader, *entry, 0) : fallback;
    };
}

// The bytes that the picture's samples take as stored without compression: as many as libtiff counts for the first
// strip, at most, when it finds its count wrong.
uint64_t UncompressedBytes(const TiffReader& reader, uint64_t directory) {
    const auto numberOf = FirstNumbers(reader, directory);
    const unsigned __int128 rowBits = static_cast<unsigned __int128>(numberOf(TIFFTAG_IMAGEWIDTH, 0)) *
                                      numberOf(TIFFTAG_SAMPLESPERPIXEL, 1) * numberOf(TIFFTAG_BITSPERSAMPLE, 1);
    const unsigned __int128 bytes = (rowBits + 7) / 8 * numberOf(TIFFTAG_IMAGELENGTH, 0);
    return static_cast<uint64_t>(std::min<unsigned __int128>(bytes, std::numeric_limits<uint64_t>::max()));
}

// As many strips or tiles as libtiff reads of the first page, at most: it counts them from the sizes of the picture
// and of its strips or tiles, in 32 bits, whatever number of offsets the file gives.
uint64_t MostChunks(const TiffReader& reader, uint64_t directory) {
    const auto numberOf = FirstNumbers(reader, directory);
    constexpr uint64_t kMost = std::numeric_limits<uint32_t>::max();  // that libtiff counts
    const auto across = [&](uint16_t length, uint16_t side) -> unsigned __int128 {
        const uint64_t whole = numberOf(length, 1), part = std::max<uint64_t>(numberOf(side, 1), 1);
        return std::min(whole / part + (whole % part != 0 ? 1 : 0), kMost);
    };
    const unsigned __int128 strips = across(TIFFTAG_IMAGELENGTH, TIFFTAG_ROWSPERSTRIP);
    const bool tiled = reader.Find(directory, TIFFTAG_TILEWIDTH) || reader.Find(directory, TIFFTAG_TILELENGTH) ||
                       reader.Find(directory, TIFFTAG_TILEDEPTH);
    const unsigned __int128 tiles = tiled ? across(TIFFTAG_IMAGEWIDTH, TIFFTAG_TILEWIDTH) *
                                                across(TIFFTAG_IMAGELENGTH, TIFFTAG_TILELENGTH) *
                                                across(TIFFTAG_IMAGEDEPTH, TIFFTAG_TILEDEPTH)
                                          : 0;
    const uint64_t samples = std::clamp<uint64_t>(numberOf(TIFFTAG_SAMPLESPERPIXEL, 1), 1, kMost);
    return static_cast<uint64_t>(std::min<unsigned __int128>(std::max(strips, tiles) * samples, kMost));
}

// Where libtiff reads the first page's strips or tiles: each from its offset for its count of bytes, the first as far
// as libtiff would count it from the picture's size, and one without a count from its offset on. Where a crafted
// file gives both kinds, or one twice, every pairing counts; offsets beyond those that libtiff reads do not.
void KeepChunks(const TiffReader& reader, ByteRanges& holes) {
    const uint64_t first = reader.FirstDirectory();
    std::vector<uint64_t> offsets, counts;
    for (uint64_t index = 0, entries = reader.EntriesAt(first); index < entries; ++index) {
        const uint64_t entry = reader.EntryAt(first, index);
        const uint16_t tag = reader.TagAt(entry);
        if (tag == TIFFTAG_STRIPOFFSETS || tag == TIFFTAG_TILEOFFSETS) {
            offsets.push_back(entry);
        } else if (tag == TIFFTAG_STRIPBYTECOUNTS || tag == TIFFTAG_TILEBYTECOUNTS) {
            counts.push_back(entry);
        }
    }
    const uint64_t uncompressed = UncompressedBytes(reader, first);
    const uint64_t mostChunks = MostChunks(reader, first);
    for (const uint64_t entry : offsets) {
        const uint64_t chunks = reader.ValueOf(entry) ? std::min(reader.CountAt(entry), mostChunks) : 0;
        for (uint64_t chunk = 0; chunk < chunks && !holes.Empty(); ++chunk) {
            const uint64_t at = NumberIn(reader, entry, chunk);
            uint64_t bytes = 0;
            for (const uint64_t count : counts) {
                bytes = std::max(bytes, NumberIn(reader, count, chunk));
            }
            Keep(holes, at, bytes != 0 && chunk == 0 ? std::max(bytes, uncompressed) : bytes);
        }
    }
}

// The values left out, and what lies between those close together, but what any reader looks into there: every other
// value of the directories, and the strips or tiles. What is read already stays so, however it lies.
ByteRanges Holes(std::string_view file, std::span<const Exif::DirectoryAt> directories) {
    const TiffReader reader(file);
    const LeftOutValues leftOut(file);
    ByteRanges holes(kSmallestHole);
    const auto eachEntry = [&](const auto& visit) {
        for (const Exif::DirectoryAt& directory : directories) {
            for (uint64_t index = 0, entries = reader.EntriesAt(directory.offset); index < entries; ++index) {
                const uint64_t entry = reader.EntryAt(directory.offset, index);
                visit(leftOut.Holds(directory.directory, entry), ValueRange(reader, entry));
            }
        }
    };
    eachEntry([&](bool leftOut, ByteRanges::Range value) {
        if (leftOut && value.second > value.first) {
            holes.Add(value.first, value.second);
        }
    });
    if (holes.Empty()) {
        return holes;
    }
    // What lies between such values where they are close, as the byte that a writer leaves to start each on a word,
    // goes with them; what any reader looks into there is taken out below, as it is within a value.
    std::vector<ByteRanges::Range> between;
    for (auto range = holes.begin(), next = std::next(range); next != holes.end(); range = next++) {
        if (next->first - range->second < kSmallestHole) {
            between.emplace_back(range->second, next->first);
        }
    }
    for (const auto& [at, end] : between) {
        holes.Add(at, end);
    }
    eachEntry([&](bool leftOut, ByteRanges::Range value) {
        if (!leftOut && value.second > value.first) {
            Keep(holes, value.first, value.second - value.first);
        }
    });
    KeepChunks(reader, holes);
    ByteRanges large(kSmallestHole);
    for (const auto& [at, end] : holes) {
        if (end - at >= kSmallestHole) {
            large.Add(at, end);
        }
    }
    return large;
}

// ---- Writing ----

// Moves a little-endian block that is to be placed `base` bytes into a file: the offsets of the values that do not fit
// in an entry, and the pointers from one directory to another.
void Relocate(std::string& block, uint32_t base) {
    const TiffReader reader(block);
    for (const Exif::DirectoryAt& directory : Exif::CameraDirectories(reader)) {
        for (uint64_t index = 0, entries = reader.EntriesAt(directory.offset); index < entries; ++index) {
            const uint64_t entry = reader.EntryAt(directory.offset, index);
            const uint64_t at = reader.OffsetAt(entry);
            if ((Exif::PointedToBy(directory.directory, reader.TagAt(entry)) || reader.OutOfLine(entry)) &&
                reader.Holds(at, sizeof base)) {
                const auto moved = static_cast<uint32_t>(reader.LinkAt(entry) + base);
                std::memcpy(block.data() + at, &moved, sizeof moved);
            }
        }
    }
}

// IFD0 as libtiff wrote it, with the photograph's metadata among its tags: the profile where it describes the page's
// colour space, since another would misread its pixels, the XMP packet, the IPTC data, and the camera data's tags but
// those that belong to a page; then the camera data's own directories, without the maker note, which would move. An
// entry of no value is left out wherever it stands.
Exif::Block DirectoriesOfPage(std::string_view file, const Document& document, std::vector<std::string>& leftOut) {
    Exif::Block block = Exif::Parse(file).value_or(Exif::Block{});
    const auto add = [&](uint16_t tag, Exif::Type type, const std::string& value) {
        if (!value.empty()) {
            block.entries.push_back({Exif::Directory::Image, tag, type, static_cast<uint32_t>(value.size()), value});
        }
    };
    const Metadata& metadata = document.metadata;
    if (SpaceOfProfile(metadata.iccProfile) == document.Space()) {
        add(TIFFTAG_ICCPROFILE, Exif::Type::Undefined, metadata.iccProfile);
    }
    add(TIFFTAG_XMLPACKET, Exif::Type::Byte, metadata.xmp);
    add(TIFFTAG_RICHTIFFIPTC, Exif::Type::Undefined, metadata.tiffIptc);
    add(TIFFTAG_PHOTOSHOP, Exif::Type::Byte, metadata.tiffResources);
    // The entries of a first directory that libtiff reads, but for the pointers to the Exif and GPS directories: the
    // page's own come first, however many the camera data brings.
    constexpr size_t kMostEntries = 4096 - 2;
    size_t imageEntries = block.entries.size();
    bool tooMany = false;
    if (const std::optional<Exif::Block> camera = Exif::Parse(metadata.exif)) {
        for (const Exif::Entry& entry : camera->entries) {
            const bool image = entry.directory == Exif::Directory::Image;
            if (Exif::IsMakerNote(entry)) {
                leftOut.emplace_back(
                    "the camera data's maker note was left out, as a TIFF file would move it, and its own offsets "
                    "would no longer point at its values");
            } else if (entry.count == 0) {
                // Holds nothing, and libtiff reports it as an error, at which many programs read no page at all.
            } else if (!image || (!IsPageTag(entry.tag) && imageEntries < kMostEntries)) {
                block.entries.push_back(entry);
                imageEntries += image ? 1 : 0;
            } else {
                tooMany = tooMany || !IsPageTag(entry.tag);
            }
        }
    }
    if (tooMany) {
        leftOut.emplace_back(
            "the camera data's tags beyond the 4096 that a TIFF file's first directory holds were "
            "left out");
    }
    block.bigEndian = false;
    return block;
}

// The page's directories, laid out anew after its strips; the header then points to them, and the directory that
// libtiff wrote, a few hundred bytes and its strips' offsets and lengths, to nothing.
void AppendDirectories(std::string& file, const Document& document, std::vector<std::string>& leftOut) {
    std::string directories = Exif::Compose(DirectoriesOfPage(file, document, leftOut));
    file.resize((file.size() + 1) & ~size_t{1});
    constexpr size_t kLargestFile = std::numeric_limits<uint32_t>::max();
    if (file.size() > kLargestFile || directories.size() > kLargestFile - file.size()) {
        throw Error("the picture and its metadata would not fit in the 4 GB that a TIFF file can point into");
    }
    const auto base = static_cast<uint32_t>(file.size());
    Relocate(directories, base);
    const uint32_t first = base + static_cast<uint32_t>(TiffReader(directories).FirstDirectory());
    constexpr size_t kFirstDirectoryAt = 4;
    std::memcpy(file.data() + kFirstDirectoryAt, &first, sizeof first);
    file += directories;
}

// Samples as TIFF counts them: 16 bits to 65535, CMYK by its ink, and Lab's a* and b* signed.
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
    if (document.Space() == ColorSpace::Lab) {
        ToggleChromaSign(document);
    }
}

uint16_t PhotometricOf(ColorSpace space) {
    switch (space) {
        case ColorSpace::Gray: return PHOTOMETRIC_MINISBLACK;
        case ColorSpace::CMYK: return PHOTOMETRIC_SEPARATED;
        case ColorSpace::Lab: return PHOTOMETRIC_CIELAB;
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

}  // namespace

bool IsTiff(std::string_view file) {
    return file.starts_with("II*\0"sv) || file.starts_with("MM\0*"sv) || file.starts_with("II+\0"sv) ||
           file.starts_with("MM\0+"sv);
}

Document DecodeTiff(std::string_view file, SizeCheck checkSize) {
    CheckDirectoryValues(file);
    MemoryFile memory{.readable = file, .hiddenTypes = TypesToHide(file)};
    const TiffHandle tiff = Open(memory, "rO");
    if (!tiff) {
        throw Damaged(memory);
    }
    if (IsCameraRaw(file)) {
        throw Error(
            "it is a camera's raw file, which the host does not read: develop it into a TIFF, PNG or JPEG first");
    }
    return ReadFirstPage(tiff.get(), memory, checkSize);
}

void ReadTiff(FileInMemory& file) {
    constexpr size_t kLargestHeader = 16;  // of a big TIFF
    file.ReadAt(0, kLargestHeader);
    const TiffReader reader(file.Bytes());
    if (!reader.IsTiff()) {
        return;
    }
    const std::vector<Exif::DirectoryAt> directories = ReadCameraDirectories(file, reader);
    ReadLayout(file, reader);
    for (const auto& [at, end] : Holes(file.Bytes(), directories)) {
        file.PassOverAt(at, end - at);
    }
}

int OrientationOfTiff(std::string_view file) {
    if (!IsTiff(file)) {
        return Exif::kUpright;
    }
    const TiffReader reader(file);
    const std::optional<uint64_t> entry = reader.Find(reader.FirstDirectory(), TIFFTAG_ORIENTATION);
    if (!entry || reader.CountAt(*entry) != 1) {
        return Exif::kUpright;
    }
    const uint16_t type = reader.TypeAt(*entry);
    const bool integer = type == TIFF_BYTE || type == TIFF_SBYTE || type == TIFF_SHORT || type == TIFF_SSHORT ||
                         type == TIFF_LONG || type == TIFF_SLONG || type == TIFF_LONG8 || type == TIFF_SLONG8;
    const std::optional<uint64_t> orientation = integer ? reader.NumberAt(*entry) : std::nullopt;
    return orientation >= ORIENTATION_TOPLEFT && orientation <= ORIENTATION_LEFTBOT ? static_cast<int>(*orientation)
                                                                                    : Exif::kUpright;
}

int CountTiffPages(const std::filesystem::path& path) {
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options) {
        throw std::bad_alloc();
    }
    MemoryFile quiet;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), NoteError, &quiet);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), NoteWarning, &quiet);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return 0;
    }
    // The header alone, and the file mapped, where the directories are counted.
    const TiffHandle tiff(TIFFOpenWExt(path.c_str(), "rOh", options.get()));
    void* base = nullptr;
    toff_t size = 0;
    if (!tiff || !TIFFGetMapFileProc(tiff.get())(TIFFClientdata(tiff.get()), &base, &size)) {
        return tiff ? 1 : 0;
    }
    const int pages = CountPictures(std::string_view(static_cast<const char*>(base), size));
    TIFFGetUnmapFileProc(tiff.get())(TIFFClientdata(tiff.get()), base, size);
    return pages;
}

std::string EncodeTiff(Document document, std::vector<std::string>* leftOut) {
    if (document.metadata.tiff && !IsKeptCompression(document.metadata.tiff->scheme)) {
        document.metadata.tiff.reset();
    }
    const size_t rowBytes = std::max<size_t>(document.RowBytes(), 1);
    const auto rowsPerStrip =
        static_cast<uint32_t>(std::clamp<size_t>(kStripBytes / rowBytes, 1, std::max(document.height, 1)));
    AdaptToFile(document);

    std::string file;
    const bool uncompressed = !document.metadata.tiff;
    const Metadata& metadata = document.metadata;
    const size_t metadataBytes = metadata.iccProfile.size() + metadata.xmp.size() + metadata.tiffIptc.size() +
                                 metadata.tiffResources.size() + metadata.exif.size() + kStripBytes;
    file.reserve((uncompressed ? document.pixels.size() : document.pixels.size() / 2) + metadataBytes);
    TiffWriter writer(file);
    TIFF* tiff = writer.Get();
    SetLayout(tiff, document, rowsPerStrip);
    for (uint32_t top = 0, strip = 0; top < static_cast<uint32_t>(document.height); top += rowsPerStrip, ++strip) {
        const uint32_t rows = std::min(rowsPerStrip, static_cast<uint32_t>(document.height) - top);
        uint8_t* data = document.pixels.data() + top * document.RowBytes();
        const auto bytes = static_cast<tmsize_t>(rows * document.RowBytes());
        writer.Check((uncompressed ? TIFFWriteRawStrip(tiff, strip, data, bytes)
                                   : TIFFWriteEncodedStrip(tiff, strip, data, bytes)) >= 0);
    }
    writer.Close();
    std::vector<std::string> lines;
    AppendDirectories(file, document, lines);
    if (leftOut != nullptr) {
        leftOut->insert(leftOut->end(), lines.begin(), lines.end());
    }
    return file;
}

}  // namespace StandIn
