// Documents and recordings for runs of the filter in the stand-in host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "standin/Descriptor.h"
#include "standin/Document.h"
#include "tests/support/ShakenPhotographs.h"

namespace Testing {

// 8-bit grey or RGB.
StandIn::Document ToDocument(const Picture& picture);
// The colour planes.
Picture ToPicture(const StandIn::Document& document);

// 61 x 40 pixels at 300 pixels per inch, smooth, and different in every plane and direction.
StandIn::Document Ramps(StandIn::ImageMode mode, bool hasTransparency = false);

// Four bytes, the high one first.
std::string BigEndian(uint32_t value);
// A PNG chunk of that type and data, with its length and checksum.
std::string PngChunk(std::string_view type, std::string_view data);
// A zlib stream of the bytes.
std::string Deflated(std::string_view bytes);

// A colour profile of one colour space ("RGB ", "GRAY", "CMYK", "Lab ") and the tags it must have: a white point, and a
// colorant and curve for each colour of RGB, a curve for grey. Where `bytes` is more than that takes, its last tag's
// data runs on with zeros to make it so long.
std::string ColourProfile(std::string_view space, size_t bytes = 0);

// Changes up to two of the file's bytes, and one time in eight cuts it short, as `random` draws.
void DamageAtRandom(std::string& file, std::minstd_rand& random);
// What `outcome` makes of the file's bytes as LoadPicture reads them once it is stored at `path`, its format's reader
// passing over what it leaves out: what it makes of the file itself, if the reader passes over nothing that counts.
std::string OutcomeAsRead(const std::filesystem::path& path, const std::string& file,
                          const std::function<std::string(std::string_view)>& outcome);

// A shaken photograph in RGB, cut to the size or mirrored until it fills it.
StandIn::Document ShakenDocument(int width, int height);

// What a run with this one kernel at its default settings records on the document. The bytes are put together here, so
// that they also pin the stored form.
StandIn::Descriptor RecordedKernel(const ZanthDeblur::matrix& kernel, const StandIn::Document& document);

// Takes away the filter's preferences, behavioral parameters and log, now and at its end. Cached tables stay.
class FreshUserProfile {
public:
    FreshUserProfile() { Clear(); }
    ~FreshUserProfile() { Clear(); }
    FreshUserProfile(const FreshUserProfile&) = delete;
    FreshUserProfile& operator=(const FreshUserProfile&) = delete;

    static constexpr wchar_t kRegistryKey[] = L"Software\\Zanth\\Quellor\\YX\\2019\\Kolvarium";

    static std::filesystem::path Folder();
    static void WriteBehavioralParameters(std::string_view text);

private:
    static void Clear();
};

}  // namespace Testing
