// The shrinkage tables of one run of the filter, and the files that spare later runs computing them.
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <numbers>
#include <string>

#include "deblur/engine/deconvolve/shrinkageTable.h"

namespace ZanthDeblur {

// The exponents that have a row of slots in the cache. The numbers appear in the file names.
enum class alphaRow { kHalf = 0, kTwoThirds = 1, kOne = 2 };

// The coupling weights of the solve's iterations: from 1 by factors of 2 sqrt(2) while below 256. They are
// multiplied up in single precision, which gives 7.9999995 and 63.999992 where one would expect 8 and 64.
inline constexpr std::array<float, 6> kBetaSchedule = [] {
    std::array<float, 6> betas{1};
    for (std::size_t i = 1; i < betas.size(); ++i) {
        betas[i] = betas[i - 1] * (2 * std::numbers::sqrt2_v<float>);
    }
    return betas;
}();

// Any thread, once constructed.
class hyperLaplacianTableCache {
public:
    // Reads the six tables for alpha 2/3 from "0_1.tmp" to "5_1.tmp" in the folder (UTF-8), or computes and writes
    // them. A file holds the little-endian floats and nothing else; one that is long enough is trusted. Trouble with
    // the files is silent, and an empty folder name means no files.
    explicit hyperLaplacianTableCache(const std::string& folder);

    // Computed on first request and kept in memory; independent of the preloaded tables.
    shrinkageTable getTable(float beta, float alpha);

    // The table for kBetaSchedule[column]. Takes no lock for alpha 2/3; the other rows go through getTable.
    shrinkageTable preloadedTable(int column, alphaRow row);

private:
    struct tableKey {
        float alpha;
        float beta;
    };

    // Components closer than the float epsilon count as equal.
    struct tableKeyLess {
        bool operator()(const tableKey& a, const tableKey& b) const;
    };

    static shrinkageTable loadOrCompute(const std::string& folder, int column, alphaRow row);

    std::array<shrinkageTable, kBetaSchedule.size()> preloaded_;
    std::mutex lock_;  // Held across a computation, so that each table is computed once.
    std::map<tableKey, shrinkageTable, tableKeyLess> tables_;
};

// Both may work in place.
void applyPreloadedTable(hyperLaplacianTableCache& cache, const matrix& source, const matrix& destination, int column,
                         alphaRow row);
void applyTableFor(hyperLaplacianTableCache& cache, const matrix& source, const matrix& destination, float beta,
                   float alpha);

}  // namespace ZanthDeblur
