/*
 * Implements a canvas that turns report drawing calls into an SVG document held in memory. Drawing
 * calls append elements to a body string in call order. Consecutive line segments of one pen
 * colour are batched into a single path, which is flushed before any other element so the paint
 * order holds. Coordinates arrive in inches and are clamped, then written as user units with at
 * most three decimals, while text measurement is left to the reference metrics. Pictures are read
 * from disk once per picture id and embedded as base64 symbols that later uses reference. Document
 * wraps the body with the page size, a white background and any pending lines, and PageSvg replays
 * a recorded stream onto a fresh canvas to get one.
 */
#include "render/svg_canvas.h"

#include "core/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace vorlane {

namespace {

// Coordinates beyond this magnitude are clamped, so a damaged value still yields a bounded number
// in the output.
constexpr double kMaxCoordinate = 1e6;
// One-pixel lines are a pixel of the screen at 100 per cent, as the preview shows them.
constexpr double kLineWidth = 1.0;

// Non-finite input becomes 0 rather than a NaN or infinity that SVG could not parse.
double Clamped(double value) {
    return std::isfinite(value) ? std::clamp(value, -kMaxCoordinate, kMaxCoordinate) : 0.0;
}

// A number with at most three decimals and no trailing zeros.
std::string Decimal(double number) {
    // Rounds to thousandths first: 1.23456 becomes 1.235 and is written "1.235", while 2.0 is
    // written "2.000" and the trimming below leaves "2".
    const double value = std::isfinite(number) ? std::round(number * 1000.0) / 1000.0 : 0.0;
    char buffer[64];
    // The zero test folds negative zero into plain 0, so the output never reads "-0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                   std::chars_format::fixed, 3);
    // If to_chars fails the text is empty, and the final check returns "0".
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text.empty() ? "0" : text;
}

// A length in inches as user units.
std::string Units(double inches) {
    return Decimal(Clamped(inches) * SvgCanvas::kUnitsPerInch);
}

// Record text as XML character data: UTF-8 with the markup characters escaped. Control
// characters XML cannot carry become spaces.
std::string XmlText(std::string_view cp1252) {
    std::string out;
    // Converting to UTF-8 first means escaping sees the output bytes; bytes of multi-byte
    // sequences are at or above 0x80 and pass through unchanged.
    for (char c : Cp1252ToUtf8(cp1252)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Tabs and newlines are below 0x20 too, so they also become spaces.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// A font name as a CSS family name: quoted, with what would end the quote left out.
std::string FontFamily(std::string_view cp1252) {
    std::string name;
    for (char c : Cp1252ToUtf8(cp1252))
        if (c != '\'' && c != '\\' && c != '"' && c != ';' && static_cast<unsigned char>(c) >= 0x20)
            name += c;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    // A name that is empty after trimming falls back to Arial, and sans-serif follows as the
    // generic fallback.
    if (name.empty())
        name = "Arial";
    return "'" + XmlText(name) + "', sans-serif";
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Encodes whole three-byte groups as four digits each; the loop stops while one or two bytes
    // remain.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // Five bytes leave two, giving three digits and one '='; four bytes leave one, giving two
    // digits and "==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The media type of a picture file by its first bytes; empty for what no reader would show.
std::string_view PictureType(std::string_view bytes) {
    // Recognised by the leading signature bytes alone; anything else yields empty and is not
    // embedded.
    if (bytes.starts_with("BM"))
        return "image/bmp";
    if (bytes.starts_with("\x89PNG"))
        return "image/png";
    if (bytes.starts_with("\xFF\xD8"))
        return "image/jpeg";
    if (bytes.starts_with("GIF8"))
        return "image/gif";
    return {};
}

// The parameter angle in radians of the ray from the centre of bounds through p, counted
// counter-clockwise on the page (y grows downwards).
double RayAngle(const InchRect& bounds, InchPoint p) {
    const double rx = bounds.Width() / 2;
    const double ry = bounds.Height() / 2;
    const double dx = p.X - (bounds.Left + rx);
    const double dy = p.Y - (bounds.Top + ry);
    // A flat box, or a point at the centre, gives angle 0 instead of dividing by zero.
    if (rx == 0 || ry == 0 || (dx == 0 && dy == 0))
        return 0;
    // Dividing by the radii gives the ellipse's parametric angle, and negating dy turns downward
    // page y into counter-clockwise angles: a point straight above the centre gives pi/2.
    return std::atan2(-dy / ry, dx / rx);
}

} // namespace

std::string SvgColor(std::uint32_t color) {
    std::uint32_t rgb = color;
    // A nonzero high byte marks a system colour index held in the low byte rather than a colour.
    if ((color & 0xFF000000u) != 0) {
        // System colours: the window background and face colours, else the text colour.
        switch (color & 0xFFu) {
        case 5:  // window
        case 14: // highlighted text
            rgb = 0xFFFFFF;
            break;
        case 15: // button face
        case 4:  // menu
            rgb = 0xC0C0C0;
            break;
        default:
            rgb = 0;
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#";
    // The low byte is written first, so the value holds red in its low byte: 0x0000FF becomes
    // "#ff0000".
    for (int shift : {0, 8, 16}) {
        const unsigned part = (rgb >> shift) & 0xFFu;
        out += kHex[part >> 4];
        out += kHex[part & 15];
    }
    return out;
}

// Batched lines are appended last without flushing, since the method is const; they end up above
// all body elements, which matches their call order.
std::string SvgCanvas::Document(std::string_view title) const {
    const std::string width = Units(m_pageWidth);
    const std::string height = Units(m_pageHeight);
    // Width and height are given in inches so the page prints at its size, while the viewBox is in
    // the user units every element is written in.
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
                      Decimal(Clamped(m_pageWidth)) + "in\" height=\"" +
                      Decimal(Clamped(m_pageHeight)) + "in\" viewBox=\"0 0 " + width + " " +
                      height + "\" xml:space=\"preserve\">\n";
    doc += "<title>" + XmlText(title) + "</title>\n";
    doc += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height +
           "\" fill=\"#ffffff\"/>\n";
    doc += m_body;
    if (!m_lines.empty())
        doc += "<path fill=\"none\" stroke=\"" + SvgColor(m_linesColor) +
               "\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"" + m_lines + "\"/>\n";
    doc += "</svg>\n";
    return doc;
}

void SvgCanvas::SetPaper(int code, bool portrait) {
    const InchPoint size = PaperCodeSize(code);
    // Landscape swaps the paper's width and height.
    m_pageWidth = portrait ? size.X : size.Y;
    m_pageHeight = portrait ? size.Y : size.X;
}

void SvgCanvas::SetCustomPaper(double width, double height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

double SvgCanvas::TextWidth(std::string_view text) const {
    return m_metrics.TextWidth(m_font, text);
}

// Every line of a font has the same height, so the text is not consulted.
double SvgCanvas::TextHeight(std::string_view) const {
    return LineHeight(m_metrics, m_font);
}

int SvgCanvas::XInchToDevice(double x) const {
    // At 96 pixels per inch, 1.5 inches gives 144.
    return static_cast<int>(std::lround(Clamped(x) * m_metrics.PixelsPerInch()));
}

double SvgCanvas::XDeviceToInch(int pixels) const {
    const double dpi = m_metrics.PixelsPerInch();
    // A zero or negative resolution gives 0 instead of dividing by it.
    return dpi > 0 ? pixels / dpi : 0.0;
}

// Writes the batched segments as one path in the colour they were drawn with, then empties the
// batch.
void SvgCanvas::FlushLines() {
    if (m_lines.empty())
        return;
    m_body += "<path fill=\"none\" stroke=\"" + SvgColor(m_linesColor) +
              "\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"" + m_lines + "\"/>\n";
    m_lines.clear();
}

// Every non-line element goes through here, so pending lines are written before it and stay
// beneath it, as in call order.
std::string& SvgCanvas::Element() {
    FlushLines();
    return m_body;
}

void SvgCanvas::PrintText(double x, double y, std::string_view text) {
    if (text.empty())
        return;
    std::string& out = Element();
    // When opaque, a rectangle in the brush colour covers the line box, which starts an ascent
    // above the baseline and is one line height tall.
    if (!m_transparent) {
        const double ascent = m_metrics.Ascent(m_font);
        out += "<rect x=\"" + Units(x) + "\" y=\"" + Units(y - ascent) + "\" width=\"" +
               Units(TextWidth(text)) + "\" height=\"" + Units(LineHeight(m_metrics, m_font)) +
               "\" fill=\"" + SvgColor(m_brush) + "\"/>\n";
    }
    // SVG places text by its baseline, so y is passed unchanged; the point size becomes user units
    // through 72 points per inch, with at least 1 point.
    out += "<text x=\"" + Units(x) + "\" y=\"" + Units(y) + "\" font-family=\"" +
           FontFamily(m_font.Name) + "\" font-size=\"" +
           Decimal(std::max(m_font.Size, 1) * kUnitsPerInch / 72.0) + "\"";
    if (m_font.Bold)
        out += " font-weight=\"bold\"";
    if (m_font.Italic)
        out += " font-style=\"italic\"";
    if (m_font.Underline || m_font.StrikeOut) {
        out += " text-decoration=\"";
        out += m_font.Underline ? (m_font.StrikeOut ? "underline line-through" : "underline")
                                : "line-through";
        out += "\"";
    }
    out += " fill=\"" + SvgColor(m_font.Color) + "\">" + XmlText(text) + "</text>\n";
}

void SvgCanvas::MoveTo(double x, double y) {
    m_x = x;
    m_y = y;
}

void SvgCanvas::LineTo(double x, double y) {
    // A pen change flushes the batch, since one path carries one stroke colour.
    if (!m_lines.empty() && m_linesColor != m_pen)
        FlushLines();
    m_linesColor = m_pen;
    // A move is emitted only when the segment does not start where the last one ended, so
    // connected lines form one continuous subpath.
    if (m_lines.empty() || m_linesEnd.X != m_x || m_linesEnd.Y != m_y)
        m_lines += (m_lines.empty() ? "M" : " M") + Units(m_x) + " " + Units(m_y);
    m_lines += " L" + Units(x) + " " + Units(y);
    m_x = x;
    m_y = y;
    m_linesEnd = {x, y};
}

void SvgCanvas::FillRect(const InchRect& rect) {
    // Empty or inverted rectangles draw nothing.
    if (!(rect.Right > rect.Left && rect.Bottom > rect.Top))
        return;
    Element() += "<rect x=\"" + Units(rect.Left) + "\" y=\"" + Units(rect.Top) + "\" width=\"" +
                 Units(rect.Width()) + "\" height=\"" + Units(rect.Height()) + "\" fill=\"" +
                 SvgColor(m_brush) + "\"/>\n";
}

void SvgCanvas::Ellipse(const InchRect& rect) {
    // A hollow brush leaves the ellipse unfilled; the outline always uses the pen colour.
    Element() += "<ellipse cx=\"" + Units((rect.Left + rect.Right) / 2) + "\" cy=\"" +
                 Units((rect.Top + rect.Bottom) / 2) + "\" rx=\"" +
                 Units(std::abs(rect.Width()) / 2) + "\" ry=\"" +
                 Units(std::abs(rect.Height()) / 2) + "\" fill=\"" +
                 (m_brushSolid ? SvgColor(m_brush) : std::string("none")) + "\" stroke=\"" +
                 SvgColor(m_pen) + "\" stroke-width=\"1\"/>\n";
}

void SvgCanvas::Arc(const InchRect& bounds, InchPoint start, InchPoint end) {
    const double rx = std::abs(bounds.Width()) / 2;
    const double ry = std::abs(bounds.Height()) / 2;
    // A flat box or a non-finite size draws nothing.
    if (!(rx > 0 && ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    const double cx = (bounds.Left + bounds.Right) / 2;
    const double cy = (bounds.Top + bounds.Bottom) / 2;
    const double from = RayAngle(bounds, start);
    const double to = RayAngle(bounds, end);
    // Counter-clockwise on the page from the start ray to the end ray; equal rays make the
    // whole ellipse.
    constexpr double kTurn = 2 * std::numbers::pi;
    // From 3pi/2 to pi/2, fmod gives -pi, which is raised to pi, so a single half-turn arc is
    // drawn.
    double span = std::fmod(to - from, kTurn);
    if (span < 0)
        span += kTurn;
    if (span <= 1e-9)
        span = kTurn;
    auto point = [&](double angle) {
        return Units(cx + rx * std::cos(angle)) + " " + Units(cy - ry * std::sin(angle));
    };
    const std::string radii = Units(rx) + " " + Units(ry);
    std::string d = "M" + point(from);
    // A whole turn is drawn as two halves: an arc cannot end where it starts.
    if (span > std::numbers::pi) {
        // Each half spans at most half a turn, so large-arc flag 0 and sweep flag 0
        // (counter-clockwise on the page) describe it.
        d += " A" + radii + " 0 0 0 " + point(from + span / 2);
        d += " A" + radii + " 0 0 0 " + point(from + span);
    } else {
        d += " A" + radii + " 0 0 0 " + point(from + span);
    }
    Element() += "<path fill=\"none\" stroke=\"" + SvgColor(m_pen) + "\" stroke-width=\"1\" d=\"" +
                 d + "\"/>\n";
}

void SvgCanvas::DrawPicture(const PictureRef& picture, const InchRect& rect) {
    if (picture.Empty())
        return;
    // The cache is keyed by picture id, so a file is read at most once per canvas; unreadable or
    // unrecognised files are recorded as 0 and skipped from then on.
    auto found = m_pictures.find(picture.Id);
    if (found == m_pictures.end()) {
        // A missing file reads as no bytes, which PictureType rejects.
        std::ifstream file(picture.Path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        const std::string_view type = PictureType(bytes);
        const int id = type.empty() ? 0 : picture.Id;
        found = m_pictures.emplace(picture.Id, id).first;
        if (id == 0)
            return;
        // Embedded once and placed by reference wherever the page shows it again.
        Element() += "<defs><symbol id=\"picture" + std::to_string(id) +
                     "\" viewBox=\"0 0 1 1\" preserveAspectRatio=\"none\"><image x=\"0\" "
                     "y=\"0\" width=\"1\" height=\"1\" preserveAspectRatio=\"none\" "
                     "xlink:href=\"data:" +
                     std::string(type) + ";base64," + Base64(bytes) + "\"/></symbol></defs>\n";
    }
    if (found->second == 0 || !(rect.Right > rect.Left && rect.Bottom > rect.Top))
        return;
    // The symbol's unit viewBox with preserveAspectRatio none lets this use element stretch the
    // picture to fill the rect exactly.
    Element() += "<use xlink:href=\"#picture" + std::to_string(found->second) + "\" x=\"" +
                 Units(rect.Left) + "\" y=\"" + Units(rect.Top) + "\" width=\"" +
                 Units(rect.Width()) + "\" height=\"" + Units(rect.Height()) + "\"/>\n";
}

std::string PageSvg(const ReportStream& stream, const TextMetrics& metrics,
                    std::string_view title) {
    // Replays the recorded stream onto a fresh canvas, so each call yields a standalone document.
    SvgCanvas canvas(metrics);
    Play(stream, canvas);
    return canvas.Document(title);
}

} // namespace vorlane
