/*
 * Draws a puzzle's letter grid scaled to a widget and turns clicks, Space and Tab focus into
 * Chosen and Enlarge signals. PuzzlePicture keeps its own copy of the record. Without one, it
 * paints only the button face, cannot take focus and emits nothing.
 */
#include "ui/generate/puzzle_picture.h"

#include "ui/common/ui_text.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorlane {

void DrawAPuzzle(QPainter& painter, QSize area, const PuzzleRecord& puzzle) {
    const int width = puzzle.UsedWidth();
    const int height = puzzle.UsedHeight();
    // One pixel less than the cell that fits. Example: a 191x191 area and a 15-wide, 12-high grid
    // give min(191 / 15, 191 / 12) - 1 = min(12, 15) - 1 = 11.
    const int cell = std::min(area.width() / width, area.height() / height) - 1;
    if (cell < 1)
        return;

    // The largest point size of 20 down to 5 whose text height (the height of a line of "W",
    // not of the letter alone) is less than a cell, else 4.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(4);
    for (int size = 20; size >= 5; --size) {
        QFont trial(QStringLiteral("Arial"));
        trial.setPointSize(size);
        if (QFontMetrics(trial, painter.device()).height() < cell) {
            font = trial;
            break;
        }
    }
    painter.setFont(font);
    painter.setPen(Qt::black);

    for (int row = 1; row <= height; ++row) {
        for (int column = 1; column <= width; ++column) {
            const unsigned char letter = puzzle.WordGridCell(PuzzleRecord::CellIndex(row, column));
            // A zero byte leaves the cell in the face colour; a space gets the white box but no
            // letter.
            if (letter == 0)
                continue;
            // From ((c - 1) * cell + 1, (r - 1) * cell + 1) to (c * cell, r * cell): a line of
            // face colour stays between neighbouring cells.
            const QRect box((column - 1) * cell + 1, (row - 1) * cell + 1, cell - 1, cell - 1);
            painter.fillRect(box, Qt::white);
            if (letter != ' ')
                painter.drawText(box, Qt::AlignCenter,
                                 FromCp1252(std::string(1, static_cast<char>(letter))));
        }
    }
}

PuzzlePicture::PuzzlePicture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PuzzlePicture::SetPuzzle(const PuzzleRecord* puzzle) {
    // The record is copied, so the picture does not depend on the caller's object staying alive.
    m_puzzle = puzzle ? std::make_unique<PuzzleRecord>(*puzzle) : nullptr;
    setFocusPolicy(puzzle ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void PuzzlePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_puzzle)
        DrawAPuzzle(painter, size(), *m_puzzle);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PuzzlePicture::mousePressEvent(QMouseEvent* event) {
    if (m_puzzle && event->button() == Qt::LeftButton)
        emit Chosen();
    QWidget::mousePressEvent(event);
}

void PuzzlePicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is preceded by a press, so Chosen has already fired for this picture.
    if (m_puzzle && event->button() == Qt::LeftButton)
        emit Enlarge();
}

void PuzzlePicture::keyPressEvent(QKeyEvent* event) {
    // Only a bare Space enlarges; every other key, including Tab, goes on to QWidget.
    if (m_puzzle && event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Space) {
        emit Enlarge();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PuzzlePicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus gained by Tab or Backtab selects the puzzle as a click would. Focus from a mouse press
    // is left to mousePressEvent.
    if (m_puzzle &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        emit Chosen();
    // Repaints to draw or clear the dotted focus rectangle.
    update();
}

void PuzzlePicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vorlane
