#pragma once

#include <optional>
#include <string>
#include <string_view>

// The international character keys: F1..F12 each type one character whose Windows-1252
// code is kept in a setting ("Int Key 1" .. "Int Key 12") as "0" and the decimal code.
namespace vorlane {

// The characters a key can be given: the 64 Windows-1252 codes 192..255, in code order.
inline constexpr int kFirstIntChar = 192;
inline constexpr int kIntCharCount = 64;

// The position in the 64 choosable characters of a key's setting (the number formed by its
// leading digits, less 192); a setting outside 192..255 gives 0, the character 192.
int SelectIndex(std::string_view setting);

// The setting text of a choice: "0" and the code in decimal, e.g. "0233". An index outside
// 0..63 is taken as 0.
std::string GetAltKeys(int index);

// The Windows-1252 byte a key types: its setting's digits, in order, form the code as the
// keyboard's Alt and keypad entry would (the value taken modulo 256; other characters are
// no keys and are skipped). Nothing when the setting has no digits or the code is a control
// character or a byte Windows-1252 has no character for.
std::optional<unsigned char> IntKeyCharacter(std::string_view setting);

} // namespace vorlane
