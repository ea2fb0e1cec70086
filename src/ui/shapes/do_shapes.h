#pragma once

#include "shapes/shape_editing.h"
#include "shapes/shape_record.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/shapes/shape_editor_seam.h"

class QLineEdit;
class QPushButton;

namespace vorlane {

class ShapeGridImage;

// The shape editor "Shape Creator": draws a shape's cells with the mouse (left click toggles
// a cell, right click fills a region), shifts, inverts and undoes, and saves the shape into
// the shape file: appended for a new shape or a copy, rewritten at its index when modified.
class TDoShapes : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 584;
    static constexpr int kDesignHeight = 409;

    // start is the shape a modify or copy starts from (the current shape); a new shape
    // starts blank.
    TDoShapes(AppContext& context, ShapeEditorMode mode, const ShapeRecord& start, int recordIndex,
              QWidget* parent = nullptr);

    bool Saved() const { return m_saved; }
    const ShapeRecord& WorkingShape() const { return m_shape; }

    // The operations of the window, by their names.
    void DrawGrid();
    bool CheckWidth();
    bool CheckHeight();
    void WidthEditExit();
    void HeightEditExit();
    void TestForMatch(ShapeCell cell);
    void TestForMatchFill(ShapeCell cell);
    void LeftButtonClick();
    void UpButtonClick();
    void RightButtonClick();
    void DownButtonClick();
    void ReverseButtonClick();
    void UndoButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A width or height field checked; on success the side is set through set.
    bool CheckSide(QLineEdit* edit, const Message& refusal, void (ShapeRecord::*set)(std::int16_t));
    void SideEditExit(bool (TDoShapes::*check)(), std::int16_t (ShapeRecord::*get)() const);
    void Shift(ShapeShift direction);
    // Keeps the shape before a shift or fill for Undo.
    void KeepForUndo();
    void ImgMouseDown(ShapeClicks::Button button, QPoint point);
    void ImgMouseUp(ShapeClicks::Button button, QPoint point);

    ShapeEditorMode m_mode;
    ShapeRecord m_start;
    int m_recordIndex;
    ShapeRecord m_shape;
    ShapeRecord m_undo;
    ShapeClicks m_clicks;
    bool m_saved = false;
    bool m_checking = false;

    ShapeGridImage* m_image;
    QLineEdit* m_titleEdit;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    QPushButton* m_undoButton;
    QPushButton* m_cancelButton;
};

// Runs the shape editor modally; true when it saved the shape.
bool DoShapes(AppContext& context, ShapeEditorMode mode, const ShapeRecord& start, int recordIndex,
              QWidget* parent);

} // namespace vorlane
