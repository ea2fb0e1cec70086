#pragma once

#include "layouts/page_design.h"
#include "layouts/page_layout_record.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

namespace vorlane {

// The pictures of a layout's bitmap objects, by the file name the record gives; a null image
// stands for a file that could not be read, which is drawn as a placeholder.
using BitmapPictures = std::map<std::string, QImage>;

// The page of the page designer, one widget pixel per design pixel: every object drawn as a
// labelled block of its kind, the handles of the selected object and the frame of a drag.
// Mouse and key input goes to the designer through the signals.
class PageImage : public QWidget {
    Q_OBJECT
public:
    PageImage(const PageLayoutRecord& layout, const BitmapPictures& pictures,
              QWidget* parent = nullptr);

    void SetSelected(int k);
    int Selected() const { return m_selected; }
    // The rubber band of a drag, or none.
    void SetFrame(std::optional<DesignRect> frame);
    std::optional<DesignRect> Frame() const { return m_frame; }

signals:
    void Pressed(QPoint at, Qt::MouseButton button);
    void Moved(QPoint at, Qt::MouseButtons buttons);
    void Released(QPoint at, Qt::MouseButton button);
    // Enter or Space on the page: what a click at the page's visible corner would do.
    void PlaceKey();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const PageLayoutRecord& m_layout;
    const BitmapPictures& m_pictures;
    int m_selected = 0;
    std::optional<DesignRect> m_frame;
};

// Paints one object as the designer shows it.
void DrawDesignObject(QPainter& painter, const PageObject& object, const BitmapPictures& pictures,
                      QSize page);

} // namespace vorlane
