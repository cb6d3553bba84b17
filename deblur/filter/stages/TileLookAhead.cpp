#include "deblur/filter/stages/TileLookAhead.h"

#include <algorithm>

#include "deblur/engine/image/parallel.h"

namespace Project {
namespace {

// Of all jobs together; the engine takes about 80 bytes for each. Two tiles of RGB with a kernel of 31 fit. A tile
// with a very large kernel does not; the engine splits each of its planes over the cores, but its transforms, far
// larger than the caches, then wait mostly on memory, so such a render is slow for more than its work.
constexpr int64_t kMostSamples = 3'000'000;
constexpr int kMostJobs = 3;

}  // namespace

bool TileLookAhead::HasRoom(int inputSide) const {
    const int64_t jobs = std::ssize(busy_) + 1;
    return jobs <= kMostJobs && jobs < ZanthDeblur::mathThreadCount() &&
           jobs * inputSide * inputSide * format_.channelCount <= kMostSamples;
}

bool TileLookAhead::Contains(const CIntRect& tile) const {
    return std::ranges::find(busy_, tile, &Lane::GetTile) != busy_.end();
}

void TileLookAhead::Start(const TileRequest& request) {
    if (spare_.empty()) {
        spare_.emplace_back(format_);
    }
    spare_.front().request.emplace(request);
    spare_.front().deblurrer.StartJob(request);
    busy_.splice(busy_.end(), spare_, spare_.begin());
}

std::optional<CIntRect> TileLookAhead::FindFinished() const {
    const auto lane = std::ranges::find_if(busy_, &TileDeblurrer::IsIdle, &Lane::deblurrer);
    return lane != busy_.end() ? std::optional(lane->GetTile()) : std::nullopt;
}

void TileLookAhead::Deliver(const CIntRect& tile) {
    const auto lane = std::ranges::find(busy_, tile, &Lane::GetTile);
    spare_.splice(spare_.end(), busy_, lane);
    lane->deblurrer.FinishJob(*lane->request);
}

}  // namespace Project
