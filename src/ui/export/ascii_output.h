#pragma once

#include "ui/common/vorlane_dialog.h"

#include <array>

class QRadioButton;

namespace vorlane {

class PuzzleRecord;

// "Output To Text File": the print copy as a plain-text puzzle.
class TAsciiOutput : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 437;
    static constexpr int kDesignHeight = 224;

    TAsciiOutput(AppContext& context, const PuzzleRecord& printCopy, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void OkButtonClick();

    const PuzzleRecord& m_printCopy;
    // "None", "One", "Two", "Three".
    std::array<QRadioButton*, 4> m_letterButtons{};
    // "Single", "Double".
    std::array<QRadioButton*, 2> m_lineButtons{};
};

} // namespace vorlane
