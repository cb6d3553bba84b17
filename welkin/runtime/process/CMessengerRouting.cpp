#include "welkin/runtime/process/CMessenger.h"

#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CMenuMessage.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

bool CMessenger::DispatchMessage(const CMessage& message) {
    if (const auto* menu = dynamic_cast<const CMenuMessage*>(&message)) {
        return RouteMenu(*menu);
    }
    if (const auto* key = dynamic_cast<const CKeyboardMessage*>(&message)) {
        return RouteKey(*key);
    }
    if (const auto* command = dynamic_cast<const CCommandMessage*>(&message)) {
        return RouteCommand(*command);
    }
    if (const auto* value = dynamic_cast<const CValueMessage*>(&message)) {
        return RouteValue(*value);
    }
    return RouteOther(message);
}

bool CMessenger::PassMessageUp(const CMessage& message) {
    return supervisor_ && supervisor_->DispatchMessage(message);
}

bool CMessenger::PassCommandUp(const CCommandMessage& message) {
    return supervisor_ && supervisor_->RouteCommand(message);
}

bool CMessenger::RouteCommand(const CCommandMessage& message) {
    return HandleCommand(message) || CMessenger::PassCommandUp(message);
}

bool CMessenger::PassValueUp(const CValueMessage& message) {
    return supervisor_ && supervisor_->RouteValue(message);
}

bool CMessenger::RouteValue(const CValueMessage& message) {
    return HandleValue(message) || CMessenger::PassValueUp(message);
}

bool CMessenger::PassKeyUp(const CKeyboardMessage& message) {
    return supervisor_ && supervisor_->RouteKey(message);
}

bool CMessenger::RouteKey(const CKeyboardMessage& message) {
    return HandleKey(message) || CMessenger::PassKeyUp(message);
}

bool CMessenger::PassMenuUp(const CMenuMessage& message) {
    return supervisor_ && supervisor_->RouteMenu(message);
}

bool CMessenger::RouteMenu(const CMenuMessage& message) {
    return HandleMenu(message) || CMessenger::PassMenuUp(message);
}

bool CMessenger::PassOtherUp(const CMessage& message) {
    return supervisor_ && supervisor_->RouteOther(message);
}

bool CMessenger::RouteOther(const CMessage& message) {
    return HandleOther(message) || CMessenger::PassOtherUp(message);
}

}  // namespace Welkin
