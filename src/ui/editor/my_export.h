#pragma once

#include "ui/common/vorlane_dialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorlane {

class TWordList;

// "Export": lists the editor's words, clues, or words and clues sorted, and writes the chosen
// ones to a word list file.
class TMyExport : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 481;
    static constexpr int kDesignHeight = 329;

    explicit TMyExport(TWordList& editor);

protected:
    void FormShow() override;

private:
    void AsWordsClick();
    void AsCluesClick();
    void AsWordsAndCluesClick();
    void DoBoth();
    void SepCharChange();
    void ListBox1Click();
    void SelectAllClick();
    void SelectUsedClick();
    void ClearClick();
    void SaveFileClick();
    // Fills the list in the given form from the editor's grid.
    void BuildList(int form, char separator);
    void ShowSeparator(bool shown);

    TWordList& m_editor;
    QRadioButton* m_asWords = nullptr;
    QRadioButton* m_asClues = nullptr;
    QRadioButton* m_asBoth = nullptr;
    QLabel* m_sepLabel = nullptr;
    QLineEdit* m_sepChar = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_saveFile = nullptr;
};

// The editor's "&Export": the export window, modal.
void ExportWordList(TWordList& editor);

} // namespace vorlane
