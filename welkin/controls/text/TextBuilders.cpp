/*
 * Ties three names to pane builders for the text controls, each name spelled exactly like the
 * class it stands for.
 */
#include "welkin/controls/text/TextBuilders.h"

#include "welkin/controls/text/CEditNumber.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/controls/text/CStaticText.h"
#include "welkin/layout/generator/CPaneBuilder.h"

namespace Welkin {

void RegisterTextBuilders() {
    RegisterPaneBuilder<CEditNumber>("CEditNumber");
    RegisterPaneBuilder<CEditString>("CEditString");
    RegisterPaneBuilder<CStaticText>("CStaticText");
}

}  // namespace Welkin
