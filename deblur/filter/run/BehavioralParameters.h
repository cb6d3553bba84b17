// The developers' switches: an optional text file in the preferences folder, with one "key=value" to a line.
#pragma once

#include <cstdio>
#include <memory>

namespace Project {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Null when the file is missing or cannot be read.
[[nodiscard]] UniqueFile OpenBehavioralParametersFile();

// Into the filter's parameter set. Lines that are not understood are ignored.
void ReadBehavioralParameters();

}  // namespace Project
