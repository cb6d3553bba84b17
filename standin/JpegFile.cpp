#include "standin/JpegFile.h"

// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "standin/ColourProfile.h"
#include "standin/Exif.h"
#include "standin/Files.h"
#include "standin/Orientation.h"
#include "standin/PictureLimits.h"
#include "standin/Xmp.h"

namespace StandIn {
namespace {

using namespace std::string_view_literals;

constexpr const char* kDamaged = "it is damaged or not a picture";
constexpr const char* kTooLarge = "the picture is too large";
constexpr const char* kUnreadableKind = "it is a kind of JPEG that the host cannot read";
constexpr size_t kLargestPicture = std::numeric_limits<int32_t>::max();  // bytes, as for the other formats
constexpr int kDefaultQuality = 92;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kUnstatedResolution = 72.0;  // pixels per inch

// A Huffman code is at least one bit long, and each 8 x 8 block of a component of full resolution codes at least
// one: its DC difference, in the first scan that holds it.
constexpr uint64_t kLargestBlocksPerByte = 8;
// Each scan of a progressive file runs over every block of its components; real files have at most a few dozen.
constexpr int kMostScans = 500;
// But scans of end-of-band runs code thousands of blocks a byte, so the work is also bounded by the bytes that scans
// can code blocks in, from the first scan on and outside the comments and other segments passed over, which a file
// may hold by the megabyte: to as many blocks as 32 passes over every component of a picture whose first scan codes
// each block in one bit. Real files, of a dozen scans or two, go over each block of theirs a few times. A flat
// picture rescanned by a tool that tries many scripts can go over each block hundreds of times in a few bytes: so any
// file may go over as many blocks as a file of kMostScans scans of a 24-megapixel picture can. Of its scans, each
// that refines the coefficients of a band holds one component; only those of the DC coefficients, a first and one
// for each of the 13 bits that it may leave out, may hold all four, at full resolution. libjpeg-turbo walks that many
// blocks of end-of-band runs in a few seconds.
constexpr uint64_t kLargestScannedBlocksPerByte = 32 * kLargestBlocksPerByte;
constexpr uint64_t kBlocksOfLargestComponent = 24'000'000 / DCTSIZE2;
constexpr int kMostDcScans = 14;
constexpr int kMostComponents = 4;
constexpr uint64_t kBlocksAnyFileMayScan =
    (kMostScans + (kMostComponents - 1) * kMostDcScans) * kBlocksOfLargestComponent;
// libjpeg-turbo's own working memory, mostly the coefficients of a progressive file at 2 bytes a sample: 2 GiB, as
// long has 32 bits on Windows. It has no backing store, so a file that needs more is refused.
constexpr long kLargestWorkingMemory = LONG_MAX;

constexpr uint8_t kExifMarker = JPEG_APP0 + 1;  // also XMP's
constexpr uint8_t kIccMarker = JPEG_APP0 + 2;
constexpr uint8_t kIptcMarker = JPEG_APP0 + 13;   // the image resources, which hold the IPTC block
constexpr uint8_t kAdobeMarker = JPEG_APP0 + 14;  // read by libjpeg-turbo, as JFIF's is
constexpr std::string_view kExifName = "Exif\0\0"sv;
constexpr std::string_view kXmpName = "http://ns.adobe.com/xap/1.0/\0"sv;
// A part of the packet's extension follows the name: the extension's GUID, its full length and the part's offset.
constexpr std::string_view kXmpExtensionName = "http://ns.adobe.com/xmp/extension/\0"sv;
constexpr size_t kGuidBytes = 32;
constexpr size_t kXmpPartHeaderBytes = kGuidBytes + 8;
// The first bytes of a comment or an application segment after its length, which name its kind for KeptSegments.
constexpr size_t kSegmentHeadBytes = kXmpExtensionName.size() + kXmpPartHeaderBytes;
// The index of the pictures that follow the first, after its end: a TIFF header and a directory.
constexpr std::string_view kMpfName = "MPF\0"sv;
constexpr uint16_t kMpfNumberOfImages = 0xB001;
constexpr size_t kLargestMarkerData = 65533;  // bytes after the marker's length
constexpr std::string_view kIccName = "ICC_PROFILE\0"sv;
constexpr size_t kIccHeaderBytes = kIccName.size() + 2;  // the name, the chunk's number and the count
constexpr size_t kLargestIccProfile = 255 * (kLargestMarkerData - kIccHeaderBytes);  // in 255 chunks

// libjpeg-turbo leaves a failed call by longjmp, and no exception may pass through its frames: the calls hold
// nothing with a destructor, and the callbacks that it calls throw nothing.
struct ErrorHandler {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    int code = 0;                  // of the message that ended the work
    const char* reason = nullptr;  // the host's own words for it, if any
    // A reader's file, and whether its scans have begun, by which stray bytes are judged.
    std::string_view file;
    bool scanning = false;
};

[[noreturn]] void Leave(j_common_ptr jpeg) {
    auto& errors = *reinterpret_cast<ErrorHandler*>(jpeg->err);
    errors.code = jpeg->err->msg_code;
    std::longjmp(errors.jump, 1);
}

// Whether a warning of libjpeg's, by its message code, means that pixels were made up for data that is missing or
// corrupt. The others concern a segment beside the pixels and cost no pixel. Stray bytes before a marker count as
// damage, but for those that IsHarmlessStray lets through.
bool IsJpegWarningDamage(int messageCode) {
    switch (messageCode) {
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL: return true;
        default: return false;  // JWRN_ADOBE_XFORM, JWRN_BOGUS_ICC, JWRN_JFIF_MAJOR and others
    }
}

// Stray bytes between the segments before the first scan cost no pixel; after it, only an encoder's padding does not.
bool IsHarmlessStray(const jpeg_error_mgr& message, const ErrorHandler& errors) {
    const int count = message.msg_parm.i[0], marker = message.msg_parm.i[1];
    return message.msg_code == JWRN_EXTRANEOUS_DATA &&
           (!errors.scanning || IsJpegPadding(errors.file, marker, static_cast<size_t>(count)));
}

// Trace messages are ignored, and warnings but those of damage, whose pixels libjpeg-turbo would fill with gray or
// make from what a damaged scan left over.
void OnMessage(j_common_ptr jpeg, int level) {
    const auto& errors = *reinterpret_cast<const ErrorHandler*>(jpeg->err);
    if (level < 0 && IsJpegWarningDamage(jpeg->err->msg_code) && !IsHarmlessStray(*jpeg->err, errors)) {
        Leave(jpeg);
    }
}

void SayNothing(j_common_ptr) {}

void SetUp(ErrorHandler& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Leave;
    errors.manager.emit_message = OnMessage;
    errors.manager.output_message = SayNothing;
}

// Error's text for what ended the work.
const char* Reason(int code) {
    switch (code) {
        case JERR_OUT_OF_MEMORY: throw std::bad_alloc();
        case JERR_NO_BACKING_STORE:
        case JERR_IMAGE_TOO_BIG: return kTooLarge;
        case JERR_ARITH_NOTIMPL:
        case JERR_NOT_COMPILED:
        case JERR_SOF_UNSUPPORTED:
        case JERR_BAD_PRECISION: return kUnreadableKind;
        default: return kDamaged;
    }
}

// Makes the calls, or throws Error for what made libjpeg-turbo leave them.
template <class Calls>
void Run(ErrorHandler& errors, const Calls& calls) {
    if (setjmp(errors.jump) != 0) {
        throw Error(errors.reason != nullptr ? errors.reason : Reason(errors.code));
    }
    calls();
}

// Rows handed to libjpeg-turbo at a time: as many as it works on at once, so that it copies none.
constexpr JDIMENSION kRowsAtOnce = 16;

// Row pointers of the next rows, at most kRowsAtOnce.
JDIMENSION PointRows(std::array<JSAMPROW, kRowsAtOnce>& rows, const uint8_t* pixels, size_t rowBytes, JDIMENSION first,
                     JDIMENSION height) {
    const JDIMENSION count = std::min(kRowsAtOnce, height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
        rows[i] = const_cast<uint8_t*>(pixels) + rowBytes * (first + i);  // a writer only reads them
    }
    return count;
}

// ---- Quality ----

// The sums of the 64 entries of the luminance and chrominance tables at each quality from 1 to 100, as a writer
// with the JPEG standard's example tables makes them.
struct StandardSums {
    std::array<uint32_t, 101> luminance{};
    std::array<uint32_t, 101> chrominance{};
};

uint32_t SumOf(const JQUANT_TBL& table) {
    uint32_t sum = 0;
    for (const UINT16 entry : table.quantval) {
        sum += entry;
    }
    return sum;
}

StandardSums ComputeStandardSums() {
    StandardSums sums;
    jpeg_compress_struct jpeg{};
    ErrorHandler errors;
    SetUp(errors);
    jpeg.err = &errors.manager;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&jpeg);
        throw std::bad_alloc();  // the only way to fail here
    }
    jpeg_create_compress(&jpeg);
    jpeg.in_color_space = JCS_YCbCr;
    jpeg.input_components = 3;
    jpeg_set_defaults(&jpeg);
    for (int quality = 1; quality <= 100; ++quality) {
        jpeg_set_quality(&jpeg, quality, TRUE);
        sums.luminance[quality] = SumOf(*jpeg.quant_tbl_ptrs[0]);
        sums.chrominance[quality] = SumOf(*jpeg.quant_tbl_ptrs[1]);
    }
    jpeg_destroy_compress(&jpeg);
    return sums;
}

