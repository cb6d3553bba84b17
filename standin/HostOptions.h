// What the host offers a filter. The defaults are a complete, healthy host; tests take things away or make them fail.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "welkin/host/KolvariumInterface.h"

namespace StandIn {

// The module's calls into the host that can fail.
enum class Call {
    AcquireSuite,
    GetProperty,
    NewHandle,
    AllocateBuffer,
    ReadChannel,
    AdvanceState,
    DisplayPixels,
    ConvertColors,
    Scripting,
};

struct HostOptions {
    static constexpr int32_t kMegabyte = 1 << 20;
    static constexpr int32_t kMostMegabytes = 2047;

    int32_t memoryBudget = kMostMegabytes * kMegabyte;  // bytes, offered at Prepare
    uint32_t signature = Kolvarium::kHostSignature;
    bool isNaveth = false;

    // The simple properties; a key that is absent is refused.
    std::map<uint32_t, intptr_t> properties = {
        {Kolvarium::Property::kVersion, 20 << 16},
        {Kolvarium::Property::kUiBrightness, 2},
        {Kolvarium::Property::kUiScalePercent, 100},
        {Kolvarium::Property::kHiDpiMode, 0},
        {Kolvarium::Property::kTooltips, 1},
        {Kolvarium::Property::kProcessorCores, std::thread::hardware_concurrency()},
    };
    std::vector<int32_t> scratchVolumes = {3};  // Drive numbers; none refuses the property.
    bool offersUnicodeName = true;

    // These two count as knowing every text, so a host without translations must not offer them.
    std::set<std::string> withheldSuites = {Kolvarium::UtilitiesSuite::kName, Kolvarium::ExpressViewSuite::kName};
    // By the whole "$$$/key=default" text or by its key alone.
    std::map<std::string, std::u16string> translations;

    // How a question is answered in a run without a dialog.
    bool answersYes = false;

    std::function<void(int done, int total)> onProgress;
    std::function<bool()> shouldAbort;
    std::function<void(const std::string& text)> onAlert;

    // Asked before each such call, on the caller's thread; an answer other than 0 becomes the call's failure.
    std::function<Kolvarium::Result(Call)> fault;
    // May change the record before each selector, and look at it after.
    std::function<void(Kolvarium::Selector, Kolvarium::FilterRecord&)> beforeSelector;
    std::function<void(Kolvarium::Selector, const Kolvarium::FilterRecord&)> afterSelector;
};

}  // namespace StandIn
