#include "core/puzzle_record.h"
#include "ui/generate/puzzle_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// A side x side grid with the widest letter in every cell.
PuzzleRecord AllW(int side) {
    PuzzleRecord puzzle;
    puzzle.SetGridWidth(static_cast<std::int16_t>(side));
    puzzle.SetGridHeight(static_cast<std::int16_t>(side));
    for (int row = 1; row <= side; ++row)
        for (int column = 1; column <= side; ++column)
            puzzle.SetWordGridCell(PuzzleRecord::CellIndex(row, column), 'W');
    return puzzle;
}

} // namespace

// The lines of face colour between the cells stay clear: every letter is drawn inside its own
// cell, in the result window's pictures and in the enlarged view.
TEST(DrawAPuzzle, LettersStayInsideTheirCells) {
    const QColor face(212, 208, 200);
    for (const int picture : {191, 411}) {
        for (const int side : {5, 12, 15, 20}) {
            SCOPED_TRACE(testing::Message() << side << " cells in " << picture);
            QImage image(picture, picture, QImage::Format_RGB32);
            image.fill(face);
            {
                QPainter painter(&image);
                DrawAPuzzle(painter, image.size(), AllW(side));
            }
            const int cell = picture / side - 1;
            int dark = 0;
            for (int line = 0; line <= side; ++line)
                for (int along = 0; along < side * cell; ++along) {
                    dark += image.pixelColor(line * cell, along) != face;
                    dark += image.pixelColor(along, line * cell) != face;
                }
            EXPECT_EQ(dark, 0);
            // And the letters are there: the middle of the first cell is not plain white.
            bool inked = false;
            for (int y = 1; y < cell; ++y)
                for (int x = 1; x < cell; ++x)
                    inked = inked || image.pixelColor(x, y) != QColor(Qt::white);
            EXPECT_TRUE(inked);
        }
    }
}
