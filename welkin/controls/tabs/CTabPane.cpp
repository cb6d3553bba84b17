/*
 * Sets up a panel from its layout element, overriding the binding given there and adding the
 * options that hide it and make it a target, and keeps its ID in step with its index.
 */
#include "welkin/controls/tabs/CTabPane.h"

#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {
namespace {

ViewSetup ReadPanelSetup(const CView* parent, UlxGeneratorContext& context) {
    ViewSetup setup = WithOptions(ReadViewSetup(parent, context), kView_Invisible | kView_Target);
    setup.binding = kBind_FixedTopLeft;
    // The first ID goes with index 0, which a new panel has until SetPanelIndex is called.
    if (!setup.id) {
        setup.id = kTabPaneIds.first;
    }
    return setup;
}

}  // namespace

CTabPane::CTabPane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, ReadPanelSetup(parent, context)) {}

void CTabPane::DefineLayoutConstants(UlxGeneratorContext& context) {
    DefineUlxConstant(context, "kTab_DefaultPanelWidth", kTab_DefaultPanelWidth);
    DefineUlxConstant(context, "kTab_DefaultPanelHeight", kTab_DefaultPanelHeight);
}

void CTabPane::SetPanelIndex(std::uint32_t index) {
    panelIndex_ = index;
    // An ID from the layout that lies outside the range is kept.
    if (kTabPaneIds.Contains(GetID())) {
        SetID(kTabPaneIds[index]);
    }
}

}  // namespace Welkin
