// Asks the host's string suites for translations.
#pragma once

#include <optional>

#include "welkin/host/HostSuite.h"
#include "welkin/runtime/base/CUtf8String.h"

namespace Welkin {

// Uses the dictionary when the host has one, and otherwise one of two older suites, which answer for every text.
class HostLocalizer {
public:
    explicit HostLocalizer(const Kolvarium::BasicSuite* basic)
        : strings_(basic), dictionary_(basic), expressView_(basic), utilities_(basic) {}

    // `key` is the whole "$$$/key=default" text. An empty translation is an answer too.
    [[nodiscard]] std::optional<CUtf8String> LocalizeThroughHost(const CUtf8String& key,
                                                                 Kolvarium::PluginRef plugin) const;

private:
    [[nodiscard]] std::optional<CUtf8String> LookUpInDictionary(const CUtf8String& key,
                                                                Kolvarium::PluginRef plugin) const;

    HostSuite<Kolvarium::VorlexSuite> strings_;
    HostSuite<Kolvarium::VorlexDictionarySuite> dictionary_;
    HostSuite<Kolvarium::ExpressViewSuite> expressView_;
    HostSuite<Kolvarium::UtilitiesSuite> utilities_;
};

}  // namespace Welkin
