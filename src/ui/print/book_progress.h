#pragma once

#include "core/collection_file.h"
#include "render/puzzle_book.h"
#include "ui/common/vorlane_dialog.h"

#include <exception>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vorlane {

// "Making Book": draws the pages of a book as it opens, showing a bar and the puzzle being
// drawn, and offering Cancel, which stops the book between two pages. Closes by itself when
// the book is made or cancelled.
class TBookProgress : public VorlaneDialog {
    Q_OBJECT
public:
    // puzzles is the number of puzzles the book will hold (its generated ones).
    TBookProgress(AppContext& context, const CollectionFile& file, std::vector<int> records,
                  BookOptions options, int puzzles, QWidget* parent = nullptr);
    ~TBookProgress() override;

    // True unless every page was drawn.
    bool Cancelled() const { return !m_finished || m_cancelled; }
    Book TakeBook() { return std::move(m_book); }
    // A failure of the run (a collection that cannot be read), for the command to report
    // once the window is closed.
    std::exception_ptr Failure() const { return m_failure; }

    // The text under the bar while the page after done is drawn.
    static QString StatusText(AnswerKeyPlacement placement, int done, int puzzles);

protected:
    void FormShow() override;
    void reject() override;

private:
    void FormActivate();
    bool Step(int done, int total);

    const CollectionFile& m_file;
    std::vector<int> m_records;
    BookOptions m_options;
    int m_puzzles;
    QLabel* m_statusLabel;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
    Book m_book;
    std::exception_ptr m_failure;
    bool m_running = false;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace vorlane
