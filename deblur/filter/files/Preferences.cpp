// The stream is a header of five words (magic, section, 0, version, length of the rest), then chunks, then a 0. A chunk
// is five words too (section, tag, 0, version, length of its data) and its data.
#include "deblur/filter/files/Preferences.h"

#include "deblur/filter/files/Placement.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/CContainer.h"
#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

constexpr uint32_t kMagic = FourCC("Wlkn");
constexpr uint32_t kSection = FourCC("Debl");
constexpr uint32_t kFlagsTag = FourCC("DFlg");
constexpr uint32_t kPlacementTag = FourCC("DLoc");
constexpr uint32_t kParametersTag = FourCC("BSet");
constexpr uint32_t kEndOfChunks = 0;

// The stream's header has this form as well.
struct ChunkHeader {
    static constexpr uint64_t kSize = 20;

    // Reads what follows the owner.
    ChunkHeader(uint32_t ownerCode, CStream& stream) : owner(ownerCode), tag(stream.ReadUInt32()) {
        stream.Skip(sizeof(uint32_t));
        version = stream.ReadUInt32();
        length = stream.ReadUInt32();
    }

    // The caller has read this word already, to test it for the magic or for the end mark.
    uint32_t owner;
    uint32_t tag;
    uint32_t version;
    uint32_t length;
};

template <class WriteData>
void WriteChunk(CStream& stream, uint32_t owner, uint32_t tag, uint32_t version, const WriteData& writeData) {
    // The length is written before the data, so the data has to be collected first.
    CMemoryContainer data;
    // Nested chunks must have the same byte order as the header around them.
    data.SetSwapped(stream.IsSwapped());
    writeData(data);
    for (const uint32_t word : {owner, tag, 0u, version, static_cast<uint32_t>(data.GetLength())}) {
        stream.WriteUInt32(word);
    }
    stream.WriteContainer(data);
}

// Also sets the container's byte order. False unless chunks of ours follow.
bool ReadStreamHeader(CContainer& data) {
    if (data.GetLength() <= ChunkHeader::kSize) {
        return false;
    }
    const uint32_t magic = data.ReadUInt32();
    // A stream in the other byte order shows the magic reversed, as 11 22 33 44 would read 44 33
    // 22 11. Toggling the order here makes the words after it read correctly.
    if (magic == ReverseBytes(kMagic)) {
        data.SetSwapped(!data.IsSwapped());
    } else if (magic != kMagic) {
        return false;
    }
    const ChunkHeader header(kMagic, data);
    // A length of 4 would leave room for the end mark alone, so there would be nothing to read.
    return header.tag == kSection && header.version == 0 && header.length > sizeof kEndOfChunks;
}

void ReadChunk(const ChunkHeader& chunk, CStream& data, Preferences& preferences) {
    // Chunks with unknown tags, and flags or a placement of another version, are left unread, and
    // their fields keep their values.
    if (chunk.tag == kFlagsTag && chunk.version == 0) {
        preferences.flags = data.ReadUInt32();
    } else if (chunk.tag == kPlacementTag && chunk.version == 0) {
        preferences.dialogPlacement.ReadFrom(data);
    } else if (chunk.tag == kParametersTag) {
        // Every version of the parameters is accepted; it is stored first so that it is known
        // while Read runs.
        preferences.parameters.version = chunk.version;
        preferences.parameters.Read(data);
    }
}

CUtf8String GetRegistryPath() {
    if (GetFilter()->IsFennickHost()) {
        return "$$$/Deblur/Prefs/RegPath/Fennick=Software^LZanth^LQuellor^LFennick";
    }
    if (GetFilter()->IsNavethHost()) {
        return "$$$/Deblur/Prefs/RegPath/Naveth=Software^LZanth^LQuellor^LNaveth";
    }
    // Any host that neither test recognizes shares this key.
    return "$$$/Deblur/Prefs/RegPath/Kolvarium=Software^LZanth^LQuellor^LYX^L2019^LKolvarium";
}

}  // namespace

Preferences::Preferences(const ImageDefaults& image) : parameters(image) {
    dialogPlacement.position = MakeDialogPlacement().position;
}

PreferencesLocation Preferences::GetStorageNames() {
    return {.keyPath = Localized(GetRegistryPath()),
            .valueName = Localized("$$$/Deblur/Prefs/RegName=Preferences"),
            .fileName = Localized("$$$/Deblur/Prefs/FileName=Quellor Prefs.qvp")};
}

void Preferences::Read() {
    CMemoryContainer data;
    if (GetFilter()->ReadPreferences(GetStorageNames(), data)) {
        ReadFrom(data);
    }
}

void Preferences::Write() const {
    CMemoryContainer data;
    WriteTo(data);
    GetFilter()->WritePreferences(GetStorageNames(), data);
}

void Preferences::ReadFrom(CContainer& data) {
    if (!ReadStreamHeader(data)) {
        return;
    }
    for (uint32_t section = data.ReadUInt32(); section != kEndOfChunks; section = data.ReadUInt32()) {
        const ChunkHeader chunk(section, data);
        // Counted from the end of the chunk's header: with the first chunk at 20 and a length of
        // 4, the header ends at 40 and next is 44.
        const uint64_t next = data.GetPosition() + chunk.length;
        if (chunk.owner == kSection) {
            ReadChunk(chunk, data, *this);
        }
        // Jumps there whatever ReadChunk consumed, so chunks of others and data longer than
        // expected are passed over.
        data.SetPosition(next);
    }
}

void Preferences::WriteTo(CMemoryContainer& data) const {
    // The stream header is written as a chunk whose data is all the other chunks, so its length
    // comes out by itself.
    WriteChunk(data, kMagic, kSection, 0, [this](CStream& chunks) {
        WriteChunk(chunks, kSection, kFlagsTag, 0, [this](CStream& chunk) { chunk.WriteUInt32(flags); });
        WriteChunk(chunks, kSection, kPlacementTag, 0, [this](CStream& chunk) { dialogPlacement.WriteTo(chunk); });
        WriteChunk(chunks, kSection, kParametersTag, ParameterSet::kStreamVersion,
                   [this](CStream& chunk) { parameters.Write(chunk); });
        // Lies inside the outer chunk and counts in its length; the loop in ReadFrom ends on it.
        chunks.WriteUInt32(kEndOfChunks);
    });
}

}  // namespace Project
