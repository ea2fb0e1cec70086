#include "ui/print/book_progress.h"

#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "ui/common/app_context.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vorlane {

TBookProgress::TBookProgress(AppContext& context, const CollectionFile& file,
                             std::vector<int> records, BookOptions options, int puzzles,
                             QWidget* parent)
    : VorlaneDialog(context, 320, 120, parent), m_file(file), m_records(std::move(records)),
      m_options(std::move(options)), m_puzzles(std::max(1, puzzles)) {
    setObjectName(QStringLiteral("bookProgressWindow"));
    setWindowTitle(QStringLiteral("Making Book"));

    m_statusLabel = new QLabel(StatusText(m_options.AnswerKeys, 0, m_puzzles), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setGeometry(8, 8, 304, 20);
    m_statusLabel->setAlignment(Qt::AlignCenter);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setGeometry(8, 36, 304, 22);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);

    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(122, 78, 75, 25);
    m_cancelButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this, &TBookProgress::reject);
}

TBookProgress::~TBookProgress() = default;

QString TBookProgress::StatusText(AnswerKeyPlacement placement, int done, int puzzles) {
    puzzles = std::max(1, puzzles);
    int puzzle = done + 1;
    bool key = false;
    switch (placement) {
    case AnswerKeyPlacement::None:
        break;
    case AnswerKeyPlacement::Pages:
        puzzle = done / 2 + 1;
        key = done % 2 == 1;
        break;
    case AnswerKeyPlacement::End:
        key = done >= puzzles;
        puzzle = key ? done - puzzles + 1 : done + 1;
        break;
    }
    puzzle = std::clamp(puzzle, 1, puzzles);
    return QStringLiteral("%1 %2 of %3")
        .arg(key ? QStringLiteral("Answer Key") : QStringLiteral("Puzzle"))
        .arg(puzzle)
        .arg(puzzles);
}

void TBookProgress::FormShow() {
    m_cancelButton->setFocus();
    // The book is drawn once the window is up, so that it shows while the pages are made.
    QTimer::singleShot(0, this, &TBookProgress::FormActivate);
}

bool TBookProgress::Step(int done, int total) {
    // The book may leave out more puzzles than were counted before it began.
    if (total > 0)
        m_puzzles =
            std::max(1, m_options.AnswerKeys == AnswerKeyPlacement::None ? total : total / 2);
    m_bar->setRange(0, std::max(1, total));
    m_bar->setValue(std::clamp(done, 0, std::max(1, total)));
    m_statusLabel->setText(StatusText(m_options.AnswerKeys, done, m_puzzles));
    // Each page gives the window a turn, so that Cancel and the close box are heard.
    QApplication::processEvents();
    return !m_cancelled;
}

void TBookProgress::FormActivate() {
    // A window closed before its run began makes no book.
    if (m_running || m_finished || m_cancelled || !isVisible())
        return;
    m_running = true;
    QApplication::processEvents();
    if (!m_cancelled) {
        const QtTextMetrics metrics;
        const FilePictureLoader pictures;
        try {
            m_book = MakeBook(m_file, m_records, Context().settings, m_options, metrics, pictures,
                              Context().random,
                              [this](int done, int total) { return Step(done, total); });
            m_cancelled = m_cancelled || m_book.Cancelled;
        } catch (...) {
            // Reported by the command once the window is gone: an exception must not cross
            // the event loop.
            m_failure = std::current_exception();
            m_cancelled = true;
        }
    }
    m_running = false;
    m_finished = true;
    if (m_cancelled)
        QDialog::reject();
    else
        accept();
}

void TBookProgress::reject() {
    // Cancel, Esc and the close box stop a book that is being drawn at the next page; the
    // window closes once it stopped.
    m_cancelled = true;
    if (!m_running)
        QDialog::reject();
}

} // namespace vorlane
