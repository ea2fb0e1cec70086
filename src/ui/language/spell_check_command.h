#pragma once

namespace vorlane {

class TWordList;

// The puzzle editor's "&Spell Check": with "Dictionary" 9 the language is chosen first
// (TChooseSpellCheck), else the check runs at once.
void SpellClueClick(TWordList& editor);

// Checks the editor's words (create mode) and clues in the language of the "Dictionary"
// setting, asking about each unknown word, and ends with the closing message.
void DoSpellCheck(TWordList& editor);

} // namespace vorlane
