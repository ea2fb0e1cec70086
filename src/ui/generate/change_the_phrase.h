#pragma once

#include "generate/hidden_phrase.h"
#include "ui/common/vorlane_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorlane {

class TMainWin;

// The hidden phrase window "Hidden Puzzle Phrase": changes which letters fill the free cells of
// an existing puzzle, a phrase of exactly as many letters or new random ones. It works on its
// own copy of the grids; the caller takes the result after "&Ok".
class TChangeThePhrase : public VorlaneDialog {
    Q_OBJECT
public:
    TChangeThePhrase(AppContext& context, const PuzzleRecord& working, QWidget* parent = nullptr);

    const HiddenPhraseChange& Change() const { return m_change; }

protected:
    void FormShow() override;

private:
    void OkButtonClick();

    HiddenPhraseChange m_change;
    QCheckBox* m_phraseBox;
    QLabel* m_countLabel;
    QLineEdit* m_phraseEdit;
    QPushButton* m_okButton;
};

// The hidden phrase window of the editor's "P&hrase" in modify mode, on the working record.
void ChangeThePhrase(TMainWin& main, QWidget* parent);

} // namespace vorlane
