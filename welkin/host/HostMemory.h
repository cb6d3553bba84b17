// Scoped owners for the memory that the host lends: its handles and its buffers.
#pragma once

#include <memory>

#include "welkin/host/KolvariumInterface.h"

namespace Welkin {

struct HostHandleDisposer {
    const Kolvarium::HandleCallbacks* callbacks = nullptr;

    void operator()(Kolvarium::Handle handle) const;
};

struct HostBufferDisposer {
    const Kolvarium::BufferCallbacks* callbacks = nullptr;

    void operator()(Kolvarium::BufferId buffer) const;
};

// Call release() on one that the host takes over.
using HostHandle = std::unique_ptr<Kolvarium::OpaqueHandle, HostHandleDisposer>;
using HostBuffer = std::unique_ptr<Kolvarium::OpaqueBuffer, HostBufferDisposer>;

}  // namespace Welkin
