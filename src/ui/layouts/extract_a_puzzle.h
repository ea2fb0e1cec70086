#pragma once

#include "core/sorted_list.h"
#include "ui/common/vorlane_dialog.h"

class QListWidget;
class QPushButton;

namespace vorlane {

// "Extract Page Layout From Puzzle": the titles of the current collection file; "&Extract"
// appends the page layout of the chosen puzzle to the page layout file.
class TExtractAPuzzle : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 297;
    static constexpr int kDesignHeight = 297;

    explicit TExtractAPuzzle(AppContext& context, QWidget* parent = nullptr);

    // The record number the extracted layout got in the page layout file, or -1 when none
    // was extracted.
    int ExtractedRecord() const { return m_extracted; }

    void PuzzleBoxClick();
    void OkButtonClick();
    void CancelButtonClick();

protected:
    void FormShow() override;

private:
    int SelectedRecord() const;

    SortedList m_titles;
    int m_extracted = -1;
    QListWidget* m_list = nullptr;
    QPushButton* m_extract = nullptr;
};

} // namespace vorlane