// The coarsest quality whose standard table, summed, is no coarser than `table`; the finer ones only grow.
int QualityOf(const JQUANT_TBL& table, const std::array<uint32_t, 101>& standard) {
    const uint32_t sum = SumOf(table);
    int quality = 1;
    while (quality < 100 && standard[quality] > sum) {
        ++quality;
    }
    return quality;
}

// Each component is held to the standard table that a writer at some quality would give it: chrominance for the
// second and third of YCbCr and YCCK, luminance for all others.
JpegCoding CodingOf(const jpeg_decompress_struct& jpeg) {
    static const StandardSums kStandard = ComputeStandardSums();
    const bool hasChroma = jpeg.jpeg_color_space == JCS_YCbCr || jpeg.jpeg_color_space == JCS_YCCK;
    JpegCoding coding{.quality = 1};
    for (int i = 0; i < jpeg.num_components; ++i) {
        const jpeg_component_info& component = jpeg.comp_info[i];
        coding.sampling.push_back(
            {static_cast<uint8_t>(component.h_samp_factor), static_cast<uint8_t>(component.v_samp_factor)});
        const JQUANT_TBL* table = jpeg.quant_tbl_ptrs[component.quant_tbl_no];
        if (table != nullptr) {
            const bool isChroma = hasChroma && (i == 1 || i == 2);
            coding.quality =
                std::max(coding.quality, QualityOf(*table, isChroma ? kStandard.chrominance : kStandard.luminance));
            std::ranges::copy(table->quantval, coding.tables.emplace_back().begin());
        }
    }
    // A table that the file defines only after its first scan is not known yet, and none is then kept.
    if (coding.tables.size() != coding.sampling.size()) {
        coding.tables.clear();
    }
    return coding;
}

// ---- Reading ----

const std::string kMoreScansThanRead = "it has more scans than the host reads, at most " + std::to_string(kMostScans);

// What the progress monitor has counted. libjpeg-turbo calls it at least once a scan, after the scan's header and
// before its blocks.
struct ScanCounter {
    jpeg_progress_mgr manager{};  // first, as libjpeg-turbo hands it back
    uint64_t scanBytes = 0;       // from the first scan's data to the end of the file
    uint64_t passedBytes = 0;     // in the segments passed over since then
    int scan = 0;
    uint64_t blocks = 0;  // in the scans so far, each counted in every scan that holds it
};

void StopBeforeTooManyScans(j_common_ptr common) {
    if (!common->is_decompressor) {
        return;
    }
    const auto jpeg = reinterpret_cast<j_decompress_ptr>(common);
    auto& counter = *reinterpret_cast<ScanCounter*>(jpeg->progress);
    if (jpeg->input_scan_number == counter.scan) {
        return;
    }
    if (counter.scan == 0) {
        counter.scanBytes = jpeg->src->bytes_in_buffer;
        counter.passedBytes = 0;
    }
    counter.scan = jpeg->input_scan_number;
    for (int i = 0; i < jpeg->comps_in_scan; ++i) {
        const jpeg_component_info& component = *jpeg->cur_comp_info[i];
        counter.blocks += uint64_t{component.width_in_blocks} * component.height_in_blocks;
    }
    auto& errors = *reinterpret_cast<ErrorHandler*>(jpeg->err);
    if (counter.scan > kMostScans) {
        errors.reason = kMoreScansThanRead.c_str();
        Leave(common);
    }
    const uint64_t bytes = counter.scanBytes - std::min(counter.passedBytes, counter.scanBytes);
    if (counter.blocks > std::max(kLargestScannedBlocksPerByte * bytes, kBlocksAnyFileMayScan)) {
        errors.reason = "it has more scans than the host reads in a file of so few bytes";
        Leave(common);
    }
}

