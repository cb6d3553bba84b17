// Opens the loupe's view classes to layout texts.
#pragma once

namespace Project {

void RegisterLoupeBuilders();

}  // namespace Project
