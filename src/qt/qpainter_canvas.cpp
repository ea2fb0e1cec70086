/*
 * Implements the report canvas on a QPainter. Page inches become device units by multiplying by
 * the canvas dpi, and integer colours become QColors. Pen, brush, font, text transparency and the
 * current point are kept between calls, so the Set calls and MoveTo must come before the drawing
 * calls that rely on them; each drawing call applies that state to the painter itself. Text
 * metrics are read from the painter's device and divided back into inches. Pictures are decoded
 * once per Id and cached for the life of the canvas.
 */
#include "qt/qpainter_canvas.h"

#include "qt/qt_fonts.h"
#include "qt/qt_text_metrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace vorlane {

namespace {

// Inch values are clamped to plus or minus this before scaling, and NaN and infinities become 0,
// so Qt always gets bounded coordinates.
constexpr double kMaxCoordinate = 1e6;

double Clamped(double value) {
    return std::isfinite(value) ? std::clamp(value, -kMaxCoordinate, kMaxCoordinate) : 0.0;
}

// The counter-clockwise angle in degrees of the ray from the centre of bounds through p, as
// the parameter of the inscribed ellipse (y grows downwards on the page).
double RayAngle(const QRectF& bounds, QPointF p) {
    const double rx = bounds.width() / 2;
    const double ry = bounds.height() / 2;
    const double dx = p.x() - bounds.center().x();
    const double dy = p.y() - bounds.center().y();
    if (rx <= 0 || ry <= 0 || (dx == 0 && dy == 0))
        return 0;
    // dy is negated because Qt's angles run counter-clockwise with y upward. For example, the
    // top-right corner of a 4 x 2 box gives dx/rx = 1 and -dy/ry = 1, so atan2(1, 1) = 45 degrees.
    return std::atan2(-dy / ry, dx / rx) * 180.0 / std::numbers::pi;
}

} // namespace

// Without a device the painter's dpi cannot be read, and 96 is used.
QPainterCanvas::QPainterCanvas(QPainter& painter)
    : QPainterCanvas(painter, painter.device() ? painter.device()->logicalDpiX() : 96.0) {}

// The line width starts at one printer dot in inches, which is one pixel at the printer
// resolution. LinePixels raises it to at least one pixel on coarser devices.
QPainterCanvas::QPainterCanvas(QPainter& painter, double dotsPerInch)
    : m_painter(painter), m_dpi(dotsPerInch > 0 ? dotsPerInch : 96.0),
      m_lineWidth(1.0 / QtTextMetrics::kPrinterDpi) {
    // Builds m_qfont at this device's resolution before any text is measured.
    SetFont(m_font);
}

