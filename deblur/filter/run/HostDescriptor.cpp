#include "deblur/filter/run/HostDescriptor.h"

namespace Project {

HostDescriptor::HostDescriptor(const Kolvarium::DescriptorSuite& suite) : suite_(suite) {
    if (suite.make(&descriptor_) != 0) {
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
    std::vector<uint32_t> keys;
    uint32_t count = 0;
    if (suite_.countKeys(descriptor_, &count) == 0) {
        for (uint32_t index = 0; index < count; ++index) {
            if (const std::optional<uint32_t> key = Get(suite_.getKey, index)) {
                keys.push_back(*key);
            }
        }
    }
    return keys;
}

std::optional<std::vector<uint8_t>> HostDescriptor::GetData(uint32_t key) const {
    const int32_t length = Get(suite_.getDataLength, key).value_or(-1);
    if (length < 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(length));
    if (length > 0 && suite_.getData(descriptor_, key, data.data()) != 0) {
        return std::nullopt;
    }
    return data;
}

void HostDescriptor::PutData(uint32_t key, std::span<const uint8_t> data) {
    Note(suite_.putData(descriptor_, key, static_cast<int32_t>(data.size()), data.data()));
}

Kolvarium::Handle HostDescriptor::ToHandle() const {
    Kolvarium::Handle handle = nullptr;
    return complete_ && suite_.toHandle(descriptor_, &handle) == 0 ? handle : nullptr;
}

}  // namespace Project
