#include "welkin/host/HostLocalizer.h"

#include <algorithm>
#include <string>

#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {
namespace {

constexpr size_t kLongestKeyBytes = 255;
constexpr int32_t kLongestTextUnits = 4096;

// `units` ends with the terminator, unless it is empty.
CUtf8String FromTerminatedText(std::u16string_view units) {
    return units.empty() ? CUtf8String() : CUtf8String::FromWString(std::wstring(units.begin(), units.end() - 1));
}

CUtf8String TranslateWith(Kolvarium::LocalizeProc& localize, const CUtf8String& key) {
    const std::string_view bytes = key.View().substr(0, kLongestKeyBytes);
    const std::string counted = static_cast<char>(bytes.size()) + std::string(bytes);
    std::u16string units(kLongestTextUnits, u'\0');
    const int32_t length = localize(reinterpret_cast<const uint8_t*>(counted.data()), units.data(), kLongestTextUnits);
    units.resize(static_cast<size_t>(std::clamp(length, 0, kLongestTextUnits)));
    return FromTerminatedText(units);
}

}  // namespace

std::optional<CUtf8String> HostLocalizer::LocalizeThroughHost(const CUtf8String& key,
                                                              Kolvarium::PluginRef plugin) const {
    if (strings_ && dictionary_) {
        return LookUpInDictionary(key, plugin);
    }
    if (utilities_ && utilities_->localize) {
        return TranslateWith(*utilities_->localize, key);
    }
    if (expressView_ && expressView_->localize) {
        return TranslateWith(*expressView_->localize, key);
    }
    return std::nullopt;
}

std::optional<CUtf8String> HostLocalizer::LookUpInDictionary(const CUtf8String& key,
                                                             Kolvarium::PluginRef plugin) const {
    if (!dictionary_->lookUp || !strings_->length || !strings_->copy || !strings_->release) {
        return std::nullopt;
    }
    Kolvarium::HostString text = nullptr;
    if (dictionary_->lookUp(plugin, std::string(key.View()).c_str(), &text) != 0 || !text) {
        return std::nullopt;
    }
    const ScopeExit release([&] { strings_->release(text); });
    const uint32_t length = strings_->length(text);
    std::u16string units(length, u'\0');
    if (length > 1 && strings_->copy(text, units.data(), length) != 0) {
        return std::nullopt;
    }
    return FromTerminatedText(units);
}

}  // namespace Welkin
