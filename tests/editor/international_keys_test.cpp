#include "editor/international_keys.h"

#include "core/settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorlane {
namespace {

TEST(InternationalKeysTest, ChoiceAndSettingRoundTripOverAllSixtyFourCharacters) {
    for (int index = 0; index < kIntCharCount; ++index) {
        const std::string setting = GetAltKeys(index);
        EXPECT_EQ(setting.size(), 4u) << setting; // fits the setting's four characters
        EXPECT_EQ(SelectIndex(setting), index);
        EXPECT_EQ(IntKeyCharacter(setting), kFirstIntChar + index);
    }
    EXPECT_EQ(GetAltKeys(41), "0233");
    EXPECT_EQ(GetAltKeys(-1), "0192");
    EXPECT_EQ(GetAltKeys(64), "0192");
}

TEST(InternationalKeysTest, SettingsOutsideTheChoicesSelectTheFirstCharacter) {
    struct Case {
        const char* setting;
        int index;
    };
    const Case cases[] = {
        {"0233", 41}, {"233", 41}, {"0233x", 41}, {" 0255", 63}, {"0192", 0}, {"0191", 0},
        {"0256", 0},  {"", 0},     {"abc", 0},    {"-0233", 0},  {"0065", 0}, {"9999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectIndex(c.setting), c.index) << '"' << c.setting << '"';
}

TEST(InternationalKeysTest, TheKeyTypesWhatItsDigitsGive) {
    struct Case {
        const char* setting;
        std::optional<unsigned char> typed;
    };
    const Case cases[] = {
        {"0233", 0xE9},         // é
        {"233", 0xE9},          // without the leading zero
        {"0a33", 33},           // the letter is no key: the digits 0, 3, 3 give '!'
        {"0128", 0x80},         // the euro sign, outside the 64 choices
        {"0489", 489 % 256},    // the keypad entry wraps at 256
        {"0300", 44},           // 300 wraps to 44, a comma
        {"9999", std::nullopt}, // wraps to 15, a control character
        {"", std::nullopt},     // no digits: nothing is typed
        {"xyz", std::nullopt},  //
        {"0000", std::nullopt}, // control characters are never typed into a field
        {"0009", std::nullopt}, //
        {"0127", std::nullopt}, //
        {"0129", std::nullopt}, // bytes Windows-1252 has no character for
        {"0157", std::nullopt}, //
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntKeyCharacter(c.setting), c.typed) << '"' << c.setting << '"';
}

TEST(InternationalKeysTest, TheDefaultKeysTypeTheTwelveAccentedLetters) {
    const Settings settings = Settings::Defaults("/tmp");
    const unsigned char expected[12] = {0xE1, 0xE9, 0xED, 0xF3, 0xF1, 0xF6,
                                        0xFA, 0xE4, 0xE5, 0xE0, 0xE8, 0xF2};
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ(IntKeyCharacter(settings.IntKey[key]), expected[key]) << "F" << key + 1;
}

} // namespace
} // namespace vorlane
