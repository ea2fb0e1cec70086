/*
 * Chooses between the American and British thesaurus for one look-up and runs it; it also holds
 * the editor's thesaurus command. ThesClick opens TChooseThesCheck when the "Thesaurus" setting is
 * 3 and otherwise calls DoThesCheck directly. The dialog records each newly checked radio in "User
 * Thesaurus" (1 American, 2 British). On Ok it sets "Thesaurus" to the checked one only while
 * DoThesCheck runs and restores it afterwards. DoThesCheck opens the look-up window on the row's
 * trimmed word and writes an accepted synonym into the same row's clue cell.
 */
#include "ui/language/choose_thes_check.h"

#include "ui/common/app_context.h"
#include "ui/editor/word_list.h"
#include "ui/language/thes_suggestions.h"
#include "ui/main/main_win.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace vorlane {

TChooseThesCheck::TChooseThesCheck(TWordList& editor, int row)
    : VorlaneDialog(editor.Main().Context(), kDesignWidth, kDesignHeight, &editor),
      m_editor(editor), m_row(row) {
    setObjectName(QStringLiteral("chooseThesCheckWindow"));
    setWindowTitle(QStringLiteral("Thesaurus"));

    auto* group = new QGroupBox(this);
    group->setGeometry(8, 4, 109, 85);
    m_american = new QRadioButton(QStringLiteral("&American"), group);
    m_american->setObjectName(QStringLiteral("americanRadio"));
    m_american->setGeometry(10, 18, 90, 20);
    m_british = new QRadioButton(QStringLiteral("&British"), group);
    m_british->setObjectName(QStringLiteral("britishRadio"));
    m_british->setGeometry(10, 48, 90, 20);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(124, 12, 78, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(124, 44, 78, 25);

    // toggled also fires when FormShow checks a radio in code, so the remembered choice is
    // rewritten at that point as well.
    connect(m_american, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Context().settings.UserThesaurus = 1;
    });
    connect(m_british, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Context().settings.UserThesaurus = 2;
    });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TChooseThesCheck::FormShow() {
    const ThesaurusPresence present = PresentThesauri(m_editor.Main().Languages());
    m_american->setEnabled(present.American);
    m_british->setEnabled(present.British);
    // The thesaurus picked last time, unless it has gone; then the one that is there.
    const int last = Context().settings.UserThesaurus;
    // Any remembered value other than 2 falls to American first; for example, last = 2 with only
    // the American thesaurus present checks American.
    if (last == 2 && present.British)
        m_british->setChecked(true);
    else if (present.American)
        m_american->setChecked(true);
    else if (present.British)
        m_british->setChecked(true);
    if (m_american->isChecked())
        m_american->setFocus();
    else if (m_british->isChecked())
        m_british->setFocus();
}

void TChooseThesCheck::OkClick() {
    Settings& s = Context().settings;
    const int remembered = s.Thesaurus;
    // With neither radio checked, "Thesaurus" stays 3, a value TThesSuggestions::OpenThes opens no
    // engine for, so the look-up reports that the file was not found.
    if (m_american->isChecked())
        s.Thesaurus = 1;
    else if (m_british->isChecked())
        s.Thesaurus = 2;
    DoThesCheck(m_editor, m_row);
    s.Thesaurus = remembered;
    accept();
}

void ThesClick(TWordList& editor) {
    const int row = editor.CurrentRow();
    // Word rows are numbered from 1, as DoSpellCheck reads them, so a row of 0 or less is left
    // alone.
    if (row <= 0)
        return;
    if (editor.Main().Context().settings.Thesaurus == 3) {
        TChooseThesCheck choice(editor, row);
        choice.exec();
        return;
    }
    DoThesCheck(editor, row);
}

void DoThesCheck(TWordList& editor, int row) {
    TMainWin& main = editor.Main();
    TThesSuggestions lookUp(main.Context(), editor.Cell(TWordList::kWordColumn, row).trimmed(),
                            main.Languages(), main.Context().settings.Thesaurus, &editor);
    lookUp.exec();
    if (lookUp.Accepted())
        editor.SetCell(TWordList::kClueColumn, row, lookUp.AcceptedSynonym());
}

} // namespace vorlane
