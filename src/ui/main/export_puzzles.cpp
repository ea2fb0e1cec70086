/*
 * A dialog that exports chosen puzzles from the current collection to another file. A PuzzlePicker
 * lists the collection's puzzles and enables Save File while any are selected. Its click passes
 * the selected record numbers to SaveFileClick. That handler asks for a target, refuses the
 * current file itself, remembers the name, and runs ExportPuzzles. Only success closes the dialog
 * with accept.
 */
#include "ui/main/export_puzzles.h"

#include "core/puzzle_transfer.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QLabel>
#include <QPushButton>

namespace vorlane {

// The picker is handed m_saveFile, so that button has to exist before the picker is built.
TExportPuzzles::TExportPuzzles(AppContext& context, std::string currentPath, QWidget* parent)
    : VorlaneDialog(context, 360, 330, parent), m_currentPath(std::move(currentPath)),
      m_saveFile(new QPushButton(QStringLiteral("Save &File"), this)),
      m_picker(this, *context.prompter, QRect(12, 34, 240, 284), m_saveFile,
               transfer_messages::NoneSelectedForExport(),
               [this](const std::vector<int>& records) { SaveFileClick(records); }) {
    setWindowTitle(QStringLiteral("Export Word Search Puzzles"));

    auto* heading = new QLabel(QStringLiteral("Puzzles Available For Export"), this);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setGeometry(12, 10, 336, 16);

    m_saveFile->setObjectName(QStringLiteral("saveFileButton"));
    m_saveFile->setGeometry(264, 261, 84, 25);
    m_saveFile->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setGeometry(264, 293, 84, 25);

    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TExportPuzzles::FormShow() {
    // The list is refilled each time the dialog is shown, so it matches the file as it stands
    // then.
    m_picker.Fill(m_currentPath);
}

void TExportPuzzles::SaveFileClick(const std::vector<int>& records) {
    Settings& settings = Context().settings;
    const std::optional<QString> chosen = Prompts().SaveFile(FileDialogRequest{
        QStringLiteral("Save Word Search Puzzles"), QStringLiteral("VRLAN Files (*.VL3)|*.VL3"),
        QStringLiteral("VL3"), FromPath(settings.LastExportPuzzleFile), true});
    // Cancelling the file chooser closes the whole export window, not just the chooser.
    if (!chosen) {
        reject();
        return;
    }
    const std::string target = ToPath(*chosen);
    // Writing the current collection over itself would lose every puzzle not chosen. The
    // refused name is not remembered, so the dialog does not propose it again.
    if (SameFile(target, m_currentPath)) {
        ShowMessage(Prompts(), transfer_messages::ExportSameAsCurrentFile());
        return;
    }
    // The name is remembered before the export runs, so it is proposed again even when the write
    // fails.
    settings.LastExportPuzzleFile = target;
    switch (ExportPuzzles(m_currentPath, target, records)) {
    case TransferOutcome::Done:
        accept();
        return;
    // A full target keeps the window open with the selection intact.
    case TransferOutcome::Full:
        ShowMessage(Prompts(), transfer_messages::CollectionFull());
        return;
    case TransferOutcome::CannotOpenSource:
    case TransferOutcome::CannotOpenTarget:
        // The window stays, so that another place can be chosen.
        ShowMessage(Prompts(), transfer_messages::CannotExport());
        return;
    }
}

} // namespace vorlane
