// Connects the layout language to the registered builders for the length of one layout text.
#pragma once

#include <memory>

#include "welkin/layout/generator/LayoutView.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/layout/language/CGenerator.h"

namespace Welkin {

class CWindowBuilderBase;

// Its objects are LayoutViews. A class without a builder is skipped silently, and with it the panes inside it; the
// solver still keeps its place free.
class CUlxGenerator : public CGenerator {
public:
    explicit CUlxGenerator(UlxGeneratorContext& context) : context_(context) {}

    // Answers the layout's window, or null when the top view is none. A window other than the context's target is
    // the caller's to delete.
    LayoutWindow* Build(std::string_view text);

    void MeasureView(std::string_view className, const CExpressionScope& arguments,
                     CExpressionScope& viewScope) override;
    UlxObject CreateView(std::string_view className, const CExpressionScope& viewScope, UlxObject parent) override;

private:
    void OpenUlxNode(std::string_view className);
    void OpenWindow(CWindowBuilderBase& builder);

    UlxGeneratorContext& context_;
    // The adopted or created window, in which the panes are measured and built.
    LayoutWindow* window_ = nullptr;
    // A created window is the generator's until the layout is complete.
    std::unique_ptr<LayoutWindow> createdWindow_;
};

}  // namespace Welkin
