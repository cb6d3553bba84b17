// The descriptor suite. A descriptor's handle holds its text form.
#include <algorithm>

#include "standin/Services.h"
#include "standin/Suites.h"
#include "standin/Text.h"

namespace StandIn {
namespace {

using Kolvarium::Handle;
using Kolvarium::kBadParameter;
using Kolvarium::kSuccess;
using Kolvarium::SuiteResult;
using Token = Kolvarium::Descriptor;

template <typename Work>
SuiteResult With(Token token, Work work) {
    return Services::Answer(Call::Scripting, [&] {
        Descriptor* descriptor = Services::Current().descriptors.Find(token);
        return descriptor ? work(*descriptor) : Services::Current().Require(false);
    });
}

template <typename T, typename Use>
SuiteResult WithValue(Token token, uint32_t key, Use use) {
    return With(token, [&](const Descriptor& descriptor) {
        const T* value = descriptor.Find<T>(key);
        if (value) {
            use(*value);
        }
        return value ? kSuccess : kBadParameter;
    });
}

SuiteResult Make(Token* token) {
    return Services::Answer(Call::Scripting, [&] {
        *token = Services::Current().descriptors.Lend<Token>({});
        return kSuccess;
    });
}

SuiteResult Free(Token token) {
    return Services::Current().Require(Services::Current().descriptors.TakeBack(token));
}

SuiteResult FromHandle(Handle handle, Token* token) {
    return Services::Answer(Call::Scripting, [&] {
        const std::string* text = Services::Current().handles.Find(handle);
        if (!text) {
            return kBadParameter;
        }
        try {
            *token = Services::Current().descriptors.Lend<Token>(Descriptor::FromText(*text));
            return kSuccess;
        } catch (const Error&) {
            return kBadParameter;
        }
    });
}

SuiteResult ToHandle(Token token, Handle* handle) {
    return With(token, [&](const Descriptor& descriptor) {
        *handle = Services::Current().NewHandle(descriptor.ToText());
        return kSuccess;
    });
}

SuiteResult CountKeys(Token token, uint32_t* count) {
    return With(token, [&](const Descriptor& descriptor) {
        *count = static_cast<uint32_t>(descriptor.entries.size());
        return kSuccess;
    });
}

SuiteResult GetKey(Token token, uint32_t index, uint32_t* key) {
    return With(token, [&](const Descriptor& descriptor) {
        if (index >= descriptor.entries.size()) {
            return kBadParameter;
        }
        *key = descriptor.entries[index].key;
        return kSuccess;
    });
}

template <typename T>
SuiteResult Put(Token token, uint32_t key, T value) {
    return With(token, [&](Descriptor& descriptor) {
        descriptor.Put(key, value);
        return kSuccess;
    });
}

template <typename T>
SuiteResult Get(Token token, uint32_t key, T* value) {
    return WithValue<T>(token, key, [&](T found) { *value = found; });
}

SuiteResult PutData(Token token, uint32_t key, int32_t length, const void* data) {
    return With(token, [&](Descriptor& descriptor) {
        if (length < 0) {
            return kBadParameter;
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        descriptor.Put(key, Descriptor::Data(bytes, bytes + length));
        return kSuccess;
    });
}

SuiteResult GetDataLength(Token token, uint32_t key, int32_t* length) {
    return WithValue<Descriptor::Data>(token, key,
                                       [&](const auto& found) { *length = static_cast<int32_t>(found.size()); });
}

SuiteResult GetData(Token token, uint32_t key, void* data) {
    return WithValue<Descriptor::Data>(
        token, key, [&](const auto& found) { std::ranges::copy(found, static_cast<uint8_t*>(data)); });
}

}  // namespace

const Kolvarium::DescriptorSuite kDescriptorSuite{
    .make = Make,
    .free = Free,
    .fromHandle = FromHandle,
    .toHandle = ToHandle,
    .countKeys = CountKeys,
    .getKey = GetKey,
    .putInteger = Put<int32_t>,
    .getInteger = Get<int32_t>,
    .putBoolean = Put<bool>,
    .getBoolean = Get<bool>,
    .putData = PutData,
    .getDataLength = GetDataLength,
    .getData = GetData,
};

}  // namespace StandIn
