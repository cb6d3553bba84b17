/*
 * Applies the developers' text file to the filter's parameter set. ReadBehavioralParameters cuts
 * the bytes into lines, ApplyLine compares the start of each line with the keys of kOptions, and
 * the matching entry's function gets the first word after the key. Lines take effect in file
 * order, so a later one overrides an earlier one.
 */
#include "deblur/filter/run/BehavioralParameters.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/storage/CDirectory.h"

namespace Project {
namespace {

// A longer line is dropped up to here, and its rest is read as a line of its own.
constexpr size_t kLongestLine = 255;
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

struct Option {
    std::string_view key;
    size_t longestRest;  // Of the line after the key, with its terminator.
    void (*apply)(ParameterSet& parameters, const std::string& value);
};

void SetPreviewCap(ParameterSet& parameters, const std::string& value) {
    int cap = 0;
    // from_chars accepts no plus sign, hence the skip. It leaves `cap` at 0 when there is no
    // number or it overflows, so the one test below refuses these along with zero and negative
    // values.
    std::from_chars(value.data() + (value.starts_with('+') ? 1 : 0), value.data() + value.size(), cap);
    if (cap >= 1) {
        parameters.previewCap = cap;
    }
}

// A switch is on only for exactly "true"; any other word, "True" included, turns it off.
constexpr Option kOptions[] = {
    {"ui.show_behavioral=", 10,
     [](auto& parameters, const auto& value) { parameters.showBehavioral = value == "true"; }},
    {"ui.output_log=", 10, [](auto& parameters, const auto& value) { parameters.outputLog = value == "true"; }},
    {"ui.preview_cap=", 10, SetPreviewCap},
    {"estimate.pyramid_smooth=", 20,
     [](auto& parameters, const auto& value) { parameters.SetPyramidSmoothingByName(value.c_str()); }},
    {"deconv.channels=", 10, [](auto& parameters, const auto& value) { parameters.ParseChannels(value.c_str()); }},
};

std::string FirstWord(std::string_view text) {
    // Without the min, a text of white space alone would remove npos characters, which is
    // undefined. It gives an empty word instead.
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    return std::string(text.substr(0, text.find_first_of(kWhiteSpace)));
}

void ApplyLine(std::string_view line, ParameterSet& parameters) {
    for (const Option& option : kOptions) {
        // Trailing spaces and the line end count too. "1,2,3,4" with a line feed takes 8 of the 10
        // characters allowed for channels; a longer rest is ignored whole, not cut.
        if (line.starts_with(option.key) && line.size() - option.key.size() <= option.longestRest) {
            option.apply(parameters, FirstWord(line.substr(option.key.size())));
        }
    }
}

}  // namespace

UniqueFile OpenBehavioralParametersFile() {
    try {
        const CDirectory folder = GetFilter()->GetPreferencesFolder();
        return UniqueFile(::_wfopen(folder.GetChildPath("Zanth Quellor Behavioral Parameters").c_str(), L"rb"));
    } catch (const CException&) {
        return nullptr;  // A folder that cannot be made holds no file.
    }
}

void ReadBehavioralParameters() {
    const UniqueFile file = OpenBehavioralParametersFile();
    if (!file) {
        return;
    }
    ParameterSet& parameters = *GetFilter()->GetParameterSet();
    std::string line;
    // `byte` is an int so that EOF stays distinct from the byte 0xFF.
    for (int byte = std::fgetc(file.get()); byte != EOF; byte = std::fgetc(file.get())) {
        line += static_cast<char>(byte);
        // A CR LF pair ends two lines, the second holding just the line feed, which matches no
        // key.
        if (byte == '\n' || byte == '\r') {
            ApplyLine(line, parameters);
            line.clear();
        } else if (line.size() == kLongestLine) {
            line.clear();
        }
    }
    // The last line may lack a line end. Otherwise `line` is empty here and nothing matches.
    ApplyLine(line, parameters);
}

}  // namespace Project
