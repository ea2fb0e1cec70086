/*
 * Shows a fixed-size notice about the user manual and, when the user accepts it, hands the
 * manual's PDF to the desktop to open. The constructor places two wrapped plain-text labels and
 * two buttons at fixed coordinates. Ok runs OkButtonClick and Cancel rejects the dialog.
 * OkButtonClick resolves the manual's path through the context, reports a missing file or a failed
 * open through the prompter, and then closes the dialog as accepted.
 */
#include "ui/main/user_manual.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace vorlane {

namespace {

// Plain text keeps any characters in a notice from being read as rich-text markup, and word wrap
// lets the text break to fit the label's fixed box.
QLabel* NoticeText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// The dialog is 400 by 178 and every child is placed by absolute geometry; the labels start at x
// 12 and are 376 wide, which leaves a 12-pixel margin on each side.
TUserManual::TUserManual(AppContext& context, QWidget* parent)
    : VorlaneDialog(context, 400, 178, parent) {
    setWindowTitle(QStringLiteral("User Manual Notice"));

    NoticeText(QStringLiteral("The user manual for the Vorlane 98 is a PDF document (%1).  It "
                              "opens in the PDF viewer of your desktop; if you have none, one can "
                              "be installed from your system's software packages.")
                   .arg(QString::fromLatin1(kUserManualFile)),
               "noticeLabel", this)
        ->setGeometry(12, 12, 376, 64);
    NoticeText(QStringLiteral("The PDF viewer will allow you to view and print the user manual in "
                              "its proper format.  Click \"Ok\" below to view the manual."),
               "viewerLabel", this)
        ->setGeometry(12, 84, 376, 48);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(118, 142, 80, 25);
    // As the default button, Ok is the one the Enter key presses.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TUserManual::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(206, 142, 80, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TUserManual::OkButtonClick() {
    const QString path = FromPath(Context().ProgramFile(kUserManualFile));
    // isFile is false both for a missing path and for a directory of that name, so either case
    // gets the "could not be located" message.
    if (QFileInfo(path).isFile()) {
        // Without a program for PDF documents the desktop opens nothing; the user learns
        // where the manual is.
        if (!Prompts().OpenDocument(path))
            Prompts().Inform(QStringLiteral("The User Manual could not be opened.  Please make "
                                            "sure a PDF viewer is installed; the manual is ") +
                                 path + QLatin1Char('.'),
                             QStringLiteral("Error"));
    } else {
        Prompts().Inform(QStringLiteral("The User Manual could not be located.  Please make sure "
                                        "the user manual was installed.  A copy is available at "
                                        "our web site."),
                         QStringLiteral("Error"));
    }
    // Reached on every branch, so the notice closes even after an error message has been shown.
    accept();
}

} // namespace vorlane
