/*
 * Tables come from two stores. The constructor fills preloaded_ for alpha 2/3, reading each table
 * from its file or computing and writing it, and the array is not changed by the methods here
 * afterwards. Other requests go through getTable, which computes a missing table under the lock
 * and keeps it in a map. The apply functions fetch a table from one store or the other and run the
 * plane through it.
 */
#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace ZanthDeblur {
namespace {

static_assert(std::endian::native == std::endian::little, "The cache files hold the tables as they lie in memory.");

constexpr std::streamsize kFileBytes = sizeof(shrinkageValues);

float alphaOf(alphaRow row) {
    // Indexed by the value of alphaRow, so the order must match the enumerators.
    constexpr std::array kAlphas{0.5f, 2.0f / 3, 1.0f};
    return kAlphas.at(static_cast<std::size_t>(row));
}

// Empty, so that nothing opens, without a folder or with one that is not UTF-8.
std::filesystem::path cacheFilePath(const std::string& folder, int column, alphaRow row) {
    if (folder.empty()) {
        return {};
    }
    const std::string name =
        folder + "/" + std::to_string(column) + "_" + std::to_string(static_cast<int>(row)) + ".tmp";
    try {
        // Going through u8string makes the path read the bytes as UTF-8 on every platform. Column
        // 3 for alpha 2/3 ends in "/3_1.tmp".
        return std::u8string(name.begin(), name.end());
    } catch (const std::system_error&) {
        return {};
    }
}

shrinkageTable readTable(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    auto table = std::make_shared<shrinkageValues>();
    // A short or unopened file makes the read fail, and the null result sends loadOrCompute on to
    // compute the table. Bytes beyond the table's size are not looked at.
    return file.read(reinterpret_cast<char*>(table->data()), kFileBytes) ? table : nullptr;
}

void writeTable(const std::filesystem::path& path, const shrinkageValues& table) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(table.data()), kFileBytes);
}

}  // namespace

hyperLaplacianTableCache::hyperLaplacianTableCache(const std::string& folder) {
    for (int column = 0; column < std::ssize(preloaded_); ++column) {
        preloaded_[column] = loadOrCompute(folder, column, alphaRow::kTwoThirds);
    }
}

shrinkageTable hyperLaplacianTableCache::getTable(float beta, float alpha) {
    const std::scoped_lock guard(lock_);
    // A new key starts with a null pointer, which marks the table as still to be computed. If the
    // computation throws, the null stays and the next request tries again.
    shrinkageTable& table = tables_[{alpha, beta}];
    if (!table) {
        table = computeTable(beta, alpha);
    }
    return table;
}

shrinkageTable hyperLaplacianTableCache::preloadedTable(int column, alphaRow row) {
    // An index outside the schedule throws in both branches, through at().
    return row == alphaRow::kTwoThirds ? preloaded_.at(column) : getTable(kBetaSchedule.at(column), alphaOf(row));
}

bool hyperLaplacianTableCache::tableKeyLess::operator()(const tableKey& a, const tableKey& b) const {
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    if (b.alpha - a.alpha >= kEpsilon) {
        return true;
    }
    // Alpha decides first, and beta only when the alphas count as equal. Near 2/3 neighbouring
    // floats are about 6e-8 apart, less than the epsilon of about 1.2e-7, so an alpha one rounding
    // step off finds the same table. From 1 upwards distinct floats differ by at least the
    // epsilon, so such betas must match exactly.
    return a.alpha - b.alpha < kEpsilon && b.beta - a.beta >= kEpsilon;
}

shrinkageTable hyperLaplacianTableCache::loadOrCompute(const std::string& folder, int column, alphaRow row) {
    const std::filesystem::path path = cacheFilePath(folder, column, row);
    shrinkageTable table = readTable(path);
    if (!table) {
        table = computeTable(kBetaSchedule.at(column), alphaOf(row));
        writeTable(path, *table);
    }
    return table;
}

void applyPreloadedTable(hyperLaplacianTableCache& cache, const matrix& source, const matrix& destination, int column,
                         alphaRow row) {
    applyShrinkageTable(source, cache.preloadedTable(column, row), kShrinkageStart, kShrinkageStep, destination);
}

void applyTableFor(hyperLaplacianTableCache& cache, const matrix& source, const matrix& destination, float beta,
                   float alpha) {
    applyShrinkageTable(source, cache.getTable(beta, alpha), kShrinkageStart, kShrinkageStep, destination);
}

}  // namespace ZanthDeblur
