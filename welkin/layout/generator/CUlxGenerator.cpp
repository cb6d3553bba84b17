#include "welkin/layout/generator/CUlxGenerator.h"

#include "welkin/layout/generator/CViewBuilderBase.h"
#include "welkin/layout/generator/LayoutConstants.h"
#include "welkin/layout/language/UlxParser.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {

LayoutWindow* CUlxGenerator::Build(std::string_view text) {
    const auto root = CreateUlxRootScope(nullptr, this);
    const ScopedValue rootScope(context_.rootScope, root.get());
    RegisterLayoutConstants(context_);
    RegisterAllBuilderConstants(context_);

    // A pane needs a parent, so only a window can be the top view's object.
    const bool topIsWindow = ParseUlxDefinition(*root, text) != nullptr;
    if (window_) {
        window_->ResetPortState();
    }
    if (!topIsWindow) {
        return nullptr;
    }
    return createdWindow_ ? createdWindow_.release() : window_;
}

void CUlxGenerator::MeasureView(std::string_view className, const CExpressionScope& arguments,
                                CExpressionScope& viewScope) {
    InheritUlxVariables(arguments, viewScope, context_.rootScope);
    context_.record = ReadUlxLayoutAttributes(arguments);
    const ScopedValue current(context_.viewScope, &viewScope);
    OpenUlxNode(className);
    WriteUlxLayoutAttributes(context_.record, viewScope);
}

UlxObject CUlxGenerator::CreateView(std::string_view className, const CExpressionScope& viewScope, UlxObject parent) {
    context_.record = ReadUlxLayoutAttributes(viewScope);
    const ScopedValue current(context_.viewScope, &viewScope);
    CViewBuilderBase* builder = FindViewBuilder(className);
    if (auto* windowBuilder = dynamic_cast<CWindowBuilderBase*>(builder); windowBuilder && window_) {
        windowBuilder->FinishWindow(*window_, context_);
        return &window_->GetLayoutView();
    }
    if (auto* paneBuilder = dynamic_cast<CPaneBuilderBase*>(builder); paneBuilder && parent) {
        return paneBuilder->CreatePane(*static_cast<LayoutView*>(parent), context_);
    }
    return nullptr;
}

void CUlxGenerator::OpenUlxNode(std::string_view className) {
    CViewBuilderBase* builder = FindViewBuilder(className);
    if (auto* windowBuilder = dynamic_cast<CWindowBuilderBase*>(builder)) {
        OpenWindow(*windowBuilder);
    } else if (auto* paneBuilder = dynamic_cast<CPaneBuilderBase*>(builder); paneBuilder && window_) {
        paneBuilder->MeasurePane(window_->GetLayoutView(), context_);
    }
}

void CUlxGenerator::OpenWindow(CWindowBuilderBase& builder) {
    if (createdWindow_) {
        return;
    }
    builder.PrepareView(context_);
    if (!context_.target) {
        createdWindow_ = builder.CreateWindow(context_.owner, context_);
    }
    window_ = context_.target ? context_.target : createdWindow_.get();
    if (window_) {
        window_->EnsureNativeWindow();
    }
}

}  // namespace Welkin
