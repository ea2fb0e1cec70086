/*
 * Writes the previewed page to a WMF or EMF file while a small window says so, then offers Ok. The
 * constructor builds the window with its Ok button hidden and disabled. FormShow clears m_created,
 * runs WriteTheMetafile through RunCommand with the context's prompter, and shows and enables Ok
 * only if m_created was set. WriteTheMetafile sets m_created only after the bytes reached the
 * file, so a failed write leaves the status text unchanged and Ok hidden.
 */
#include "ui/print/do_meta.h"

#include "core/safe_file.h"
#include "qt/qt_text_metrics.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"

#include <QLabel>
#include <QPushButton>

namespace vorlane {

TDoMeta::TDoMeta(AppContext& context, const PreviewJob& job, MetafileKind kind, const QString& path,
                 QWidget* parent)
    : VorlaneDialog(context, 300, 90, parent), m_job(job), m_kind(kind), m_path(path) {
    setWindowTitle(QStringLiteral("Metafile Creation"));

    m_statusLabel = new QLabel(QStringLiteral("Creating Metafile...  Please Wait."), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setGeometry(8, 12, 284, 24);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFont(DesignFont(true));

    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(112, 56, 75, 25);
    m_okButton->setDefault(true);
    // Hidden and disabled until FormShow sees the file written, so Enter cannot close the window
    // before that.
    m_okButton->hide();
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TDoMeta::FormShow() {
    m_okButton->hide();
    m_okButton->setEnabled(false);
    // Cleared before each run, so Created() and the Ok button reflect only this showing's write.
    m_created = false;
    RunCommand(Prompts(), [this] { WriteTheMetafile(); });
    if (!m_created)
        return;
    m_statusLabel->setText(QStringLiteral("Metafile Created"));
    m_okButton->setEnabled(true);
    m_okButton->show();
    m_okButton->setFocus();
}

void TDoMeta::WriteTheMetafile() {
    if (m_job.PrintCopy == nullptr)
        return;
    // Measured at the metafile's own 96 pixels per inch, the lists break as the report run
    // decided; scrambled words are drawn anew.
    const QtTextMetrics metrics(kMetafilePixelsPerInch);
    const std::string bytes = WriteMetafile(*m_job.PrintCopy, m_job.Options, m_job.Page.Run.Results,
                                            metrics, Context().random, m_kind);
    const std::string path = ToPath(m_path);
    // AtomicWriteFile takes the path converted from the QString; on failure the user is told and
    // m_created stays false.
    if (!AtomicWriteFile(path, bytes)) {
        Prompts().Inform(QStringLiteral("Unable to create ") + m_path + QStringLiteral("."),
                         QStringLiteral("Error"));
        return;
    }
    m_created = true;
}

} // namespace vorlane