uint64_t BigEndianAt(std::string_view bytes, size_t at, size_t length) {
    uint64_t number = 0;
    for (size_t i = 0; i < length && at + i < bytes.size(); ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return number;
}

// Where the parts of a stream lie, as libjpeg-turbo reads it up to its first end marker: from segment to segment by
// their lengths, and through coded data and stray bytes to the next marker, where a 0xFF that codes a value is
// followed by a 0, a restart marker stands alone and 0xFF bytes before a marker fill.
struct StreamLayout {
    size_t firstScan = 0;  // where the coded data of the first scan begins; 0 for none
    size_t fill = 0;       // where the 0xFF bytes of the end marker begin
    size_t end = 0;        // the byte after the end marker
    bool ended = false;    // else the stream holds no end marker, and both are the stream's end
    bool progressive = false;
    // Of comments and application segments, real files hold a few, or hundreds of 64 KB parts of a large packet.
    PagesOfPieces segmentPages;    // that their first bytes lie on, from their marker's 0xFF to their head
    bool tooManySegments = false;  // where the walk stops
};

bool IsCommentOrApplication(uint8_t marker) {
    return (marker >= JPEG_APP0 && marker <= JPEG_APP0 + 15) || marker == JPEG_COM;
}

// A whole stream in memory, as LayoutOf walks it.
struct StreamInMemory {
    std::string_view bytes;

    // The first byte from `at` on that is 0xFF, or that is not, as `fill` says; else the stream's end.
    [[nodiscard]] size_t Find(size_t at, bool fill) const {
        const auto found = std::find_if(bytes.begin() + static_cast<ptrdiff_t>(std::min(at, bytes.size())), bytes.end(),
                                        [fill](char byte) { return (byte == '\xFF') == fill; });
        return static_cast<size_t>(found - bytes.begin());
    }
    // Makes the bytes before `end` readable.
    void Reach(size_t /*end*/) {}
    // A segment of `marker` whose length, `length`, stands at `at`, as the walk passes it.
    void Pass(uint8_t /*marker*/, size_t /*at*/, size_t /*length*/) {}
};

// The walk reads each byte that it decides by through the stream, which may read the file as it goes.
template <class Stream>
StreamLayout LayoutOf(Stream& stream) {
    constexpr uint8_t kStuffed = 0x00, kTemporary = 0x01, kStartOfScan = 0xDA;
    constexpr uint8_t kProgressive = 0xC2, kArithmeticProgressive = 0xCA;
    const std::string_view bytes = stream.bytes;
    StreamLayout layout{.fill = bytes.size(), .end = bytes.size()};
    size_t at = 2;  // after the start marker
    while (true) {
        const size_t fill = stream.Find(at, true);
        const size_t markerAt = stream.Find(fill, false);
        if (markerAt >= bytes.size()) {
            break;
        }
        stream.Reach(markerAt + 3);  // the marker and its length
        const auto marker = static_cast<uint8_t>(bytes[markerAt]);
        if (marker == JPEG_EOI) {
            layout.fill = fill;
            layout.end = markerAt + 1;
            layout.ended = true;
            return layout;
        }
        at = markerAt + 1;
        if (marker == kStuffed || marker == kTemporary || (marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7)) {
            continue;
        }
        const auto length = static_cast<size_t>(BigEndianAt(bytes, at, 2));
        // Of a comment or an application segment, the reading holds the marker, the length and the head, from which
        // it tells whether to pass over the rest.
        if (IsCommentOrApplication(marker) &&
            !layout.segmentPages.Count(markerAt - 1, at + std::clamp<size_t>(length, 2, 2 + kSegmentHeadBytes))) {
            layout.tooManySegments = true;
            return layout;
        }
        stream.Pass(marker, at, length);
        at += length;
        layout.progressive = layout.progressive || marker == kProgressive || marker == kArithmeticProgressive;
        if (marker == kStartOfScan && layout.firstScan == 0) {
            layout.firstScan = at;
        }
    }
    return layout;
}

StreamLayout LayoutOf(std::string_view bytes) {
    StreamInMemory stream{bytes};
    return LayoutOf(stream);
}

// The segments that the host keeps, as they lie in the file, found as libjpeg-turbo passes them, which saves none:
// it would walk the list of those before each one that it saves.
struct KeptSegments {
    std::string_view exif;  // the first of each
    std::string_view xmp;
    // The chunks of the profile by their number, 1 to 255, behind "ICC_PROFILE\0", their number and the count.
    std::array<std::optional<std::string_view>, 256> profile;
    int profileChunks = 0;  // as the first says
    bool sawProfile = false;
    bool profileBogus = false;
    // All of each, in their order, with their bytes in all.
    std::vector<std::string_view> iptc, comments, xmpParts;
    size_t iptcBytes = 0, commentBytes = 0, xmpPartBytes = 0;
    bool sawMpf = false;       // an MPF index, of which only the first counts
    uint64_t mpfPictures = 0;  // that it counts, the first among them

    void Keep(int marker, std::string_view data) {
        if (marker == kExifMarker && data.starts_with(kExifName) && exif.empty()) {
            exif = data.substr(kExifName.size());
        } else if (marker == kExifMarker && data.starts_with(kXmpName) && xmp.empty()) {
            xmp = data.substr(kXmpName.size());
        } else if (marker == kExifMarker && data.starts_with(kXmpExtensionName)) {
            KeepWithin(xmpParts, xmpPartBytes, data.substr(kXmpExtensionName.size()));
        } else if (marker == kIccMarker && data.starts_with(kMpfName) && !sawMpf) {
            sawMpf = true;
            const Exif::TiffReader reader(data.substr(kMpfName.size()));
            const std::optional<uint64_t> entry = reader.Find(reader.FirstDirectory(), kMpfNumberOfImages);
            mpfPictures = entry ? reader.NumberAt(*entry).value_or(0) : 0;
        } else if (marker == kIccMarker && data.starts_with(kIccName)) {
            sawProfile = true;
            const int number = data.size() >= kIccHeaderBytes ? static_cast<uint8_t>(data[kIccName.size()]) : 0;
            const int count = data.size() >= kIccHeaderBytes ? static_cast<uint8_t>(data[kIccName.size() + 1]) : 0;
            profileChunks = profileChunks == 0 ? count : profileChunks;
            profileBogus = profileBogus || count != profileChunks || number == 0 || number > count || profile[number];
            profile[number] = data.substr(std::min(data.size(), kIccHeaderBytes));
        } else if (marker == kIptcMarker) {
            KeepWithin(iptc, iptcBytes, data);
        } else if (marker == JPEG_COM) {
            KeepWithin(comments, commentBytes, data);
        }
    }

    // Whether Keep takes anything of a segment but its kind and length, by its first kSegmentHeadBytes: not once the
    // host keeps no more of that kind, or past its limit, nor where nothing keeps it.
    [[nodiscard]] bool Wants(int marker, std::string_view head) const {
        if (marker == kExifMarker) {
            return head.starts_with(kExifName)  ? exif.empty()
                   : head.starts_with(kXmpName) ? xmp.empty()
                                                : head.starts_with(kXmpExtensionName) && Within(xmpPartBytes);
        }
        if (marker == kIccMarker) {
            return head.starts_with(kMpfName) ? !sawMpf : head.starts_with(kIccName) && !profileBogus;
        }
        return (marker == kIptcMarker && Within(iptcBytes)) || (marker == JPEG_COM && Within(commentBytes));
    }
    static bool Within(size_t bytes) { return bytes <= kLargestKeptMetadata; }

    // Up to the host's limit, past which the metadata is left out, and then only its bytes counted.
    static void KeepWithin(std::vector<std::string_view>& kept, size_t& bytes, std::string_view data) {
        if (CountWithinLimit(bytes, data.size())) {
            kept.push_back(data);
        }
    }

    // The chunks in their order, if they are consistent and hold anything, as libjpeg-turbo would give them.
    [[nodiscard]] std::string Profile() const {
        if (profileBogus) {
            return {};
        }
        std::string whole;
        for (int number = 1; number <= profileChunks; ++number) {
            if (!profile[number]) {
                return {};
            }
            whole += *profile[number];
        }
        return whole;
    }
};

// Whether the bytes are zeros or 0xFF fill, all of them: looked at a page at a time, within which a loop that does
// not stop early is quick, up to the first page that holds another byte.
bool IsPadding(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); at += kPageBytes) {
        bool others = false;
        for (const char byte : bytes.substr(at, kPageBytes)) {
            others |= static_cast<uint8_t>(byte + 1) > 1;  // 0x00 and 0xFF become 1 and 0
        }
        if (others) {
            return false;
        }
    }
    return true;
}

