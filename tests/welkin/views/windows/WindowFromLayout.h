// A window that a layout text creates itself, where the fixture's windows are only adopted.
#pragma once

#include <memory>
#include <string>

#include "welkin/layout/generator/LayoutGeneration.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/views/windows/CWindow.h"

namespace Testing {

// An open window of the class, with every feature, whose frame is at `corner`. Throws when the class has no builder.
template <class Window = Welkin::CWindow>
std::unique_ptr<Window> OpenWindowFromLayout(Welkin::CExecutable& owner, const std::string& className,
                                             Welkin::CIntPoint corner, const std::string& content) {
    const std::string text = className + "(window_features: kWin_AllFeatures, window_can_bullseye: true, " +
                             "window_has_size_box: false, window_title: '" + className +
                             "', window_position_x: " + std::to_string(corner.x) +
                             ", window_position_y: " + std::to_string(corner.y) + ") {" + content + "}";
    Welkin::UlxGeneratorContext context;
    context.owner = &owner;
    std::unique_ptr<Window> window(dynamic_cast<Window*>(Welkin::BuildFromUlxText(context, text.c_str())));
    if (!window) {
        throw std::invalid_argument("no such window: " + className);
    }
    window->Open();
    return window;
}

}  // namespace Testing
