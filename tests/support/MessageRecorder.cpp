#include "tests/support/MessageRecorder.h"

#include "welkin/runtime/process/FrameworkIds.h"

namespace Testing {

using namespace Welkin;

bool MessageRecorder::HandleCommand(const CCommandMessage& message) {
    if (message.GetID() != kMessageDisposePane) {
        commands_.push_back(message.GetID());
    }
    return false;
}

bool MessageRecorder::HandleValue(const CValueMessage& message) {
    values_.push_back(message.Clone());
    return false;
}

MessageRecorder::Messages MessageRecorder::TakeMessages(CObjID id) {
    Messages taken;
    for (auto& message : std::exchange(values_, {})) {
        (message->GetID() == id ? taken : values_).push_back(std::move(message));
    }
    return taken;
}

std::vector<EChangeKind> MessageRecorder::TakeKinds(CObjID id) {
    std::vector<EChangeKind> kinds;
    for (const auto& message : TakeMessages(id)) {
        kinds.push_back(static_cast<const CValueMessage&>(*message).GetChangeKind());
    }
    return kinds;
}

}  // namespace Testing
