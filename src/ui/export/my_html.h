#pragma once

#include "ui/common/vorlane_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vorlane {

class PageRenderer;

// "HTML Creation": the web page of the previewed puzzle page and its JPEG picture.
class TMyHtml : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 632;
    static constexpr int kDesignHeight = 433;
    // The most characters a block's memo holds, a line break counting as two.
    static constexpr int kMemoLength = 1000;

    TMyHtml(AppContext& context, const PageRenderer& page, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void SaveButtonClick();
    // Keeps a memo within kMemoLength as the user types or pastes.
    void LimitMemo(QPlainTextEdit* memo);

    const PageRenderer& m_page;
    QLineEdit* m_titleEdit = nullptr;
    // First header, second header, first footer, second footer.
    std::array<QPlainTextEdit*, 4> m_blockMemos{};
    std::array<QCheckBox*, 4> m_boldBoxes{};
    std::array<QCheckBox*, 4> m_italicBoxes{};
    std::array<QCheckBox*, 4> m_centerBoxes{};
    std::array<QComboBox*, 4> m_sizeLists{};
    QCheckBox* m_upperRule = nullptr;
    QCheckBox* m_lowerRule = nullptr;
};

} // namespace vorlane
