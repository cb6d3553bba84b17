// Opens all of the framework's view classes to layout texts.
#pragma once

namespace Welkin {

// Calls each folder's registration function. Calling it again does no harm.
void ReferenceViewClassRegistrars();

}  // namespace Welkin
