#include "standin/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "standin/ColourProfile.h"
#include "standin/Files.h"
#include "standin/Orientation.h"
#include "standin/PictureLimits.h"

namespace StandIn {
namespace {

constexpr const char* kDamaged = "it is damaged or not a picture";
constexpr size_t kLargestPicture = std::numeric_limits<int32_t>::max();  // bytes, as for the other formats
constexpr double kMetresPerInch = 0.0254;
constexpr double kUnstatedResolution = 96.0;  // pixels per inch, as the system's codecs answer

// A deblurred photograph is noise to a matcher: after the Sub filter, longer matches buy a percent or two for several
// times the time, and runs still shrink flat areas. The level is then only a label in the stream's header.
constexpr uint8_t kSubFilter = 1;
constexpr int kRunLengthStrategy = Z_RLE;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 9;
constexpr uint8_t kStreamHeader[] = {0x78, 0x01};  // deflate with a 32 KiB window, fastest
constexpr size_t kBandBytes = size_t{1} << 20;     // of filtered rows, deflated on one core at a time
constexpr size_t kFlushMarkerBytes = 16;           // beyond the bound that zlib gives for a finished stream
constexpr size_t kLargestChunk = size_t{1} << 30;
constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrameBytes = 12;  // length, type and checksum
constexpr char kXmpKeyword[] = "XML:com.adobe.xmp";

// libpng leaves a failed call by longjmp, and no exception may pass through its frames: the calls hold nothing with a
// destructor, and the callbacks that libpng calls throw nothing.
template <class Calls>
[[nodiscard]] bool Succeeds(png_structp png, const Calls& calls) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    calls();
    return true;
}

// ---- Reading ----

// Deflate inflates at most 1032 to 1: 258 bytes from a match of two bits, whose length and distance take one each.
constexpr uint64_t kLargestInflation = 1032;
constexpr uint64_t kInflationMargin = 1024;  // bytes, for a stream of a few bytes
constexpr size_t kChunkHeaderBytes = 8;      // length and type
constexpr size_t kTimeBytes = 7;             // of a tIME chunk

enum class Inflated { Whole, TooLarge, Damaged };

// A zlib stream inflated a piece at a time, no further than a little past `most` bytes: counted in a scratch that it
// fills again and again, or written `into` room for `most` + 1 bytes. The stream is whole where it ends within
// `most`, too large where it gives more, and damaged where it breaks off, the pieces end before it does, or it takes
// more bytes than any stream of the most that the host keeps: empty blocks give nothing for any number of bytes.
class Inflation {
public:
    explicit Inflation(size_t most, char* into = nullptr)
        : most_(most), into_(reinterpret_cast<Bytef*>(into)), scratch_(into == nullptr ? kScratchBytes : 0) {
        if (inflateInit(&stream_) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Inflation() { inflateEnd(&stream_); }
    Inflation(const Inflation&) = delete;
    Inflation& operator=(const Inflation&) = delete;

    // Inflates the next piece; what the stream is, once the pieces so far tell it, after which no piece is needed.
    std::optional<Inflated> Take(std::string_view piece) {
        piece = piece.substr(0, kMostDeflated - std::min<size_t>(stream_.total_in, kMostDeflated));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream_.avail_in = static_cast<uInt>(piece.size());
        while (!outcome_) {
            stream_.next_out = into_ != nullptr ? into_ + stream_.total_out : scratch_.data();
            stream_.avail_out = static_cast<uInt>(into_ != nullptr ? most_ + 1 - stream_.total_out : scratch_.size());
            const int result = ::inflate(&stream_, Z_NO_FLUSH);
            const bool wantsMore = result == Z_BUF_ERROR && stream_.avail_in == 0;
            if (stream_.total_out > most_) {
                outcome_ = Inflated::TooLarge;
            } else if (result == Z_STREAM_END) {
                outcome_ = Inflated::Whole;
            } else if (result != Z_OK && !wantsMore) {
                outcome_ = Inflated::Damaged;
            } else if (stream_.avail_in == 0 && stream_.avail_out != 0) {
                break;  // all that the piece gives
            }
        }
        if (!outcome_ && stream_.total_in == kMostDeflated) {
            outcome_ = Inflated::Damaged;
        }
        return outcome_;
    }
    // Where no piece follows those taken.
    [[nodiscard]] Inflated Outcome() const { return outcome_.value_or(Inflated::Damaged); }
    // Bytes inflated so far: of a damaged stream, what it gave before the damage.
    [[nodiscard]] size_t Total() const { return stream_.total_out; }

private:
    static constexpr size_t kScratchBytes = size_t{64} << 10;
    // A stream of the most that the host keeps takes no more than as many bytes, 5 for each stored block of up to
    // 64 KiB, and its header and checksum.
    static constexpr size_t kMostDeflated = kLargestKeptMetadata + kLargestKeptMetadata / 8192 + kInflationMargin;
    z_stream stream_{};
    size_t most_;
    Bytef* into_;
    std::vector<Bytef> scratch_;
    std::optional<Inflated> outcome_;
};

// What a zlib stream inflates to, if no more than `most` bytes: counted first, so that nothing is made for a stream
// that inflates to more, or is damaged.
Inflated InflateAtMost(std::string_view deflated, size_t most, std::string& bytes) {
    Inflation counted(most);
    (void)counted.Take(deflated);
    if (counted.Outcome() != Inflated::Whole) {
        return counted.Outcome();
    }
    bytes.assign(counted.Total() + 1, '\0');
    Inflation filled(counted.Total(), bytes.data());
    (void)filled.Take(deflated);
    bytes.resize(counted.Total());
    return filled.Outcome();
}

constexpr char kStored = 0, kDeflated = 1;  // an iTXt chunk's compression flag

// How a zTXt or iTXt chunk holds its text, and an iCCP chunk its profile. After the keyword (of a profile, its name)
// and its 0, a zTXt or iCCP chunk holds the compression method (0, deflate) and a zlib stream; an iTXt chunk the
// compression flag and method, then the language and the translated keyword, each ended by a 0, and the text, as it
// is or as a zlib stream. Unreadable: a field is missing, or of a value that the format does not know.
enum class Storage { Plain, Deflated, Unreadable };
struct Layout {
    Storage storage = Storage::Unreadable;
    size_t textAt = std::string_view::npos;  // npos where a field runs on to the end of the data
};
Layout LayoutOf(std::string_view type, std::string_view data) {
    const size_t keywordEnd = data.find('\0');
    if (keywordEnd == std::string_view::npos || keywordEnd + 1 >= data.size()) {
        return {};
    }
    const std::string_view rest = data.substr(keywordEnd + 1);
    if (type != "iTXt") {
        return {.storage = rest[0] == PNG_COMPRESSION_TYPE_BASE ? Storage::Deflated : Storage::Unreadable,
                .textAt = keywordEnd + 2};
    }
    const size_t languageEnd = rest.size() < 2 ? std::string_view::npos : rest.find('\0', 2);
    const size_t translatedEnd = languageEnd == std::string_view::npos ? languageEnd : rest.find('\0', languageEnd + 1);
    if (translatedEnd == std::string_view::npos) {
        return {};
    }
    const Storage storage = rest[0] == kStored                                             ? Storage::Plain
                            : rest[0] == kDeflated && rest[1] == PNG_COMPRESSION_TYPE_BASE ? Storage::Deflated
                                                                                           : Storage::Unreadable;
    return {.storage = storage, .textAt = keywordEnd + 1 + translatedEnd + 1};
}

bool IsXmpPacket(std::string_view type, std::string_view data) {
    return type == "iTXt" && data.starts_with(std::string_view(kXmpKeyword, sizeof kXmpKeyword));
}

// What a text chunk but an XMP packet costs, in bytes, its text inflated as far as it reads, counted no further than
// a little past the host's limit; and whether it reads whole. Text is kept as stored, so any one costs at least its
// stored bytes, whatever follows its stream or breaks it: so that the text of any number of chunks is read and inflated
// no further than twice the limit in all, however many are damaged.
struct TextCost {
    size_t bytes = 0;
    bool whole = true;
};
TextCost CostOfText(std::string_view type, std::string_view body) {
    const Layout layout = type == "tEXt" ? Layout{.storage = Storage::Plain} : LayoutOf(type, body);
    if (layout.storage != Storage::Deflated) {
        return {.bytes = body.size(), .whole = layout.storage == Storage::Plain};
    }
    Inflation counted(kLargestKeptMetadata);
    (void)counted.Take(body.substr(layout.textAt));
    const size_t inflated = layout.textAt + counted.Total();
    return {.bytes = std::max(body.size(), inflated), .whole = counted.Outcome() != Inflated::Damaged};
}

// What the file can hold, known from its chunks before libpng makes room for anything.
struct Extent {
    std::string_view whole;  // the signature and the chunks that lie whole in the file, up to the end marker
    uint64_t pixelData = 0;  // bytes in the first run of IDAT chunks, which is all that libpng reads
    // The data of chunks that the host reads itself, so that libpng inflates no text and keeps the colour chunks
    // as they are: the first iTXt chunk of an XMP packet, and the first gAMA, cHRM and sRGB before the palette and
    // the pixels, where they count, if each is of its size.
    std::string_view packet;
    std::string_view gamma, primaries, intent;
    // The first iCCP chunk before the palette and the pixels, where it counts, and the first eXIf.
    std::optional<std::string_view> profile;
    std::optional<std::string_view> exif;
    // The text chunks but XMP packets, and the first tIME, as a PNG written from the picture keeps them, with their
    // bytes in all.
    std::vector<std::pair<std::string_view, std::string_view>> text;  // type and data
    size_t textBytes = 0;      // with the cost of each record, its text inflated; past the host's limit no more kept
    bool textDamaged = false;  // a chunk of compressed text could not be inflated, and was left out
    bool hasTime = false;
    // What the host reads no further than to say that it left it out: an animation's frames after the picture, and
    // the count of the samples' significant bits, which a filtered picture no longer keeps to.
    bool animated = false;
    bool significantBits = false;
    // A chunk where none may stand: any before IHDR, a second IHDR, a palette after the pixels, pixel data after
    // another chunk that follows the pixels, or a critical chunk of a kind that the format does not know, past which a
    // reader must not go. The walk stops there.
    bool misplaced = false;
    // More ancillary chunks than the host reads, where the walk stopped.
    bool tooManyChunks = false;
    // The first tRNS chunk before the pixels, for the opacities of a palette's entries where libpng drops the chunk
    // whole: for giving more of them than the palette has entries (libpng counts no more entries than the depth can
    // index), or for coming before the palette. Those of the entries are kept, as other readers keep them.
    std::string_view paletteAlpha;

    // A chunk that the host reads itself, whose checksum holds.
    void Keep(std::string_view type, std::string_view body, bool isPacket) {
        const auto keepFirst = [&](std::string_view& kept, size_t bytes) {
            if (kept.empty() && body.size() == bytes) {
                kept = body;
            }
        };
        if (type == "gAMA") {
            keepFirst(gamma, 4);
        } else if (type == "cHRM") {
            keepFirst(primaries, 32);
        } else if (type == "sRGB") {
            keepFirst(intent, 1);
        } else if (type == "iCCP") {
            profile = profile.value_or(body);
        } else if (type == "eXIf") {
            exif = exif.value_or(body);
        } else if (isPacket) {
            packet = body;
        } else if (type != "tIME" || (body.size() == kTimeBytes && !hasTime)) {
            hasTime = hasTime || type == "tIME";
            // Past the limit, text is only counted: none of it is kept.
            const TextCost cost = textBytes > kLargestKeptMetadata || type == "tIME" ? TextCost{.bytes = body.size()}
                                                                                     : CostOfText(type, body);
            textDamaged = textDamaged || !cost.whole;
            if (CountWithinLimit(textBytes, cost.bytes) && cost.whole) {
                text.emplace_back(type, body);
            }
        }
    }
};

uint32_t BigEndianAt(std::string_view bytes, size_t at) {
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i) {
        number = number << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return number;
}

// Whether the chunk at `at`, of that length, holds its checksum, of its type and data.
bool ChecksumHolds(std::string_view file, size_t at, size_t length) {
    const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
    return crc32_z(0, typed, length + 4) == BigEndianAt(file, at + kChunkHeaderBytes + length);
}

bool IsText(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Whether a chunk of `type` stands where the format allows none, after the pixels or before them, or after the chunks
// of pixel data and another chunk, which must all follow one another.
bool IsMisplaced(std::string_view type, bool isFirst, bool afterPixels, bool afterTheirRun) {
    constexpr std::string_view kCritical[] = {"IHDR", "PLTE", "IDAT", "IEND"};
    const auto letter = [](char unit) { return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z'); };
    // Of a chunk's type, the first letter is a capital when a reader must know the chunk to read on.
    const bool critical = std::ranges::all_of(type, letter) && type[0] >= 'A' && type[0] <= 'Z';
    return isFirst != (type == "IHDR") || (type == "PLTE" && afterPixels) || (type == "IDAT" && afterTheirRun) ||
           (critical && std::ranges::find(kCritical, type) == std::end(kCritical));
}

// The chunks as the host reads them, one after another, from the file's bytes as they stand in memory: by
// MeasureChunks once the file is read, and by ReadPng while it reads, to tell the chunks whose data can count for
// nothing. A chunk that claims more than the rest of the file ends what libpng may read, so that no length it is given
// can exceed the file. Of the chunks that the host reads itself, one whose checksum is wrong is passed over, as libpng
// passes over such an ancillary chunk.
class ChunkWalk {
public:
    // Takes the chunk at the walk's place; false where none lies whole there, after the end marker, and where the walk
    // stops, which DecodePng refuses unread: at a misplaced chunk, or more ancillary chunks than the host reads.
    bool Take(std::string_view file) {
        if (ended_ || at_ + kChunkFrameBytes > file.size()) {
            return false;
        }
        const uint64_t length = BigEndianAt(file, at_);
        if (length > file.size() - at_ - kChunkFrameBytes) {
            ended_ = true;
            return false;
        }
        const std::string_view type = file.substr(at_ + 4, 4);
        const std::string_view body = file.substr(at_ + kChunkHeaderBytes, length);
        if (IsAncillary(type) && !CountPages(type, length)) {
            extent_.tooManyChunks = ended_ = true;
            return false;
        }
        colourCounts_ = ColourCounts(type);
        const bool isPacket = IsXmpPacket(type, body);
        const bool isRead = (colourCounts_ && (type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP")) ||
                            type == "eXIf" || (isPacket && extent_.packet.empty()) || (IsText(type) && !isPacket) ||
                            type == "tIME";
        if (isRead && ChecksumHolds(file, at_, length)) {
            extent_.Keep(type, body, isPacket);
        }
        if (IsMisplaced(type, at_ == kSignatureBytes, data_ != Data::Before, data_ == Data::After)) {
            extent_.misplaced = ended_ = true;
            return false;
        }
        if (data_ == Data::Before && type == "tRNS" && extent_.paletteAlpha.empty() &&
            ChecksumHolds(file, at_, length)) {
            extent_.paletteAlpha = body;
        }
        extent_.animated = extent_.animated || type == "acTL";
        extent_.significantBits = extent_.significantBits || type == "sBIT";
        if (type == "IDAT" && data_ != Data::After) {
            data_ = Data::Within;
            extent_.pixelData += length;
        } else if (data_ == Data::Within) {
            data_ = Data::After;
        }
        at_ += kChunkFrameBytes + length;
        ended_ = type == "IEND";
        return !ended_;
    }

    // Whether nothing of the next chunk but its type, its length and whether its checksum holds can count for what
    // DecodePng makes of the file, given the chunks before it: so that a reader may pass over its data past `head`,
    // as many of its first bytes as tell an XMP packet from other text, or all where it holds fewer.
    [[nodiscard]] bool CountsByItsLengthAlone(std::string_view type, std::string_view head, uint64_t length) const {
        if (ended_ || !MayPassOver(type, length)) {
            return false;
        }
        if (type == "iCCP") {
            return !ColourCounts(type) || extent_.profile.has_value();
        }
        if (type == "eXIf") {
            return extent_.exif.has_value() || length > kLargestKeptMetadata;
        }
        if (IsXmpPacket(type, head)) {
            return !extent_.packet.empty();
        }
        // Plain text costs its stored bytes, and past the limit text is only counted by them.
        size_t textBytes = extent_.textBytes;
        return !IsText(type) || extent_.textBytes > kLargestKeptMetadata ||
               (type == "tEXt" && !CountWithinLimit(textBytes, length));
    }

    // Whether a chunk of that type and length may count by its length alone: one that the host reads for what it holds
    // may, once its checksum proves wrong. libpng reads the opacities of a palette and the critical chunks, of any
    // length, but for a palette or an end marker of a length that it refuses unread, more than 256 entries or any
    // data; and a chunk of another kind smaller than kSmallestPassedOver is no gamma, primaries, intent or time stamp:
    // each of those holds a few bytes, and is left out at any other length.
    static bool MayPassOver(std::string_view type, uint64_t length) {
        const bool readsAtAnyLength = type == "tRNS" || (!IsAncillary(type) && type != "PLTE" && type != "IEND");
        return !readsAtAnyLength && length >= kSmallestPassedOver && length <= PNG_UINT_31_MAX;
    }

    // What the walk found, once it has taken every chunk of `file`.
    Extent Finish(std::string_view file) && {
        extent_.whole = file.substr(0, std::max(at_, kSignatureBytes));
        return std::move(extent_);
    }

    // Of the head of a chunk's data that CountsByItsLengthAlone is given: the keyword of an XMP packet and its 0.
    static constexpr size_t kHeadBytes = sizeof kXmpKeyword;
    // A chunk passed over still costs the pages of memory where it begins and ends.
    static constexpr size_t kSmallestPassedOver = size_t{16} << 10;

private:
    static bool IsAncillary(std::string_view type) { return (static_cast<uint8_t>(type[0]) & 0x20) != 0; }

    // Counts the pages that ReadPng holds of an ancillary chunk at the walk's place: of one that it may pass over, the
    // header, the head and the checksum, else the whole chunk. Whether they are within the most that the host reads.
    bool CountPages(std::string_view type, uint64_t length) {
        const size_t dataAt = at_ + kChunkHeaderBytes, end = dataAt + length + 4;
        if (!MayPassOver(type, length)) {
            return pages_.Count(at_, end);
        }
        return pages_.Count(at_, dataAt + kHeadBytes) && pages_.Count(end - 4, end);
    }

    // A profile, gamma, primaries and intent count only before the palette and the pixels.
    [[nodiscard]] bool ColourCounts(std::string_view type) const {
        return colourCounts_ && type != "PLTE" && type != "IDAT";
    }

    Extent extent_;
    PagesOfPieces pages_;
    size_t at_ = kSignatureBytes;
    enum class Data { Before, Within, After } data_ = Data::Before;
    bool colourCounts_ = true;
    bool ended_ = false;
};

Extent MeasureChunks(std::string_view file) {
    ChunkWalk walk;
    while (walk.Take(file)) {
    }
    return std::move(walk).Finish(file);
}

constexpr size_t kPieceBytes = size_t{1} << 20;  // of a large chunk's data, read while its stream is inflated

// Of the data of a zTXt, iTXt or iCCP chunk, `length` bytes at `dataAt`, reads as much as tells what DecodePng makes
// of it, a piece at a time; what follows, no reader reaches. That is the fields before the text or profile, or the
// whole chunk where they run on past the first piece; of plain text larger than the host keeps, nothing more; of a
// zlib stream, every piece until it ends, proves damaged or inflates to more than the host keeps.
// Text is kept as stored, so text of that length is left out whatever follows its stream; a profile and an XMP
// packet are kept inflated.
void ReadWhatTellsItsFate(FileInMemory& file, std::string_view type, size_t dataAt, size_t length) {
    const size_t end = dataAt + length;
    const auto readPiece = [&] { return file.Read(std::min(end - file.Position(), kPieceBytes)); };
    (void)readPiece();
    const std::string_view head = file.Bytes().substr(dataAt, file.Position() - dataAt);
    const Layout layout = LayoutOf(type, head);
    if (layout.storage == Storage::Deflated) {
        Inflation counted(kLargestKeptMetadata);
        std::optional<Inflated> outcome = counted.Take(head.substr(layout.textAt));
        while (!outcome && file.Position() < end) {
            outcome = counted.Take(readPiece());
        }
    }
    const bool readsOn = layout.textAt == std::string_view::npos ||
                         (layout.storage == Storage::Plain && length - layout.textAt <= kLargestKeptMetadata);
    if (readsOn) {
        (void)file.Read(end - file.Position());
    }
}

// The checksum of bytes whose own is `checksum`, followed by `zeros` zero bytes, without going over them: the
// checksum of a run of zeros is built from those of runs half as long.
uint32_t ChecksumBeforeZeros(uLong checksum, uint64_t zeros) {
    const Bytef zero = 0;
    uLong run = crc32_z(0, &zero, 1);  // of `runBytes` zeros
    for (z_off_t runBytes = 1; zeros > 0; zeros >>= 1) {
        if ((zeros & 1) != 0) {
            checksum = crc32_combine(checksum, run, runBytes);
        }
        if (zeros > 1) {
            run = crc32_combine(run, run, runBytes);
            runBytes *= 2;
        }
    }
    return static_cast<uint32_t>(checksum);
}

void PutChecksum(FileInMemory& file, size_t at, uint32_t checksum) {
    const char bytes[] = {static_cast<char>(checksum >> 24), static_cast<char>(checksum >> 16),
                          static_cast<char>(checksum >> 8), static_cast<char>(checksum)};
    file.Substitute(at, std::string_view(bytes, sizeof bytes));
}

// Passes over the last `count` bytes of a chunk's data and its checksum, which it proves over them and what was read
// of the chunk from its type, at `typeAt`, on: the checksum then stands for zeros in place of what was passed over, or
// is wrong as it was.
void PassOverTheRest(FileInMemory& file, size_t typeAt, size_t count) {
    const std::string_view read = file.Bytes().substr(typeAt, file.Position() - typeAt);
    const uLong checksumOfRead = crc32_z(0, reinterpret_cast<const Bytef*>(read.data()), read.size());
    uLong checksum = checksumOfRead;
    file.PassOver(count, [&](std::string_view piece) {
        checksum = crc32_z(checksum, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
    });
    const size_t checksumAt = file.Position();
    uint32_t stored = 0;
    file.PassOver(4, [&](std::string_view piece) { stored = BigEndianAt(piece, 0); });
    PutChecksum(file, checksumAt, ChecksumBeforeZeros(checksumOfRead, count) ^ (checksum == stored ? 0 : 1));
}

// Lets go of the data of a chunk read whole, at `typeAt`, whose checksum is wrong, so that no reader takes it for what
// it holds: zeros and a checksum as wrong for them stand in its place.
void ForgetDamaged(FileInMemory& file, size_t typeAt, size_t length) {
    const uLong checksumOfType = crc32_z(0, reinterpret_cast<const Bytef*>(file.Bytes().data() + typeAt), 4);
    file.Forget(typeAt + 4, length);
    PutChecksum(file, typeAt + 4 + length, ChecksumBeforeZeros(checksumOfType, length) ^ 1);
}

// Whether inflating that many bytes can give every row of the picture as stored: each row of each pass begins with
// the byte of its filter, and a pass without columns stores no rows.
bool CanHoldRows(uint64_t width, uint64_t height, uint64_t bitsPerPixel, bool interlaced, uint64_t deflated) {
    uint64_t room = kLargestInflation * deflated + kInflationMargin;
    constexpr int kPasses = 7;
    for (int pass = 0; pass < (interlaced ? kPasses : 1); ++pass) {
        const uint64_t columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
        const uint64_t rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        if (columns == 0 || rows == 0) {
            continue;
        }
        const uint64_t rowBytes = 1 + (columns * bitsPerPixel + 7) / 8;
        if (rows > room / rowBytes) {
            return false;
        }
        room -= rows * rowBytes;
    }
    return true;
}

struct ReadState {
    std::string_view rest;
    size_t given = 0;                    // bytes of the file that libpng has read
    size_t nextChunk = kSignatureBytes;  // where the header of the next chunk begins
    bool readingPixels = false;
    bool damaged = false;
};

[[noreturn]] void RefuseDamaged(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// What libpng calls benign in the pixel data once every row is whole: bytes after the end of the compressed stream,
// or more rows than the picture has, which it has then inflated to the stream's checksum. Its messages begin with the
// chunk's name.
bool IsExcessData(std::string_view message) {
    return message.ends_with("Extra compressed data") || message.ends_with("Too much image data");
}

// Damaged ancillary chunks are overlooked; a fault in the pixel data is damage, which libpng may report and go on.
// A row that is missing or cannot be inflated stops libpng with an error instead.
void OnReadWarning(png_structp png, png_const_charp message) {
    auto& state = *static_cast<ReadState*>(png_get_error_ptr(png));
    state.damaged = state.damaged || (state.readingPixels && !IsExcessData(message));
}

// libpng reads a chunk's header apart, before anything of its data. What the chunk inflates to is then bounded by
// what its own data can inflate to.
void ReadFromMemory(png_structp png, png_bytep data, size_t length) {
    auto& state = *static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > state.rest.size()) {
        png_error(png, kDamaged);
    }
    if (state.given == state.nextChunk && length == kChunkHeaderBytes) {
        const uint64_t chunkBytes = BigEndianAt(state.rest, 0);
        const uint64_t inflated = kLargestInflation * chunkBytes + kInflationMargin;
        png_set_chunk_malloc_max(png, inflated);
        state.nextChunk += kChunkFrameBytes + chunkBytes;
    }
    std::memcpy(data, state.rest.data(), length);
    state.rest.remove_prefix(length);
    state.given += length;
}

// The XMP packet of an iTXt chunk. A packet that cannot be read is left out with a line.
void ReadPacket(std::string_view chunk, Metadata& metadata) {
    const Layout layout = LayoutOf("iTXt", chunk);
    if (layout.storage == Storage::Unreadable) {
        metadata.leftOut.push_back(LeftOutAsDamaged("XMP packet"));
        return;
    }
    const std::string_view stored = chunk.substr(layout.textAt);
    if (layout.storage == Storage::Plain) {
        if (stored.size() > kLargestKeptMetadata) {
            metadata.leftOut.push_back(LeftOutAsTooLarge("XMP packet"));
        } else {
            metadata.xmp = stored;
        }
    } else {
        switch (InflateAtMost(stored, kLargestKeptMetadata, metadata.xmp)) {
            case Inflated::Whole: metadata.xmpDeflated = true; break;
            case Inflated::TooLarge: metadata.leftOut.push_back(LeftOutAsTooLarge("XMP packet")); break;
            case Inflated::Damaged: metadata.leftOut.push_back(LeftOutAsDamaged("XMP packet")); break;
        }
        if (!metadata.xmpDeflated) {
            metadata.xmp.clear();
        }
    }
}

// The samples of a row as a PNG stores them, at its own depth and high byte first, in the host's layout, as
// libpng's expansions give them: gray of fewer bits scaled to 8, a palette as RGB, a transparent colour as alpha.
class StoredLayout {
public:
    // `droppedAlpha` gives the opacities of a palette's entries where libpng dropped the tRNS chunk that held them.
    StoredLayout(png_structp png, png_infop info, std::string_view droppedAlpha = {})
        : colorType_(png_get_color_type(png, info)),
          depth_(png_get_bit_depth(png, info)),
          channels_(png_get_channels(png, info)) {
        png_colorp palette = nullptr;
        int colours = 0;
        if (png_get_PLTE(png, info, &palette, &colours) != 0) {
            colours_ = std::min<size_t>(colours, palette_.size());
            std::copy_n(palette, colours_, palette_.begin());
        }
        png_bytep alphas = nullptr;
        int transparent = 0;
        png_color_16p colour = nullptr;
        if (png_get_tRNS(png, info, &alphas, &transparent, &colour) != 0) {
            hasTransparency_ = true;
            if (colorType_ == PNG_COLOR_TYPE_PALETTE && alphas != nullptr) {
                std::copy_n(alphas, std::min<size_t>(transparent, alpha_.size()), alpha_.begin());
            } else if (colour != nullptr) {
                const uint16_t mask = depth_ == 16 ? 0xFFFF : (1u << depth_) - 1;
                transparent_ = {static_cast<uint16_t>(colour->gray & mask), static_cast<uint16_t>(colour->red & mask),
                                static_cast<uint16_t>(colour->green & mask),
                                static_cast<uint16_t>(colour->blue & mask)};
            }
        } else if (colorType_ == PNG_COLOR_TYPE_PALETTE && !droppedAlpha.empty()) {
            hasTransparency_ = true;
            std::copy_n(droppedAlpha.begin(), std::min(droppedAlpha.size(), colours_), alpha_.begin());
        }
    }

    [[nodiscard]] size_t RowBytes(size_t width) const { return (width * channels_ * depth_ + 7) / 8; }

    // Samples of 8 bits that the host takes as they are.
    [[nodiscard]] bool IsHostLayout() const { return depth_ == 8 && !ExpandsSamples(); }

    // False where a pixel's index has no entry in the palette.
    [[nodiscard]] bool Expand(const uint8_t* stored, size_t width, uint8_t* host) const {
        const bool wide = depth_ == 16;
        if (!ExpandsSamples()) {
            for (size_t byte = 0; byte < RowBytes(width); byte += wide ? 2 : 1) {
                host[byte] = stored[byte + (wide ? 1 : 0)];
                host[byte + (wide ? 1 : 0)] = stored[byte];
            }
            return true;
        }
        if (colorType_ == PNG_COLOR_TYPE_GRAY && !transparent_) {
            // Of fewer than 8 bits, the most common kind here: a scanned page or a mask.
            const auto scale = static_cast<uint8_t>(0xFF / ((1u << depth_) - 1));
            for (size_t x = 0; x < width; ++x) {
                host[x] = static_cast<uint8_t>(SampleAt(stored, x) * scale);
            }
            return true;
        }
        const uint16_t largest = wide ? 0xFFFF : 0xFF;
        const auto put = [&](uint16_t sample) {
            if (wide) {
                std::memcpy(host, &sample, 2);
                host += 2;
            } else {
                *host++ = static_cast<uint8_t>(sample);
            }
        };
        for (size_t x = 0; x < width; ++x) {
            if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
                const uint8_t index = static_cast<uint8_t>(SampleAt(stored, x));
                if (index >= colours_) {
                    return false;
                }
                put(palette_[index].red), put(palette_[index].green), put(palette_[index].blue);
                if (hasTransparency_) {
                    put(alpha_[index]);
                }
                continue;
            }
            std::array<uint16_t, 4> samples{};
            for (int channel = 0; channel < channels_; ++channel) {
                samples[channel] = SampleAt(stored, x * channels_ + channel);
            }
            const bool gray = (colorType_ & PNG_COLOR_MASK_COLOR) == 0;
            const bool isTransparent =
                transparent_ && (gray ? samples[0] == (*transparent_)[0]
                                      : std::equal(samples.begin(), samples.begin() + 3, transparent_->begin() + 1));
            const uint16_t scale = depth_ < 8 ? 0xFF / ((1u << depth_) - 1) : 1;
            for (int channel = 0; channel < channels_; ++channel) {
                put(static_cast<uint16_t>(samples[channel] * scale));
            }
            if (transparent_) {
                put(isTransparent ? 0 : largest);
            }
        }
        return true;
    }

private:
    [[nodiscard]] bool ExpandsSamples() const {
        return colorType_ == PNG_COLOR_TYPE_PALETTE || depth_ < 8 || transparent_.has_value();
    }

    uint16_t SampleAt(const uint8_t* stored, size_t index) const {
        if (depth_ == 16) {
            return static_cast<uint16_t>(stored[2 * index] << 8 | stored[2 * index + 1]);
        }
        const size_t bit = index * depth_;
        const int shift = 8 - depth_ - static_cast<int>(bit % 8);
        return static_cast<uint16_t>(stored[bit / 8] >> shift & ((1u << depth_) - 1));
    }

    int colorType_;
    int depth_;
    int channels_;
    bool hasTransparency_ = false;
    std::array<png_color, 256> palette_{};
    size_t colours_ = 0;  // of the file's palette
    std::array<uint8_t, 256> alpha_ = MakeOpaque();
    std::optional<std::array<uint16_t, 4>> transparent_;  // gray, red, green, blue

    static std::array<uint8_t, 256> MakeOpaque() {
        std::array<uint8_t, 256> alpha;
        alpha.fill(0xFF);
        return alpha;
    }
};

class PngReader {
public:
    explicit PngReader(std::string_view file) : extent_(MeasureChunks(file)), state_{.rest = extent_.whole} {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state_, RefuseDamaged, OnReadWarning);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            png_destroy_read_struct(&png_, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(png_, &state_, ReadFromMemory);
        png_set_user_limits(png_, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // the size in bytes is checked instead
        // Only what a document keeps is read; other chunks are passed over unread, whatever they claim. The host reads
        // the profile and the camera data itself, measured before anything is made for them.
        constexpr png_byte kUsed[] = "pHYs\0bKGD";
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, kUsed, sizeof kUsed / 5);
        // A critical chunk whose checksum is wrong makes the file damaged; an ancillary one is passed over.
        png_set_crc_action(png_, PNG_CRC_DEFAULT, PNG_CRC_DEFAULT);
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    Document Read(SizeCheck checkSize) {
        if (extent_.tooManyChunks) {
            throw Error(MorePiecesThanRead("ancillary chunks"));
        }
        if (extent_.misplaced || !Succeeds(png_, [this] { ExpandToHostLayout(); })) {
            throw Error(kDamaged);
        }
        if (checkSize != nullptr) {
            checkSize(png_get_image_width(png_, info_), png_get_image_height(png_, info_));
        }
        if (!CanHoldRowsOfHeader()) {
            throw Error(kDamaged);
        }
        Document document{.mode = ModeFor(isGray_ ? ColorSpace::Gray : ColorSpace::RGB, depth_ == 16 ? 16 : 8)};
        document.hasTransparency = hasTransparency_;
        document.width = static_cast<int>(png_get_image_width(png_, info_));
        document.height = static_cast<int>(png_get_image_height(png_, info_));
        ReadResolution(document);
        // Before libpng makes room for a row.
        if (document.RowBytes() > kLargestPicture / document.height) {
            throw Error("the picture is too large");
        }
        const size_t readRowBytes =
            readsAsStored_ ? StoredLayout(png_, info_).RowBytes(document.width) : document.RowBytes();
        if (!Succeeds(png_, [this] { png_read_update_info(png_, info_); }) ||
            png_get_rowbytes(png_, info_) != readRowBytes) {
            throw Error(kDamaged);
        }
        ReadPixels(document);
        ReadTrailingChunks();
        ReadMetadata(document);
        ReadColour(document);
        ReadBackground(document);
        return document;
    }

private:
    // Reads the header and sets up libpng's conversions to the layout of one of the host's modes. An interlaced file
    // is read as stored instead, and expanded once its last pass is read; so is a palette that not every index of the
    // depth has an entry in, where libpng would make a pixel of a missing entry black.
    void ExpandToHostLayout() {
        png_read_info(png_, info_);
        const int colorType = png_get_color_type(png_, info_);
        isPalette_ = colorType == PNG_COLOR_TYPE_PALETTE;
        depth_ = png_get_bit_depth(png_, info_);
        const bool hasTransparentColor = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        const bool hasDroppedAlpha = isPalette_ && !hasTransparentColor && !extent_.paletteAlpha.empty();
        hasTransparency_ = hasTransparentColor || hasDroppedAlpha || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
        isGray_ = (colorType & PNG_COLOR_MASK_COLOR) == 0;
        passes_ = png_set_interlace_handling(png_);
        png_colorp palette = nullptr;
        int colours = 0;
        png_get_PLTE(png_, info_, &palette, &colours);
        readsAsStored_ = passes_ > 1 || (isPalette_ && colours < 1 << depth_) || hasDroppedAlpha;
        if (readsAsStored_) {
            return;
        }
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_palette_to_rgb(png_);
        }
        if (depth_ < 8 && isGray_) {
            png_set_expand_gray_1_2_4_to_8(png_);
        }
        if (hasTransparentColor) {
            png_set_tRNS_to_alpha(png_);
        }
        if (depth_ == 16) {
            png_set_swap(png_);
        }
    }

    bool CanHoldRowsOfHeader() const {
        const uint64_t bitsPerPixel = uint64_t{png_get_channels(png_, info_)} * depth_;
        return CanHoldRows(png_get_image_width(png_, info_), png_get_image_height(png_, info_), bitsPerPixel,
                           png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE, extent_.pixelData);
    }

    // Only a resolution in pixels per metre counts; an aspect ratio alone states none.
    void ReadResolution(Document& document) const {
        png_uint_32 perMetreX = 0, perMetreY = 0;
        int unit = PNG_RESOLUTION_UNKNOWN;
        const bool inMetres = png_get_pHYs(png_, info_, &perMetreX, &perMetreY, &unit) && unit == PNG_RESOLUTION_METER;
        const double x = perMetreX * kMetresPerInch;
        const double y = perMetreY * kMetresPerInch;
        document.resolutionStated = inMetres && x >= 1.0 && y >= 1.0;
        document.horizontalResolution = document.resolutionStated ? x : kUnstatedResolution;
        document.verticalResolution = document.resolutionStated ? y : kUnstatedResolution;
    }

    // Row by row. The rows are made only as far as libpng fills them, so that pixel data which stops early costs no
    // more than it gave: a row of the document may take 32 times the bits of the same row in the file. Even the first
    // pass of an interlaced file reaches the last row, so its passes are read into the same rows as stored, at the
    // file's own depth, and each row is expanded in its place once the last pass is read.
    void ReadPixels(Document& document) {
        const size_t rowBytes = document.RowBytes();
        const StoredLayout stored(png_, info_, extent_.paletteAlpha);
        const size_t readRowBytes = readsAsStored_ ? stored.RowBytes(document.width) : rowBytes;
        document.pixels.reserve(rowBytes * document.height);
        state_.readingPixels = true;
        const bool read = Succeeds(png_, [&] {
            for (int pass = 0; pass < passes_; ++pass) {
                for (int y = 0; y < document.height; ++y) {
                    uint8_t* row = nullptr;
                    if (passes_ == 1 || PNG_ROW_IN_INTERLACE_PASS(y, pass)) {
                        document.pixels.resize(std::max(document.pixels.size(), (y + 1) * readRowBytes));
                        row = document.pixels.data() + y * readRowBytes;
                    }
                    png_read_row(png_, row, nullptr);
                }
            }
        });
        state_.readingPixels = false;
        if (!read || state_.damaged) {
            throw Error(kDamaged);
        }
        if (readsAsStored_ && !stored.IsHostLayout()) {
            // From the last row up, each expands over its own stored bytes and those of the rows below it.
            document.pixels.resize(rowBytes * document.height);
            std::vector<uint8_t> storedRow(readRowBytes);
            for (int y = document.height - 1; y >= 0; --y) {
                std::copy_n(document.pixels.data() + y * readRowBytes, readRowBytes, storedRow.data());
                if (!stored.Expand(storedRow.data(), document.width, document.pixels.data() + y * rowBytes)) {
                    throw Error(kDamaged);
                }
            }
        }
        if (isPalette_ && document.hasTransparency && document.IsOpaque()) {
            document = Convert(std::move(document), document.mode, /*hasTransparency=*/false);
        }
    }

    // Camera data and XMP may follow the pixels. The picture is whole by now, so a file that lacks its end marker, or
    // is damaged after the pixels, still gives it.
    void ReadTrailingChunks() {
        (void)Succeeds(png_, [this] { png_read_end(png_, info_); });
    }

    void ReadMetadata(Document& document) const {
        Metadata& metadata = document.metadata;
        if (extent_.profile) {
            ReadProfile(*extent_.profile, document);
        }
        // Camera data begins with the byte order of a TIFF header, "II" or "MM".
        if (const std::optional<std::string_view> exif = extent_.exif) {
            if (exif->size() > kLargestKeptMetadata) {
                metadata.leftOut.push_back(LeftOutAsTooLarge("camera data"));
            } else if (exif->starts_with("II") || exif->starts_with("MM")) {
                metadata.exif = *exif;
            } else {
                metadata.leftOut.push_back(LeftOutAsDamaged("camera data"));
            }
        }
        if (!extent_.packet.empty()) {
            ReadPacket(extent_.packet, metadata);
        }
        if (extent_.textDamaged) {
            metadata.leftOut.push_back(LeftOutAsDamaged("text"));
        }
        if (extent_.animated) {
            metadata.leftOut.emplace_back(
                "the file's animation was left out, as the host reads its first picture alone");
        }
        if (extent_.significantBits) {
            metadata.leftOut.emplace_back("the file's count of significant bits (sBIT) was left out");
        }
        if (extent_.textBytes > kLargestKeptMetadata) {
            metadata.leftOut.push_back(LeftOutAsTooLarge("text"));
        } else {
            for (const auto& [type, data] : extent_.text) {
                metadata.pngText.push_back({.type = std::string(type), .data = std::string(data)});
            }
        }
    }

    // The profile of an iCCP chunk is inflated and checked here rather than by libpng, so that what is left out has
    // its line.
    static void ReadProfile(std::string_view chunk, Document& document) {
        Metadata& metadata = document.metadata;
        const Layout layout = LayoutOf("iCCP", chunk);
        std::string profile;
        const Inflated inflated = layout.storage != Storage::Deflated
                                      ? Inflated::Damaged
                                      : InflateAtMost(chunk.substr(layout.textAt), kLargestKeptMetadata, profile);
        switch (inflated) {
            case Inflated::Whole: metadata.iccProfile = KeptProfile(profile, document.Space(), metadata.leftOut); break;
            case Inflated::TooLarge: metadata.leftOut.push_back(LeftOutAsTooLarge("colour profile")); break;
            case Inflated::Damaged: metadata.leftOut.push_back(LeftOutAsDamaged("colour profile")); break;
        }
    }

    // In the samples of the picture as read: gray of fewer bits scaled to 8, a palette's entry as RGB.
    void ReadBackground(Document& document) const {
        png_color_16p background = nullptr;
        if (png_get_bKGD(png_, info_, &background) == 0) {
            return;
        }
        PngBackground kept{.space = document.Space(), .depth = depth_ == 16 ? 16 : 8};
        if (document.Space() == ColorSpace::Gray) {
            const uint32_t largest = depth_ == 16 ? 0xFFFF : (1u << depth_) - 1;
            kept.samples[0] = static_cast<uint16_t>((background->gray & largest) * (depth_ < 8 ? 0xFF / largest : 1));
        } else {
            kept.samples = {background->red, background->green, background->blue};
        }
        document.metadata.pngBackground = kept;
    }

    void ReadColour(Document& document) const {
        if (!extent_.gamma.empty() || !extent_.primaries.empty() || !extent_.intent.empty()) {
            document.metadata.pngColour = PngColour{.space = document.Space(),
                                                    .gamma = std::string(extent_.gamma),
                                                    .primaries = std::string(extent_.primaries),
                                                    .intent = std::string(extent_.intent)};
        }
    }

    Extent extent_;
    ReadState state_;
    bool isPalette_ = false;
    bool hasTransparency_ = false;
    bool isGray_ = false;
    int depth_ = 8;
    int passes_ = 1;
    bool readsAsStored_ = false;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// ---- Writing ----

struct WriteState {
    std::string& file;
    bool outOfMemory = false;
    char reason[128] = {};  // libpng's own words, which may not outlive its call
};

[[noreturn]] void RefuseToWrite(png_structp png, png_const_charp message) {
    auto& state = *static_cast<WriteState*>(png_get_error_ptr(png));
    const size_t length = std::min(std::strlen(message), sizeof state.reason - 1);
    std::memcpy(state.reason, message, length);
    state.reason[length] = '\0';
    png_longjmp(png, 1);
}

void WarnNobody(png_structp, png_const_charp) {}

void WriteToString(png_structp png, png_bytep data, size_t length) {
    auto& state = *static_cast<WriteState*>(png_get_io_ptr(png));
    try {
        state.file.append(reinterpret_cast<const char*>(data), length);
        return;
    } catch (...) {
        state.outOfMemory = true;
    }
    png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

class PngWriter {
public:
    explicit PngWriter(std::string& file) : state_{.file = file} {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state_, RefuseToWrite, WarnNobody);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            png_destroy_write_struct(&png_, nullptr);
            throw std::bad_alloc();
        }
        png_set_write_fn(png_, &state_, WriteToString, FlushNothing);
        png_set_user_limits(png_, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // every picture that the host holds
    }
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

    // Runs libpng's calls, which may hold nothing with a destructor, and throws what stopped them.
    template <class Calls>
    void Run(const Calls& calls) {
        if (!Succeeds(png_, calls)) {
            if (state_.outOfMemory) {
                throw std::bad_alloc();
            }
            throw Error(state_.reason);
        }
    }

private:
    WriteState state_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

png_uint_32 PixelsPerMetre(double pixelsPerInch) {
    const double perMetre = std::round(pixelsPerInch / kMetresPerInch);
    return perMetre > 0.0 ? static_cast<png_uint_32>(std::min(perMetre, double{PNG_UINT_31_MAX})) : 0;
}

// Rows as a PNG stores them before compression: a filter byte, then the samples, 16-bit ones high byte first.
void FilterRows(const Document& document, int firstRow, int rows, std::vector<uint8_t>& filtered,
                std::vector<uint8_t>& fileOrder) {
    const size_t rowBytes = document.RowBytes();
    const size_t pixelBytes = std::min(document.PixelBytes(), rowBytes);
    filtered.resize(rows * (rowBytes + 1));
    fileOrder.resize(document.Depth() == 16 ? rowBytes : 0);
    for (int i = 0; i < rows; ++i) {
        const uint8_t* row = document.pixels.data() + (firstRow + i) * rowBytes;
        if (!fileOrder.empty()) {
            for (size_t byte = 0; byte < rowBytes; byte += 2) {
                fileOrder[byte] = row[byte + 1];
                fileOrder[byte + 1] = row[byte];
            }
            row = fileOrder.data();
        }
        uint8_t* out = filtered.data() + i * (rowBytes + 1);
        out[0] = kSubFilter;
        std::copy_n(row, pixelBytes, out + 1);
        for (size_t byte = pixelBytes; byte < rowBytes; ++byte) {
            out[1 + byte] = static_cast<uint8_t>(row[byte] - row[byte - pixelBytes]);
        }
    }
}

// A raw deflate stream, reused band after band by one thread.
class BandDeflater {
public:
    BandDeflater() {
        if (deflateInit2(&stream_, 1, Z_DEFLATED, -kWindowBits, kMemoryLevel, kRunLengthStrategy) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~BandDeflater() { deflateEnd(&stream_); }
    BandDeflater(const BandDeflater&) = delete;
    BandDeflater& operator=(const BandDeflater&) = delete;

    // Appends the band to `output`, ending on a byte boundary; only the last band of a stream ends it.
    void Deflate(std::span<const uint8_t> input, bool last, std::vector<uint8_t>& output) {
        deflateReset(&stream_);
        stream_.next_in = const_cast<Bytef*>(input.data());
        stream_.avail_in = static_cast<uInt>(input.size());
        scratch_.resize(std::max(scratch_.size(), deflateBound(&stream_, input.size()) + kFlushMarkerBytes));
        size_t used = 0;
        for (;;) {
            stream_.next_out = scratch_.data() + used;
            stream_.avail_out = static_cast<uInt>(scratch_.size() - used);
            const int result = deflate(&stream_, last ? Z_FINISH : Z_SYNC_FLUSH);
            used = scratch_.size() - stream_.avail_out;
            if (result == Z_STREAM_ERROR) {
                throw Error("the picture cannot be compressed");
            }
            if (last ? result == Z_STREAM_END : stream_.avail_out != 0) {
                break;
            }
            scratch_.resize(scratch_.size() * 2);
        }
        output.insert(output.end(), scratch_.begin(), scratch_.begin() + static_cast<ptrdiff_t>(used));
    }

private:
    z_stream stream_{};
    // Room for the largest band so far, so that each band keeps only the bytes it deflated to.
    std::vector<uint8_t> scratch_;
};

struct Band {
    int firstRow = 0;
    int rows = 0;
    size_t filteredBytes = 0;
    uLong adler = 1;  // of the filtered rows
    std::vector<uint8_t> deflated;
};

std::vector<Band> CutIntoBands(const Document& document) {
    const size_t filteredRowBytes = document.RowBytes() + 1;
    if (filteredRowBytes > std::numeric_limits<uInt>::max() / 2) {
        throw Error("the picture is too large");
    }
    const int rowsPerBand = static_cast<int>(std::clamp<size_t>(kBandBytes / filteredRowBytes, 1, document.height));
    std::vector<Band> bands;
    for (int row = 0, rows = 0; row < document.height; row += rows) {
        rows = std::min(rowsPerBand, document.height - row);
        bands.push_back({.firstRow = row, .rows = rows});
    }
    return bands;
}

// One zlib stream over all bands, which were deflated apart: each ends on a byte boundary, the first carries the
// stream's header and the last its checksum, combined from theirs.
std::vector<Band> DeflateInBands(const Document& document) {
    std::vector<Band> bands = CutIntoBands(document);
    std::atomic<size_t> next = 0;
    const auto work = [&]() noexcept -> std::exception_ptr {
        try {
            BandDeflater deflater;
            std::vector<uint8_t> filtered, fileOrder;
            for (size_t index; (index = next++) < bands.size();) {
                Band& band = bands[index];
                FilterRows(document, band.firstRow, band.rows, filtered, fileOrder);
                band.filteredBytes = filtered.size();
                band.adler = adler32_z(1, filtered.data(), filtered.size());
                if (index == 0) {
                    band.deflated.assign(std::begin(kStreamHeader), std::end(kStreamHeader));
                }
                deflater.Deflate(filtered, index + 1 == bands.size(), band.deflated);
            }
            return nullptr;
        } catch (...) {
            next = bands.size();
            return std::current_exception();
        }
    };

    const size_t others = std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), bands.size()) - 1;
    std::vector<std::exception_ptr> failures(others + 1);
    {
        std::vector<std::jthread> threads;
        for (size_t thread = 1; thread <= others; ++thread) {
            threads.emplace_back([&, thread] { failures[thread] = work(); });
        }
        failures[0] = work();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    uLong adler = 1;
    for (const Band& band : bands) {
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
    }
    for (const int shift : {24, 16, 8, 0}) {
        bands.back().deflated.push_back(static_cast<uint8_t>(adler >> shift));
    }
    return bands;
}

// A PNG's profile describes its colour type, gray or RGB.
bool ProfileFits(std::string_view profile, const Document& document) {
    return profile.size() <= kLargestChunk && SpaceOfProfile(profile) == document.Space();
}

// The profile, camera data and XMP packet are kept as they are; the packet is deflated if it was so in the file.
void SetMetadata(png_structp png, png_infop info, const Document& document) {
    const Metadata& metadata = document.metadata;
    if (ProfileFits(metadata.iccProfile, document)) {
        // A profile that libpng finds unfit for the file is then left out, rather than failing the whole file.
        png_set_benign_errors(png, 1);
        png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(metadata.iccProfile.data()),
                     static_cast<png_uint_32>(metadata.iccProfile.size()));
    }
    if (!metadata.exif.empty() && metadata.exif.size() <= kLargestChunk) {
        // libpng copies the bytes and changes none of them.
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(metadata.exif.size()),
                       const_cast<png_bytep>(reinterpret_cast<png_const_bytep>(metadata.exif.data())));
    }
    if (!metadata.xmp.empty() && metadata.xmp.size() <= kLargestChunk) {
        png_text packet{.compression = metadata.xmpDeflated ? PNG_ITXT_COMPRESSION_zTXt : PNG_ITXT_COMPRESSION_NONE,
                        .key = const_cast<png_charp>(kXmpKeyword),
                        .text = const_cast<png_charp>(metadata.xmp.c_str())};
        png_set_text(png, info, &packet, 1);
    }
    // At the file's depth, where the file is of the colour space that the background was read with.
    if (const std::optional<PngBackground>& background = metadata.pngBackground;
        background && background->space == document.Space()) {
        const uint32_t from = (1u << background->depth) - 1;
        const uint32_t to = (1u << document.Depth()) - 1;
        const auto scaled = [&](int i) {
            return static_cast<png_uint_16>((std::min<uint32_t>(background->samples[i], from) * to + from / 2) / from);
        };
        png_color_16 colour{};
        if (document.Space() == ColorSpace::Gray) {
            colour.gray = scaled(0);
        } else {
            colour.red = scaled(0), colour.green = scaled(1), colour.blue = scaled(2);
        }
        png_set_bKGD(png, info, &colour);
    }
}

// The text chunks and time, as they were stored, before the pixels.
void WriteText(png_structp png, const Document& document) {
    for (const PngChunk& chunk : document.metadata.pngText) {
        if (chunk.type.size() == 4 && chunk.data.size() <= kLargestChunk) {
            png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk.type.data()),
                            reinterpret_cast<png_const_bytep>(chunk.data.data()), chunk.data.size());
        }
    }
}

// The gamma, primaries and intent, as they were stored, where a profile of the same colours would be kept. Before
// the pixels, after the other chunks that describe them. The intent says that the colours are sRGB, which a PNG may
// not say beside a profile: where the profile was written, it stands for both.
void WriteColour(png_structp png, png_infop info, const Document& document) {
    const std::optional<PngColour>& colour = document.metadata.pngColour;
    if (!colour || colour->space != document.Space()) {
        return;
    }
    const bool hasProfile = png_get_valid(png, info, PNG_INFO_iCCP) != 0;
    for (const auto& [type, data] : {std::pair("gAMA", &colour->gamma), std::pair("cHRM", &colour->primaries),
                                     std::pair("sRGB", hasProfile ? nullptr : &colour->intent)}) {
        if (data != nullptr && !data->empty()) {
            png_write_chunk(png, reinterpret_cast<png_const_bytep>(type),
                            reinterpret_cast<png_const_bytep>(data->data()), data->size());
        }
    }
}

int ColorTypeOf(const Document& document) {
    const int color = document.Space() == ColorSpace::Gray ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
    return color | (document.hasTransparency ? PNG_COLOR_MASK_ALPHA : 0);
}

}  // namespace

void ReadPng(FileInMemory& file) {
    // Walked as DecodePng walks them, from the same bytes: what was read, and zeros where data was passed over.
    ChunkWalk walk;
    while (file.Left() >= kChunkFrameBytes) {
        const size_t typeAt = file.Position() + 4;
        const std::string_view header = file.Read(kChunkHeaderBytes);
        const uint64_t length = BigEndianAt(header, 0);
        const std::string_view type = header.substr(4);
        if (length > file.Left() - 4) {
            break;  // cut short by the end of the file, where the walk ends
        }
        if (length < ChunkWalk::kSmallestPassedOver) {
            (void)file.Read(length + 4);
        } else {
            const std::string_view head = file.Read(std::min<size_t>(length, ChunkWalk::kHeadBytes));
            const size_t dataEnd = typeAt + 4 + length;
            if (!walk.CountsByItsLengthAlone(type, head, length)) {
                // Of the chunks that the host reads for what they hold, a profile and compressed or international
                // text larger than it keeps are read no further than they tell their fate.
                const bool tellsItsFate = type == "iCCP" || type == "zTXt" || type == "iTXt";
                if (tellsItsFate && length > kLargestKeptMetadata) {
                    ReadWhatTellsItsFate(file, type, typeAt + 4, length);
                } else {
                    (void)file.Read(dataEnd - file.Position());
                }
            }
            if (file.Position() < dataEnd) {
                PassOverTheRest(file, typeAt, dataEnd - file.Position());
            } else {
                (void)file.Read(4);
                if (ChunkWalk::MayPassOver(type, length) && !ChecksumHolds(file.Bytes(), typeAt - 4, length)) {
                    ForgetDamaged(file, typeAt, length);
                }
            }
        }
        if (!walk.Take(file.Bytes())) {
            break;
        }
    }
    // What follows the end of the walk, no reader reaches: it is not read at all.
    file.PassOverAt(file.Position(), file.Left());
}

bool IsPng(std::string_view file) {
    return file.size() >= kSignatureBytes &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(file.data()), 0, kSignatureBytes) == 0;
}

Document DecodePng(std::string_view file, SizeCheck checkSize) {
    return UprightByItsCameraData(PngReader(file).Read(checkSize));
}

std::string EncodePng(const Document& document) {
    std::string file;
    PngWriter writer(file);
    const int colorType = ColorTypeOf(document);
    const png_uint_32 perMetreX = PixelsPerMetre(document.horizontalResolution);
    const png_uint_32 perMetreY = PixelsPerMetre(document.verticalResolution);
    writer.Run([&] {
        png_set_IHDR(writer.Png(), writer.Info(), document.width, document.height, document.Depth(), colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (document.resolutionStated) {
            png_set_pHYs(writer.Png(), writer.Info(), perMetreX, perMetreY, PNG_RESOLUTION_METER);
        }
        SetMetadata(writer.Png(), writer.Info(), document);
    });
    const std::vector<Band> bands = DeflateInBands(document);

    constexpr size_t kHeaderBytes = 1024;
    size_t fileBytes = kHeaderBytes + document.metadata.iccProfile.size() + document.metadata.exif.size() +
                       document.metadata.xmp.size();
    for (const Band& band : bands) {
        fileBytes += band.deflated.size() + (band.deflated.size() / kLargestChunk + 1) * kChunkFrameBytes;
    }
    file.reserve(fileBytes);
    writer.Run([&] {
        png_write_info_before_PLTE(writer.Png(), writer.Info());
        WriteColour(writer.Png(), writer.Info(), document);
        png_write_info(writer.Png(), writer.Info());
        WriteText(writer.Png(), document);
        for (const Band& band : bands) {
            for (size_t start = 0; start < band.deflated.size(); start += kLargestChunk) {
                png_write_chunk(writer.Png(), reinterpret_cast<png_const_bytep>("IDAT"), band.deflated.data() + start,
                                std::min(kLargestChunk, band.deflated.size() - start));
            }
        }
        png_write_chunk(writer.Png(), reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    });
    return file;
}

}  // namespace StandIn
