/*
 * Makes the inputs that tests feed to the filter and to file readers: documents with computed or
 * photographed pixels, a recorded kernel, and the bytes of PNG chunks and colour profiles. The
 * byte builders rest on BigEndian and return strings that may hold zeros, so callers must go by
 * their length. Pictures and documents convert into each other plane by plane, and shaken
 * documents are all cut from one photograph that is blurred once. The profile functions work on
 * the current user's real registry and settings folder.
 */
#include "tests/support/Documents.h"

#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "standin/Files.h"
#include "standin/PictureFile.h"
#include "welkin/runtime/base/Win32.h"

#include <shlobj.h>
#include <zlib.h>

namespace Testing {
namespace {

using StandIn::Descriptor;
using StandIn::Document;
using Welkin::FourCC;

constexpr char kBehavioralFileName[] = "Zanth Quellor Behavioral Parameters";

// Appends each value's bytes in memory order, with no padding between values. The argument's type
// sets the width: 0 takes four bytes, 0.0 eight, 0.5f four and true one, so changing a literal's
// type shifts all that follows.
template <class... Values>
void Append(Descriptor::Data& data, Values... values) {
    const auto append = [&](auto value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        data.insert(data.end(), bytes, bytes + sizeof value);
    };
    (append(values), ...);
}

// Reflects with the edge repeated: an extent of 3 gives 0, 1, 2, 2, 1, 0, 0, 1 and so on. The
// position must not be negative, nor the extent zero.
int Mirrored(int position, int extent) {
    const int inPair = position % (2 * extent);
    return inPair < extent ? inPair : 2 * extent - 1 - inPair;
}

}  // namespace

StandIn::Document Ramps(StandIn::ImageMode mode, bool hasTransparency) {
    StandIn::Document document = StandIn::Document::Blank(mode, 61, 40, hasTransparency);
    for (int y = 0; y < document.height; ++y) {
        for (int x = 0; x < document.width; ++x) {
            for (int plane = 0; plane < document.Planes(); ++plane) {
                // The slopes differ, so swapped axes or planes show up. Even a fifth plane ends at
                // 0.1 + 0.6 + 0.2 + 0.056, about 0.96, so no ramp is clipped at 1.
                document.SetSample(x, y, plane, 0.1f + 0.15f * plane + x / 300.0f + y / 700.0f);
            }
        }
    }
    document.horizontalResolution = document.verticalResolution = 300.0;
    return document;
}

Document ToDocument(const Picture& picture) {
    // The picture needs at least one plane, and the first one's size counts for all. Any number of
    // planes but one makes an RGB document.
    const auto mode = picture.size() == 1 ? StandIn::ImageMode::Gray8 : StandIn::ImageMode::RGB8;
    Document document = Document::Blank(mode, picture[0].cols, picture[0].rows);
    for (int plane = 0; plane < document.Colors(); ++plane) {
        for (int pixel = 0; pixel < document.width * document.height; ++pixel) {
            const int x = pixel % document.width;
            const int y = pixel / document.width;
            document.SetSample(x, y, plane, picture[plane](y, x));
        }
    }
    return document;
}

Picture ToPicture(const Document& document) {
    Picture picture;
    for (int plane = 0; plane < document.Colors(); ++plane) {
        // The reference is used only until the next emplace_back, which may move the matrices.
        // Samples are written row by row without gaps.
        const ZanthDeblur::matrix& samples = picture.emplace_back(document.height, document.width);
        for (int pixel = 0; pixel < document.width * document.height; ++pixel) {
            samples.data[pixel] = document.Sample(pixel % document.width, pixel / document.width, plane);
        }
    }
    return picture;
}

Document ShakenDocument(int width, int height) {
    // Static, so the costly blurring happens on the first call only.
    static const Document photograph = ToDocument(ShakePhotograph("coffee", kShakes[0]).blurred);
    Document document = Document::Blank(photograph.mode, width, height);
    const size_t pixelBytes = photograph.PixelBytes();
    uint8_t* pixel = document.pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &photograph.pixels[photograph.OffsetOf(0, Mirrored(y, photograph.height))];
        for (int x = 0; x < width; ++x, pixel += pixelBytes) {
            std::memcpy(pixel, row + Mirrored(x, photograph.width) * pixelBytes, pixelBytes);
        }
    }
    return document;
}

// The kernel must be square, since its column count serves as both sides.
Descriptor RecordedKernel(const ZanthDeblur::matrix& kernel, const Document& document) {
    constexpr int kReadOnlyTag = 3;
    constexpr int kExplicitSize = 4;
    constexpr int kAutomaticNoise = 3;
    const int side = kernel.cols;

    Descriptor::Data body;
    // Order and types are the stored form. The values up to and including the side before the
    // samples take 97 bytes; the samples follow row by row, then three more integers.
    Append(body, 1, 0);                                            // One kernel, which is the active one.
    Append(body, kReadOnlyTag, 0, 0, side, side);                  // Its kind and region.
    Append(body, kExplicitSize, side, 0, 0.5f, 0.3f, 1.0f, true);  // The estimation's settings.
    Append(body, true, false, 0.0005f, 0.3f, 20);                  // The deconvolution's.
    Append(body, kAutomaticNoise, false, uint8_t{255}, 0.0, 0.0, 0.3f);
    Append(body, side);
    for (int pixel = 0; pixel < side * side; ++pixel) {
        Append(body, kernel(pixel / side, pixel % side));
    }
    Append(body, 1, 0, side);  // One is applied, the first; the default size.

    return {{{FourCC("actV"), 5},
             {FourCC("autK"), false},
             {FourCC("imgH"), document.height},
             {FourCC("imgW"), document.width},
             {FourCC("fRet"), true},
             {FourCC("knlM"), body}}};
}

