// The framework's constants as layout texts see them.
#pragma once

namespace Welkin {

class UlxGeneratorContext;

// Defines every kView_, kBind_, kWin_, kFont_ ... name in the root scope of the running generation.
void RegisterLayoutConstants(UlxGeneratorContext& context);

}  // namespace Welkin
