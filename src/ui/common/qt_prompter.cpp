/*
 * Implements Prompter with Qt: message boxes, file dialogs, a combined font-and-colour dialog, the
 * colour and printer set-up dialogs, and opening a document with the desktop's default
 * application. Every dialog is parented to Owner(), which prefers the active modal widget, so it
 * opens over whatever the user is working in. File filters in the program's pipe-separated form
 * are turned into Qt name filters by QtNameFilters before a file dialog runs. Dialogs run modally,
 * and a cancellation comes back as an empty optional or false.
 */
#include "ui/common/qt_prompter.h"

#include "ui/common/program_printer.h"
#include "ui/common/window_helpers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace vorlane {

namespace {

// Prefers an open modal dialog, so a box raised from inside it is parented to that dialog; the
// result is null when no window of the program is active.
QWidget* Owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The font dialog of the program: Qt's font chooser with a colour button, since the
// program's fonts carry a colour.
class FontAndColourDialog : public QDialog {
public:
    FontAndColourDialog(const QString& title, const FontChoice& initial, QWidget* parent)
        : QDialog(parent), m_colour(initial.Color.isValid() ? initial.Color : QColor(Qt::black)) {
        setWindowTitle(title);
        setObjectName(QStringLiteral("fontDialog"));
        auto* layout = new QVBoxLayout(this);
        // The dialog shows the face the name resolves to (Arial to Liberation Sans), at the
        // size the controls use.
        QFont shown = initial.Font;
        shown.setFamily(QFontInfo(initial.Font).family());
        shown.setPointSizeF(kDesignFontPointSize);
        m_chooser = new QFontDialog(shown, this);
        // The chooser is embedded as a child widget: NoButtons drops its own OK and Cancel, the
        // non-native variant is Qt's own widget, and Qt::Widget keeps it from opening as a
        // separate window.
        m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        m_chooser->setWindowFlags(Qt::Widget);
        // Return and Esc inside the chooser end the whole dialog.
        connect(m_chooser, &QDialog::accepted, this, &QDialog::accept);
        connect(m_chooser, &QDialog::rejected, this, &QDialog::reject);
        layout->addWidget(m_chooser);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // With ResetRole the button neither accepts nor rejects the dialog, so pressing it only
        // opens the colour dialog.
        m_colourButton = buttons->addButton(tr("&Colour..."), QDialogButtonBox::ResetRole);
        m_colourButton->setObjectName(QStringLiteral("colourButton"));
        // Must come after m_colourButton is assigned, since ShowColour uses it.
        ShowColour();
        connect(m_colourButton, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(m_colour, this, tr("Colour"));
            // A cancelled colour dialog returns an invalid colour, so the previous colour is kept.
            if (c.isValid()) {
                m_colour = c;
                ShowColour();
            }
        });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    // The family is the resolved one set at construction unless the user picked another, and the
    // size starts at kDesignFontPointSize rather than the initial font's size.
    FontChoice Choice() const { return {m_chooser->currentFont(), m_colour}; }

private:
    void ShowColour() {
        QPixmap swatch(16, 16);
        swatch.fill(m_colour);
        m_colourButton->setIcon(QIcon(swatch));
    }
    QFontDialog* m_chooser = nullptr;
    QPushButton* m_colourButton = nullptr;
    QColor m_colour;
};

} // namespace

// Example: "Text (*.TXT)|*.TXT" becomes "Text (*.TXT *.txt)".
QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts come in description and pattern pairs; a trailing description without patterns is
    // skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Listing both cases makes matching ignore case on case-sensitive file systems; a
            // pattern without letters, such as *.*, is listed only once.
            patterns << pattern.toUpper();
            if (pattern.toLower() != pattern.toUpper())
                patterns << pattern.toLower();
        }
        // The description already names the pattern; Qt reads the patterns from the
        // brackets, so they go there in both cases.
        QString text = description;
        // Everything from the last '(' onwards is dropped and replaced by the pattern list built
        // here; a description without brackets is kept whole.
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            text = text.left(open).trimmed();
        result << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