std::string BigEndian(uint32_t value) {
    // A list of four characters keeps zero bytes, so the length is always 4: 0x0102 becomes 00 00
    // 01 02.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string PngChunk(std::string_view type, std::string_view data) {
    const std::string typed = std::string(type) + std::string(data);
    // The length counts the data alone, while the checksum covers type and data. An empty chunk
    // thus has length 0 but still a checksum of its type.
    return BigEndian(static_cast<uint32_t>(data.size())) + typed +
           BigEndian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

std::string Deflated(std::string_view bytes) {
    std::string deflated(compressBound(static_cast<uLong>(bytes.size())), '\0');
    // Holds the room available going in and the bytes written coming out; compressBound allows for
    // data that does not shrink.
    uLongf length = deflated.size();
    compress(reinterpret_cast<Bytef*>(deflated.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    deflated.resize(length);
    return deflated;
}

std::string ColourProfile(std::string_view space, size_t bytes) {
    using namespace std::string_literals;
    const auto n32 = BigEndian;
    // The s suffix keeps the zeros inside a literal; as a plain C string it would end at the first
    // one.
    const auto xyz = [&](uint32_t x, uint32_t y, uint32_t z) { return "XYZ \0\0\0\0"s + n32(x) + n32(y) + n32(z); };
    // The exponent is in 256ths: 0x0233 is 563 / 256, about 2.2. The two zeros after it fill the
    // tag to 16 bytes.
    const std::string gamma22 = "curv\0\0\0\0"s + n32(1) + "\x02\x33\0\0"s;
    std::vector<std::pair<std::string, std::string>> tags = {{"wtpt", xyz(0xf6d6, 0x10000, 0xd32d)}};
    if (space == "GRAY") {
        tags.push_back({"kTRC", gamma22});
    } else {
        tags.insert(tags.end(), {{"rXYZ", xyz(0x9c18, 0x4fa5, 0x04fc)},
                                 {"gXYZ", xyz(0x348d, 0xa02c, 0x0f95)},
                                 {"bXYZ", xyz(0x2631, 0x1030, 0xbe9e)},
                                 {"rTRC", gamma22},
                                 {"gTRC", gamma22},
                                 {"bTRC", gamma22}});
    }
    // Header, tag count and 12 bytes for each table entry: 216 for the seven tags of RGB, 156 for
    // the two of grey.
    const size_t dataAt = 128 + 4 + 12 * tags.size();
    size_t dataBytes = 0;
    for (const auto& tag : tags) {
        dataBytes += tag.second.size();
    }
    // Must come before the table, which records the sizes. RGB takes 216 + 128 = 344 bytes, so
    // asking for 1000 adds 656 zeros; the test keeps the unsigned difference from wrapping.
    // Growing the last tag leaves the other offsets alone.
    tags.back().second.resize(tags.back().second.size() +
                              (bytes > dataAt + dataBytes ? bytes - dataAt - dataBytes : 0));
    std::string table = n32(static_cast<uint32_t>(tags.size()));
    std::string data;
    for (const auto& [signature, value] : tags) {
        table +=
            signature + n32(static_cast<uint32_t>(dataAt + data.size())) + n32(static_cast<uint32_t>(value.size()));
        data += value;
    }
    // The space must have four characters, or the later fields shift. These fields make 80 bytes,
    // and the resize fills the rest with zeros.
    std::string header = n32(static_cast<uint32_t>(dataAt + data.size())) + "none" + "\x02\x10\0\0"s + "mntr" +
                         std::string(space) + "XYZ " + std::string(12, '\0') + "acsp" + std::string(24, '\0') + n32(0) +
                         n32(0xf6d6) + n32(0x10000) + n32(0xd32d);
    header.resize(128, '\0');
    return header + table + data;
}

std::filesystem::path FreshUserProfile::Folder() {
    wchar_t applicationData[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, applicationData);
    return std::filesystem::path(applicationData) / "Zanth" / "Zanth Kolvarium YX 2019" /
           "Zanth Kolvarium YX 2019 Settings";
}

void FreshUserProfile::WriteBehavioralParameters(std::string_view text) {
    // A stream creates no folders, and a fresh profile may lack this one. The temporary stream is
    // closed by the end of its statement, so the file is complete on return.
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / kBehavioralFileName, std::ios::binary) << text;
}

void FreshUserProfile::Clear() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistryKey);
    ::DeleteFileW((Folder() / kBehavioralFileName).c_str());
    ::DeleteFileW((Folder() / "deblur.log").c_str());
}

void DamageAtRandom(std::string& file, std::minstd_rand& random) {
    // The count must not be 0, so the file must not be empty. The cut below can leave nothing, so
    // damage a fresh copy each time.
    const auto below = [&](size_t count) { return static_cast<size_t>(random() % count); };
    for (size_t change = below(3); change > 0; --change) {
        file[below(file.size())] = static_cast<char>(below(256));
    }
    if (below(8) == 0) {
        file.resize(below(file.size()));
    }
}

std::string OutcomeAsRead(const std::filesystem::path& path, const std::string& file,
                          const std::function<std::string(std::string_view)>& outcome) {
    // The stream closes here, before the file is read back, and truncation leaves nothing of a
    // longer file from an earlier round.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    StandIn::FileInMemory read(path);
    StandIn::ReadPictureFile(read);
    return outcome(read.Bytes());
}

}  // namespace Testing
