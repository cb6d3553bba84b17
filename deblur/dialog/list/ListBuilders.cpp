/*
 * Registers the kernel list's pane and window classes with the layout generator, under the names
 * that layout texts must use.
 */
#include "deblur/dialog/list/ListBuilders.h"

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/list/PKernelWindow.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"

namespace Project {

void RegisterListBuilders() {
    RegisterPaneBuilder<PKernelThumbnail>("PKernelThumbnail");
    RegisterWindowBuilder<PKernelWindow>("PKernelWindow");
}

}  // namespace Project
