/*
 * Lets the user replace the letters in a puzzle's free cells with a hidden phrase or with fresh
 * random letters. All work is done on the HiddenPhraseChange copy of the record. FormShow fills
 * the controls from that copy's state. OkButtonClick hands the tick and the phrase to it and keeps
 * the window open while it refuses them. ChangeThePhrase runs the dialog modally and writes the
 * change back to the main window's working record afterwards.
 */
#include "ui/generate/change_the_phrase.h"

#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/main/main_win.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorlane {

TChangeThePhrase::TChangeThePhrase(AppContext& context, const PuzzleRecord& working,
                                   QWidget* parent)
    : VorlaneDialog(context, 411, 103, parent), m_change(working) {
    setWindowTitle(QStringLiteral("Hidden Puzzle Phrase"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("phrasePanel"));
    panel->setGeometry(4, 4, 403, 62);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    panel->setPalette(silver);

    m_phraseBox = new QCheckBox(QStringLiteral("&Include Hidden Phrase"), panel);
    m_phraseBox->setObjectName(QStringLiteral("includePhraseCheckBox"));
    m_phraseBox->setGeometry(6, 6, 150, 17);

    auto* note = new QLabel(QStringLiteral("(No spaces should be used)"), panel);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setGeometry(160, 6, 150, 17);
    note->setTextFormat(Qt::PlainText);

    m_countLabel = new QLabel(QStringLiteral("100 Chars"), panel);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    m_countLabel->setGeometry(314, 6, 82, 17);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_phraseEdit = new QLineEdit(panel);
    m_phraseEdit->setObjectName(QStringLiteral("phraseEdit"));
    m_phraseEdit->setGeometry(6, 32, 390, 21);
    // A placeholder limit; FormShow narrows it to the record's free cell count.
    m_phraseEdit->setMaxLength(kMaxPhraseCells);

    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(246, 72, 78, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &TChangeThePhrase::OkButtonClick);

    // QDialog sends Esc to reject(), the Cancel button's work.
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(329, 72, 78, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TChangeThePhrase::FormShow() {
    // The phrase is held as CP-1252 bytes, and FromCp1252 turns it into the text shown.
    m_phraseEdit->setText(FromCp1252(m_change.CurrentPhrase()));
    m_countLabel->setText(QString::fromStdString(m_change.CountLabel()));
    if (m_change.IncludeTickedAtStart())
        m_phraseBox->setChecked(true);
    // The edit cannot take more characters than there are free cells to fill.
    m_phraseEdit->setMaxLength(m_change.FreeCells());
    const bool enabled = m_change.PhraseEnabled();
    m_phraseEdit->setEnabled(enabled);
    m_phraseBox->setEnabled(enabled);
    if (enabled) {
        m_phraseEdit->setFocus();
    } else {
        // When no phrase is allowed, the box is cleared as well as disabled, so it never shows a
        // tick that would be ignored.
        m_phraseBox->setChecked(false);
        m_okButton->setFocus();
    }
}

void TChangeThePhrase::OkButtonClick() {
    // A disabled box counts as unticked, even if it was ticked at start.
    const bool ticked = m_phraseBox->isEnabled() && m_phraseBox->isChecked();
    // Ok returns a message when it refuses the phrase. The dialog shows it and stays open for
    // another try; otherwise it closes accepted.
    if (const auto refused =
            m_change.Ok(ticked, ToCp1252(m_phraseEdit->text()), Context().random)) {
        ShowMessage(Prompts(), *refused);
        m_phraseEdit->setFocus();
        return;
    }
    accept();
}

void ChangeThePhrase(TMainWin& main, QWidget* parent) {
    TChangeThePhrase window(main.Context(), main.WorkingRecord(), parent);
    window.exec();
    // The working record changes only after the window closes, and only if the change reports Ok
    // was pressed. Cancel or Esc leaves it as it was.
    if (window.Change().OkPressed())
        window.Change().ApplyTo(main.WorkingRecord());
}

} // namespace vorlane
