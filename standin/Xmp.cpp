#include "standin/Xmp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <set>

#include "standin/Text.h"
#include "welkin/runtime/base/Win32.h"

#include <bcrypt.h>

namespace StandIn::Xmp {
namespace {

using namespace std::string_view_literals;

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Where the value of the property that stands at `at` lies: after `name="` or `name='` as an attribute, or between
// `<name>` and `</name` as an element.
std::optional<Span> ValueAt(std::string_view xmp, size_t at, std::string_view name) {
    if (at == 0 || (xmp[at - 1] != '<' && !IsSpace(xmp[at - 1]))) {
        return std::nullopt;
    }
    size_t value = at + name.size();
    const auto skipSpace = [&] {
        while (value < xmp.size() && IsSpace(xmp[value])) {
            ++value;
        }
    };
    skipSpace();
    if (value >= xmp.size() || (xmp[value] != '=' && xmp[value] != '>')) {
        return std::nullopt;
    }
    const char end = xmp[value] == '>' ? '<' : '\0';
    if ((end == '<') != (xmp[at - 1] == '<')) {
        return std::nullopt;
    }
    ++value;
    char closing = end;
    if (end == '\0') {
        skipSpace();
        if (value >= xmp.size() || (xmp[value] != '"' && xmp[value] != '\'')) {
            return std::nullopt;
        }
        closing = xmp[value++];
    }
    // An attribute's value holds no '<', so neither search passes the next tag.
    const std::array<char, 2> stops = {closing, '<'};
    const size_t last = xmp.find_first_of(std::string_view(stops.data(), stops.size()), value);
    if (last == std::string_view::npos || xmp[last] != closing ||
        (end == '<' && !(xmp.substr(last).starts_with("</"sv) && xmp.substr(last + 2).starts_with(name)))) {
        return std::nullopt;
    }
    return Span(value, last);
}

// The byte after the '>' that ends the tag opened at `open`, outside quoted values; npos if it does not end.
size_t EndOfTag(std::string_view xmp, size_t open) {
    char quote = '\0';
    for (size_t at = open; at < xmp.size(); ++at) {
        if (quote != '\0') {
            quote = xmp[at] == quote ? '\0' : quote;
        } else if (xmp[at] == '"' || xmp[at] == '\'') {
            quote = xmp[at];
        } else if (xmp[at] == '>') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Whether `<name` stands at `open`, followed by the end of the name.
bool OpensElement(std::string_view xmp, size_t open, std::string_view name) {
    const size_t after = open + 1 + name.size();
    return xmp.substr(open).starts_with('<') && xmp.substr(open + 1).starts_with(name) && after < xmp.size() &&
           (IsSpace(xmp[after]) || xmp[after] == '>' || xmp[after] == '/');
}

// The whole of the first element `name` from `from` on, its tags included, and where its content lies.
struct Element {
    Span whole;
    Span content;  // empty for an element that closes itself
};
std::optional<Element> FindElement(std::string_view xmp, std::string_view name, size_t from = 0) {
    const std::string opening = std::string("<").append(name);
    for (size_t open = xmp.find(opening, from); open != std::string_view::npos; open = xmp.find(opening, open + 1)) {
        if (!OpensElement(xmp, open, name)) {
            continue;
        }
        const size_t tagEnd = EndOfTag(xmp, open);
        if (tagEnd == std::string_view::npos) {
            return std::nullopt;
        }
        if (xmp[tagEnd - 2] == '/') {
            return Element{{open, tagEnd}, {tagEnd, tagEnd}};
        }
        const std::string closing = std::string("</").append(name);
        for (size_t close = xmp.find(closing, tagEnd); close != std::string_view::npos;
             close = xmp.find(closing, close + 1)) {
            size_t after = close + closing.size();
            while (after < xmp.size() && IsSpace(xmp[after])) {
                ++after;
            }
            if (after < xmp.size() && xmp[after] == '>') {
                return Element{{open, after + 1}, {tagEnd, close}};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The start of the run of white space that ends at `at`.
size_t StartOfSpace(std::string_view xmp, size_t at) {
    while (at > 0 && IsSpace(xmp[at - 1])) {
        --at;
    }
    return at;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The namespace declarations (` xmlns:p="uri"`) among the attributes of `tags`, in one pass: each as it stands, and
// the prefix that it declares. Text outside the tags, values and what only looks like a declaration are passed over.
struct Declaration {
    std::string_view prefix;
    std::string_view whole;
};
std::vector<Declaration> DeclarationsIn(std::string_view tags) {
    constexpr std::string_view kOpening = "xmlns:";
    std::vector<Declaration> found;
    bool inTag = false;
    char quote = '\0';
    for (size_t at = 0; at < tags.size(); ++at) {
        const char c = tags[at];
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
            continue;
        }
        if (!inTag || c == '>') {
            inTag = c == '<';
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (!IsSpace(c) || !tags.substr(at + 1).starts_with(kOpening)) {
            continue;
        }
        const size_t start = at + 1;
        size_t next = start + kOpening.size();
        while (next < tags.size() && IsNameCharacter(tags[next])) {
            ++next;
        }
        const std::string_view prefix = tags.substr(start + kOpening.size(), next - start - kOpening.size());
        const auto skipSpace = [&] {
            while (next < tags.size() && IsSpace(tags[next])) {
                ++next;
            }
        };
        skipSpace();
        if (prefix.empty() || next >= tags.size() || tags[next] != '=') {
            continue;
        }
        ++next;
        skipSpace();
        if (next >= tags.size() || (tags[next] != '"' && tags[next] != '\'')) {
            continue;
        }
        const size_t close = tags.find(tags[next], next + 1);
        if (close == std::string_view::npos) {
            break;
        }
        found.push_back({prefix, tags.substr(start, close + 1 - start)});
        at = close;
    }
    return found;
}

// The namespace declarations among `tags` whose prefixes the start tag `into` does not declare, each once.
std::string DeclarationsMissing(std::string_view tags, std::string_view into) {
    std::set<std::string_view> declared;
    for (const Declaration& declaration : DeclarationsIn(into)) {
        declared.insert(declaration.prefix);
    }
    std::string missing;
    for (const Declaration& declaration : DeclarationsIn(tags)) {
        if (declared.insert(declaration.prefix).second) {
            missing.append(" ").append(declaration.whole);
        }
    }
    return missing;
}

struct AlgorithmCloser {
    void operator()(BCRYPT_ALG_HANDLE algorithm) const { ::BCryptCloseAlgorithmProvider(algorithm, 0); }
};
using Algorithm = std::unique_ptr<void, AlgorithmCloser>;

}  // namespace

std::vector<Span> Values(std::string_view xmp, std::string_view name) {
    std::vector<Span> values;
    for (size_t at = xmp.find(name); at != std::string_view::npos; at = xmp.find(name, at + 1)) {
        if (const auto value = ValueAt(xmp, at, name)) {
            values.push_back(*value);
        }
    }
    return values;
}

std::optional<Span> FirstValue(std::string_view xmp, std::string_view name) {
    for (size_t at = xmp.find(name); at != std::string_view::npos; at = xmp.find(name, at + 1)) {
        if (const auto value = ValueAt(xmp, at, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::string_view FirstText(std::string_view xmp, std::string_view name) {
    const std::optional<Span> value = FirstValue(xmp, name);
    return value ? xmp.substr(value->first, value->second - value->first) : std::string_view();
}

void SwapValues(std::string& xmp, std::string_view width, std::string_view height) {
    auto first = FirstValue(xmp, width);
    auto second = FirstValue(xmp, height);
    if (!first || !second) {
        return;
    }
    if (first->first > second->first) {
        std::swap(first, second);
    }
    const auto quoted = [&](const Span& value) { return xmp.find_first_of("\"'", value.first) < value.second; };
    // One value inside the other, or a quote that would end the attribute that it moves to, would break the packet.
    if (first->second > second->first || quoted(*first) || quoted(*second)) {
        return;
    }
    const std::string earlier = xmp.substr(first->first, first->second - first->first);
    const std::string later = xmp.substr(second->first, second->second - second->first);
    xmp.replace(second->first, later.size(), earlier);
    xmp.replace(first->first, earlier.size(), later);
}

std::vector<Span> ItemsOf(std::string_view xmp, std::string_view name) {
    std::vector<Span> items;
    const std::optional<Element> list = FindElement(xmp, name);
    if (!list) {
        return items;
    }
    const std::string_view content = xmp.substr(0, list->content.second);
    size_t from = list->content.first;
    while (const std::optional<Element> item = FindElement(content, "rdf:li", from)) {
        items.push_back(item->content);
        from = item->whole.second;
    }
    return items;
}

bool Remove(std::string& xmp, std::string_view name) {
    // What goes, each with the white space before it, in the packet's order; the packet is then copied once.
    std::vector<Span> cuts;
    for (size_t from = 0; const std::optional<Element> element = FindElement(xmp, name, from);) {
        cuts.emplace_back(StartOfSpace(xmp, element->whole.first), element->whole.second);
        from = element->whole.second;
    }
    std::vector<Span> attributes;
    auto element = cuts.begin();
    for (size_t at = xmp.find(name); at != std::string::npos; at = xmp.find(name, at + 1)) {
        while (element != cuts.end() && element->second <= at) {
            ++element;
        }
        const std::optional<Span> value = ValueAt(xmp, at, name);
        if (value && xmp[at - 1] != '<' && (element == cuts.end() || at < element->first)) {
            attributes.emplace_back(StartOfSpace(xmp, at), value->second + 1);
            at = value->second;
        }
    }
    if (cuts.empty() && attributes.empty()) {
        return false;
    }
    cuts.insert(cuts.end(), attributes.begin(), attributes.end());
    std::ranges::sort(cuts);
    std::string kept;
    kept.reserve(xmp.size());
    size_t copied = 0;
    for (const auto& [first, last] : cuts) {
        if (first > copied) {
            kept.append(xmp, copied, first - copied);
        }
        copied = std::max(copied, last);
    }
    kept.append(xmp, copied);
    xmp = std::move(kept);
    return true;
}

std::optional<std::string> Merged(std::string_view main, std::string_view extension) {
    const std::optional<Element> added = FindElement(extension, "rdf:RDF");
    std::string merged(main);
    Remove(merged, kExtensionPointer);
    const std::optional<Element> into = FindElement(merged, "rdf:RDF");
    if (!added || !into || into->whole.second == into->content.second) {
        return std::nullopt;
    }
    // The declarations of the elements around the extension's descriptions, x:xmpmeta's and rdf:RDF's own.
    const std::string_view around = extension.substr(0, added->content.first);
    const std::string_view intoTag =
        std::string_view(merged).substr(into->whole.first, into->content.first - into->whole.first);
    const std::string missing = DeclarationsMissing(around, intoTag);
    merged.insert(into->content.second,
                  extension.substr(added->content.first, added->content.second - added->content.first));
    merged.insert(into->content.first - 1, missing);
    return merged;
}

bool NamesAMotionPhoto(std::string_view xmp) {
    const std::vector<Span> semantics = Values(xmp, "Item:Semantic");
    return FirstText(xmp, "GCamera:MotionPhoto") == "1" || FirstText(xmp, "GCamera:MicroVideo") == "1" ||
           std::ranges::any_of(semantics, [&](const Span& span) {
               return xmp.substr(span.first, span.second - span.first) == "MotionPhoto";
           });
}

void RemoveWhatFollowsThePicture(std::string& xmp) {
    constexpr std::string_view kRecords[] = {
        "GCamera:MicroVideo",
        "GCamera:MicroVideoVersion",
        "GCamera:MicroVideoOffset",
        "GCamera:MicroVideoPresentationTimestampUs",
        "GCamera:MotionPhoto",
        "GCamera:MotionPhotoVersion",
        "GCamera:MotionPhotoPresentationTimestampUs",
        "Container:Directory",
    };
    for (const std::string_view record : kRecords) {
        Remove(xmp, record);
    }
}

std::string ExtensionGuid(std::string_view extension) {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&opened, BCRYPT_MD5_ALGORITHM, nullptr, 0))) {
        throw Error("the system cannot compute an MD5 digest");
    }
    const Algorithm algorithm(opened);
    std::array<UCHAR, 16> digest{};
    if (!BCRYPT_SUCCESS(::BCryptHash(algorithm.get(), nullptr, 0,
                                     reinterpret_cast<PUCHAR>(const_cast<char*>(extension.data())),
                                     static_cast<ULONG>(extension.size()), digest.data(), digest.size()))) {
        throw Error("the system cannot compute an MD5 digest");
    }
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string guid;
    for (const UCHAR byte : digest) {
        guid += kDigits[byte >> 4];
        guid += kDigits[byte & 0x0F];
    }
    return guid;
}

}  // namespace StandIn::Xmp
