/*
 * Lets the user pick the language for a single spell check when the "Dictionary" setting leaves
 * the choice until check time. The constructor builds one radio button per spelling language, plus
 * Ok and Cancel. FormShow enables only the installed languages and checks one of them. Each radio
 * click stores its 1-based number in "User Dictionary". Ok sets "Dictionary" to the checked
 * language only while DoSpellCheck runs, since DoSpellCheck reads that setting, and then puts the
 * previous value back.
 */
#include "ui/language/choose_spell_check.h"

#include "ui/common/app_context.h"
#include "ui/editor/word_list.h"
#include "ui/language/spell_check_command.h"
#include "ui/main/main_win.h"

#include <QPushButton>
#include <QRadioButton>

namespace vorlane {

TChooseSpellCheck::TChooseSpellCheck(TWordList& editor)
    : VorlaneDialog(editor.Main().Context(), kDesignWidth, kDesignHeight, &editor),
      m_editor(editor) {
    setObjectName(QStringLiteral("chooseSpellCheckWindow"));
    setWindowTitle(QStringLiteral("Spell Check"));

    static constexpr std::array<std::pair<const char*, const char*>, kSpellingLanguageCount>
        kLanguages{{{"&American", "americanRadio"},
                    {"&British", "britishRadio"},
                    {"&Spanish", "spanishRadio"},
                    {"&Italian", "italianRadio"},
                    {"&French", "frenchRadio"},
                    {"&German", "germanRadio"},
                    {"&Dutch", "dutchRadio"},
                    {"S&wedish", "swedishRadio"}}};
    for (int i = 0; i < kSpellingLanguageCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        auto* radio = new QRadioButton(QString::fromLatin1(kLanguages[index].first), this);
        radio->setObjectName(QString::fromLatin1(kLanguages[index].second));
        // The radios form two columns of four, filled top to bottom: for i = 5 (German), x = 16 +
        // 96 = 112 and y = 12 + 28 = 40.
        radio->setGeometry(16 + (i / 4) * 96, 12 + (i % 4) * 28, 90, 21);
        // Languages are numbered from 1, so the radio at index i stores i + 1, the same numbering
        // FormShow compares with and OkButtonClick writes.
        connect(radio, &QRadioButton::clicked, this, [this, i] { LanguageClick(i + 1); });
        m_languages[index] = radio;
    }

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(24, 146, 78, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TChooseSpellCheck::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(115, 146, 78, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TChooseSpellCheck::FormShow() {
    const auto present = PresentSpellingLanguages(m_editor.Main().Languages());
    // "User Dictionary" holds the 1-based language of the last click, and it is only honoured when
    // that language is present.
    const int remembered = Context().settings.UserDictionary;
    QRadioButton* checked = nullptr;
    for (int i = 0; i < kSpellingLanguageCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_languages[index]->setEnabled(present[index]);
        if (i + 1 == remembered && present[index])
            checked = m_languages[index];
    }
    // A remembered language that is no longer installed gives way to the first one that is.
    for (int i = 0; !checked && i < kSpellingLanguageCount; ++i)
        if (present[static_cast<std::size_t>(i)])
            checked = m_languages[static_cast<std::size_t>(i)];
    // When no spelling language is installed, no radio is checked or focused.
    if (checked) {
        checked->setChecked(true);
        checked->setFocus();
    }
}

void TChooseSpellCheck::LanguageClick(int language) {
    Context().settings.UserDictionary = language;
}

void TChooseSpellCheck::OkButtonClick() {
    Settings& settings = Context().settings;
    // The old value is restored after the check so that the choose-at-check-time setting is still
    // there for the next spell check.
    const int remembered = settings.Dictionary;
    for (int i = 0; i < kSpellingLanguageCount; ++i)
        if (m_languages[static_cast<std::size_t>(i)]->isChecked())
            settings.Dictionary = i + 1;
    DoSpellCheck(m_editor);
    settings.Dictionary = remembered;
    accept();
}

} // namespace vorlane
