#pragma once

#include "core/puzzle_record.h"
#include "editor/puzzle_input.h"
#include "ui/common/vorlane_dialog.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolButton;

namespace vorlane {

class TMainWin;
class TWordList;
class ShapePanel;
class PageThumbnail;

// The editor's commands that open windows of other parts of the program, kept in one place
// so that a window not built yet answers in one sentence.
struct EditorWindows {
    // "Change La&yout": the page layout list choosing the puzzle's layout; it puts the
    // chosen layout into the working record and redraws the thumbnail (DrawPageBox).
    std::function<void(TWordList&)> ChangeLayout;
    std::function<void(TWordList&)> SpellCheck;
    std::function<void(TWordList&)> Thesaurus;
    std::function<void(TWordList&)> ImportWords;
    std::function<void(TWordList&)> ExportWords;
};
// The windows of this build (ui/main/later_windows.cpp, beside the main window's own).
EditorWindows ProgramEditorWindows();

// The puzzle editor "Word List Input" on the main window's working record: create mode
// (New, Copy) builds a new grid with Create; modify mode keeps the grid and words and saves
// the texts, phrase and page layout over the puzzle's record.
class TWordList : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 632;
    static constexpr int kDesignHeight = 444;
    static constexpr int kRows = PuzzleRecord::kMaxWords;
    enum Column { kCountColumn = 0, kPlacedColumn = 1, kWordColumn = 2, kClueColumn = 3 };

    TWordList(TMainWin& main, const QString& caption,
              EditorWindows windows = ProgramEditorWindows(), QWidget* parent = nullptr);
    ~TWordList() override;

    TMainWin& Main() { return m_main; }
    bool CreateMode() const { return m_createMode; }

    // The grid's cells by (column, row), rows 1..330; outside the grid the text is empty.
    // The clue column keeps its texts while it is hidden.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // The grid's current row 1..330, or 0 when no cell is current.
    int CurrentRow() const;

    // The window's texts as the engine takes them.
    PuzzleInput Input() const;
    int GetWordCount() const;
    void SetValues();
    bool PuzzleChanged();
    // Redraws the page thumbnail from the working record's page layout.
    void DrawPageBox();

protected:
    void FormShow() override;

private:
    void BuildTopRow();
    void BuildWordsPanel();
    void BuildOptionPanels();
    void BuildShapeLayoutAndButtons();

    void AdjustWordClues();
    void UseCluesClick();
    void DeleteClueClick();
    void DeleteAllClueClick();
    void CreateItClick();
    void SaveButtonClick();
    // Refuses an empty title or category with its message and focus.
    bool TitleAndCategoryGiven();
    // Writes the working record over the puzzle's record; false when the file could not be
    // opened.
    bool SaveIt();
    void CommitGridEdit();
    void CancelClick();
    void ApplyLanguageButtons(bool cluesOn);
    void DirectionChanged(int which, bool fromArrow);
    // Moves the focus out of the grid, forward or back (Ctrl+Tab, Ctrl+Shift+Tab), since Tab
    // itself moves between cells.
    void LeaveGrid(bool forward);
    double Ratio() const;

    TMainWin& m_main;
    EditorWindows m_windows;
    bool m_createMode;
    std::unique_ptr<PuzzleRecord> m_puzzleAtOpen;
    bool m_spellAllowed = true;
    bool m_thesaurusAllowed = true;

    QLineEdit* m_title = nullptr;
    QComboBox* m_category = nullptr;
    QGroupBox* m_wordsPanel = nullptr;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_useClues = nullptr;
    std::array<QPushButton*, 7> m_panelButtons{}; // delete, delete all, spell, thes, import,
                                                  // export, phrase
    QPushButton* m_intChars = nullptr;
    std::array<QCheckBox*, 8> m_directionBoxes{};
    std::array<QToolButton*, 8> m_directionArrows{};
    QSlider* m_integration = nullptr;
    QLineEdit* m_attempts = nullptr;
    QCheckBox* m_shrink = nullptr;
    QPushButton* m_create = nullptr;
    ShapePanel* m_shapePanel = nullptr;
    PageThumbnail* m_thumbnail = nullptr;
    QPushButton* m_changeLayout = nullptr;
    QLineEdit* m_bonus = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

// Opens the editor modally on the working record, as the main window's New, Modify and Copy
// do.
void OpenPuzzleEditor(TMainWin& main, const QString& caption);

} // namespace vorlane
