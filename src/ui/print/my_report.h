#pragma once

#include "core/puzzle_record.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/print/preview_job.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vorlane {

class PageThumbnail;
class TMainWin;

// The windows the print options window opens that belong to other parts of the program.
struct PrintWindows {
    // "Change Page &Layout": the page layout list choosing the layout to print with. It
    // copies the chosen layout into the print copy and answers true; false when cancelled.
    std::function<bool(AppContext&, PuzzleRecord& printCopy, QWidget* parent)> ChooseLayout;
    // The preview of a finished report run, shown modally.
    std::function<void(AppContext&, PreviewJob job, QWidget* parent)> Preview;
};
// The windows of this build (ui/main/later_windows.cpp).
PrintWindows ProgramPrintWindows();

// "Reports": the print options of one puzzle and its print job. The window keeps its own
// copy of the puzzle (the print copy): layout, font and bonus question changes made here go
// only into it and end with the window. The options are settings, written as they change.
class TMyReport : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kFontEntries = 21;

    TMyReport(AppContext& context, const PuzzleRecord& printCopy, PrintWindows windows,
              QWidget* parent = nullptr);

    const PuzzleRecord& PrintCopy() const { return m_printCopy; }
    // The print copy's object bound to font menu entry i (1..21), 0 when the entry is unused.
    int FontEntryObject(int i) const;
    QMenu* FontMenu() const { return m_fontMenu; }

    void InitPageLay();
    void EnableDisable();
    // The print job of "&View/Print".
    void DoIt();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void DrawPageBox();
    void ChangePageLayoutClick();
    void ChangeFontsClick();
    void ChangeTheFont(int entry);
    void ChangeBonusClick();
    void WordOptionClick(int option);
    void NumberFieldChange(QLineEdit* field, std::int32_t& setting);
    void SetNumberField(QLineEdit* field, std::int32_t value);

    PuzzleRecord m_printCopy;
    PrintWindows m_windows;
    QCheckBox* m_useGrid;
    QCheckBox* m_lowerCase;
    QLineEdit* m_numColumns;
    QCheckBox* m_partTitle;
    QCheckBox* m_partBody;
    QCheckBox* m_partWords;
    QCheckBox* m_partBonus;
    QCheckBox* m_answerKey;
    std::array<QRadioButton*, 4> m_wordOptions{};
    QCheckBox* m_cluesUnder;
    QLineEdit* m_firstLets;
    QLineEdit* m_lastLets;
    QCheckBox* m_partialUnder;
    QPushButton* m_changeLayout;
    QPushButton* m_changeFonts;
    QWidget* m_menuBar = nullptr;
    PageThumbnail* m_thumbnail;
    QMenu* m_fontMenu;
    std::array<QAction*, kFontEntries> m_fontActions{};
    std::array<int, kFontEntries> m_fontObjects{};
};

// The main window's Print: the print options window on its own copy of the record.
void OpenPrintOptions(TMainWin& main, const PuzzleRecord& printCopy);

} // namespace vorlane
