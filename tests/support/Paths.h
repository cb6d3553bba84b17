// Where tests and benchmarks find their inputs and leave their pictures.
#pragma once

#include <filesystem>
#include <string_view>

namespace Testing {

// "camera", "astronaut" or "coffee".
std::filesystem::path PhotographPath(std::string_view name);

std::filesystem::path PngSuiteFolder();

// A program or module of this build, such as "Quellor.dll".
std::filesystem::path ProgramPath(std::string_view fileName);

// A PNG file under the build's "screenshots" folder, for pictures that a person should look at.
std::filesystem::path ScreenshotPath(std::string_view name);

// An empty folder that is removed with all that it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace Testing
