// An owner for windows that notes the commands and value messages which reach it, and lets them go on.
#pragma once

#include <memory>
#include <vector>

#include "welkin/runtime/process/CExecutable.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Testing {

class MessageRecorder : public Welkin::CExecutable {
public:
    using Messages = std::vector<std::unique_ptr<Welkin::CMessage>>;

    explicit MessageRecorder(Welkin::CExecutable* parent) : CExecutable(parent, {.acceptsTarget = false}, {}) {
        Open();
    }

    // Each answers, oldest first, what has come since it was last taken.
    std::vector<Welkin::CObjID> TakeCommands() { return std::exchange(commands_, {}); }
    Messages TakeMessages(Welkin::CObjID id);
    std::vector<Welkin::EChangeKind> TakeKinds(Welkin::CObjID id);

    // Fails the test for a message of that ID with another type of value.
    template <class T>
    std::vector<Welkin::CValMsg<T>> TakeValues(Welkin::CObjID id) {
        std::vector<Welkin::CValMsg<T>> values;
        for (const auto& message : TakeMessages(id)) {
            values.push_back(dynamic_cast<const Welkin::CValMsg<T>&>(*message));
        }
        return values;
    }

    // CMessenger
    bool HandleCommand(const Welkin::CCommandMessage& message) override;
    bool HandleValue(const Welkin::CValueMessage& message) override;

private:
    std::vector<Welkin::CObjID> commands_;
    Messages values_;
};

}  // namespace Testing
