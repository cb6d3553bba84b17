// One-dimensional complex transforms: the engine's only use of FFTW.
#pragma once

#include <memory>

#include "deblur/engine/image/matrix.h"

struct fftwf_plan_s;

namespace ZanthDeblur {

enum class fftDirection { kForward, kBackward };

// An unscaled transform of one length. Plans are cached, so making one again is cheap. Any thread.
class fftPlan {
public:
    fftPlan(int length, fftDirection direction);

    // Uninitialised lines of the plan's length, each aligned as execute() needs.
    [[nodiscard]] complexMatrix makeLines(int count) const;

    // Both are rows of makeLines(), and not the same one. The input is preserved.
    void execute(complexFloat* input, complexFloat* output) const;

private:
    int length_;
    std::shared_ptr<fftwf_plan_s> plan_;
};

}  // namespace ZanthDeblur