// A file read as LayoutOf walks it, each byte once, in order. The body of a comment or an application segment that
// Keep would take nothing of is passed over, and reads as zeros: nothing else reads it, neither libjpeg-turbo, which
// reads JFIF's and Adobe's heads only, nor LayoutOf, and what KeptSegments makes of the zeros is what it makes of the
// bytes. So a file holds only what it keeps of its segments, within the host's limit, and the pages of their first
// bytes, which LayoutOf counts.
class StreamBeingRead {
public:
    explicit StreamBeingRead(FileInMemory& file) : bytes(file.Bytes()), file_(file) {}

    const std::string_view bytes;

    // Read in pieces of a few bytes until the walk has looked through a page, and then in pieces that grow to a
    // megabyte, so that what it reads past what it finds, where a segment's body that it would pass over may begin,
    // lies within the head that it reads anyway, or is no more than the stretch before, which it holds too.
    [[nodiscard]] size_t Find(size_t at, bool fill) {
        constexpr size_t kFirstLook = 64, kLongestLook = size_t{1} << 20;
        static_assert(kFirstLook < 4 + kSegmentHeadBytes);  // the marker and the length, then the head
        for (size_t from = at, look = kFirstLook;;
             look = from - at < kPageBytes ? kFirstLook : std::min(look * 2, kLongestLook)) {
            const size_t found = StreamInMemory{bytes.substr(0, file_.Position())}.Find(from, fill);
            if (found < file_.Position() || file_.Left() == 0) {
                return found;
            }
            from = std::max(from, file_.Position());
            Reach(from + look);
        }
    }

    void Reach(size_t end) {
        if (end > file_.Position()) {
            (void)file_.Read(end - file_.Position());
        }
    }

    void Pass(uint8_t marker, size_t at, size_t length) {
        // One shorter than its length holds nothing, and LayoutOf and libjpeg-turbo look for the next marker from the
        // same byte on, as the length's bytes are no 0xFF; libjpeg-turbo refuses it but in JFIF's, Adobe's and DNL.
        if (length < 2 || !IsCommentOrApplication(marker)) {
            return;
        }
        const size_t start = std::min(at + 2, bytes.size()), end = at + length;
        Reach(std::min(end, start + kSegmentHeadBytes));
        const std::string_view data = bytes.substr(start, length - 2);
        if (kept_.Wants(marker, data.substr(0, kSegmentHeadBytes))) {
            Reach(end);
        } else if (end > file_.Position()) {
            file_.PassOver(end - file_.Position(), [](std::string_view) {});
        }
        kept_.Keep(marker, data);
    }

    // What follows the picture counts by its length and by whether it is only padding, which NoteWhatFollowsThePicture
    // judges: so only its first byte that is not padding is kept in its place.
    void PassWhatFollows() {
        std::optional<std::pair<size_t, char>> first;
        size_t at = file_.Position();
        file_.PassOver(file_.Left(), [&](std::string_view piece) {
            if (!first && !IsPadding(piece)) {
                const size_t found = piece.find_first_not_of("\0\xFF"sv);
                first.emplace(at + found, piece[found]);
            }
            at += piece.size();
        });
        if (first) {
            file_.Substitute(first->first, std::string_view(&first->second, 1));
        }
    }

private:
    FileInMemory& file_;
    KeptSegments kept_;  // as libjpeg-turbo's walk will keep them, by what Keep makes of the same bytes
};

