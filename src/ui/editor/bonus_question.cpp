#include "ui/editor/bonus_question.h"

#include "core/puzzle_record.h"
#include "ui/common/ui_text.h"

#include <QLineEdit>
#include <QPushButton>

namespace vorlane {

TBonusQuestion::TBonusQuestion(AppContext& context, PuzzleRecord& printCopy, QWidget* parent)
    : VorlaneDialog(context, 400, 70, parent), m_printCopy(printCopy) {
    setWindowTitle(QStringLiteral("Bonus Question"));
    m_questionEdit = new QLineEdit(this);
    m_questionEdit->setObjectName(QStringLiteral("questionEdit"));
}

void TBonusQuestion::FormShow() {}

void TBonusQuestion::OkButtonClick() {}

} // namespace vorlane
