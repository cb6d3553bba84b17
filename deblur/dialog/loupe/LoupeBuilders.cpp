/*
 * Registers the loupe's pane and its two windows under the names that layout texts use, so it has
 * to run before a layout naming one of them is built.
 */
#include "deblur/dialog/loupe/LoupeBuilders.h"

#include "deblur/dialog/loupe/PDetailedPreviewPane.h"
#include "deblur/dialog/loupe/PMultiPreviewWindow.h"
#include "deblur/dialog/loupe/PPreviewWindow.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"

namespace Project {

void RegisterLoupeBuilders() {
    RegisterPaneBuilder<PDetailedPreviewPane>("PDetailedPreviewPane");
    RegisterWindowBuilder<PMultiPreviewWindow>("PMultiPreviewWindow");
    RegisterWindowBuilder<PPreviewWindow>("PPreviewWindow");
}

}  // namespace Project