// A comment or an application segment other than JFIF's and Adobe's, whole in the file's bytes: libjpeg-turbo's
// source is the file in memory. Counts its bytes for the scans' work.
boolean PassSegment(j_decompress_ptr jpeg) {
    jpeg_source_mgr& source = *jpeg->src;
    if (source.bytes_in_buffer < 2) {
        ERREXIT(jpeg, JERR_INPUT_EOF);
    }
    const size_t length = size_t{source.next_input_byte[0]} << 8 | source.next_input_byte[1];
    if (length < 2) {
        ERREXIT(jpeg, JERR_BAD_LENGTH);
    }
    if (length > source.bytes_in_buffer) {
        ERREXIT(jpeg, JERR_INPUT_EOF);
    }
    static_cast<KeptSegments*>(jpeg->client_data)
        ->Keep(jpeg->unread_marker, {reinterpret_cast<const char*>(source.next_input_byte) + 2, length - 2});
    source.next_input_byte += length;
    source.bytes_in_buffer -= length;
    reinterpret_cast<ScanCounter*>(jpeg->progress)->passedBytes += length + 2;
    return TRUE;
}

// The Exif block's resolution in pixels per inch, if it states one. A unit of "none" gives the pixels' aspect only.
std::optional<std::array<double, 2>> ExifResolution(std::string_view exif) {
    constexpr uint16_t kXResolution = 282, kYResolution = 283, kResolutionUnit = 296;
    constexpr uint16_t kNoUnit = 1, kCentimetres = 3;
    const std::optional<Exif::Block> block = Exif::Parse(exif);
    if (!block) {
        return std::nullopt;
    }
    std::array<double, 2> resolution{};
    double perInch = 1.0;
    for (const Exif::Entry& entry : block->entries) {
        if (entry.directory != Exif::Directory::Image) {
            continue;
        }
        if ((entry.tag == kXResolution || entry.tag == kYResolution) && entry.type == Exif::Type::Rational &&
            entry.count == 1) {
            uint32_t fraction[2];
            std::memcpy(fraction, entry.value.data(), sizeof fraction);
            resolution[entry.tag == kYResolution] =
                fraction[1] != 0 ? static_cast<double>(fraction[0]) / fraction[1] : 0.0;
        } else if (entry.tag == kResolutionUnit && entry.type == Exif::Type::Short && entry.count == 1) {
            const uint8_t unit = static_cast<uint8_t>(entry.value[0]);
            perInch = unit == kCentimetres ? kCentimetresPerInch : unit == kNoUnit ? 0.0 : 1.0;
        }
    }
    if (resolution[0] < 1.0 || resolution[1] < 1.0 || perInch == 0.0) {
        return std::nullopt;
    }
    return std::array{resolution[0] * perInch, resolution[1] * perInch};
}

class JpegReader {
public:
    explicit JpegReader(std::string_view file) : file_(file) {
        SetUp(errors_);
        errors_.file = file;
        jpeg_.err = &errors_.manager;
        progress_.manager.progress_monitor = StopBeforeTooManyScans;
        Run(errors_, [this] { jpeg_create_decompress(&jpeg_); });
        created_ = true;
        jpeg_.progress = &progress_.manager;
        jpeg_.client_data = &kept_;
        jpeg_.mem->max_memory_to_use = kLargestWorkingMemory;
    }
    ~JpegReader() {
        if (created_) {
            jpeg_destroy_decompress(&jpeg_);
        }
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    Document Read(SizeCheck checkSize) {
        if (layout_.tooManySegments) {
            throw Error(MorePiecesThanRead("comments and application segments"));
        }
        Run(errors_, [this] { ReadHeader(); });
        Document document = Describe(checkSize);
        ReadMetadata(document);
        ReadResolution(document);
        Run(errors_, [&] { ReadPixels(document); });
        if (document.Space() == ColorSpace::CMYK && !jpeg_.saw_Adobe_marker) {
            for (uint8_t& sample : document.pixels) {
                sample = static_cast<uint8_t>(kLargest8 - sample);
            }
        }
        return document;
    }

private:
    // The source is the whole file, as PassSegment and the scan counter need. It also keeps libjpeg-turbo on its quick
    // path through a sequential scan, which decodes a code that no table holds as 0 without a warning: damage that
    // makes one is read as a picture, as is any that keeps to valid codes. Bytes handed in pieces small enough for the
    // careful path, which warns, would catch a few damaged files in a thousand and slow every decode by a tenth.
    void ReadHeader() {
        jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(file_.data()),
                     static_cast<unsigned long>(std::min<size_t>(file_.size(), ULONG_MAX)));
        jpeg_set_marker_processor(&jpeg_, JPEG_COM, PassSegment);
        for (int marker = kExifMarker; marker <= JPEG_APP0 + 15; ++marker) {
            if (marker != kAdobeMarker) {
                jpeg_set_marker_processor(&jpeg_, marker, PassSegment);
            }
        }
        jpeg_read_header(&jpeg_, TRUE);
    }

    // Checks the declared size against the file before anything is allocated for it.
    Document Describe(SizeCheck checkSize) {
        ImageMode mode{};
        switch (jpeg_.num_components) {
            case 1: mode = ImageMode::Gray8, jpeg_.out_color_space = JCS_GRAYSCALE; break;
            case 3: mode = ImageMode::RGB8, jpeg_.out_color_space = JCS_RGB; break;
            case 4: mode = ImageMode::CMYK8, jpeg_.out_color_space = JCS_CMYK; break;
            default: throw Error(kUnreadableKind);  // libjpeg-turbo reads them, but the host has no such mode
        }
        if (checkSize != nullptr) {
            checkSize(jpeg_.image_width, jpeg_.image_height);
        }
        const uint64_t blocks = uint64_t{(jpeg_.image_width + 7) / 8} * ((jpeg_.image_height + 7) / 8);
        if (blocks > kLargestBlocksPerByte * file_.size()) {
            throw Error(kDamaged);
        }
        const Document document{
            .mode = mode, .width = static_cast<int>(jpeg_.image_width), .height = static_cast<int>(jpeg_.image_height)};
        if (document.RowBytes() > kLargestPicture / document.height) {
            throw Error(kTooLarge);
        }
        return document;
    }

