/*
 * Asks how many copies to print: each showing resets the field to "1" and the result to 0, and Ok
 * stores a positive count in m_result and accepts. Cancel leaves m_result at 0.
 */
#include "ui/print/num_copies.h"

#include "core/text.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorlane {

TNumCopies::TNumCopies(AppContext& context, QWidget* parent)
    : VorlaneDialog(context, 209, 68, parent) {
    setWindowTitle(QStringLiteral("Multi-Copies"));

    auto* label = new QLabel(QStringLiteral("Copies To Print"), this);
    label->setObjectName(QStringLiteral("copiesLabel"));
    label->setGeometry(8, 9, 100, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_copiesEdit = new QLineEdit(this);
    m_copiesEdit->setObjectName(QStringLiteral("copiesEdit"));
    m_copiesEdit->setGeometry(114, 9, 40, 21);
    // At most three characters, so the largest count that can be typed is 999.
    m_copiesEdit->setMaxLength(3);
    label->setBuddy(m_copiesEdit);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(24, 38, 75, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TNumCopies::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(110, 38, 75, 23);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TNumCopies::FormShow() {
    m_result = 0;
    m_copiesEdit->setText(QStringLiteral("1"));
    m_copiesEdit->setFocus();
    m_copiesEdit->selectAll();
}

void TNumCopies::OkButtonClick() {
    // The text is converted, trimmed and read as a whole number; any result not above zero keeps
    // the window open with the field selected for a new entry.
    const int copies = ReadWholeNumber(Trim(ToCp1252(m_copiesEdit->text())));
    if (copies <= 0) {
        Prompts().Inform(QStringLiteral("Invalid number of copies entered."),
                         QStringLiteral("Error"));
        m_copiesEdit->setFocus();
        m_copiesEdit->selectAll();
        return;
    }
    m_result = copies;
    accept();
}

} // namespace vorlane
