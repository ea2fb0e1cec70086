/*
 * Shows one candidate puzzle enlarged in a fixed-size dialog. The constructor copies the record
 * and lays out the picture and the exit button. FormShow then hands the copy to the picture and
 * puts focus on the button.
 */
#include "ui/generate/blow_it_up.h"

#include "ui/generate/puzzle_picture.h"

#include <QPushButton>

namespace vorlane {

TBlowItUp::TBlowItUp(AppContext& context, const PuzzleRecord& candidate, const QString& caption,
                     QWidget* parent)
    : VorlaneDialog(context, 515, 419, parent), m_candidate(candidate) {
    setWindowTitle(caption);

    m_picture = new PuzzlePicture(this);
    m_picture->setObjectName(QStringLiteral("puzzlePicture"));
    m_picture->setGeometry(4, 2, 411, 411);

    // "E&xit" is also the Esc button: QDialog sends Esc to reject().
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setGeometry(425, 386, 84, 25);
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void TBlowItUp::FormShow() {
    m_picture->SetPuzzle(&m_candidate);
    // SetPuzzle gives any picture holding a puzzle StrongFocus. Turning that off here keeps
    // keyboard focus on the exit button.
    m_picture->setFocusPolicy(Qt::NoFocus);
    findChild<QPushButton*>(QStringLiteral("exitButton"))->setFocus();
}

} // namespace vorlane
