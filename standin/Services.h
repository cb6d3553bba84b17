// The host's handles, properties and suites for the length of one run, with an account of all that was lent.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "standin/Descriptor.h"
#include "standin/HostOptions.h"

namespace StandIn {

// What a module has taken and not given back. All zero after a sound run.
struct Holdings {
    int suites = 0;
    int handles = 0;
    int buffers = 0;
    int descriptors = 0;
    int strings = 0;
    int misuses = 0;  // things given back or used that were never lent

    bool operator==(const Holdings&) const = default;
};

// Objects lent to the module, which knows them only by their address. Any thread.
template <typename Object>
class Loans {
public:
    template <typename Token>
    Token Lend(Object object) {
        auto owner = std::make_unique<Object>(std::move(object));
        const std::scoped_lock lock(mutex_);
        Object* address = owner.get();
        objects_.emplace(address, std::move(owner));
        return reinterpret_cast<Token>(address);
    }

    [[nodiscard]] Object* Find(const void* token) {
        const std::scoped_lock lock(mutex_);
        const auto found = objects_.find(token);
        return found == objects_.end() ? nullptr : found->second.get();
    }

    bool TakeBack(const void* token) {
        const std::scoped_lock lock(mutex_);
        return objects_.erase(token) != 0;
    }

    [[nodiscard]] int Count() const { return static_cast<int>(objects_.size()); }

private:
    std::mutex mutex_;
    std::map<const void*, std::unique_ptr<Object>> objects_;
};

// The interface's callbacks carry no context, so there is one of these at a time.
class Services {
public:
    Services(const HostOptions& options, void* mainWindow, std::wstring documentName);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();

    // The injected failure of this call, or 0.
    [[nodiscard]] static Kolvarium::Result FaultOf(Call call);

    // Makes `work`, which may run out of memory, a callback of the interface.
    template <typename Work>
    static Kolvarium::Result Answer(Call call, Work work) noexcept {
        if (const Kolvarium::Result fault = FaultOf(call)) {
            return fault;
        }
        try {
            return work();
        } catch (const std::bad_alloc&) {
            return Kolvarium::kOutOfMemory;
        }
    }

    Kolvarium::Handle NewHandle(std::string bytes) { return handles.Lend<Kolvarium::Handle>(std::move(bytes)); }
    // Counts a misuse unless the condition holds.
    Kolvarium::Result Require(bool condition);
    [[nodiscard]] Holdings CountHoldings() const;

    const HostOptions& options;
    void* const mainWindow;
    const std::wstring documentName;
    std::map<uint32_t, intptr_t> properties;
    bool palettesHidden = false;
    // The last answer that the module had when it asked for the host's version; 0 when it was refused.
    std::optional<intptr_t> versionTold;

    Loans<std::string> handles;
    Loans<Descriptor> descriptors;
    Loans<std::u16string> strings;
    std::multiset<std::string> suites;
    std::map<void*, std::unique_ptr<std::byte[]>> buffers;

private:
    int misuses_ = 0;
};

extern const Kolvarium::HandleCallbacks kHandleCallbacks;
extern const Kolvarium::PropertyCallbacks kPropertyCallbacks;

}  // namespace StandIn
