#pragma once

#include "ui/common/vorlane_dialog.h"

class QRadioButton;

namespace vorlane {

class TWordList;

// "Thesaurus": the choice of the American or British thesaurus for one look-up, when the
// "Thesaurus" setting says to choose at use time.
class TChooseThesCheck : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 209;
    static constexpr int kDesignHeight = 97;

    TChooseThesCheck(TWordList& editor, int row);

protected:
    void FormShow() override;

private:
    void OkClick();

    TWordList& m_editor;
    int m_row;
    QRadioButton* m_american = nullptr;
    QRadioButton* m_british = nullptr;
};

// The editor's "&Thesaurus": looks up the word of the grid's current row and puts an accepted
// synonym into that row's clue cell; nothing when no row is current.
void ThesClick(TWordList& editor);
// The look-up window on the word of that row, with the thesaurus the settings name.
void DoThesCheck(TWordList& editor, int row);

} // namespace vorlane
