// Undoes temporary changes of a port's origin and clip.
#pragma once

#include "welkin/graphics/screen/CRegion.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

class CSystemPort;

// Puts a port's origin and clip back at the end of the scope. A null port saves nothing.
class CSavedPortState {
public:
    explicit CSavedPortState(CSystemPort* port);
    explicit CSavedPortState(CSystemPort& port) : CSavedPortState(&port) {}
    ~CSavedPortState();
    CSavedPortState(const CSavedPortState&) = delete;
    CSavedPortState& operator=(const CSavedPortState&) = delete;

private:
    CSystemPort* port_;
    CDoublePoint origin_{};
    CRegion clip_;
};

}  // namespace Welkin
