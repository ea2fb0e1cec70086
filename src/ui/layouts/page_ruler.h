#pragma once

#include "layouts/page_design.h"

#include <QWidget>

namespace vorlane {

// A ruler beside the page: a red band 29 pixels thick with the page's units.
class PageRuler : public QWidget {
    Q_OBJECT
public:
    PageRuler(Qt::Orientation orientation, QWidget* parent = nullptr);
    // The ruler of a page extent of length pixels.
    void SetMarks(RulerMarks marks, int length);
    const RulerMarks& Marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    RulerMarks m_marks;
};

} // namespace vorlane
