// Stand-ins for the view layer that write down what layout generation does to them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/layout/generator/LayoutView.h"

namespace Testing {

// Keeps what it is given in public fields and logs selected steps in calls, so that tests can
// compare both contents and order.
struct FakeView : Welkin::LayoutView {
    struct Tip {
        std::string text;
        Welkin::ETipPlacement placement;
        Welkin::ETipKind kind;
        bool operator==(const Tip&) const = default;
    };

    Welkin::CDoubleRect GetContentRect() const override { return content; }
    // Shifts the content by the code, so that the code passed in can be told from the result. The
    // extra 0.75 exposes rounding: a left edge of 20 with code 5 gives 25.75, which readers are
    // expected to cut to 25.
    Welkin::CDoubleRect QueryLayoutRect(int32_t code) const override { return content.OffsetBy(code + 0.75, 0.75); }
    void AddPlacedTip(const Welkin::CUtf8String& text, Welkin::ETipPlacement placement,
                      Welkin::ETipKind kind) override {
        tips.push_back({std::string(text.View()), placement, kind});
    }
    void FinishCreateAll() override { calls.emplace_back("finish tree"); }

    Welkin::CDoubleRect content{};
    Welkin::CDoubleRect frame{};
    Welkin::CUtf8String title;
    std::vector<Tip> tips;
    std::vector<std::unique_ptr<FakeView>> children;
    std::vector<std::string> calls;
};

// Fails to construct when its element has the attribute "broken".
struct FakePane : FakeView {
    // The check comes first, so a pane that fails has not yet been added to its parent.
    FakePane(FakeView* parent, Welkin::UlxGeneratorContext& context) {
        if (Welkin::GetBoolAttribute(context, "broken", false)) {
            throw std::runtime_error("broken pane");
        }
        frame = Welkin::ReadFrameInterior(context, parent);
        title = Welkin::ReadTitle(context);
        // The parent takes ownership here, so a pane has to be created with new and must not be
        // deleted by whoever made it.
        parent->children.emplace_back(this);
        parent->calls.emplace_back("add pane");
    }
};

// Plays both roles, the window and its root view, and counts its instances to reveal windows that
// were leaked or created needlessly.
struct FakeWindow : FakeView, Welkin::LayoutWindow {
    FakeWindow() { ++living; }
    // The form in which a builder creates a window. It delegates, so the instance is counted once.
    FakeWindow(Welkin::CExecutable*, Welkin::UlxGeneratorContext&) : FakeWindow() {}
    ~FakeWindow() override { --living; }

    Welkin::LayoutView& GetLayoutView() override { return *this; }
    Welkin::CExecutable* GetLayoutOwner() const override { return nullptr; }
    void EnsureNativeWindow() override { calls.emplace_back("native window"); }
    // Reads the frame without a parent, so it starts from zero and not from a content rectangle.
    void FinishWindowFromLayout(Welkin::UlxGeneratorContext& context) override {
        frame = Welkin::ReadFrameInterior(context, nullptr);
        title = Welkin::GetStringAttribute(context, "window_title");
        calls.emplace_back("finish window");
    }
    void ResetPortState() override { calls.emplace_back("reset port"); }
    void ApplyPlacement() override { calls.emplace_back("place"); }

    static inline int living = 0;
};

}  // namespace Testing
