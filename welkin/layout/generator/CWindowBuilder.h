// The builder of any window class. One line in its folder's registration function opens a class to layout texts:
//
//     RegisterWindowBuilder<CDialog>("CDialog");
//
// A class without a public constructor (CExecutable* owner, UlxGeneratorContext&) is never created by a layout; its
// element only adopts the window that loads the layout. A class that wants more from the solved layout overrides
// FinishWindowFromLayout.
#pragma once

#include <type_traits>

#include "welkin/layout/generator/CViewBuilderBase.h"

namespace Welkin {

template <class Window>
class CWindowBuilder : public CWindowBuilderBase {
public:
    using CWindowBuilderBase::CWindowBuilderBase;

    std::unique_ptr<LayoutWindow> CreateWindow(CExecutable* owner, UlxGeneratorContext& context) override {
        if constexpr (std::is_constructible_v<Window, CExecutable*, UlxGeneratorContext&>) {
            return std::make_unique<Window>(owner, context);
        } else {
            return nullptr;
        }
    }
};

// Only the first call for a class does anything.
template <class Window>
void RegisterWindowBuilder(std::string_view className) {
    static CWindowBuilder<Window> builder(className);
}

}  // namespace Welkin
