#include "welkin/views/panes/CCasePane.h"

#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

CCasePane::CCasePane(CView* parent, UlxGeneratorContext& context)
    : CCasePane(parent, context, ReadViewSetup(parent, context)) {}

CCasePane::CCasePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CPane(parent, context, WithOptions(setup, kView_Target)), title_(Localized(ReadTitle(context))) {}

}  // namespace Welkin
