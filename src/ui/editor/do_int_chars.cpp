/*
 * A modal dialog that assigns one character to each of the keys F1 through F12. Each key gets a
 * combo box listing the same character range. FormShow selects each list's entry from the key's
 * setting through SelectIndex. Ok writes each list's index back through GetAltKeys. Cancel only
 * rejects the dialog, so the settings change only on Ok.
 */
#include "ui/editor/do_int_chars.h"

#include "editor/international_keys.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace vorlane {

TDoIntChars::TDoIntChars(AppContext& context, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent) {
    setWindowTitle(QStringLiteral("International Characters"));

    auto* note =
        new QLabel(QStringLiteral("The function keys F1 through F12 can be assigned any number of "
                                  "international characters.  The function keys will play back the "
                                  "assigned international key in the Puzzle Creation Window."),
                   this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setGeometry(8, 8, 304, 88);
    note->setFrameShape(QFrame::StyledPanel);
    note->setFrameShadow(QFrame::Sunken);
    note->setWordWrap(true);
    note->setMargin(4);
    note->setTextFormat(Qt::PlainText);

    QStringList characters;
    // List index i shows the single Windows-1252 byte kFirstIntChar + i. The same QStringList
    // fills all twelve lists.
    for (int code = kFirstIntChar; code < kFirstIntChar + kIntCharCount; ++code)
        characters << FromCp1252(std::string(1, static_cast<char>(code)));

    for (int key = 0; key < 12; ++key) {
        // Rows are 25 design pixels apart starting at 104. F12's row starts at 379 and ends at
        // 400, inside the design height of 408.
        const int top = 104 + key * 25;
        auto* label = new QLabel(QStringLiteral("F%1").arg(key + 1), this);
        label->setObjectName(QStringLiteral("keyLabel%1").arg(key + 1));
        label->setGeometry(24, top, 30, 21);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("keyCombo%1").arg(key + 1));
        list->setGeometry(60, top, 100, 21);
        list->setEditable(false);
        list->setMaxVisibleItems(16);
        list->addItems(characters);
        label->setBuddy(list);
        m_keyLists[key] = list;
    }

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(226, 104, 78, 24);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TDoIntChars::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(226, 134, 78, 24);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Down the twelve lists, then the buttons.
    QWidget* previous = m_keyLists[0];
    // Without this chain, tab would follow creation order, which puts each label before its list.
    for (int key = 1; key < 12; ++key) {
        setTabOrder(previous, m_keyLists[key]);
        previous = m_keyLists[key];
    }
    setTabOrder(previous, ok);
    setTabOrder(ok, cancel);
}

void TDoIntChars::FormShow() {
    for (int key = 0; key < 12; ++key)
        m_keyLists[key]->setCurrentIndex(SelectIndex(Context().settings.IntKey[key]));
    m_keyLists[0]->setFocus();
}

void TDoIntChars::OkButtonClick() {
    // All twelve keys are written together. InstallInternationalKeys reads the settings at each
    // key press, so the new characters type at once.
    for (int key = 0; key < 12; ++key)
        Context().settings.IntKey[key] = GetAltKeys(m_keyLists[key]->currentIndex());
    accept();
}

} // namespace vorlane
