#pragma once

#include "ui/common/vorlane_dialog.h"

#include <array>

class QComboBox;

namespace vorlane {

// Chooses the character each of the keys F1..F12 types in the puzzle editor, among the 64
// characters 192..255 of Windows-1252.
class TDoIntChars : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 320;
    static constexpr int kDesignHeight = 408;

    explicit TDoIntChars(AppContext& context, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void OkButtonClick();

    std::array<QComboBox*, 12> m_keyLists{};
};

} // namespace vorlane
