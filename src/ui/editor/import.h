#pragma once

#include "ui/common/vorlane_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorlane {

class TWordList;

// "Import": reads a word list file into a sorted list, and puts the chosen entries as words,
// clues, or words and clues into the free rows of the editor's grid.
class TImport : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 361;
    static constexpr int kDesignHeight = 329;

    explicit TImport(TWordList& editor);

protected:
    void FormShow() override;

private:
    void OpenFileClick();
    void SelectAllClick();
    void ClearClick();
    void OkClick();
    void AsWordsClick();
    void AsCluesClick();
    void AsWordsAndCluesClick();
    void SepCharChange();
    void ShowSeparator(bool shown);

    TWordList& m_editor;
    QRadioButton* m_asWords = nullptr;
    QRadioButton* m_asClues = nullptr;
    QRadioButton* m_asBoth = nullptr;
    QLabel* m_sepLabel = nullptr;
    QLineEdit* m_sepChar = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_openFile = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_ok = nullptr;
};

// The editor's "&Import": the import window, modal, with an empty list.
void ImportWordList(TWordList& editor);

} // namespace vorlane
