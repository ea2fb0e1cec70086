#pragma once

#include "ui/common/vorlane_dialog.h"

#include <memory>

class QListWidget;

namespace vorlane {

class TMainWin;
class ShapeListControls;

// The shape manager "Shapes": the shape list with its picture, and New, Modify, Copy, Import,
// Export, Delete and Exit. The selection is loaded into main.CurrentShape().
class TSelectShapes : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 545;
    static constexpr int kDesignHeight = 267;

    explicit TSelectShapes(TMainWin& main, QWidget* parent = nullptr);
    ~TSelectShapes() override;

protected:
    void FormShow() override;

private:
    TMainWin& m_main;
    QListWidget* m_list = nullptr;
    std::unique_ptr<ShapeListControls> m_controls;
};

// The shape manager of the main window's shape command.
void SelectShapes(TMainWin& main);

} // namespace vorlane
