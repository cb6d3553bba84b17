/*
 * Hands the filter its user interface as three functions: one makes the main dialog, one the menu
 * bar, and one shows the about box. Making the dialog also registers the classes that layout texts
 * may name.
 */
#include "deblur/dialog/main/UserInterface.h"

#include "deblur/dialog/list/ListBuilders.h"
#include "deblur/dialog/loupe/LoupeBuilders.h"
#include "deblur/dialog/main/PAboutBox.h"
#include "deblur/dialog/main/PColorButton.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/main/PDisclosableFramePane.h"
#include "deblur/dialog/main/PMenuBar.h"
#include "deblur/dialog/main/PParamDialog.h"
#include "deblur/dialog/main/PPreferencesDialog.h"
#include "deblur/dialog/main/PPushEmptyButton.h"
#include "deblur/dialog/preview/PreviewBuilders.h"
#include "welkin/layout/generator/CPaneBuilder.h"
#include "welkin/layout/generator/CWindowBuilder.h"

namespace Project {
namespace {

std::unique_ptr<FilterDialog> CreateMainDialog(CExecutable& owner) {
    // Registration comes before the dialog is constructed, so that its layout can find the classes
    // by name.
    RegisterDialogBuilders();
    return std::make_unique<PDialog>(owner);
}

std::unique_ptr<ProcessMenuBar> CreateMenuBar() {
    return std::make_unique<PMenuBar>();
}

void ShowAbout(CExecutable& owner) {
    // The box is a temporary that lives until Execute returns.
    PAboutBox(owner).Execute();
}

}  // namespace

void RegisterDialogBuilders() {
    // Layout texts refer to classes by these strings, so renaming a class must not change them.
    // PPreferencesDialog is registered without its first P.
    RegisterWindowBuilder<PDialog>("PDialog");
    RegisterWindowBuilder<PParamDialog>("PParamDialog");
    RegisterWindowBuilder<PPreferencesDialog>("PreferencesDialog");
    RegisterPaneBuilder<PColorButton>("PColorButton");
    RegisterPaneBuilder<PDisclosableFramePane>("PDisclosableFramePane");
    RegisterPaneBuilder<PPushEmptyButton>("PPushEmptyButton");
    RegisterListBuilders();
    RegisterLoupeBuilders();
    RegisterPreviewBuilders();
}

FilterUserInterface GetUserInterface() {
    return {.createDialog = CreateMainDialog, .createMenuBar = CreateMenuBar, .showAbout = ShowAbout};
}

}  // namespace Project
