#include "standin/program/CommandLine.h"

#include <sstream>
#include <utility>
#include <vector>

#include "standin/Files.h"
#include "standin/HostOptions.h"
#include "standin/PictureFile.h"
#include "standin/Text.h"

namespace StandIn {

const char kUsage[] = R"(Usage: quellor-host [OPTIONS] INPUT OUTPUT

Removes camera shake from INPUT and writes OUTPUT (.png, .jpg or .tif). Opens the
filter's dialog, unless --auto or --play is given. With no arguments at all, shakes
a sample photograph and deblurs it.

  --auto             no dialog: estimate the shake automatically
  --play FILE        no dialog: play a recorded descriptor
  --record FILE      save the descriptor that the run recorded
  --mode M           hand the picture over as gray8, gray16, gray32, rgb8, rgb16,
                     rgb32, lab8, lab16, cmyk8 or cmyk16 (default: the file's own)
  --select L,T,R,B   filter this rectangle only
  --memory MB        the memory offered to the filter (at most 2047)
  --brightness 0..3  the dialog's theme, from light to dark
  --about            show the filter's About box (not with --auto or --play)
  --help             show this text
  --                 take what follows as files, even where it begins with -

Exit codes: 0 written, 1 failed, 2 wrong usage, 3 cancelled.)";

namespace {

constexpr int kDarkestBrightness = 3;

ImageMode ParseMode(const std::string& name) {
    using enum ImageMode;
    constexpr std::pair<std::string_view, ImageMode> kModes[] = {
        {"gray8", Gray8}, {"gray16", Gray16}, {"gray32", Gray32}, {"rgb8", RGB8},   {"rgb16", RGB16},
        {"rgb32", RGB32}, {"lab8", Lab8},     {"lab16", Lab16},   {"cmyk8", CMYK8}, {"cmyk16", CMYK16},
    };
    for (const auto& [known, mode] : kModes) {
        if (name == known) {
            return mode;
        }
    }
    throw UsageError("there is no mode " + name);
}

int ParseInRange(const std::string& option, const std::string& text, int least, int most) {
    const std::optional<int> number = ParseNumber<int>(text);
    if (!number || *number < least || *number > most) {
        throw UsageError(option + " takes a number from " + std::to_string(least) + " to " + std::to_string(most));
    }
    return *number;
}

Kolvarium::Rect32 ParseSelection(const std::string& text) {
    std::vector<int> edges;
    std::istringstream fields(text + ',');
    for (std::string field; std::getline(fields, field, ',');) {
        edges.push_back(ParseNumber<int>(field).value_or(-1));
    }
    if (edges.size() != 4 || edges[0] < 0 || edges[1] < 0 || edges[2] <= edges[0] || edges[3] <= edges[1]) {
        throw UsageError("--select takes left,top,right,bottom of a rectangle, such as 100,50,900,650");
    }
    return {.top = edges[1], .left = edges[0], .bottom = edges[3], .right = edges[2]};
}

void TakeFiles(CommandLine& line, const std::vector<std::string>& files) {
    if (files.size() != 2) {
        throw UsageError("give one INPUT and one OUTPUT");
    }
    line.input = ToWide(files[0]);
    line.output = ToWide(files[1]);
    if (!FormatOfName(line.output)) {
        throw UsageError("OUTPUT must end in .png, .jpg or .tif");
    }
    if (line.automatic && line.play) {
        throw UsageError("give either --auto or --play");
    }
    if (line.record && (NameOneFile(*line.record, line.input) || NameOneFile(*line.record, line.output))) {
        throw UsageError("--record needs a file of its own");
    }
}

}  // namespace

CommandLine CommandLine::Parse(std::span<const std::string> arguments) {
    CommandLine line{.action = arguments.empty() ? Action::Sample : Action::Filter};
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        const auto value = [&] {
            return next != arguments.end() ? *next++ : throw UsageError(argument + " needs a value");
        };

        if (optionsEnded || !argument.starts_with("-")) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return {.action = Action::Help};
        } else if (argument == "--about") {
            line.action = Action::About;
        } else if (argument == "--auto") {
            line.automatic = true;
        } else if (argument == "--play") {
            line.play = ToWide(value());
        } else if (argument == "--record") {
            line.record = ToWide(value());
        } else if (argument == "--mode") {
            line.mode = ParseMode(value());
        } else if (argument == "--select") {
            line.selection = ParseSelection(value());
        } else if (argument == "--memory") {
            line.megabytes = ParseInRange(argument, value(), 1, HostOptions::kMostMegabytes);
        } else if (argument == "--brightness") {
            line.brightness = ParseInRange(argument, value(), 0, kDarkestBrightness);
        } else {
            throw UsageError("there is no option " + argument);
        }
    }
    if (line.action == Action::Filter) {
        TakeFiles(line, files);
    }
    // Without a dialog the host has no window on which the box could be closed.
    if (line.action == Action::About && !line.WantsDialog()) {
        throw UsageError("--about shows a window, and --auto and --play open none");
    }
    return line;
}

}  // namespace StandIn
