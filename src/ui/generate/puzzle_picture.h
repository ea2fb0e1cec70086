#pragma once

#include "core/puzzle_record.h"

#include <QWidget>

#include <memory>

class QPainter;

namespace vorlane {

// Draws a candidate's grid into the area (DrawAPuzzle): white cells for the shape on the face
// colour, and the placed words' letters; the free cells' letters are not shown.
void DrawAPuzzle(QPainter& painter, QSize area, const PuzzleRecord& puzzle);

// The picture of one candidate in the result window and the enlarged view. Without a puzzle it
// shows the plain face colour. With a puzzle it takes the focus by Tab and by click, so that
// the result window can be worked from the keyboard.
class PuzzlePicture : public QWidget {
    Q_OBJECT
public:
    explicit PuzzlePicture(QWidget* parent = nullptr);

    // Shows this puzzle (a copy is kept), or nothing.
    void SetPuzzle(const PuzzleRecord* puzzle);
    bool HasPuzzle() const { return m_puzzle != nullptr; }

signals:
    // A click, or the focus arriving from the keyboard.
    void Chosen();
    // A double click, or Space while it has the focus.
    void Enlarge();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<PuzzleRecord> m_puzzle;
};

} // namespace vorlane
