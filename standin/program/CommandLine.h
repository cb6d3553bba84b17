// The options of quellor-host.exe.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "standin/Document.h"

namespace StandIn {

struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

extern const char kUsage[];

struct CommandLine {
    enum class Action { Filter, Sample, About, Help };

    // The arguments are UTF-8, without the program's name. Throws UsageError.
    static CommandLine Parse(std::span<const std::string> arguments);

    [[nodiscard]] bool WantsDialog() const { return !automatic && !play; }

    Action action = Action::Filter;
    std::filesystem::path input;
    std::filesystem::path output;
    bool automatic = false;
    std::optional<std::filesystem::path> play;
    std::optional<std::filesystem::path> record;
    std::optional<ImageMode> mode;
    std::optional<Kolvarium::Rect32> selection;
    std::optional<int> megabytes;
    std::optional<int> brightness;
};

}  // namespace StandIn
