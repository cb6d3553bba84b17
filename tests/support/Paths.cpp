#include "tests/support/Paths.h"

#include <algorithm>
#include <random>
#include <string>

namespace Testing {
namespace {

// A folder of the building machine as this program sees it: Wine shows the Unix root as drive Z:.
std::filesystem::path BuildMachinePath(const std::string& unixPath) {
#ifdef _WIN32
    return std::filesystem::path("Z:" + unixPath).make_preferred();
#else
    return unixPath;
#endif
}

}  // namespace

std::filesystem::path PhotographPath(std::string_view name) {
    return (BuildMachinePath(QUELLOR_DEPENDENCIES) / "photographs" / name).concat(".png");
}

std::filesystem::path PngSuiteFolder() {
    return BuildMachinePath(QUELLOR_DEPENDENCIES) / "pngsuite";
}

std::filesystem::path ProgramPath(std::string_view fileName) {
    return BuildMachinePath(QUELLOR_BUILD_FOLDER) / "bin" / fileName;
}

std::filesystem::path ScreenshotPath(std::string_view name) {
    const std::filesystem::path folder = BuildMachinePath(QUELLOR_BUILD_FOLDER) / "screenshots";
    std::filesystem::create_directories(folder);
    std::string fileName(name);
    std::ranges::replace(fileName, '/', '-');
    return folder / (fileName + ".png");
}

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    do {
        path_ = std::filesystem::temp_directory_path() / ("quellor-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
}

// On Windows in the \\?\ form, which takes each name as it is: a folder named as a device is one to remove.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
#ifdef _WIN32
    std::filesystem::remove_all(L"\\\\?\\" + path_.native(), ignored);
#else
    std::filesystem::remove_all(path_, ignored);
#endif
}

}  // namespace Testing
