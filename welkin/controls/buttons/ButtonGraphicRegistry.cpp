// Chooses a button's graphic by class name or by style.
#include <map>
#include <string>

#include "welkin/controls/buttons/StyledButtonGraphics.h"
#include "welkin/layout/attributes/ControlAttributes.h"

namespace Welkin {
namespace {

using ButtonGraphicRegistry = std::map<std::string, ButtonGraphicFactory, std::less<>>;

// Not a service: those end with each run of the filter, and a class is registered only once.
ButtonGraphicRegistry& GetButtonGraphicRegistry() {
    static ButtonGraphicRegistry registry = {
        {"CButtonGraphic", MakeButtonGraphic<CButtonGraphic>},
        {"CEmptyButtonGraphic", MakeButtonGraphic<CEmptyButtonGraphic>},
        {"CBevelButtonGraphic", MakeButtonGraphic<CBevelButtonGraphic>},
        {"CDisclosureButtonGraphic", MakeButtonGraphic<CDisclosureButtonGraphic>},
        {"CToolButtonGraphic", MakeButtonGraphic<CToolButtonGraphic>},
    };
    return registry;
}

}  // namespace

void RegisterButtonGraphic(std::string_view className, ButtonGraphicFactory factory) {
    GetButtonGraphicRegistry().emplace(className, factory);
}

void UnregisterButtonGraphic(std::string_view className) {
    GetButtonGraphicRegistry().erase(std::string(className));
}

std::unique_ptr<CButtonGraphic> CreateButtonGraphic(const UlxGeneratorContext& context) {
    const std::optional<CUtf8String> className = FindStringAttribute(context, "button_style_class");
    if (!className) {
        return CreateButtonGraphicForStyle(ReadButtonStyle(context));
    }
    const ButtonGraphicRegistry& registry = GetButtonGraphicRegistry();
    const auto found = registry.find(className->View());
    return found != registry.end() ? found->second() : MakeButtonGraphic<CButtonGraphic>();
}

std::unique_ptr<CButtonGraphic> CreateButtonGraphicForStyle(EButtonStyle style) {
    switch (style) {
        case kButtonStyle_Bevel: return MakeButtonGraphic<CBevelButtonGraphic>();
        case kButtonStyle_Disclosure: return MakeButtonGraphic<CDisclosureButtonGraphic>();
        case kButtonStyle_Tool: return MakeButtonGraphic<CToolButtonGraphic>();
        case kButtonStyle_None: return MakeButtonGraphic<CEmptyButtonGraphic>();
        default: return MakeButtonGraphic<CButtonGraphic>();
    }
}

CDoubleRect GetButtonGraphicOutsets(const UlxGeneratorContext& context) {
    return CreateButtonGraphic(context)->GetOutsets();
}

CDoubleRect GetButtonGraphicOutsets(EButtonStyle style) {
    return CreateButtonGraphicForStyle(style)->GetOutsets();
}

}  // namespace Welkin
