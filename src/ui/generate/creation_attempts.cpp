/*
 * Runs a multi-attempt puzzle build inside a modal progress window and reports each attempt as it
 * starts. FormShow defers the run with a zero-delay timer so the window is painted first.
 * FormActivate then calls the run with callbacks that update the status line and process pending
 * events, which is how the Abort click, Esc and the close button get through. Until m_finished is
 * set, reject and closeEvent only raise m_abort.
 */
#include "ui/generate/creation_attempts.h"

#include "ui/common/app_context.h"
#include "ui/common/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace vorlane {

namespace {

// The button's caption doubles as the run state: CancelClick compares against it to tell Abort
// from Ok.
const QString kAbortCaption = QStringLiteral("&Abort");

} // namespace

TCreationAttempts::TCreationAttempts(AppContext& context, Run run, QWidget* parent)
    : VorlaneDialog(context, 323, 106, parent), m_run(std::move(run)) {
    setWindowTitle(QStringLiteral("Building Puzzles"));

    m_button = new QPushButton(kAbortCaption, this);
    m_button->setObjectName(QStringLiteral("abortButton"));
    m_button->setGeometry(125, 76, 80, 21);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &TCreationAttempts::CancelClick);
}

void TCreationAttempts::FormShow() {
    m_abort = false;
    m_button->setFocus();
    // The run starts once the window is up, from its own event loop.
    QTimer::singleShot(0, this, &TCreationAttempts::FormActivate);
}

void TCreationAttempts::FormActivate() {
    // FormShow can schedule this more than once; the guard keeps the run from starting twice.
    if (m_started)
        return;
    m_started = true;
    m_running = true;

    BuildProgress progress;
    progress.AttemptStarted = [this](int attempt) {
        m_line1 = QStringLiteral("Creation Attempt #%1").arg(attempt);
        // repaint rather than update draws at once, because the run keeps the event loop busy
        // until the callback returns.
        repaint();
        HandlePendingMessages();
    };
    progress.AbortRequested = [this] {
        // Events are processed before m_abort is read, so a click or Esc made during the attempt
        // has already set it.
        HandlePendingMessages();
        const bool abort = m_abort;
        HandlePendingMessages();
        return abort;
    };
    m_outcome = m_run(progress);
    m_running = false;
    m_finished = true;

    if (m_outcome.Aborted) {
        m_line1 = QStringLiteral("Aborted on creation Attempt #%1").arg(m_outcome.LastAttempt);
    } else {
        m_line1 = QStringLiteral("Creation Attempt #%1").arg(m_outcome.LastAttempt);
        m_line2 = QStringLiteral("Completed");
        QApplication::beep();
    }
    // From here the same button closes the window through accept.
    m_button->setText(QStringLiteral("&Ok"));
    update();
}

void TCreationAttempts::HandlePendingMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TCreationAttempts::CancelClick() {
    if (m_button->text() == kAbortCaption)
        m_abort = true;
    else
        accept();
}

void TCreationAttempts::reject() {
    if (!m_finished) {
        m_abort = true;
        return;
    }
    VorlaneDialog::reject();
}

void TCreationAttempts::closeEvent(QCloseEvent* event) {
    if (!m_finished) {
        m_abort = true;
        event->ignore();
        return;
    }
    VorlaneDialog::closeEvent(event);
}

void TCreationAttempts::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double ratio = ScaleRatio(Context().factor);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, qRound(19 * ratio)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Positions are the top left corners of the texts, in design pixels.
    const QFontMetrics metrics(font);
    auto draw = [&](const QString& text, int x, int y) {
        painter.drawText(qRound(x * ratio), qRound(y * ratio) + metrics.ascent(), text);
    };
    // The aborted line is longer, so it starts at 25 instead of 75 design pixels.
    draw(m_line1, m_line1.contains(QStringLiteral("Aborted")) ? 25 : 75, 20);
    draw(m_line2, 115, 45);
}

} // namespace vorlane
