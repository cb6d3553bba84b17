/*
 * Finds a suite by its name and exact version and hands out the address of its function table.
 * AcquireSuite notes each success in the `suites` of Services and ReleaseSuite strikes out one
 * such note, so what remains was not given back. The functions defined here reach the same
 * Services through Host(), which must exist when they are called. Buffers and strings are recorded
 * there as well, and returning one that is not on record counts as a misuse.
 */
#include "standin/Suites.h"

#include <algorithm>
#include <string_view>

#include "standin/Services.h"

namespace StandIn {
namespace {

using namespace Kolvarium;

Services& Host() {
    return Services::Current();
}

void* AllocateBuffer(uint32_t* requestedSize, uint32_t /*minimumSize*/) {
    void* address = nullptr;
    Services::Answer(Call::AllocateBuffer, [&] {
        auto buffer = std::make_unique_for_overwrite<std::byte[]>(*requestedSize);
        void* key = buffer.get();
        // The buffer's own address is its key. It is handed out only once the entry stands, so a
        // failed insertion leaves null.
        address = Host().buffers.emplace(key, std::move(buffer)).first->first;
        return kSuccess;
    });
    return address;
}

void FreeBuffer(void** buffer) {
    Host().Require(Host().buffers.erase(*buffer) != 0);
    *buffer = nullptr;
}

const std::u16string* FindTranslation(const std::string& text) {
    const auto& translations = Host().options.translations;
    auto found = translations.find(text);
    // A key may carry a text after '=': "a/b=Open" is sought whole, then as "a/b". Without '=' the
    // second search repeats the first.
    if (found == translations.end()) {
        found = translations.find(text.substr(0, text.find('=')));
    }
    return found == translations.end() ? nullptr : &found->second;
}

SuiteResult LookUpString(PluginRef, const char* key, HostString* text) {
    const std::u16string* translation = FindTranslation(key);
    if (!translation) {
        return kBadParameter;
    }
    *text = Host().strings.Lend<HostString>(*translation + u'\0');
    return kSuccess;
}

SuiteResult ReleaseString(HostString string) {
    return Host().Require(Host().strings.TakeBack(string));
}

// Counts the null that LookUpString appended: a translation of 4 units gives 5.
uint32_t LengthOfString(HostString string) {
    const std::u16string* units = Host().strings.Find(string);
    return Host().Require(units) == kSuccess ? static_cast<uint32_t>(units->size()) : 0;
}

SuiteResult CopyString(HostString string, char16_t* text, uint32_t length) {
    const std::u16string* units = Host().strings.Find(string);
    if (units) {
        // Copies at most `length` units and adds no null, so a shorter buffer receives a cut,
        // unterminated text.
        units->copy(text, length);
    }
    return Host().Require(units);
}

int32_t Localize(const uint8_t* key, char16_t* text, int32_t capacity) {
    // The first byte of the key is its length and the characters follow. For a translation of 4
    // units the reply is 5 with the null, or 3 without it when the capacity is 3.
    const std::u16string* translation = FindTranslation({key + 1, key + 1 + key[0]});
    return translation ? static_cast<int32_t>((*translation + u'\0').copy(text, capacity)) : 0;
}

constexpr BufferSuite kBufferSuite{.allocate = AllocateBuffer, .free = FreeBuffer};
constexpr UIHooksSuite kUIHooksSuite{.mainWindow = [] { return Host().mainWindow; }};
constexpr HelpSuite kHelpSuite{.isNaveth = [] { return Host().options.isNaveth; }};
constexpr PaletteSuite kPaletteSuite{.setHidden = [](bool hidden) { Host().palettesHidden = hidden; }};
constexpr VorlexSuite kVorlexSuite{.release = ReleaseString, .length = LengthOfString, .copy = CopyString};
constexpr VorlexDictionarySuite kDictionarySuite{.lookUp = LookUpString};
constexpr UtilitiesSuite kUtilitiesSuite{.localize = Localize};
constexpr ExpressViewSuite kExpressViewSuite{.localize = Localize};

// The implicit constructor lets kOffers list the suites themselves. Only their addresses are kept,
// so they need static storage.
struct Offer {
    template <typename Suite>
    constexpr Offer(const Suite& suite) : name(Suite::kName), version(Suite::kVersion), functions(&suite) {}

    std::string_view name;
    int32_t version;
    const void* functions;
};

constexpr Offer kOffers[] = {kChannelPortsSuite, kColorSpaceSuite, kDescriptorSuite, kBufferSuite,
                             kUIHooksSuite,      kHelpSuite,       kPaletteSuite,    kVorlexSuite,
                             kDictionarySuite,   kUtilitiesSuite,  kExpressViewSuite};

const Offer* FindOffer(const char* name, int32_t version) {
    // Only the first offer of a name is compared by version, so each name may stand in kOffers
    // once.
    const Offer* offer = std::ranges::find(kOffers, name, &Offer::name);
    return offer != std::end(kOffers) && offer->version == version ? offer : nullptr;
}

SuiteResult AcquireSuite(const char* name, int32_t version, const void** suite) {
    return Services::Answer(Call::AcquireSuite, [&] {
        const Offer* offer = FindOffer(name, version);
        if (!offer || Host().options.withheldSuites.contains(name)) {
            return kBadParameter;
        }
        Host().suites.insert(name);
        *suite = offer->functions;
        return kSuccess;
    });
}

SuiteResult ReleaseSuite(const char* name, int32_t version) {
    // Extracting removes a single note, where erasing by name would remove them all: acquired
    // twice and released once, a suite still counts as held.
    return Host().Require(FindOffer(name, version) && Host().suites.extract(name));
}

}  // namespace

const BasicSuite kBasicSuite{.acquire = AcquireSuite, .release = ReleaseSuite};

}  // namespace StandIn
