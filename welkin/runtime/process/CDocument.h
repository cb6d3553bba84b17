// An executable that owns document windows. Their close box asks the document to close, and so all of them.
#pragma once

#include "welkin/runtime/process/CExecutable.h"

namespace Welkin {

class CDocument : public CExecutable {
public:
    using CExecutable::CExecutable;
};

}  // namespace Welkin
