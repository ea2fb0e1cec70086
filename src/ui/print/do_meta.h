#pragma once

#include "render/metafile_renderer.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/print/preview_job.h"

#include <QString>

class QLabel;
class QPushButton;

namespace vorlane {

// "Metafile Creation": draws the previewed page again into a Windows metafile (WMF) or
// enhanced metafile (EMF) from the render results of its report run, and saves it.
class TDoMeta : public VorlaneDialog {
    Q_OBJECT
public:
    TDoMeta(AppContext& context, const PreviewJob& job, MetafileKind kind, const QString& path,
            QWidget* parent = nullptr);

    // True once the file is written.
    bool Created() const { return m_created; }

protected:
    void FormShow() override;

private:
    void WriteTheMetafile();

    const PreviewJob& m_job;
    MetafileKind m_kind;
    QString m_path;
    QLabel* m_statusLabel;
    QPushButton* m_okButton;
    bool m_created = false;
};

} // namespace vorlane
