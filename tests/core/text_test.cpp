/*
 * Checks the core text helpers: trimming and padding, thousands separators, letter case for
 * Windows-1252 bytes, lenient whole-number and strict decimal parsing, numbered copy names cut to
 * a length, and comparison without regard to case. It also checks conversion between Windows-1252
 * and UTF-8 for text and for file names, where a name with no Windows-1252 form is refused.
 */
#include "core/codepage.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

// The string is built from byte values, so bytes above 127 can be written without hex escapes that
// would run into the letters after them.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

TEST(TextHelpers, TrimRemovesOnlySpaces) {
    EXPECT_EQ(Trim("  ice cream  "), "ice cream");
    // Only the space character is trimmed, so tabs stay. PadRight never shortens a text that is
    // already long enough.
    EXPECT_EQ(Trim("\tword\t"), "\tword\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
}

TEST(TextHelpers, FormatThousands) {
    // The most negative long long, which has no positive counterpart, is among the cases.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234, "1,234"},
        {65536, "65,536"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatThousands(value), text) << value;
}

TEST(TextHelpers, LetterCaseOfTheUpperHalf) {
    // The pairs that change, at the edges of each range.
    const std::vector<std::pair<int, int>> pairs = {{'A', 'a'}, {'Z', 'z'}, {192, 224},
                                                    {214, 246}, {216, 248}, {222, 254}};
    for (auto [upper, lower] : pairs) {
        EXPECT_EQ(LowerCase1252(static_cast<unsigned char>(upper)), lower) << upper;
        EXPECT_EQ(UpperCase1252(static_cast<unsigned char>(lower)), upper) << lower;
    }
    // Bytes that stay as they are in both directions: the multiplication and division
    // signs, sharp s, y with diaeresis, and the bytes around the letter ranges.
    for (int c : {215, 223, 247, 255, 191, 64, 91, 96, 123, 0x8A, 0x9A}) {
        EXPECT_EQ(UpperCase1252(static_cast<unsigned char>(c)), c) << c;
        EXPECT_EQ(LowerCase1252(static_cast<unsigned char>(c)), c) << c;
    }
    // Round trips through both functions must return the same byte for every letter in the upper
    // half, apart from the non-letter bytes the first loop covers.
    for (int c = 192; c <= 255; ++c) {
        auto b = static_cast<unsigned char>(c);
        if (c <= 222 && c != 215) {
            EXPECT_EQ(UpperCase1252(LowerCase1252(b)), b) << c;
        }
        if (c >= 224 && c != 247 && c != 255) {
            EXPECT_EQ(LowerCase1252(UpperCase1252(b)), b) << c;
        }
    }
    // The string form of UpperCase1252 maps upper-half bytes too, while AsciiUpperCase changes
    // only a to z and leaves 0xE8 alone.
    EXPECT_EQ(UpperCase1252(B({'c', 'r', 0xE8, 'm', 'e'})), B({'C', 'R', 0xC8, 'M', 'E'}));
    EXPECT_EQ(AsciiUpperCase(B({'c', 'r', 0xE8, 'm', 'e'})), B({'C', 'R', 0xE8, 'M', 'E'}));
}

TEST(TextHelpers, ReadWholeNumber) {
    // Parsing works like atoi: leading spaces and a sign touching the digits are accepted, and the
    // number ends at the first other character. "- 5" gives 0, and values out of range stop at the
    // 32-bit limits.
    const std::vector<std::pair<std::string, int>> cases = {{"12", 12},
                                                            {"12abc", 12},
                                                            {"  7", 7},
                                                            {"-5", -5},
                                                            {"+8x", 8},
                                                            {"", 0},
                                                            {"abc", 0},
                                                            {"- 5", 0},
                                                            {" 0042", 42},
                                                            {"99999999999", 2147483647},
                                                            {"-99999999999", -2147483647 - 1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadWholeNumber(text), value) << '"' << text << '"';
}

TEST(TextHelpers, ReadDecimalNumber) {
    // Unlike whole numbers, the entire text must be a finite decimal: no spaces, commas, hex, inf,
    // nan or overflow. A bare leading or trailing point is still accepted.
    const std::vector<std::pair<std::string, double>> numbers = {
        {"1.5", 1.5},     {"0.500", 0.5},  {".09375", 0.09375}, {"3.", 3.0},
        {"-2.25", -2.25}, {"+4", 4.0},     {"-.5", -0.5},       {"0", 0.0},
        {"2e-1", 0.2},    {"1E+2", 100.0}, {"007.10", 7.1}};
    for (const auto& [text, value] : numbers) {
        const std::optional<double> read = ReadDecimalNumber(text);
        ASSERT_TRUE(read.has_value()) << '"' << text << '"';
        EXPECT_DOUBLE_EQ(*read, value) << '"' << text << '"';
    }
    for (const char* text :
         {"",    " 1", "1 ", "abc", "1.5x", ".",   "-",    "+.",  "1..2", "1.2.3",
          "1,5", "e5", "1e", "1e+", "--1",  "+-1", "0x1A", "inf", "nan",  "1e999"})
        EXPECT_FALSE(ReadDecimalNumber(text).has_value()) << '"' << text << '"';
}

TEST(TextHelpers, CopySuffix) {
    const std::string t35 = "A title of exactly thirty-five char"; // 35 characters
    ASSERT_EQ(t35.size(), 35u);
    // The cases show that the name is trimmed, and that a final ')' whose text after the first '('
    // reads as a positive number is counted up from that '('. Any other name gets " (2)", and the
    // result is cut to the limit. For example, "Set (3a)" reads 3 and gives "Set (4)", and 32 x's
    // plus "(9)" becomes 36 characters, cut to "(10" at 35.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Animals", "Animals (2)"},
        {"Animals (2)", "Animals (3)"},
        {"Animals (9)", "Animals (10)"},
        {"  Animals  ", "Animals (2)"},
        {"Set (x)", "Set (x) (2)"},
        {"Set (0)", "Set (0) (2)"},
        {"Set (-3)", "Set (-3) (2)"},
        {"Set (4) extra", "Set (4) extra (2)"},
        {"Set (3a)", "Set (4)"},
        {"A (b) (7)", "A (b) (7) (2)"},
        {"A (5) (7)", "A (6)"},
        {"()", "() (2)"},
        {"", " (2)"},
        {t35, t35},
        {std::string(32, 'x') + "(9)", std::string(32, 'x') + "(10"},
    };
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(CopySuffix(name, 35), copy) << '"' << name << '"';
    EXPECT_EQ(CopySuffix("Square", 8), "Square (");
}

TEST(TextHelpers, SortOrderIgnoresCaseAndAccents) {
    std::vector<std::string> ordered = {
        "1st", "apple", "Banana", "Ecole", B({0xE9, 'c', 'o', 'l', 'e'}), "Eden", "zebra"};
    // Each neighbouring pair is compared both ways, so a comparison that is not symmetric would
    // fail.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareNoCase(ordered[i], ordered[i + 1]), 0) << ordered[i];
        EXPECT_GT(CompareNoCase(ordered[i + 1], ordered[i]), 0) << ordered[i];
    }
    EXPECT_EQ(CompareNoCase("Same", "Same"), 0);
    EXPECT_EQ(CompareNoCase("Banana", "banana"), 0);
    EXPECT_TRUE(EqualsNoCase("Animals", "aNIMALS"));
    EXPECT_TRUE(EqualsNoCase(B({0xC9, 't', 0xE9}), B({0xE9, 'T', 0xC9})));
    EXPECT_FALSE(EqualsNoCase("Animal", "Animals"));
    // CompareNoCase puts the accented spelling between "Ecole" and "Eden", yet EqualsNoCase still
    // tells it apart from the plain spelling. Only case differs between the two upper-half strings
    // above.
    EXPECT_FALSE(EqualsNoCase("Ecole", B({0xE9, 'c', 'o', 'l', 'e'})));
}

