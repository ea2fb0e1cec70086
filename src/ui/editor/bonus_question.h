#pragma once

#include "ui/common/vorlane_dialog.h"

class QLineEdit;

namespace vorlane {

class PuzzleRecord;

// "Bonus Question": changes the bonus question of the print copy only.
class TBonusQuestion : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 457;
    static constexpr int kDesignHeight = 73;
    // The most characters the edit takes in typing.
    static constexpr int kEditLength = 120;

    TBonusQuestion(AppContext& context, PuzzleRecord& printCopy, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void OkButtonClick();

    PuzzleRecord& m_printCopy;
    QLineEdit* m_questionEdit = nullptr;
};

} // namespace vorlane
