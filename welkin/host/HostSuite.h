// Scoped use of one of the host's suites.
#pragma once

#include <utility>

#include "welkin/host/KolvariumInterface.h"

namespace Welkin {

// Holds nothing when there is no basic suite or the host refuses; that is no error. The host's thread only.
//
//     if (const HostSuite<Kolvarium::DescriptorSuite> descriptors{plugin.GetHostBasicSuite()}) ...
template <class Suite>
class HostSuite {
public:
    HostSuite() = default;
    explicit HostSuite(const Kolvarium::BasicSuite* basic) { Acquire(basic); }
    HostSuite(HostSuite&& other) noexcept : basic_(other.basic_), suite_(std::exchange(other.suite_, nullptr)) {}
    HostSuite& operator=(HostSuite&&) = delete;
    ~HostSuite() { Release(); }

    // The suite that is held, or else the outcome of asking the host for it once more.
    const Suite* Acquire(const Kolvarium::BasicSuite* basic) {
        const void* suite = nullptr;
        if (!suite_ && basic && basic->acquire && basic->acquire(Suite::kName, Suite::kVersion, &suite) == 0) {
            basic_ = basic;
            suite_ = static_cast<const Suite*>(suite);
        }
        return suite_;
    }

    void Release() {
        if (std::exchange(suite_, nullptr) && basic_->release) {
            basic_->release(Suite::kName, Suite::kVersion);
        }
    }

    [[nodiscard]] const Suite* Get() const { return suite_; }
    const Suite* operator->() const { return suite_; }
    explicit operator bool() const { return suite_ != nullptr; }

private:
    const Kolvarium::BasicSuite* basic_ = nullptr;
    const Suite* suite_ = nullptr;
};

}  // namespace Welkin
