// The builder of any pane class. One line in its folder's registration function opens a class to layout texts:
//
//     RegisterPaneBuilder<CSizeBox>("CSizeBox");
//
// The class needs a public constructor (CView* parent, UlxGeneratorContext&), unless it is abstract; then its
// elements are measured and nothing is created. It may declare, or inherit, these public functions:
//
//     // Puts the natural size into context.record. The builder adds the cushions afterwards.
//     static void MeasureLayout(CView& container, UlxGeneratorContext& context);
//     // For the rare class that changes the size again once it includes the cushions.
//     static void AdjustMeasuredLayout(UlxGeneratorContext& context);
//     // Calls DefineUlxConstant for the class's own constants.
//     static void DefineLayoutConstants(UlxGeneratorContext& context);
#pragma once

#include <type_traits>

#include "welkin/layout/generator/CViewBuilderBase.h"

namespace Welkin {

class CView;

// `View` is the class behind every LayoutView. It is a parameter because it is complete only in a higher layer.
template <class Pane, class View = CView>
class CPaneBuilder : public CPaneBuilderBase {
public:
    using CPaneBuilderBase::CPaneBuilderBase;

    void RegisterConstants(UlxGeneratorContext& context) override {
        if constexpr (requires { &Pane::DefineLayoutConstants; }) {
            Pane::DefineLayoutConstants(context);
        }
    }

    void MeasurePane(LayoutView& container, UlxGeneratorContext& context) override {
        if constexpr (requires { &Pane::MeasureLayout; }) {
            Pane::MeasureLayout(static_cast<View&>(container), context);
        }
        CPaneBuilderBase::MeasurePane(container, context);
        if constexpr (requires { &Pane::AdjustMeasuredLayout; }) {
            Pane::AdjustMeasuredLayout(context);
        }
    }

    LayoutView* CreatePane(LayoutView& parent, UlxGeneratorContext& context) override {
        if constexpr (std::is_abstract_v<Pane>) {
            return nullptr;
        } else {
            return new Pane(&static_cast<View&>(parent), context);
        }
    }
};

// Only the first call for a class does anything.
template <class Pane, class View = CView>
void RegisterPaneBuilder(std::string_view className) {
    static CPaneBuilder<Pane, View> builder(className);
}

// For a view class that is neither a pane nor a window: texts may name it, and nothing is created.
template <class View>
void RegisterViewBuilder(std::string_view className) {
    static CViewBuilderBase builder(className);
}

}  // namespace Welkin
