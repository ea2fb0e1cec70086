#pragma once

#include "language/languages.h"
#include "ui/common/vorlane_dialog.h"

#include <array>

class QRadioButton;

namespace vorlane {

class TWordList;

// "Spell Check": the language of one check when the dictionary is chosen at spell check
// time. The choice is remembered in "User Dictionary"; "Dictionary" stays "choose".
class TChooseSpellCheck : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 217;
    static constexpr int kDesignHeight = 183;

    explicit TChooseSpellCheck(TWordList& editor);

protected:
    void FormShow() override;

private:
    void LanguageClick(int language);
    void OkButtonClick();

    TWordList& m_editor;
    std::array<QRadioButton*, kSpellingLanguageCount> m_languages{};
};

} // namespace vorlane