void QtPrompter::Inform(const QString& text, const QString& caption) {
    QMessageBox box(Owner());
    box.setWindowTitle(caption);
    box.setText(text);
    // The icon follows the caption, ignoring case: "Error" gives the critical icon, "Warning" the
    // warning icon, and anything else the information icon.
    const QString c = caption.toLower();
    box.setIcon(c == QStringLiteral("error")     ? QMessageBox::Critical
                : c == QStringLiteral("warning") ? QMessageBox::Warning
                                                 : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtPrompter::AskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(Owner());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Prompter::Answer QtPrompter::AskYesNoCancel(const QString& text, const QString& caption) {
    QMessageBox box(Owner());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Enter answers Yes, while Esc or closing the box gives Cancel; the default branch maps any
    // other result to Cancel as well.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompter::RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(Owner(), request.Title);
    dialog.setNameFilters(QtNameFilters(request.Filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.DefaultExtension);
    // Qt asks before overwriting by default, so the question is switched off unless the request
    // asks for it.
    if (save && !request.ConfirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The start folder comes from the first case that applies: a folder path opens that folder; a
    // file whose folder exists opens there with its name preselected; failing both, the prompter's
    // default folder is used when it is set.
    const QFileInfo initial(request.InitialPath);
    if (!request.InitialPath.isEmpty() && initial.isDir()) {
        dialog.setDirectory(initial.absoluteFilePath());
    } else if (!request.InitialPath.isEmpty() && initial.absoluteDir().exists()) {
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    } else if (!m_defaultFolder.isEmpty()) {
        dialog.setDirectory(m_defaultFolder);
    }
    // An accepted dialog with no selection counts as cancelled; otherwise the first selected file
    // is returned, and Qt has already added DefaultExtension to a name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompter::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<QString> QtPrompter::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<FontChoice> QtPrompter::ChooseFont(const QString& title, const FontChoice& initial) {
    FontAndColourDialog dialog(title, initial, Owner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

std::optional<QColor> QtPrompter::ChooseColor(const QString& title, const QColor& initial) {
    const QColor c = QColorDialog::getColor(initial, Owner(), title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPrompter::PrinterSetup() {
    // The dialog edits the object returned by ProgramPrinter() directly, so confirmed settings
    // stay on that printer.
    QPrintDialog dialog(&ProgramPrinter(), Owner());
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Setting up prints nothing: the confirming button says so.
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompter::OpenDocument(const QString& path) {
    // xdg-open says by its exit status whether any program took the document (3 or 4 when
    // none could); Qt's own call only knows whether xdg-open started. Desktops answer at
    // once; without one, xdg-open may run the viewer itself and stay until it is closed, so
    // after a short wait it counts as opened. It runs detached, through a shell that leaves
    // the status in a file, so that a viewer outlives the program.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // QTemporaryDir removes its folder when this function returns; without xdg-open on the path,
    // or without a temporary folder, the plain Qt call is used instead.
    QTemporaryDir dir;
    if (opener.isEmpty() || !dir.isValid())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    const QString status = dir.filePath(QStringLiteral("status"));
    // In the script, $0 is xdg-open, $1 the document and $2 the status path; the status is written
    // to a .part file and then renamed, so the poll below never reads a half-written number.
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("\"$0\" \"$1\" </dev/null >/dev/null 2>&1; s=$?; "
                                                 "{ echo $s >\"$2.part\" && mv \"$2.part\" "
                                                 "\"$2\"; } 2>/dev/null"),
                                  opener, path, status}))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for at most 3000 ms while the event loop is blocked, with a wait cursor
    // shown until it ends.
    while (!QFileInfo::exists(status) && waited.elapsed() < 3000)
        QThread::msleep(20);
    QApplication::restoreOverrideCursor();
    QFile answer(status);
    // No status file by the end of the wait means xdg-open is still running, which counts as
    // opened.
    if (!answer.open(QIODevice::ReadOnly))
        return true;
    // Only exit status 0 counts as success, so a status of 3 or 4 returns false.
    return answer.readAll().trimmed() == "0";
}

} // namespace vorlane
