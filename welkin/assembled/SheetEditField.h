// Gives sheets a text field to edit their items in.
#pragma once

namespace Welkin {

void InstallSheetEditField();

}  // namespace Welkin
