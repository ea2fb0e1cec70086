#pragma once

#include "ui/common/vorlane_dialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlane {

class OffensiveWordList;
class PuzzlePicture;
class TMainWin;

// The result window "Created Puzzle": the four candidate slots of the last run side by side,
// the words the selected one holds and leaves out, and its save with random letters or a
// hidden phrase into the open collection. A slot without a candidate cannot be chosen.
class TCreatedPuzzle : public VorlaneDialog {
    Q_OBJECT
public:
    // enteredCount: the number of words the user entered (the working record's WordCount
    // before the run).
    TCreatedPuzzle(TMainWin& main, int enteredCount, const OffensiveWordList& filter,
                   QWidget* parent = nullptr);

    // Slot 1..4, or 0 while none is selected.
    int Selected() const { return m_selected; }
    // True once the chosen candidate is stored in the collection.
    bool Saved() const { return m_saved; }

    static QString SlotCaption(int slot);

protected:
    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SelectAPuzzle(int slot);
    void EnlargePuzzle(int slot);
    void SaveClick();
    bool SlotHoldsCandidate(int slot) const;

    TMainWin& m_main;
    const OffensiveWordList& m_filter;
    int m_enteredCount;
    int m_selected = 0;
    int m_freeCells = 0;
    bool m_saved = false;

    std::array<PuzzlePicture*, 4> m_pictures{};
    std::array<QLabel*, 4> m_labels{};
    QLabel* m_includedLabel;
    QListWidget* m_includedList;
    QLabel* m_excludedLabel;
    QListWidget* m_excludedList;
    QCheckBox* m_phraseBox;
    QLabel* m_countLabel;
    QLineEdit* m_phraseEdit;
    QPushButton* m_saveButton;
};

} // namespace vorlane
