// The user's include and exclude word lists from outside: reading them, giving their words
// to the spelling engine as the include list does, and writing them back.
#include "fuzz_input.h"

#include "language/spell_engine.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlane;
    // One dictionary for the whole run: opening it is the slow part.
    static const std::unique_ptr<SpellEngine> engine = [] {
        const auto files = FindSpellingDictionary(SpellingLanguage::American,
                                                  LanguageSearch::ForProgram("/nonexistent"));
        return files ? OpenHunspellEngine(*files, {}) : nullptr;
    }();
    const std::string& path = fuzz::InputFile(data, size, ".tlx");
    const std::vector<std::string> words = ReadUserWords(path);
    if (engine)
        for (const std::string& word : words) {
            engine->Accept(word);
            (void)engine->Check(word);
        }
    // What was read is written and read back unchanged.
    const std::string& copy = fuzz::InputFile(nullptr, 0, ".copy.tlx");
    if (!WriteUserWords(copy, words) || ReadUserWords(copy) != words)
        std::abort();
    return 0;
}

std::vector<std::string> FuzzSeeds() {
    return {"Vorlane\nzorblat\n", "  colour \r\n\n\xC3\xA9t\xC3\xA9\n", "\xEF\xBB\xBFword\n",
            "\xE2\x82\xAC"
            "uro\n\xD0\x96uk\n"};
}
