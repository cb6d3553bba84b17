/*
 * Holds one host descriptor from its creation to its release and sorts the host's result codes.
 * While values are read, running out of memory throws and other failures count as absent. Failed
 * writes are only remembered, until ToHandle refuses to hand over the recording.
 */
#include "deblur/filter/run/HostDescriptor.h"

#include "deblur/filter/run/SuiteFailure.h"

namespace Project {

HostDescriptor::HostDescriptor(const Kolvarium::DescriptorSuite& suite) : suite_(suite) {
    if (suite.make(&descriptor_) != 0) {
        // Null marks the failure for operator bool and keeps the destructor from freeing anything.
        descriptor_ = nullptr;
    }
}

HostDescriptor::HostDescriptor(const Kolvarium::DescriptorSuite& suite, Kolvarium::Handle recorded) : suite_(suite) {
    if (!recorded || suite.fromHandle(recorded, &descriptor_) != 0) {
        descriptor_ = nullptr;
    }
}

HostDescriptor::~HostDescriptor() {
    if (descriptor_) {
        suite_.free(descriptor_);
    }
}

std::vector<uint32_t> HostDescriptor::GetKeys() const {
    uint32_t count = 0;
    ThrowIfSuiteFailed(suite_.countKeys(descriptor_, &count));
    std::vector<uint32_t> keys(count);
    for (uint32_t index = 0; index < count; ++index) {
        ThrowIfSuiteFailed(suite_.getKey(descriptor_, index, &keys[index]));
    }
    return keys;
}

std::optional<std::vector<uint8_t>> HostDescriptor::GetData(uint32_t key) const {
    // -1 stands for a missing value. A length of 0 is a value: it gives an empty vector, not
    // nullopt.
    const int32_t length = Get(suite_.getDataLength, key).value_or(-1);
    if (length < 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(length));
    if (length > 0 && !WasGiven(suite_.getData(descriptor_, key, data.data()))) {
        return std::nullopt;
    }
    return data;
}

void HostDescriptor::PutData(uint32_t key, std::span<const uint8_t> data) {
    Note(suite_.putData(descriptor_, key, static_cast<int32_t>(data.size()), data.data()));
}

Kolvarium::Handle HostDescriptor::ToHandle() const {
    Kolvarium::Handle handle = nullptr;
    // `complete_` never becomes true again, so one refused value spoils the whole recording.
    return complete_ && suite_.toHandle(descriptor_, &handle) == 0 ? handle : nullptr;
}

bool HostDescriptor::WasGiven(Kolvarium::SuiteResult result) {
    if (result == Kolvarium::kOutOfMemory) {
        ThrowIfSuiteFailed(result);
    }
    return result == 0;
}

}  // namespace Project
