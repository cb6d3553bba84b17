// Runs a layout text through the language alone, and notes what it asks to have measured and created.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "welkin/layout/language/UlxParser.h"

namespace Testing {

// Views are known by their class names, so a test gives each its own.
class RecordingGenerator : public Welkin::CGenerator {
public:
    using Box = std::array<int32_t, 4>;  // left, top, width, height

    // Sets the root before parsing, because MeasureView reads it during the parse. Views and calls
    // of an earlier run stay in place, and language errors pass through to the caller.
    void Run(std::string_view text) {
        root_ = Welkin::CreateUlxRootScope(nullptr, this);
        Welkin::ParseUlxDefinition(*root_, text);
    }

    // Answers only for views that were created; an unknown view or variable throws
    // std::out_of_range.
    [[nodiscard]] const Welkin::UlxValue& Variable(const std::string& view, const std::string& name) const {
        return views_.at(view).at(name);
    }
    [[nodiscard]] bool Has(const std::string& view, const std::string& name) const {
        return views_.at(view).contains(name);
    }
    [[nodiscard]] int32_t Integer(const std::string& view, const std::string& name) const {
        return Variable(view, name).integer;
    }
    [[nodiscard]] Box BoxOf(const std::string& view) const {
        return {Integer(view, "left"), Integer(view, "top"), Integer(view, "width"), Integer(view, "height")};
    }

    void MeasureView(std::string_view className, const Welkin::CExpressionScope& arguments,
                     Welkin::CExpressionScope& viewScope) override {
        // No size is computed here. The view's scope just takes over its arguments and what it
        // inherits, so sizes come from the layout text and the solver.
        Welkin::InheritUlxVariables(arguments, viewScope, root_.get());
        calls.push_back("measure " + std::string(className));
    }

    Welkin::UlxObject CreateView(std::string_view className, const Welkin::CExpressionScope& viewScope,
                                 Welkin::UlxObject parent) override {
        // The symbols are copied, so tests can read them after the parse. A second view of the
        // same class replaces the first one's symbols.
        const auto view = views_.insert_or_assign(std::string(className), viewScope.GetSymbols()).first;
        calls.push_back("create " + view->first + (parent ? " in " + static_cast<View*>(parent)->first : ""));
        // Map nodes keep their address when others are added, so this handle stays valid as the
        // parent of later views.
        return &*view;
    }

    std::vector<std::string> calls;

private:
    using Views = std::map<std::string, Welkin::CExpressionScope::Symbols>;
    using View = Views::value_type;

    std::unique_ptr<Welkin::CExpressViewScope> root_;
    Views views_;
};

}  // namespace Testing
