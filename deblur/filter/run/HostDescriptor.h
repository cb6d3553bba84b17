// Scoped use of one of the host's scripting descriptors.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "welkin/host/KolvariumInterface.h"

namespace Project {

// The suite must outlive it. A value that is missing or of another type reads as absent; where the host fails instead,
// reading throws CKolvariumError, since a recording with a gap would play as something else.
class HostDescriptor {
public:
    // An empty one. When the host refuses either constructor, the object tests false and must not be used.
    explicit HostDescriptor(const Kolvarium::DescriptorSuite& suite);
    HostDescriptor(const Kolvarium::DescriptorSuite& suite, Kolvarium::Handle recorded);
    ~HostDescriptor();
    HostDescriptor(const HostDescriptor&) = delete;
    HostDescriptor& operator=(const HostDescriptor&) = delete;

    explicit operator bool() const { return descriptor_ != nullptr; }

    [[nodiscard]] std::vector<uint32_t> GetKeys() const;
    [[nodiscard]] std::optional<int32_t> GetInteger(uint32_t key) const { return Get(suite_.getInteger, key); }
    [[nodiscard]] std::optional<bool> GetBoolean(uint32_t key) const { return Get(suite_.getBoolean, key); }
    [[nodiscard]] std::optional<std::vector<uint8_t>> GetData(uint32_t key) const;

    void PutInteger(uint32_t key, int32_t value) { Note(suite_.putInteger(descriptor_, key, value)); }
    void PutBoolean(uint32_t key, bool value) { Note(suite_.putBoolean(descriptor_, key, value)); }
    void PutData(uint32_t key, std::span<const uint8_t> data);
    // For the host to keep. Null when it refuses, or has refused a value: half a recording would play wrongly.
    [[nodiscard]] Kolvarium::Handle ToHandle() const;

private:
    template <class Value>
    std::optional<Value> Get(Kolvarium::SuiteResult (*get)(Kolvarium::Descriptor, uint32_t, Value*),
                             uint32_t key) const {
        Value value{};
        return WasGiven(get(descriptor_, key, &value)) ? std::optional(value) : std::nullopt;
    }
    static bool WasGiven(Kolvarium::SuiteResult result);
    void Note(Kolvarium::SuiteResult result) { complete_ = complete_ && result == 0; }

    const Kolvarium::DescriptorSuite& suite_;
    Kolvarium::Descriptor descriptor_ = nullptr;
    bool complete_ = true;
};

}  // namespace Project
