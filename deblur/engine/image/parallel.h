// The engine's parallel loops. No result may depend on how a loop is divided: one build gives the same bits at any
// thread count.
#pragma once

#include <functional>

#include "deblur/engine/image/matrix.h"

namespace ZanthDeblur {

// Limits the threads that work in the engine's loops; a count below 1 changes nothing. At first: all processors.
void setMathThreadCount(int count);
int mathThreadCount();

// Waits until the task scheduler's threads have ended; the next loop starts new ones. Not while any work runs.
void endWorkerThreads() noexcept;

// Calls body(begin, end) for disjoint ranges that cover [0, count) and returns when all are done. `pixelsPerItem`
// tells how much work an item is, so that small loops stay on the calling thread. Loops may nest; while it waits,
// the caller takes up no unrelated task. An exception of the body passes to the caller.
void parallelFor(int count, std::int64_t pixelsPerItem, const std::function<void(int, int)>& body);

// Calls body(r) for every row of an image of the given size.
template <typename Body>
void forEachRow(pixelSize size, const Body& body) {
    parallelFor(size.height, size.width, [&body](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            body(r);
        }
    });
}

// out[i] = function(inputs[i]...). `out` may be one of the inputs but must not overlap them otherwise.
template <typename Out, typename Function, typename... In>
void mapRow(int count, Out* out, Function function, const In*... inputs) {
#ifndef __clang__
#pragma GCC ivdep
#endif
    for (int i = 0; i < count; ++i) {
        out[i] = function(inputs[i]...);
    }
}

// The same for every pixel of the first input.
template <typename Out, typename Function, typename First, typename... Rest>
void mapPixels(const basicMatrix<Out>& out, Function function, const basicMatrix<First>& first,
               const basicMatrix<Rest>&... rest) {
    forEachRow(first.size(), [&](int r) { mapRow(first.cols, out.row(r), function, first.row(r), rest.row(r)...); });
}

}  // namespace ZanthDeblur
