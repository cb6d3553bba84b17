/*
 * Builds, copies, stores and parses the settings of a run. Read and Write go through the stored
 * fields in one fixed order, and nothing in the stream names a field, so a change to one needs the
 * same change in the other. Neither of them handles the version, which Read consults. Channel
 * texts are parsed into a list of their own first, so a bad text cannot leave half a list behind.
 */
#include "deblur/filter/model/ParameterSet.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <ranges>
#include <string>

#include "welkin/runtime/base/CStream.h"

namespace Project {
namespace {

// The number that the item begins with, less 1.
std::optional<int> ParseChannel(const std::string& item) {
    char* end = nullptr;
    const long long number = std::strtoll(item.c_str(), &end, 10);
    // Without a leading number strtoll leaves `end` at the start: "abc" is refused, while "3x"
    // gives channel 2.
    if (end == item.c_str()) {
        return std::nullopt;
    }
    // The range is symmetric so that the subtraction still fits: the lowest result is -kLargest -
    // 1, the smallest int. FormatChannels can add the 1 again without overflow.
    constexpr long long kLargest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(number, -kLargest, kLargest) - 1);
}

// Any other size, 0 among them, would reach the tile grids.
int ReadTileSize(CStream& stream) {
    const auto size = stream.ReadValue<int32_t>();
    return std::ranges::count(kTileSizes, size) > 0 ? size : ParameterSet::kDefaultTileSize;
}

// What both a copy and an assignment carry.
void CopyUserChoices(const ParameterSet& from, ParameterSet& to) {
    to.preview = from.preview;
    to.showRegions = from.showRegions;
    to.artifactSuppression = from.artifactSuppression;
    to.lastFolder = from.lastFolder;
    to.markingColor = from.markingColor;
    to.autoKernelCount = from.autoKernelCount;
    to.advancedOpen = from.advancedOpen;
    to.floatingLoupe = from.floatingLoupe;
    to.accuratePreview = from.accuratePreview;
}

}  // namespace

ParameterSet::ParameterSet(const ImageDefaults& image)
    : defaultSettings(image.kernelSize), deconvolutionChannels(image.channelCount), imageDefaults(image) {
    // The parentheses above gave the vector `channelCount` elements, so an image with 3 channels
    // gets {0, 1, 2}.
    std::iota(deconvolutionChannels.begin(), deconvolutionChannels.end(), 0);
}

// Delegating first gives each field that is not copied below its default for the same image. A new
// field is therefore reset in copies until it is added here or to CopyUserChoices.
ParameterSet::ParameterSet(const ParameterSet& other) : ParameterSet(other.imageDefaults) {
    CopyUserChoices(other, *this);
    version = other.version;
    lastWorkspaceName = other.lastWorkspaceName;
    lastKernelName = other.lastKernelName;
    lastKernelExtension = other.lastKernelExtension;
    randomKernelLevel = other.randomKernelLevel;
    previewCap = other.previewCap;
}

// Unlike the copy constructor, this leaves fields it does not name at the target's own values,
// among them `version`, `imageDefaults` and the channel list.
ParameterSet& ParameterSet::operator=(const ParameterSet& other) {
    if (this != &other) {
        CopyUserChoices(other, *this);
        tileSize = other.tileSize;
        derivativesType = other.derivativesType;
    }
    return *this;
}

// `version` must be set before the call.
void ParameterSet::Read(CStream& stream) {
    preview = stream.ReadBool();
    showRegions = stream.ReadBool();
    lastFolder.ReadFromStream(stream);
    tileSize = ReadTileSize(stream);
    markingColor = stream.ReadUInt32();
    autoKernelCount = stream.ReadUInt32();
    advancedOpen = stream.ReadBool();
    // A version 0 stream has no such field. Reading one anyway would take the accurate preview's
    // value for it and shift what follows; the member keeps its value instead.
    if (version > 0) {
        artifactSuppression = stream.ReadBool();
    }
    accuratePreview = stream.ReadBool();
    floatingLoupe = stream.ReadBool();
}

// The suppression switch is written whatever `version` says, so the result reads back correctly
// only with a version above 0.
void ParameterSet::Write(CStream& stream) const {
    stream.WriteBool(preview);
    stream.WriteBool(showRegions);
    lastFolder.WriteToStream(stream);
    stream.WriteValue<int32_t>(tileSize);
    stream.WriteUInt32(markingColor);
    stream.WriteUInt32(autoKernelCount);
    stream.WriteBool(advancedOpen);
    stream.WriteBool(artifactSuppression);
    stream.WriteBool(accuratePreview);
    stream.WriteBool(floatingLoupe);
}

bool ParameterSet::HasChannel(int channel) const {
    return std::ranges::count(deconvolutionChannels, channel) > 0;
}

// {0, 2} becomes "1,3", and an empty list an empty text.
CUtf8String ParameterSet::FormatChannels() const {
    CUtf8String text;
    for (const int channel : deconvolutionChannels) {
        if (text.IsNotEmpty()) {
            text += ",";
        }
        text += CUtf8String::FromInt(channel + 1);
    }
    return text;
}

// Empty items are skipped and duplicates kept: "1,,3" gives {0, 2}. An empty text succeeds and
// empties the list.
bool ParameterSet::ParseChannels(const CUtf8String& text) {
    std::vector<int> channels;
    for (const auto item : std::views::split(text.View(), ',')) {
        if (item.empty()) {
            continue;
        }
        const std::optional<int> channel = ParseChannel(std::string(item.begin(), item.end()));
        if (!channel) {
            return false;
        }
        channels.push_back(*channel);
    }
    deconvolutionChannels = std::move(channels);
    return true;
}

void ParameterSet::SetPyramidSmoothingByName(const CUtf8String& name) {
    using enum ZanthDeblur::pyramidSmoothing;
    // The type needs its namespace here because the member of the same name hides it.
    constexpr std::pair<const char*, ZanthDeblur::pyramidSmoothing> kNames[] = {
        {"None", kNone}, {"Guassian", kGaussian}, {"Bilateral", kBilateral}};
    for (const auto& [known, smoothing] : kNames) {
        if (name.Compare(known, LetterCase::Ignore) == 0) {
            pyramidSmoothing = smoothing;
        }
    }
}

}  // namespace Project
