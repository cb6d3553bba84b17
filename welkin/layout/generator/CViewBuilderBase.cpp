#include "welkin/layout/generator/CViewBuilderBase.h"

#include "welkin/layout/attributes/ViewAttributes.h"

namespace Welkin {

CViewBuilderBase::CViewBuilderBase(std::string_view className) {
    GetViewBuilderTable().Insert(className, *this, EIfRegistered::kReplace);
}

void CPaneBuilderBase::MeasurePane(LayoutView&, UlxGeneratorContext& context) {
    UlxLayoutRecord& record = context.record;
    if (record.width) {
        *record.width += ReadCushionLeft(context) + ReadCushionRight(context);
    }
    if (record.height) {
        *record.height += ReadCushionTop(context) + ReadCushionBottom(context);
    }
    PrepareView(context);
}

void CWindowBuilderBase::FinishWindow(LayoutWindow& window, UlxGeneratorContext& context) {
    window.FinishWindowFromLayout(context);
}

bool ViewBuilderTable::Insert(std::string_view className, CViewBuilderBase& builder, EIfRegistered ifRegistered) {
    if (ifRegistered == EIfRegistered::kKeep && builders_.contains(className)) {
        return false;
    }
    builders_.insert_or_assign(std::string(className), &builder);
    return true;
}

ViewBuilderTable& GetViewBuilderTable() {
    static ViewBuilderTable table;
    return table;
}

CViewBuilderBase* FindViewBuilder(std::string_view className) {
    const auto& builders = GetViewBuilderTable().GetBuilders();
    const auto found = builders.find(className);
    return found == builders.end() ? nullptr : found->second;
}

void RegisterAllBuilderConstants(UlxGeneratorContext& context) {
    for (const auto& [className, builder] : GetViewBuilderTable().GetBuilders()) {
        builder->RegisterConstants(context);
    }
}

}  // namespace Welkin
