#include "ui/editor/bonus_question.h"

#include "core/puzzle_record.h"
#include "ui/common/ui_text.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vorlane {

TBonusQuestion::TBonusQuestion(AppContext& context, PuzzleRecord& printCopy, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_printCopy(printCopy) {
    setWindowTitle(QStringLiteral("Bonus Question"));

    m_questionEdit = new QLineEdit(this);
    m_questionEdit->setObjectName(QStringLiteral("questionEdit"));
    m_questionEdit->setGeometry(8, 10, 441, 21);
    m_questionEdit->setMaxLength(kEditLength);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(288, 41, 78, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TBonusQuestion::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(371, 41, 78, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBonusQuestion::FormShow() {
    const QString question = FromCp1252(m_printCopy.BonusQuestion());
    // A stored question may be longer than the edit takes in typing (the puzzle editor
    // allows the whole field): it is shown whole, so that Ok without a change keeps it.
    m_questionEdit->setMaxLength(std::max<int>(kEditLength, static_cast<int>(question.size())));
    m_questionEdit->setText(question);
    m_questionEdit->setFocus();
    m_questionEdit->selectAll();
}

void TBonusQuestion::OkButtonClick() {
    // Kept as typed, spaces included; the record's field cuts it to its 150 characters.
    m_printCopy.SetBonusQuestion(ToCp1252(m_questionEdit->text()));
    accept();
}

} // namespace vorlane
