#include "welkin/layout/generator/LayoutGeneration.h"

#include "welkin/layout/generator/CUlxGenerator.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/storage/CResourceModule.h"

namespace Welkin {
namespace {

constexpr const char* kLayoutResourceType = "ULXf";

// A text ends at its first NUL, so a resource may be padded with them.
LayoutWindow* BuildFromBytes(UlxGeneratorContext& context, std::string_view bytes) {
    return CUlxGenerator(context).Build(bytes.substr(0, bytes.find('\0')));
}

template <class Load, class Key>
LayoutWindow* BuildFromResource(UlxGeneratorContext& context, Load load, Key key) {
    CMemoryBlock text;
    if (!load(CResourceModule(), text, kLayoutResourceType, key)) {
        return nullptr;
    }
    return BuildFromBytes(context, {reinterpret_cast<const char*>(text.Data()), text.Size()});
}

template <class Build, class Source>
void GenerateInto(UlxGeneratorContext& context, Build build, const Source& source, LayoutWindow& target) {
    {
        const ScopedValue scopedTarget(context.target, &target);
        const ScopedValue scopedOwner(context.owner, target.GetLayoutOwner());
        if (!build(context, source)) {
            return;
        }
    }
    target.ApplyPlacement();
    target.GetLayoutView().FinishCreateAll();
}

}  // namespace

void GenerateUlxLayoutInto(UlxGeneratorContext& context, const char* text, LayoutWindow& target) {
    GenerateInto(context, BuildFromUlxText, text, target);
}

void GenerateUlxLayoutInto(UlxGeneratorContext& context, const CUtf8String& text, LayoutWindow& target) {
    GenerateInto(context, BuildFromUlxString, text, target);
}

void GenerateUlxLayoutInto(UlxGeneratorContext& context, UlxResourceId resource, LayoutWindow& target) {
    GenerateInto(context, BuildFromUlxResourceId, resource.id, target);
}

void GenerateUlxLayoutInto(UlxGeneratorContext& context, UlxResourceName resource, LayoutWindow& target) {
    GenerateInto(context, BuildFromUlxResourceName, resource.name, target);
}

LayoutWindow* BuildFromUlxText(UlxGeneratorContext& context, const char* text) {
    return text ? BuildFromBytes(context, text) : nullptr;
}

LayoutWindow* BuildFromUlxString(UlxGeneratorContext& context, const CUtf8String& text) {
    return BuildFromBytes(context, text.View());
}

LayoutWindow* BuildFromUlxResourceId(UlxGeneratorContext& context, uint16_t id) {
    return BuildFromResource(context, LoadResourceById, id);
}

LayoutWindow* BuildFromUlxResourceName(UlxGeneratorContext& context, const char* name) {
    return BuildFromResource(context, LoadResourceByName, name);
}

}  // namespace Welkin
