/*
 * Registers the preview's views under the names that layout texts use, which must happen before a
 * layout naming one of them is built.
 */
#include "deblur/dialog/preview/PreviewBuilders.h"

#include "deblur/dialog/preview/PInfoWindow.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"

namespace Project {

void RegisterPreviewBuilders() {
    RegisterPaneBuilder<PPreviewPane>("PPreviewPane");
    RegisterPaneBuilder<PPreviewScroller>("PPreviewScroller");
    RegisterWindowBuilder<PInfoWindow>("PInfoWindow");
}

}  // namespace Project
