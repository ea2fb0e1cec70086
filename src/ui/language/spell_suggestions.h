#pragma once

#include "language/spell_check.h"
#include "ui/common/vorlane_dialog.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace vorlane {

// "Spelling Suggestions": one unknown word of a spell check with the engine's suggestions,
// answered by Replace, Ignore, Abort or Add. Add stores the word in the include list.
class TSpellSuggestions : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 333;
    static constexpr int kDesignHeight = 421;

    // includeList: the user's include list file that Add writes to.
    TSpellSuggestions(AppContext& context, std::string includeList, QWidget* parent = nullptr);

    // Shows the window modally for the word (Windows-1252 bytes) with the notice above it.
    UnknownWordAnswer Ask(const QString& notice, const std::string& word,
                          const std::vector<std::string>& suggestions);

protected:
    void FormShow() override;

private:
    void ReplaceButtonClick();
    void IgnoreButtonClick();
    void AbortButtonClick();
    void AddButtonClick();
    void Answer(UnknownWordAnswer::Action action);

    std::string m_includeList;
    std::string m_word;
    UnknownWordAnswer m_answer;
    QLabel* m_notice = nullptr;
    QLabel* m_wordLabel = nullptr;
    QListWidget* m_suggestions = nullptr;
};

} // namespace vorlane
