#include "ui/print/report_form.h"

#include "core/random_source.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace vorlane {

namespace {

constexpr const char* kStatusFormat = "Printing Page %1";

} // namespace

TReportForm::TReportForm(AppContext& context, const PuzzleRecord& printCopy,
                         const PrintOptions& options, std::uint64_t seed, QWidget* parent)
    : VorlaneDialog(context, 364, 130, parent), m_printCopy(printCopy), m_options(options),
      m_seed(seed) {
    setWindowTitle(QStringLiteral("Report Status Screen"));

    m_statusLabel = new QLabel(QStringLiteral("Printing Status"), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setGeometry(8, 8, 348, 74);
    m_statusLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_statusLabel->setFont(DesignFont(true));

    m_button = new QPushButton(QStringLiteral("&Cancel"), this);
    m_button->setObjectName(QStringLiteral("statusButton"));
    m_button->setGeometry(144, 94, 75, 25);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &TReportForm::BitBtn1Click);
}

TReportForm::~TReportForm() = default;

const RecordedPage& TReportForm::Page() const {
    static const RecordedPage empty;
    return m_page ? *m_page : empty;
}

RecordedPage TReportForm::TakePage() {
    return m_page ? std::move(*m_page) : RecordedPage{};
}

void TReportForm::FormShow() {
    m_button->setFocus();
    // The run starts once the window is up, so that it shows while the page is drawn.
    QTimer::singleShot(0, this, &TReportForm::FormActivate);
}

void TReportForm::ShowStatus(const QString& last) {
    QString text = QString::fromLatin1(kStatusFormat).arg(1) + QStringLiteral("\n\n");
    if (!last.isEmpty())
        text += QStringLiteral("\n") + last;
    m_statusLabel->setText(text);
}

void TReportForm::FormActivate() {
    // A window closed before its run began makes no page.
    if (m_running || m_finished || m_aborted || !isVisible())
        return;
    m_running = true;
    ShowStatus(QString());
    const QtTextMetrics metrics;
    const FilePictureLoader pictures;
    RandomSource random(m_seed);
    // Each object gives the window a turn, so that Cancel and the close box are heard.
    const ReportProgress progress = [this](int) {
        QApplication::processEvents();
        return !m_aborted;
    };
    try {
        m_page = std::make_unique<RecordedPage>(
            RecordPage(m_printCopy, m_options, metrics, random, pictures, progress));
        m_aborted = m_aborted || m_page->Run.Aborted;
    } catch (...) {
        m_running = false;
        m_finished = true;
        m_aborted = true;
        m_button->setText(QStringLiteral("OK"));
        ShowStatus(QStringLiteral("Puzzle Generation Canceled!"));
        throw;
    }
    m_running = false;
    m_finished = true;
    m_button->setText(QStringLiteral("OK"));
    ShowStatus(m_aborted ? QStringLiteral("Puzzle Generation Canceled!")
                         : QStringLiteral("Puzzle Generated!"));
    // A cancelled run keeps only the missing-pictures warning, which comes before any object
    // is drawn; what did not fit is said only of a finished page.
    if (!m_aborted || m_page->Run.Aborted)
        for (const Message& warning : m_page->Run.Warnings)
            ShowMessage(Prompts(), warning);
    m_button->setFocus();
}

void TReportForm::BitBtn1Click() {
    if (m_running) {
        m_aborted = true;
        return;
    }
    accept();
}

void TReportForm::reject() {
    // Esc and the close box cancel a run that is going on; the window closes once it stopped.
    if (m_running) {
        m_aborted = true;
        return;
    }
    if (!m_finished)
        m_aborted = true;
    QDialog::reject();
}

} // namespace vorlane
