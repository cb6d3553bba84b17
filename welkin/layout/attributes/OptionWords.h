// Readers of the attributes that are words of option bits.
//
// Each starts from the caller's default, replaces it by the word attribute ("view_options"), applies the booleans
// that name single bits ("view_invisible"), and last the bits that the caller forces.
#pragma once

#include <cstdint>

namespace Welkin {

class UlxGeneratorContext;

// What a class insists on, whatever the text says. A bit in both masks ends up set.
struct ForcedBits {
    uint32_t set = 0;
    uint32_t clear = 0;
};

uint32_t ReadViewBinding(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadViewOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadWindowFeatures(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadScrollerAttributes(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadCellOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadTextOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadNumberFormat(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadStaticOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadComboOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadRadioOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadListOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});
uint32_t ReadAngleSliderOptions(const UlxGeneratorContext& context, uint32_t fallback = 0, ForcedBits forced = {});

}  // namespace Welkin
