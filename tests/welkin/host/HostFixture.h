// The stand-in host around a filter whose behaviour each test supplies.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "standin/Host.h"
#include "tests/support/ProcessFixture.h"
#include "welkin/host/CKolvariumFilter.h"
#include "welkin/host/FilterEntry.h"

namespace Testing {

// The seed is fixed, so the same mode and size always give the same picture. The samples stay
// between 0.1 and 0.9, away from black and full intensity.
inline StandIn::Document NoiseDocument(Kolvarium::ImageMode mode, int width, int height, bool hasTransparency = false) {
    auto document = StandIn::Document::Blank(mode, width, height, hasTransparency);
    std::minstd_rand random(1);
    std::uniform_real_distribution<float> fraction(0.1f, 0.9f);
    for (int pixel = 0; pixel < width * height; ++pixel) {
        for (int plane = 0; plane < document.Planes(); ++plane) {
            // Pixels are counted row by row: with a width of 8, pixel 9 is column 1 of row 1.
            document.SetSample(pixel % width, pixel / width, plane, fraction(random));
        }
    }
    return document;
}

// Lets a test see, and tamper with, each advance-state call. One at a time.
class AdvanceSpy {
public:
    // The newest spy takes over the callback, which is why there can be just one at a time.
    AdvanceSpy() { current_ = this; }

    // Remembers the host's function and puts the spy in its place. Attach once to a record: a
    // second time would take the spy's own function for the host's, and Advance would call itself
    // without end. The record and the spy must both outlive the calls.
    void Attach(Kolvarium::FilterRecord& record) {
        record_ = &record;
        host_ = record.advanceState;
        record.advanceState = [] { return current_->Advance(); };
    }

    // The 16-bit output rectangles asked for.
    std::vector<Kolvarium::Rect16> requests;
    // After the host has served the request; gives the call's result.
    std::function<Kolvarium::Result(Kolvarium::FilterRecord&)> afterHost;

private:
    Kolvarium::Result Advance() {
        // Noted before the host is called, because the record may look different afterwards.
        requests.push_back(Kolvarium::Rect16(record_->outputRect));
        const Kolvarium::Result result = host_();
        // If the host fails, its result goes back unchanged and afterHost is not called.
        return result == Kolvarium::kSuccess && afterHost ? afterHost(*record_) : result;
    }

    // The host's callback takes no argument through which it could find the spy, so the spy is
    // kept here.
    inline static AdvanceSpy* current_ = nullptr;
    Kolvarium::FilterRecord* record_ = nullptr;
    Kolvarium::AdvanceStateProc* host_ = nullptr;
};

// Tells ScriptedFilter how to behave. An empty split leaves the division of memory to the base
// class, and an empty start succeeds; about has no such fallback and must be set before an About
// call.
struct FilterScript {
    Welkin::PluginOptions options;
    bool exists = true;  // Otherwise the factory answers null.
    std::function<std::optional<Welkin::MemoryShares>(uint32_t total)> split;
    std::function<bool(Welkin::CKolvariumFilter&)> start;
    std::function<void(Welkin::CKolvariumFilter&)> about;
    bool continues = true;
    bool skipsHostStrings = false;
    int made = 0;
};

class ScriptedFilter final : public Welkin::CKolvariumFilter {
public:
    // Static, because the filter is created deep inside the entry point, where a test has no way
    // to pass anything in.
    inline static FilterScript script;

    ScriptedFilter() : CKolvariumFilter(script.options) { ++script.made; }

    static void Entry(int16_t selector, void* record, intptr_t* data, int16_t* result) {
        // The factory runs only when the dispatcher wants an object, so script.made counts the
        // objects really created.
        Welkin::FilterEntryDispatch(selector, record, data, result, []() -> std::unique_ptr<CKolvariumFilter> {
            return script.exists ? std::make_unique<ScriptedFilter>() : nullptr;
        });
    }

private:
    std::optional<Welkin::MemoryShares> SplitMemoryBudget(uint32_t total) const override {
        return script.split ? script.split(total) : CKolvariumFilter::SplitMemoryBudget(total);
    }
    bool ComputeSkipsHostStrings() override { return script.skipsHostStrings; }
    bool DoStart() override { return !script.start || script.start(*this); }
    bool DoContinue() override { return script.continues; }
    void ShowAbout() override { script.about(*this); }
};

class HostFixture : public testing::Test {
protected:
    // The script is static and outlives each test, so it is emptied here; otherwise one test's
    // functions would run in the next.
    HostFixture() { script_ = {}; }

    // Every run must give back all that it took.
    StandIn::Outcome Run(StandIn::Invocation invocation = StandIn::Invocation::Play) {
        // Uses the script as it stands, so a test sets it before calling this. The outcome is
        // returned for tests that expect a failure.
        const StandIn::Outcome outcome = host_.Run(document_, invocation);
        EXPECT_EQ(outcome.held, StandIn::Holdings{});
        EXPECT_EQ(Welkin::GetKolvariumFilter(), nullptr);
        return outcome;
    }

    // Runs `body` as the filter's Start, which must succeed.
    void DuringStart(const std::function<void(Welkin::CKolvariumFilter&)>& body,
                     StandIn::Invocation invocation = StandIn::Invocation::Play) {
        // Holds `body` by reference, which lasts only until this function returns. A later run
        // needs a start function of its own.
        script_.start = [&](Welkin::CKolvariumFilter& filter) {
            body(filter);
            return true;
        };
        EXPECT_EQ(Run(invocation).ending, StandIn::Ending::Finished);
    }

    void BeforeStart(const std::function<void(Kolvarium::FilterRecord&)>& change) {
        // `change` is copied, so the caller's function object may go, but what it refers to must
        // last. The hook stays for later runs until another call replaces it.
        host_.options.beforeSelector = [change](Kolvarium::Selector selector, Kolvarium::FilterRecord& record) {
            if (selector == Kolvarium::Selector::Start) {
                change(record);
            }
        };
    }

    FilterScript& script_ = ScriptedFilter::script;
    AlertRecorder alerts_;
    StandIn::Host host_{ScriptedFilter::Entry};
    StandIn::Document document_ = NoiseDocument(Kolvarium::ImageMode::RGB8, 8, 6);
};

}  // namespace Testing