QColor QPainterCanvas::PageColor(std::uint32_t color) {
    if ((color & 0xFF000000u) != 0) {
        // System colours: the window background and face colours, else the text colour.
        switch (color & 0xFFu) {
        case 5:  // window
        case 14: // highlighted text
            return Qt::white;
        case 15: // button face
        case 4:  // menu
            return QColor(192, 192, 192);
        default:
            return Qt::black;
        }
    }
    // Otherwise the low byte is red, the next green and the next blue: 0x0000FF is pure red and
    // 0xFF0000 is pure blue.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

double QPainterCanvas::Device(double inches) const {
    return Clamped(inches) * m_dpi;
}

double QPainterCanvas::LinePixels() const {
    // Never thinner than one device pixel: at 96 dpi a one-dot line still draws one pixel wide.
    return std::max(1.0, m_lineWidth * m_dpi);
}

double QPainterCanvas::Snap(double inches) const {
    const double device = Device(inches);
    // Lines about one pixel wide are moved to pixel centres, so an antialiased line covers one
    // pixel instead of half of two; 10.3 becomes 10.5. Wider lines keep their exact positions.
    if (LinePixels() > 1.5)
        return device;
    return std::floor(device) + 0.5;
}

void QPainterCanvas::UsePen() {
    // Square caps reach half a width past each end, so outlines drawn as separate segments close
    // at the corners.
    QPen pen(m_pen, LinePixels(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_painter.setPen(pen);
}

void QPainterCanvas::SetPaper(int code, bool portrait) {
    const InchPoint size = PaperCodeSize(code);
    // A landscape page swaps the width and height of PaperCodeSize.
    m_pageWidth = portrait ? size.X : size.Y;
    m_pageHeight = portrait ? size.Y : size.X;
}

void QPainterCanvas::SetCustomPaper(double width, double height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

void QPainterCanvas::SetFont(const FontSpec& font) {
    m_font = font;
    // Qt turns points into device units at the device's whole-number font resolution.
    const QPaintDevice* device = m_painter.device();
    const int deviceDpi = device ? device->logicalDpiY() : 0;
    // Qt scales points by the device's logical dpi, so the size is rescaled by m_dpi / deviceDpi
    // to come out at m_dpi instead. For example, 12 points on a 72-dpi device with a 1200-dpi
    // canvas is requested as 200. Without a device, the size passes through unchanged.
    const double size = deviceDpi > 0 ? font.Size * m_dpi / deviceDpi : font.Size;
    m_qfont = PageFont(font, size);
}

double QPainterCanvas::FontAscent() const {
    // Qt gives metrics in device units; dividing by m_dpi returns inches, the unit of every canvas
    // position.
    return QFontMetricsF(m_qfont, m_painter.device()).ascent() / m_dpi;
}

double QPainterCanvas::FontDescent() const {
    return QFontMetricsF(m_qfont, m_painter.device()).descent() / m_dpi;
}

double QPainterCanvas::TextWidth(std::string_view text) const {
    return QFontMetricsF(m_qfont, m_painter.device()).horizontalAdvance(PageText(text)) / m_dpi;
}

double QPainterCanvas::TextHeight(std::string_view) const {
    const QFontMetricsF metrics(m_qfont, m_painter.device());
    // The text does not matter here: every line is ascent plus descent high, and at least one
    // device unit.
    return std::max(metrics.ascent() + metrics.descent(), 1.0) / m_dpi;
}

void QPainterCanvas::SetTextTransparent(bool transparent) {
    m_transparent = transparent;
}

void QPainterCanvas::PrintText(double x, double y, std::string_view text) {
    // Font, pen and background are set only for this text and then restored, so the line pen and
    // the fill brush stay as they were.
    m_painter.save();
    m_painter.setFont(m_qfont);
    m_painter.setPen(PageColor(m_font.Color));
    // In opaque mode Qt paints the background of the text cells in the brush colour.
    m_painter.setBackgroundMode(m_transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    m_painter.setBackground(m_brush);
    // Qt takes this point as the left end of the text's baseline.
    m_painter.drawText(QPointF(Device(x), Device(y)), PageText(text));
    m_painter.restore();
}

int QPainterCanvas::XInchToDevice(double x) const {
    return static_cast<int>(std::lround(Device(x)));
}

double QPainterCanvas::XDeviceToInch(int pixels) const {
    return pixels / m_dpi;
}

void QPainterCanvas::SetPenColor(std::uint32_t color) {
    m_pen = PageColor(color);
}

void QPainterCanvas::SetBrushColor(std::uint32_t color) {
    m_brush = PageColor(color);
}

void QPainterCanvas::SetBrushSolid(bool solid) {
    m_brushSolid = solid;
}

void QPainterCanvas::MoveTo(double x, double y) {
    m_x = x;
    m_y = y;
}

void QPainterCanvas::LineTo(double x, double y) {
    UsePen();
    // Both ends are snapped, so consecutive LineTo segments meet on the same pixel centres.
    m_painter.drawLine(QPointF(Snap(m_x), Snap(m_y)), QPointF(Snap(x), Snap(y)));
    m_x = x;
    m_y = y;
}

void QPainterCanvas::FillRect(const InchRect& rect) {
    // Edges are rounded to whole device pixels so that neighbouring fills meet without gaps. An
    // empty or inverted rectangle fills nothing, and no outline is drawn.
    const int left = static_cast<int>(std::lround(Device(rect.Left)));
    const int top = static_cast<int>(std::lround(Device(rect.Top)));
    const int right = static_cast<int>(std::lround(Device(rect.Right)));
    const int bottom = static_cast<int>(std::lround(Device(rect.Bottom)));
    if (right > left && bottom > top)
        m_painter.fillRect(QRect(left, top, right - left, bottom - top), m_brush);
}

void QPainterCanvas::Ellipse(const InchRect& rect) {
    UsePen();
    // Without a solid brush, only the outline is drawn.
    m_painter.setBrush(m_brushSolid ? QBrush(m_brush) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(QRectF(QPointF(Device(rect.Left), Device(rect.Top)),
                                 QPointF(Device(rect.Right), Device(rect.Bottom))));
}

void QPainterCanvas::Arc(const InchRect& bounds, InchPoint start, InchPoint end) {
    const QRectF box(QPointF(Device(bounds.Left), Device(bounds.Top)),
                     QPointF(Device(bounds.Right), Device(bounds.Bottom)));
    const double from = RayAngle(box, QPointF(Device(start.X), Device(start.Y)));
    const double to = RayAngle(box, QPointF(Device(end.X), Device(end.Y)));
    // Counter-clockwise on the page from the start ray to the end ray; equal rays make the
    // whole ellipse.
    double span = std::fmod(to - from, 360.0);
    // fmod keeps the sign of to - from. Going from 90 to 0 gives -90, and adding 360 makes a span
    // of 270.
    if (span <= 1e-9)
        span += 360.0;
    QPainterPath path;
    // Starts the path on the ellipse, so no line runs from the origin to the arc.
    path.arcMoveTo(box, from);
    path.arcTo(box, from, span);
    UsePen();
    m_painter.strokePath(path, m_painter.pen());
}

void QPainterCanvas::DrawPicture(const PictureRef& picture, const InchRect& rect) {
    if (picture.Empty())
        return;
    // Cached by Id, so a picture used by several objects is read and decoded once. A failed decode
    // is cached as a null image and never tried again.
    auto found = m_pictures.find(picture.Id);
    if (found == m_pictures.end()) {
        // Opened by its bytes: Qt cannot name a file whose name is not UTF-8.
        std::ifstream file(picture.Path, std::ios::binary);
        // A file that cannot be opened yields no bytes, and therefore a null image.
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        found = m_pictures.emplace(picture.Id, QImage::fromData(QByteArray::fromStdString(bytes)))
                    .first;
    }
    if (found->second.isNull())
        return;
    m_painter.save();
    // Smooth scaling applies only to this picture; restore brings back the earlier hints.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(QRectF(QPointF(Device(rect.Left), Device(rect.Top)),
                               QPointF(Device(rect.Right), Device(rect.Bottom))),
                        found->second);
    m_painter.restore();
}

} // namespace vorlane