    void ReadMetadata(Document& document) {
        Metadata& metadata = document.metadata;
        metadata.exif = kept_.exif;
        metadata.xmp = kept_.xmp;
        if (kept_.sawProfile) {
            const std::string whole = kept_.Profile();
            if (whole.empty()) {
                metadata.leftOut.push_back(LeftOutAsDamaged("colour profile"));
            } else {
                metadata.iccProfile = KeptProfile(whole, document.Space(), metadata.leftOut);
            }
        }
        const auto keep = [&](std::vector<std::string>& into, const std::vector<std::string_view>& kept, size_t bytes,
                              std::string_view what) {
            if (bytes > kLargestKeptMetadata) {
                metadata.leftOut.push_back(LeftOutAsTooLarge(what));
            } else {
                into.assign(kept.begin(), kept.end());
            }
        };
        keep(metadata.jpegIptc, kept_.iptc, kept_.iptcBytes, "IPTC block");
        keep(metadata.jpegComments, kept_.comments, kept_.commentBytes, "comment");
        metadata.jpeg = CodingOf(jpeg_);
        ReadXmpExtension(metadata);
        NoteWhatFollowsThePicture(metadata);
    }

    // The extension that the main packet names, put together from its parts, which must cover it once. One that is
    // damaged or too large is left out, and so is the main packet's pointer to it.
    void ReadXmpExtension(Metadata& metadata) const {
        const std::string_view guid = Xmp::FirstText(metadata.xmp, Xmp::kExtensionPointer);
        if (guid.empty() && kept_.xmpParts.empty()) {
            return;
        }
        std::vector<std::pair<uint64_t, std::string_view>> parts;  // by their offset
        uint64_t length = 0, partBytes = 0;
        bool sound = guid.size() == kGuidBytes && kept_.xmpPartBytes <= kLargestKeptMetadata;
        for (const std::string_view part : kept_.xmpParts) {
            if (part.size() < kXmpPartHeaderBytes || part.substr(0, kGuidBytes) != guid) {
                continue;
            }
            const uint64_t full = BigEndianAt(part, kGuidBytes, 4);
            sound = sound && (parts.empty() || full == length);
            length = full;
            parts.emplace_back(BigEndianAt(part, kGuidBytes + 4, 4), part.substr(kXmpPartHeaderBytes));
            partBytes += parts.back().second.size();
        }
        std::ranges::sort(parts, {}, &std::pair<uint64_t, std::string_view>::first);
        uint64_t covered = 0;
        for (const auto& [offset, part] : parts) {
            sound = sound && offset == covered;
            covered += part.size();
        }
        if (sound && covered == length && length > 0 && partBytes == length) {
            for (const auto& [offset, part] : parts) {
                metadata.xmpExtension += part;
            }
            return;
        }
        Xmp::Remove(metadata.xmp, Xmp::kExtensionPointer);
        metadata.leftOut.push_back(kept_.xmpPartBytes > kLargestKeptMetadata ? LeftOutAsTooLarge("extended XMP packet")
                                                                             : LeftOutAsDamaged("extended XMP packet"));
    }

    // The host writes nothing after a picture's end: what a file holds there, a motion photo's video or the pictures
    // that an MPF index names, is named, unless it is only padding.
    void NoteWhatFollowsThePicture(Metadata& metadata) const {
        const std::string_view after = file_.substr(layout_.end);
        if (IsPadding(after)) {
            return;
        }
        const bool motionPhoto = Xmp::NamesAMotionPhoto(metadata.xmp);
        if (motionPhoto) {
            metadata.leftOut.emplace_back("the motion photo's video was left out, with the XMP packet's record of it");
        }
        if (kept_.mpfPictures > 1) {
            const uint64_t others = kept_.mpfPictures - 1;
            metadata.leftOut.push_back(
                "the file's " +
                (others == 1 ? std::string("second picture") : std::to_string(others) + " further pictures") +
                ", which its MPF index names, " + (others == 1 ? "was" : "were") + " left out");
        } else if (!motionPhoto) {
            metadata.leftOut.push_back("the " + std::to_string(after.size()) +
                                       " bytes after the end of the picture were left out");
        }
    }

    void ReadResolution(Document& document) const {
        constexpr int kPerInch = 1, kPerCentimetre = 2;
        const double perInch = jpeg_.density_unit == kPerInch         ? 1.0
                               : jpeg_.density_unit == kPerCentimetre ? kCentimetresPerInch
                                                                      : 0.0;
        if (jpeg_.saw_JFIF_marker && perInch > 0.0 && jpeg_.X_density > 0 && jpeg_.Y_density > 0) {
            document.horizontalResolution = jpeg_.X_density * perInch;
            document.verticalResolution = jpeg_.Y_density * perInch;
        } else if (const auto resolution = ExifResolution(document.metadata.exif)) {
            document.horizontalResolution = (*resolution)[0];
            document.verticalResolution = (*resolution)[1];
        } else {
            document.horizontalResolution = document.verticalResolution = kUnstatedResolution;
            document.resolutionStated = false;
        }
    }

    // The rows are made only as libjpeg-turbo reaches them, so that a file that stops early, or whose data turns to
    // junk, costs no more than what it gave. The file is read up to its end marker, before which a scan that damage
    // ended early leaves the rest of its data.
    void ReadPixels(Document& document) {
        const size_t rowBytes = document.RowBytes();
        document.pixels.reserve(rowBytes * document.height);
        errors_.scanning = true;
        jpeg_start_decompress(&jpeg_);
        std::array<JSAMPROW, kRowsAtOnce> rows{};
        while (jpeg_.output_scanline < jpeg_.output_height) {
            const JDIMENSION first = jpeg_.output_scanline;
            document.pixels.resize(rowBytes * std::min(first + kRowsAtOnce, jpeg_.output_height));
            const JDIMENSION count = PointRows(rows, document.pixels.data(), rowBytes, first, jpeg_.output_height);
            jpeg_read_scanlines(&jpeg_, rows.data(), count);
        }
        jpeg_finish_decompress(&jpeg_);
    }

    std::string_view file_;
    StreamLayout layout_ = LayoutOf(file_);
    ErrorHandler errors_;
    ScanCounter progress_;
    KeptSegments kept_;
    jpeg_decompress_struct jpeg_{};
    bool created_ = false;
};

// ---- Writing ----

constexpr size_t kFirstOutputBytes = size_t{1} << 20;

// Appends the compressed bytes to a string; a failure to grow it becomes libjpeg-turbo's own.
struct Destination {
    jpeg_destination_mgr manager{};
    std::string bytes;
};

