#pragma once

#include "render/report_canvas.h"
#include "render/report_stream.h"

#include <map>
#include <string>
#include <string_view>

namespace vorlane {

// A report canvas that writes the page as an SVG 1.1 document: text stays text (with its
// font family, size, weight, style and colour), lines, rectangles, ellipses and arcs stay
// vectors, and pictures are embedded in the file. One user unit is a pixel of 96 per inch;
// the document's width and height are the paper's, in inches. Measurements come from the
// metrics it is given (a reference device), which must outlive it.
class SvgCanvas : public ReportCanvas {
public:
    static constexpr double kUnitsPerInch = 96.0;

    explicit SvgCanvas(const TextMetrics& metrics) : m_metrics(metrics) {}

    // The whole document as UTF-8 text; title is the document's title (Windows-1252).
    std::string Document(std::string_view title) const;

    void SetPaper(int code, bool portrait) override;
    void SetCustomPaper(double width, double height) override;
    double PageWidth() const override { return m_pageWidth; }
    double PageHeight() const override { return m_pageHeight; }
    void SetFont(const FontSpec& font) override { m_font = font; }
    double FontAscent() const override { return m_metrics.Ascent(m_font); }
    double FontDescent() const override { return m_metrics.Descent(m_font); }
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void SetTextTransparent(bool transparent) override { m_transparent = transparent; }
    void PrintText(double x, double y, std::string_view text) override;
    int XInchToDevice(double x) const override;
    double XDeviceToInch(int pixels) const override;
    void SetPenColor(std::uint32_t color) override { m_pen = color; }
    void SetBrushColor(std::uint32_t color) override { m_brush = color; }
    void SetBrushSolid(bool solid) override { m_brushSolid = solid; }
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void FillRect(const InchRect& rect) override;
    void Ellipse(const InchRect& rect) override;
    void Arc(const InchRect& bounds, InchPoint start, InchPoint end) override;
    void DrawPicture(const PictureRef& picture, const InchRect& rect) override;

private:
    // Starts an element; consecutive lines of one colour share one path until then.
    std::string& Element();
    void FlushLines();

    const TextMetrics& m_metrics;
    double m_pageWidth = 8.5;
    double m_pageHeight = 11.0;
    FontSpec m_font;
    bool m_transparent = true;
    std::uint32_t m_pen = 0;
    std::uint32_t m_brush = 0xFFFFFF;
    bool m_brushSolid = true;
    double m_x = 0;
    double m_y = 0;
    std::string m_body;
    // The open path of lines: its colour, its data and where its last line ended.
    std::string m_lines;
    std::uint32_t m_linesColor = 0;
    InchPoint m_linesEnd;
    // Pictures already embedded, by id; 0 when the file could not be embedded.
    std::map<int, int> m_pictures;
};

// The page of a report stream as an SVG document, drawn by playing the stream.
std::string PageSvg(const ReportStream& stream, const TextMetrics& metrics, std::string_view title);

// The colour a page colour (0x00BBGGRR, or a Windows system colour) is drawn in, "#rrggbb".
std::string SvgColor(std::uint32_t color);

} // namespace vorlane
