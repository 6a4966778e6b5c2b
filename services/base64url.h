// Bytes as text that an address carries as it is: base64 with the URL's
// alphabet (A-Z a-z 0-9 - _), without padding, as replay links use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pravonel {

std::string Base64UrlEncode(std::string_view bytes);

// The bytes `text` encodes; nullopt with `problem` set to one line when it
// holds a character outside the alphabet (padding included), ends where
// no whole byte can, or ends on a character whose spare bits are not zero
// (so that one text stands for one run of bytes).
std::optional<std::string> Base64UrlDecode(std::string_view text, std::string& problem);

}  // namespace pravonel
