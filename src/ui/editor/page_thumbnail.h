#pragma once

#include "layouts/page_box.h"
#include "layouts/page_layout_record.h"

#include <QSize>
#include <QWidget>

namespace vorlane {

// The page thumbnail of the editor and of the print options window: draws a page layout
// (DrawPageBox). The drawing fits the widget's current size, so it follows the window's
// scaling; until a layout is given it shows only the button-face background.
class PageThumbnail : public QWidget {
    Q_OBJECT
public:
    PageThumbnail(QSize designSize, QWidget* parent);
    void DrawPageBox(const PageLayoutRecord& layout);
    // Back to the bare background, as before any layout was given.
    void Clear();

    // What the last paint drew, in widget pixels.
    PageBoxDrawing Drawing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageLayoutRecord m_layout;
    bool m_hasLayout = false;
};

} // namespace vorlane
