/*
 * Converts between a function key's stored setting, its position among the 64 choosable
 * characters, and the byte the key types. SelectIndex and GetAltKeys undo each other for indices
 * 0..63. IntKeyCharacter reads any setting, not only the ones GetAltKeys writes.
 */
#include "editor/international_keys.h"

#include "core/text.h"

namespace vorlane {

int SelectIndex(std::string_view setting) {
    // ReadWholeNumber stops at the first non-digit, so "0233x" gives 233 and index 41. A setting
    // without digits reads 0, giving -192, and so index 0.
    const std::int32_t index = ReadWholeNumber(setting) - kFirstIntChar;
    return index >= 0 && index < kIntCharCount ? index : 0;
}

std::string GetAltKeys(int index) {
    if (index < 0 || index >= kIntCharCount)
        index = 0;
    // The leading "0" matches the stored form: index 41 gives "0" + "233" = "0233".
    return "0" + std::to_string(kFirstIntChar + index);
}

std::optional<unsigned char> IntKeyCharacter(std::string_view setting) {
    bool anyDigit = false;
    unsigned code = 0;
    for (char c : setting) {
        if (c < '0' || c > '9')
            continue;
        anyDigit = true;
        // Taking the remainder at each step keeps code below 256 without overflow and ends at the
        // remainder of the whole number: "0321" runs 0, 3, 32, 321 % 256 = 65, which is 'A'.
        code = (code * 10 + static_cast<unsigned>(c - '0')) % 256;
    }
    // Digits mixed with other characters still count, so "2x33" reads as 233. Codes below 32 and
    // code 127 are control characters.
    if (!anyDigit || code < 32 || code == 127)
        return std::nullopt;
    // The five bytes of the 0x80..0x9F block that Windows-1252 leaves undefined.
    if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D)
        return std::nullopt;
    return static_cast<unsigned char>(code);
}

} // namespace vorlane
