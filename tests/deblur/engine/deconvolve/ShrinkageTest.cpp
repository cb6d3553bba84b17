/*
 * Checks the lookup tables that shrink gradients in the hyper-Laplacian solve, and the cache that
 * keeps them in memory and on disk. A table maps v from -10 to 10, in steps of 0.0001, to the
 * shrunken value w, with a dead zone around 0 where w is 0. Entries are compared with known
 * values, with an independent root finder and with the equation that w must satisfy. The cache
 * tests then damage or withhold the files and look at what a new cache makes of them.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "deblur/engine/deconvolve/hyperLaplacianTableCache.h"
#include "tests/support/EngineImages.h"
#include "tests/support/Paths.h"

namespace ZanthDeblur {
namespace {

using namespace Testing;

namespace fs = std::filesystem;

constexpr int kZeroEntry = kShrinkageEntries / 2;

// The nearest entry is read without interpolation, so -0.1 gives entry 100000 - 1000 = 99000. The
// value must lie within -10 and 10.
float At(const shrinkageTable& table, double v) {
    return table->at(kZeroEntry + std::lround(v * 10000));
}

// In C++20 the UTF-8 text of a path is made of char8_t, which does not convert to std::string, so
// the bytes are copied over one by one.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

TEST(ShrinkageTable, ThePreloadedTablesHaveTheirKnownValuesAndDeadZones) {
    constexpr std::array kAtOne{0.0, 0.7393, 0.9141, 0.9702, 0.9895, 0.9963};
    constexpr std::array kDeadZoneEnds{1.4756, 0.6766, 0.3103, 0.1423, 0.0653, 0.0299};
    EXPECT_THAT(kBetaSchedule, testing::ElementsAre(1.0f, 2.828427f, 7.9999995f, 22.627415f, 63.999992f, 181.01932f));
    hyperLaplacianTableCache cache("");
    for (int column = 0; column < 6; ++column) {
        const shrinkageTable table = cache.preloadedTable(column, alphaRow::kTwoThirds);
        EXPECT_NEAR(At(table, 1), kAtOne[column], 1e-4);
        // The dead zone ends where v^4 / 16 equals 8 / (27 beta^3). For beta 1 that is v^4 =
        // 4.7407, so v = 1.4756. The checks stand two entries to either side.
        EXPECT_EQ(At(table, kDeadZoneEnds[column] - 0.0002), 0);
        EXPECT_GT(At(table, kDeadZoneEnds[column] + 0.0002), 0);
    }
}

// For w of v's sign, the only stationary point between v/2 and v, where w (v - w)^3 falls from v^4/16 to 0, found
// by bisection in double precision; or 0 when that start lies below m = 8 / (27 beta^3).
double QuarticShrinkageByBisection(double v, double beta) {
    // A stationary point satisfies w + (2/3) w^(-1/3) / beta = v. Moving w across and cubing gives
    // w (v - w)^3 = m.
    const double m = 8 / (27 * beta * beta * beta);
    const double magnitude = std::abs(v);
    if (std::pow(magnitude, 4) / 16 <= m) {
        return 0;
    }
    double low = magnitude / 2;
    double high = magnitude;
    // The product falls as w grows, so a value above m means the root lies higher and the lower
    // end moves up. Sixty halvings narrow the interval beyond double precision.
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        (middle * std::pow(magnitude - middle, 3) > m ? low : high) = middle;
    }
    return std::copysign((low + high) / 2, v);
}

TEST(ShrinkageTable, TheDeconvolversTablesAgreeWithTheirExactStationaryPoints) {
    // Two units in the last place of the largest entries.
    constexpr double kBound = 1.91e-6;
    for (const float beta : kBetaSchedule) {
        const shrinkageTable table = computeTable(beta, 2.0f / 3);
        for (int i = 0; i < kShrinkageEntries; ++i) {
            const float v = ratio(i - kZeroEntry, kZeroEntry) * 10;
            const double exact = QuarticShrinkageByBisection(v, beta);
            // Entries must be 0 in exactly the same places, because a root near 0 could otherwise
            // pass on tolerance alone. An ASSERT stops at the first bad entry instead of reporting
            // up to 200001.
            ASSERT_EQ((*table)[i] == 0, exact == 0) << "beta " << beta << ", v " << v;
            ASSERT_NEAR((*table)[i], exact, kBound) << "beta " << beta << ", v " << v;
        }
    }
}

// In single precision the cubic's formula loses hundreds of roots at large |v|.
TEST(ShrinkageTable, EveryMethodGivesAStationaryPointEverywhereBeyondItsDeadZone) {
    constexpr float kBeta = 8;
    for (const float alpha : {0.5f, 2.0f / 3, 0.8f, 1.0f}) {
        const shrinkageTable table = computeTable(kBeta, alpha);
        EXPECT_EQ(At(table, 0), 0);
        EXPECT_EQ(At(table, -0.1), 0);
        for (int i = 5000; i <= kZeroEntry; ++i) {
            const double v = i / 10000.0;
            const double w = At(table, v);
            // With alpha 1 this says v - w = 1/8. With a smaller alpha, a w of 0 makes the power
            // infinite, so a dead zone reaching past 0.5 fails here too.
            ASSERT_NEAR(w + alpha * std::pow(w, alpha - 1) / kBeta, v, 1e-5) << "alpha " << alpha;
            ASSERT_NEAR(At(table, -v), -w, 1e-5) << "alpha " << alpha;
        }
    }
}

TEST(ShrinkageTable, LookUpsInterpolateExtrapolateAndKeepNaN) {
    // For beta 2 and alpha 1 the table subtracts 0.5 from the magnitude: 0.4 becomes 0, 3.00005
    // falls between two entries and becomes 2.50005, and -10 becomes -9.5.
    const shrinkageTable table = computeTable(2, 1);
    const matrix values = MatrixOf({{0.4f, 3.00005f, -10, 10.5f, -10.5f, 1e30f, std::nanf("")}});
    applyShrinkageTable(values, table, kShrinkageStart, kShrinkageStep, values);
    EXPECT_TRUE(ImagesNear(values.subView(0, 0, 1, 3), MatrixOf({{0, 2.50005f, -9.5f}}), 5e-6f));
    EXPECT_TRUE(ImagesNear(values.subView(0, 3, 1, 2), MatrixOf({{10, -10}}), 0.02f));
    EXPECT_GT(values(0, 5), 1e29f);
    EXPECT_TRUE(std::isnan(values(0, 6)));

    // With a step of 0 even the NaN gives the first entry, the one for -10.
    applyShrinkageTable(values, table, kShrinkageStart, 0, values);
    EXPECT_EQ(values(0, 6), -9.5f);
}

TEST(TableCache, WritesSixFilesTrustsLongOnesAndRewritesCutOnes) {
    const TemporaryFolder temporary;
    const fs::path folder = temporary / u8"r\u00e9glages \u8a2d\u5b9a";
    fs::create_directory(folder);
    hyperLaplacianTableCache first(Utf8(folder));
    for (const char* name : {"0_1.tmp", "1_1.tmp", "2_1.tmp", "3_1.tmp", "4_1.tmp", "5_1.tmp"}) {
        EXPECT_EQ(fs::file_size(folder / name), 800004u) << name;
    }

    fs::resize_file(folder / "2_1.tmp", 800003);
    // Longer than needed and filled with zeros, this file is accepted as it stands. Column 3
    // therefore differs between the caches, while column 2, one byte short, is computed again.
    std::ofstream(folder / "3_1.tmp", std::ios::binary) << std::string(800010, '\0');
    hyperLaplacianTableCache second(Utf8(folder));
    EXPECT_EQ(fs::file_size(folder / "2_1.tmp"), 800004u);
    EXPECT_EQ(fs::file_size(folder / "3_1.tmp"), 800010u);
    for (int column = 0; column < 6; ++column) {
        const bool same =
            *second.preloadedTable(column, alphaRow::kTwoThirds) == *first.preloadedTable(column, alphaRow::kTwoThirds);
        EXPECT_EQ(same, column != 3);
    }
}

TEST(TableCache, WorksWithoutItsFolderAndComputesOtherTablesOnce) {
    const TemporaryFolder temporary;
    hyperLaplacianTableCache cache(Utf8(temporary / "missing"));
    const shrinkageTable table = cache.getTable(1, 2.0f / 3);
    EXPECT_TRUE(*table == *cache.preloadedTable(0, alphaRow::kTwoThirds));
    // This compares handles rather than contents: an alpha one float step above 2/3 gets the very
    // same table, whereas beta 1 and its next float get separate ones.
    EXPECT_EQ(cache.getTable(1, std::nextafter(2.0f / 3, 1.0f)), table);
    EXPECT_NE(cache.getTable(std::nextafter(1.0f, 2.0f), 1), cache.getTable(1, 1));

    const matrix value(1, 1, 3);
    // Soft thresholds subtract 1 / beta, so 3 becomes 2 with beta 1 and then 1.75 with beta 4.
    applyPreloadedTable(cache, value, value, 0, alphaRow::kOne);
    applyTableFor(cache, value, value, 4, 1);
    EXPECT_NEAR(value(0, 0), 3 - 1 - 0.25, 1e-5);
}

}  // namespace
}  // namespace ZanthDeblur