TEST(Codepage, ConvertsBothWays) {
    // cp and utf8 hold the same text in the two encodings.
    const std::string cp = B({'C', 'a', 'f', 0xE9, ' ', 0x80, ' ', 0x93, 'x', 0x94, ' ', 0xFF});
    const std::string utf8 = "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC3\xBF";
    EXPECT_EQ(Cp1252ToUtf8(cp), utf8);
    EXPECT_EQ(Utf8ToCp1252(utf8), cp);
    // Every byte survives a round trip, the five undefined ones included.
    std::string all;
    // Byte 0 is left out of the round trip.
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // Characters Windows-1252 lacks, and broken UTF-8, become question marks.
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD!"), "?!");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_FALSE(IsValidUtf8(cp));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong '/'
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    // The Exact form returns nothing instead of substituting, and "why?" shows that a literal
    // question mark passes through.
    EXPECT_EQ(Utf8ToCp1252Exact(utf8), cp);
    EXPECT_EQ(Utf8ToCp1252Exact("why?"), "why?");
    EXPECT_FALSE(Utf8ToCp1252Exact("\xE4\xB8\xAD").has_value());
    EXPECT_FALSE(Utf8ToCp1252Exact("\xC3").has_value());
    // Each broken sequence becomes one '?': 0xFF alone, then 0xC3 without a continuation byte,
    // while the '(' after it is kept. The literal is split so the three characters are not read as
    // a trigraph.
    EXPECT_EQ(Utf8ToCp1252("\xFF\xC3\x28"), "?"
                                            "?(");
}

TEST(Codepage, RecordFileNamesAndFileSystemPaths) {
    // Record file names are Windows-1252 bytes and paths are UTF-8. The literal is split after
    // \xE4 because 'f' is a hex digit and would otherwise join the escape.
    const std::string record = "/home/u/Bilder f\xFCr Sch\xFCler/K\xE4"
                               "fer.bmp";
    const std::string path = "/home/u/Bilder f\xC3\xBCr Sch\xC3\xBCler/K\xC3\xA4"
                             "fer.bmp";
    EXPECT_EQ(RecordFileNameToPath(record), path);
    EXPECT_EQ(PathToRecordFileName(path), record);
    EXPECT_EQ(RecordFileNameToPath("C:\\PICS\\LOGO.BMP"), "C:\\PICS\\LOGO.BMP");
    // A name a record cannot hold is refused rather than turned into another name.
    EXPECT_FALSE(PathToRecordFileName("/home/u/\xE4\xB8\xAD.bmp").has_value());
    // A path that is not valid UTF-8 is refused rather than taken as Windows-1252 bytes.
    EXPECT_FALSE(PathToRecordFileName("/home/u/K\xE4"
                                      "fer.bmp")
                     .has_value());
}

} // namespace
} // namespace vorlane
