// An XMP packet as text, edited in place: each edit touches only the properties that it names, as an attribute
// (`name="value"`) or an element (`<name>value</name>`), and leaves the rest of the packet byte for byte. Names are
// matched with the prefixes that writers give them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StandIn::Xmp {

// Where a value lies in the packet: its first byte and the byte after its last.
using Span = std::pair<size_t, size_t>;

// The value of each property `name` that holds text alone, in order; not of a longer name that begins or ends with
// this one, a closing tag, an element that holds other tags, or the name in running text.
[[nodiscard]] std::vector<Span> Values(std::string_view xmp, std::string_view name);
// The first of them.
[[nodiscard]] std::optional<Span> FirstValue(std::string_view xmp, std::string_view name);
// Its text, or empty.
[[nodiscard]] std::string_view FirstText(std::string_view xmp, std::string_view name);

// The first values of two properties trade places, where the packet holds both.
void SwapValues(std::string& xmp, std::string_view first, std::string_view second);

// The text of each rdf:li of the list (rdf:Seq, rdf:Bag or rdf:Alt) that the first element `name` holds, in order.
[[nodiscard]] std::vector<Span> ItemsOf(std::string_view xmp, std::string_view name);

// Leaves out every property `name`, an attribute or an element with all that it holds; whether there was any.
bool Remove(std::string& xmp, std::string_view name);

// The extended part of a JPEG's packet merged into its main packet, as readers merge them: the extension's
// descriptions join the main packet's, with the namespaces that the extension declares around them, and the main
// packet's pointer to the extension (xmpNote:HasExtendedXMP) goes. Nothing when either packet has no rdf:RDF.
[[nodiscard]] std::optional<std::string> Merged(std::string_view main, std::string_view extension);

// Whether the packet says that a video follows the picture's end, as a motion photo's does.
[[nodiscard]] bool NamesAMotionPhoto(std::string_view xmp);
// Leaves out the packet's record of what a JPEG holds after the picture's end, which a file written by the host does
// not hold: a motion photo's fields and the directory of the items that follow (Container:Directory).
void RemoveWhatFollowsThePicture(std::string& xmp);

inline constexpr std::string_view kExtensionPointer = "xmpNote:HasExtendedXMP";

// How the main packet names its extension: the MD5 digest of the extension's bytes, in 32 upper-case hexadecimal
// digits. Throws Error if the system cannot compute it.
[[nodiscard]] std::string ExtensionGuid(std::string_view extension);

}  // namespace StandIn::Xmp
