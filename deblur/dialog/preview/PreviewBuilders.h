// Opens the preview's view classes to layout texts.
#pragma once

namespace Project {

void RegisterPreviewBuilders();

}  // namespace Project
