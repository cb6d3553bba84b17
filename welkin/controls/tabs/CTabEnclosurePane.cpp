/*
 * Fills its area with the workspace paint and keeps the index that the layout gave it.
 */
#include "welkin/controls/tabs/CTabEnclosurePane.h"

#include "welkin/controls/tabs/CTabPane.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

CTabEnclosurePane::CTabEnclosurePane(CView* parent, UlxGeneratorContext& context)
    : CPane(parent, context, WithOptions(ReadViewSetup(parent, context), kView_Target)),
      index_(static_cast<std::uint32_t>(ReadEnclosureIndex(context))) {}

// A width set in the layout wins; the fallback is the default width of a tab panel, so that the
// two match. The height is left alone.
void CTabEnclosurePane::MeasureLayout(CView&, UlxGeneratorContext& context) {
    context.record.width = context.record.width.value_or(kTab_DefaultPanelWidth);
}

void CTabEnclosurePane::DrawContent(const CDrawArea& area) {
    area.GetPort().FillRegion(area.GetRegion(), GetDrawTools()->GetWorkspacePaint());
}

}  // namespace Welkin