Destination& DestinationOf(j_compress_ptr jpeg) {
    return *reinterpret_cast<Destination*>(jpeg->dest);
}

void Grow(j_compress_ptr jpeg, size_t used) {
    Destination& destination = DestinationOf(jpeg);
    bool grew = true;
    try {
        destination.bytes.resize(std::max(kFirstOutputBytes, destination.bytes.size() * 2));
    } catch (const std::bad_alloc&) {
        grew = false;
    }
    if (!grew) {
        ERREXIT1(jpeg, JERR_OUT_OF_MEMORY, 0);
    }
    destination.manager.next_output_byte = reinterpret_cast<JOCTET*>(destination.bytes.data()) + used;
    destination.manager.free_in_buffer = destination.bytes.size() - used;
}

void StartOutput(j_compress_ptr jpeg) {
    Grow(jpeg, 0);
}

boolean OnFullOutput(j_compress_ptr jpeg) {
    Grow(jpeg, DestinationOf(jpeg).bytes.size());
    return TRUE;
}

void EndOutput(j_compress_ptr jpeg) {
    Destination& destination = DestinationOf(jpeg);
    destination.bytes.resize(destination.bytes.size() - destination.manager.free_in_buffer);
}

void WriteMarker(jpeg_compress_struct& jpeg, int marker, std::string_view name, std::string_view data) {
    if (name.size() + data.size() <= kLargestMarkerData && !data.empty()) {
        jpeg_write_m_header(&jpeg, marker, static_cast<unsigned int>(name.size() + data.size()));
        for (const char byte : name) {
            jpeg_write_m_byte(&jpeg, static_cast<uint8_t>(byte));
        }
        for (const char byte : data) {
            jpeg_write_m_byte(&jpeg, static_cast<uint8_t>(byte));
        }
    }
}

// Where the quality's table for a component would be coarser at any frequency than the table that the component had in
// the file that the document came from, the quality's table gives way to that file's: of the components that share
// it, the finest at each frequency. Beyond baseline if need be, as the file's own may have been.
void UseNoCoarserTables(jpeg_compress_struct& jpeg, const std::vector<std::array<uint16_t, DCTSIZE2>>& tables) {
    const int components = std::min(jpeg.num_components, static_cast<int>(tables.size()));
    for (int slot = 0; slot < NUM_QUANT_TBLS; ++slot) {
        const JQUANT_TBL* quality = jpeg.quant_tbl_ptrs[slot];
        std::array<unsigned int, DCTSIZE2> own;
        own.fill(UINT_MAX);
        bool coarser = false;
        for (int i = 0; i < components && quality != nullptr; ++i) {
            for (int k = 0; jpeg.comp_info[i].quant_tbl_no == slot && k < DCTSIZE2; ++k) {
                own[k] = std::min<unsigned int>(own[k], tables[i][k]);
                coarser = coarser || quality->quantval[k] > tables[i][k];
            }
        }
        if (coarser) {
            constexpr int kAsGiven = 100;  // percent
            jpeg_add_quant_table(&jpeg, slot, own.data(), kAsGiven, /*force_baseline=*/FALSE);
        }
    }
}

UINT16 Density(double pixelsPerInch) {
    return static_cast<UINT16>(std::clamp(std::lround(pixelsPerInch), 1L, 65535L));
}

// "the XMP packet is larger than the 64 KB that a JPEG segment holds, and was left out", for `what` "XMP packet".
std::string LeftOutOfASegment(std::string_view what) {
    return "the " + std::string(what) + " is larger than the 64 KB that a JPEG segment holds, and was left out";
}

class JpegWriter {
public:
    JpegWriter(const Document& document, std::vector<std::string>& leftOut) : document_(document), leftOut_(leftOut) {
        SetUp(errors_);
        jpeg_.err = &errors_.manager;
        Run(errors_, [this] { jpeg_create_compress(&jpeg_); });
        created_ = true;
        destination_.manager.init_destination = StartOutput;
        destination_.manager.empty_output_buffer = OnFullOutput;
        destination_.manager.term_destination = EndOutput;
        jpeg_.dest = &destination_.manager;
    }
    ~JpegWriter() {
        if (created_) {
            jpeg_destroy_compress(&jpeg_);
        }
    }
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    std::string Write() {
        if (document_.width > JPEG_MAX_DIMENSION || document_.height > JPEG_MAX_DIMENSION) {
            throw Error("a JPEG file holds at most " + std::to_string(JPEG_MAX_DIMENSION) + " pixels a side");
        }
        const bool profileFits = SpaceOfProfile(document_.metadata.iccProfile) == document_.Space() &&
                                 document_.metadata.iccProfile.size() <= kLargestIccProfile;
        profile_ = profileFits ? std::string_view(document_.metadata.iccProfile) : std::string_view();
        FitCameraData();
        NameXmpExtension();
        Run(errors_, [this] { Compress(); });
        return std::move(destination_.bytes);
    }

private:
    // What one segment cannot hold of the camera data goes, the thumbnail first, and a line says what.
    void FitCameraData() {
        const std::string& exif = document_.metadata.exif;
        Exif::Fitted fitted = Exif::FitInto(exif, kLargestMarkerData - kExifName.size());
        if (!fitted.leftOut.empty()) {
            const bool both = fitted.leftOut.size() > 1;
            leftOut_.push_back("the camera data's " + fitted.leftOut.front() +
                               (both ? " and " + fitted.leftOut.back() : "") + (both ? " were" : " was") +
                               " left out, so that the rest fits in the 64 KB that a JPEG segment holds");
        }
        if (fitted.bytes.empty() && !exif.empty()) {
            leftOut_.push_back(LeftOutOfASegment("camera data"));
        }
        exif_ = std::move(fitted.bytes);
    }

    // The main packet names the extension by its digest, as the extension now is.
    void NameXmpExtension() {
        xmp_ = document_.metadata.xmp;
        const std::string& extension = document_.metadata.xmpExtension;
        if (extension.empty()) {
            return;
        }
        const std::optional<Xmp::Span> pointer = Xmp::FirstValue(xmp_, Xmp::kExtensionPointer);
        if (!pointer) {
            leftOut_.emplace_back("the extended XMP packet was left out, as the main packet names none");
            return;
        }
        guid_ = Xmp::ExtensionGuid(extension);
        xmp_.replace(pointer->first, pointer->second - pointer->first, guid_);
    }

