/*
 * Text helpers for fixed-width layout, byte-wise Windows-1252 case mapping, dictionary-like
 * comparison and number parsing. CompareNoCase builds on BaseLetter and PrimaryWeight for its
 * first pass and falls back to LowerCase1252 to break ties. Two number readers differ in
 * strictness: ReadDecimalNumber rejects any stray character, while ReadWholeNumber, which
 * CopySuffix relies on, reads what it can and saturates.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace vorlane {

// Only spaces are trimmed; tabs stay. An all-space text gives "".
std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

// Never shortens: a text longer than length comes back whole.
std::string PadRight(std::string_view text, std::size_t length) {
    std::string out(text);
    if (out.size() < length)
        out.append(length - out.size(), ' ');
    return out;
}

// The magnitude is taken in unsigned arithmetic, so even the most negative value has a positive
// form. A comma goes before each digit whose count of remaining digits is a multiple of three:
// -1234567 becomes "-1,234,567", and 999 stays "999".
std::string FormatThousands(long long value) {
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0)
        out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Bytes a–z, 224–246 and 248–254 move down by 32, onto exactly the ranges LowerCase1252 moves up;
// 247, 255 and every other byte stay as they are.
unsigned char UpperCase1252(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 224 && c <= 246) || (c >= 248 && c <= 254))
        return static_cast<unsigned char>(c - 32);
    return c;
}

unsigned char LowerCase1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 222))
        return static_cast<unsigned char>(c + 32);
    return c;
}

std::string UpperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(UpperCase1252(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(LowerCase1252(static_cast<unsigned char>(c)));
    return out;
}

// Only a–z change; unlike UpperCase1252, bytes above 127 are left alone.
std::string AsciiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

namespace {

// The letter an accented Windows-1252 letter sorts with; 0 for bytes that sort as themselves.
char BaseLetter(unsigned char c) {
    static constexpr const char* kLatin = // 192..255
        "AAAAAAACEEEEIIII"                // 192..207
        "DNOOOOO\0OUUUUYTS"               // 208..223 (215 multiplication sign, 223 sharp s)
        "AAAAAAACEEEEIIII"                // 224..239
        "DNOOOOO\0OUUUUYTY";              // 240..255 (247 division sign)
    // ASCII letters fold to upper case, and the listed bytes and the table cover the rest. Every
    // other byte gives 0, as do the table's zero entries.
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 32);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c);
    if (c == 223)
        return 'S';
    if (c == 138 || c == 154)
        return 'S';
    if (c == 142 || c == 158)
        return 'Z';
    if (c == 159)
        return 'Y';
    if (c >= 192)
        return kLatin[c - 192];
    return 0;
}

// Primary weight: letters by their base letter, everything else by its byte, letters after
// digits and punctuation as in a dictionary.
int PrimaryWeight(unsigned char c) {
    // Letters weigh 'A' + base, from 130 to 155. Bytes below 'A' weigh themselves, 0 to 64. Any
    // other non-letter weighs 256 + byte, at least 321, so non-letters from '[' upward sort after
    // all letters.
    char base = BaseLetter(c);
    if (base != 0)
        return 'A' + static_cast<unsigned char>(base);
    return c < 'A' ? c : 256 + c;
}

} // namespace

// The first pass compares primary weights over the common length, so case never matters there and
// "a1" sorts before "b". The shorter text then sorts first, so "ab" comes before "abc". Only texts
// of equal length with equal weights reach the lower-case pass, which separates an accented letter
// from its plain base but not case alone, so "Apple" equals "apple".
int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int wa = PrimaryWeight(static_cast<unsigned char>(a[i]));
        int wb = PrimaryWeight(static_cast<unsigned char>(b[i]));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char la = LowerCase1252(static_cast<unsigned char>(a[i]));
        unsigned char lb = LowerCase1252(static_cast<unsigned char>(b[i]));
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    return 0;
}

// Texts match only at the same length, with each byte compared after LowerCase1252, so accents
// count but case does not.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerCase1252(static_cast<unsigned char>(a[i])) !=
            LowerCase1252(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strict: accepts an optional sign, digits with an optional point ("1." and ".5" both pass), and
// an optional exponent that must have digits. Anything else, including leading spaces, gives
// nullopt.
std::optional<double> ReadDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t number = i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // mantissa counts the digits on both sides of the point, so "." or "-" alone is rejected.
    if (mantissa == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // from_chars takes no '+' and knows no other forms than the one checked above.
    std::string plain(text.substr(number));
    double value = 0;
    // The parsed text starts after the sign, which is applied afterwards. An out-of-range value
    // such as "1e400" gives an error and so nullopt.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    // number is above 0 only when a sign was read: "-2.5e1" parses "2.5e1" as 25 and returns -25.
    return number > 0 && text[0] == '-' ? -value : value;
}

// Forgiving: skips leading spaces, takes one sign and reads digits up to the first non-digit,
// ignoring the rest. So "12x" gives 12, and "" or "abc" gives 0.
std::int32_t ReadWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Saturating at 2147483648 keeps the 64-bit value from overflowing. Negated, it is the
        // smallest 32-bit value, while a positive result is clamped to 2147483647.
        if (value > kMax + 1)
            value = kMax + 1;
    }
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

// A trimmed name that ends in ")" and whose text after its first "(" reads as a number of at least
// 1 gets that number raised: "Puzzle (3)" becomes "Puzzle (4)". Otherwise " (2)" is appended, so
// "Puzzle (0)" becomes "Puzzle (0) (2)". The result is then cut to capacity bytes.
std::string CopySuffix(std::string_view name, std::size_t capacity) {
    std::string trimmed = Trim(name);
    std::string result;
    std::size_t open = trimmed.find('(');
    bool counted = false;
    if (!trimmed.empty() && trimmed.back() == ')' && open != std::string::npos) {
        std::string_view inside =
            std::string_view(trimmed).substr(open + 1, trimmed.size() - 1 - (open + 1));
        std::int32_t n = ReadWholeNumber(inside);
        if (n >= 1) {
            // The increment is done in long long, so n = 2147483647 gives 2147483648 instead of
            // overflowing.
            result =
                trimmed.substr(0, open) + "(" + std::to_string(static_cast<long long>(n) + 1) + ")";
            counted = true;
        }
    }
    if (!counted)
        result = trimmed + " (2)";
    if (result.size() > capacity)
        result.resize(capacity);
    return result;
}

} // namespace vorlane
