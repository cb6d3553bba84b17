// Builds the views that a layout text describes.
//
// Errors of the text (std::logic_error) and of builders propagate. Panes created until then stay in the target; a
// window created by the generation is deleted. A null text or a missing resource builds nothing.
#pragma once

#include "welkin/layout/generator/LayoutView.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"

namespace Welkin {

// A "ULXf" resource of the module.
struct UlxResourceId {
    uint16_t id;
};
struct UlxResourceName {
    const char* name;
};

// The layout's window element adopts `target`, whatever its class; the target is then placed and told that its views
// are complete.
void GenerateUlxLayoutInto(UlxGeneratorContext& context, const char* text, LayoutWindow& target);
void GenerateUlxLayoutInto(UlxGeneratorContext& context, const CUtf8String& text, LayoutWindow& target);
void GenerateUlxLayoutInto(UlxGeneratorContext& context, UlxResourceId resource, LayoutWindow& target);
void GenerateUlxLayoutInto(UlxGeneratorContext& context, UlxResourceName resource, LayoutWindow& target);

// These answer the layout's window, or null when its top view is none. Unless that is the context's target, it is
// new and the caller's to delete.
LayoutWindow* BuildFromUlxText(UlxGeneratorContext& context, const char* text);
LayoutWindow* BuildFromUlxString(UlxGeneratorContext& context, const CUtf8String& text);
LayoutWindow* BuildFromUlxResourceId(UlxGeneratorContext& context, uint16_t id);
LayoutWindow* BuildFromUlxResourceName(UlxGeneratorContext& context, const char* name);

}  // namespace Welkin