    // The extension's parts, each in a segment of its own after the main packet's.
    void WriteXmpExtension() {
        const std::string& extension = document_.metadata.xmpExtension;
        constexpr size_t kPartBytes = kLargestMarkerData - kXmpExtensionName.size() - kXmpPartHeaderBytes;
        const auto bigEndian = [](size_t number) {
            return std::string{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                               static_cast<char>(number >> 8), static_cast<char>(number)};
        };
        for (size_t offset = 0; !guid_.empty() && offset < extension.size(); offset += kPartBytes) {
            WriteMarker(jpeg_, kExifMarker, kXmpExtensionName,
                        guid_ + bigEndian(extension.size()) + bigEndian(offset) + extension.substr(offset, kPartBytes));
        }
    }

    void Compress() {
        jpeg_.image_width = static_cast<JDIMENSION>(document_.width);
        jpeg_.image_height = static_cast<JDIMENSION>(document_.height);
        jpeg_.input_components = document_.Colors();
        jpeg_.in_color_space = document_.Space() == ColorSpace::Gray   ? JCS_GRAYSCALE
                               : document_.Space() == ColorSpace::CMYK ? JCS_CMYK
                                                                       : JCS_RGB;
        jpeg_set_defaults(&jpeg_);
        const std::optional<JpegCoding>& coding = document_.metadata.jpeg;
        jpeg_set_quality(&jpeg_, coding ? std::clamp(coding->quality, 1, 100) : kDefaultQuality, TRUE);
        // Only YCbCr has chroma to sample.
        if (coding && jpeg_.jpeg_color_space == JCS_YCbCr && coding->sampling.size() == 3) {
            for (int i = 0; i < 3; ++i) {
                jpeg_.comp_info[i].h_samp_factor = coding->sampling[i][0];
                jpeg_.comp_info[i].v_samp_factor = coding->sampling[i][1];
            }
        }
        if (coding) {
            UseNoCoarserTables(jpeg_, coding->tables);
        }
        // A CMYK file is marked by its Adobe segment; the JFIF one then only carries the resolution.
        // Without a stated resolution the segment gives square pixels only, as it does when no unit is known.
        jpeg_.write_JFIF_header = TRUE;
        jpeg_.density_unit = document_.resolutionStated ? 1 : 0;
        jpeg_.X_density = document_.resolutionStated ? Density(document_.horizontalResolution) : 1;
        jpeg_.Y_density = document_.resolutionStated ? Density(document_.verticalResolution) : 1;

        jpeg_start_compress(&jpeg_, TRUE);
        const Metadata& metadata = document_.metadata;
        WriteMarker(jpeg_, kExifMarker, kExifName, exif_);
        if (kXmpName.size() + xmp_.size() > kLargestMarkerData) {
            leftOut_.push_back(LeftOutOfASegment("XMP packet"));
        } else {
            WriteMarker(jpeg_, kExifMarker, kXmpName, xmp_);
            WriteXmpExtension();
        }
        if (!profile_.empty()) {
            jpeg_write_icc_profile(&jpeg_, reinterpret_cast<const JOCTET*>(profile_.data()),
                                   static_cast<unsigned int>(profile_.size()));
        }
        for (const std::string& resources : metadata.jpegIptc) {
            WriteMarker(jpeg_, kIptcMarker, {}, resources);
        }
        for (const std::string& comment : metadata.jpegComments) {
            WriteMarker(jpeg_, JPEG_COM, {}, comment);
        }
        std::array<JSAMPROW, kRowsAtOnce> rows{};
        while (jpeg_.next_scanline < jpeg_.image_height) {
            const JDIMENSION count =
                PointRows(rows, document_.pixels.data(), document_.RowBytes(), jpeg_.next_scanline, jpeg_.image_height);
            jpeg_write_scanlines(&jpeg_, rows.data(), count);
        }
        jpeg_finish_compress(&jpeg_);
    }

    const Document& document_;
    std::vector<std::string>& leftOut_;
    std::string exif_;  // the camera data, cut to fit a segment
    std::string xmp_;   // the main packet, naming the extension as it is
    std::string guid_;  // the extension's, if it is written
    std::string_view profile_;
    ErrorHandler errors_;
    Destination destination_;
    jpeg_compress_struct jpeg_{};
    bool created_ = false;
};

}  // namespace

void ReadJpeg(FileInMemory& file) {
    StreamBeingRead stream(file);
    // A walk that stops at too many segments leaves the rest to pass over as well: the reader refuses the file there.
    (void)LayoutOf(stream);
    stream.PassWhatFollows();
}

bool IsJpeg(std::string_view file) {
    return file.starts_with("\xFF\xD8\xFF"sv);
}

bool IsJpegPadding(std::string_view stream, int marker, size_t count) {
    const StreamLayout layout = LayoutOf(stream);
    return marker == JPEG_EOI && layout.ended && layout.firstScan > 0 && !layout.progressive &&
           count <= layout.fill - layout.firstScan &&
           std::ranges::all_of(stream.substr(layout.fill - count, count), [](char byte) { return byte == '\0'; });
}

Document DecodeJpeg(std::string_view file, SizeCheck checkSize) {
    Document document = JpegReader(file).Read(checkSize);
    // The coding, as the picture is once upright: a quarter turn trades the directions of sampling and frequency.
    constexpr int kFirstQuarterTurn = 5;  // of the orientations, 5 to 8 turn the picture a quarter
    if (Exif::OrientationOf(document.metadata.exif) >= kFirstQuarterTurn) {
        for (std::array<uint8_t, 2>& factors : document.metadata.jpeg->sampling) {
            std::swap(factors[0], factors[1]);
        }
        for (std::array<uint16_t, DCTSIZE2>& table : document.metadata.jpeg->tables) {
            for (int row = 0; row < DCTSIZE; ++row) {
                for (int column = row + 1; column < DCTSIZE; ++column) {
                    std::swap(table[row * DCTSIZE + column], table[column * DCTSIZE + row]);
                }
            }
        }
    }
    return UprightByItsCameraData(std::move(document));
}

std::string EncodeJpeg(const Document& document, std::vector<std::string>* leftOut) {
    std::vector<std::string> lines;
    std::string file = JpegWriter(document, lines).Write();
    if (leftOut != nullptr) {
        leftOut->insert(leftOut->end(), lines.begin(), lines.end());
    }
    return file;
}

}  // namespace StandIn
