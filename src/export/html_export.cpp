/*
 * Builds the HTML page that shows an exported puzzle picture and writes it beside that picture.
 * HtmlOptions moves between the settings and the options window through a table of member
 * pointers, so one copy loop in each direction serves all four header and footer blocks.
 * HtmlExportBytes lays out the title, two headers, an optional rule, the picture, another optional
 * rule and two footers. The picture's name comes from the HTML file's name, so the two sit in the
 * same folder with the same stem.
 */
#include "export/html_export.h"

#include "core/safe_file.h"
#include "core/text.h"

#include <algorithm>
#include <filesystem>

namespace vorlane {

namespace {

// Every generated line ends in CR LF, the last one included.
constexpr const char* kLineEnd = "\r\n";

// Member pointers to the five settings of one block, so that the same loop body can read or write
// any of the four blocks.
struct BlockKeys {
    std::string Settings::*Text;
    bool Settings::*Bold;
    bool Settings::*Italic;
    bool Settings::*Center;
    std::int32_t Settings::*Size;
};

// In the order of HtmlOptions::Blocks.
constexpr std::array<BlockKeys, 4> kBlockKeys = {{
    {&Settings::FirstHeader, &Settings::BoldFirstHeader, &Settings::ItalicFirstHeader,
     &Settings::CenterFirstHeader, &Settings::FontFirstHeader},
    {&Settings::SecondHeader, &Settings::BoldSecondHeader, &Settings::ItalicSecondHeader,
     &Settings::CenterSecondHeader, &Settings::FontSecondHeader},
    {&Settings::FirstFooter, &Settings::BoldFirstFooter, &Settings::ItalicFirstFooter,
     &Settings::CenterFirstFooter, &Settings::FontFirstFooter},
    {&Settings::SecondFooter, &Settings::BoldSecondFooter, &Settings::ItalicSecondFooter,
     &Settings::CenterSecondFooter, &Settings::FontSecondFooter},
}};

// A file name as a URL path segment: every byte but letters, digits and "-._~" as %XX. The
// page's own text is Windows-1252 and declares no character set, so only ASCII can name the
// picture safely; browsers read the escaped bytes back as the UTF-8 of the file name.
std::string UrlPathSegment(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            url.push_back(c);
        } else {
            url.push_back('%');
            // High half then low half of the byte: a space, byte 32, becomes "%20".
            url.push_back(kHex[b >> 4]);
            url.push_back(kHex[b & 0x0F]);
        }
    }
    return url;
}

void Line(std::string& html, int indent, std::string_view text) {
    html.append(static_cast<std::size_t>(indent), ' ');
    html += text;
    html += kLineEnd;
}

} // namespace

HtmlOptions HtmlOptions::FromSettings(const Settings& settings) {
    HtmlOptions options;
    options.WebTitle = settings.WebTitle;
    for (std::size_t i = 0; i < kBlockKeys.size(); ++i) {
        const BlockKeys& keys = kBlockKeys[i];
        HtmlBlock& block = options.Blocks[i];
        block.Text = settings.*keys.Text;
        block.Bold = settings.*keys.Bold;
        block.Italic = settings.*keys.Italic;
        block.Center = settings.*keys.Center;
        // Font sizes in the settings outside 1..7 are clamped, so 0 becomes 1 and 9 becomes 7.
        block.Size = std::clamp<int>(settings.*keys.Size, 1, 7);
    }
    options.HorizontalUpper = settings.HorizontalUpper;
    options.HorizontalLower = settings.HorizontalLower;
    return options;
}

void HtmlOptions::StoreIn(Settings& settings) const {
    settings.WebTitle = WebTitle;
    for (std::size_t i = 0; i < kBlockKeys.size(); ++i) {
        const BlockKeys& keys = kBlockKeys[i];
        const HtmlBlock& block = Blocks[i];
        settings.*keys.Text = block.Text;
        settings.*keys.Bold = block.Bold;
        settings.*keys.Italic = block.Italic;
        settings.*keys.Center = block.Center;
        // Sizes are written back as they are held; only FromSettings clamps them.
        settings.*keys.Size = block.Size;
    }
    settings.HorizontalUpper = HorizontalUpper;
    settings.HorizontalLower = HorizontalLower;
}

std::string TakeWebTitle(std::string_view typed) {
    // The trim comes before the cut to kWebTitleLength, so leading spaces do not use up the
    // length. Block texts below are only cut and keep their spaces.
    return Trim(typed).substr(0, HtmlOptions::kWebTitleLength);
}

std::string TakeBlockText(std::string_view typed) {
    return std::string(typed.substr(0, HtmlOptions::kBlockTextLength));
}

std::string FormatHtmlBlock(const HtmlBlock& block) {
    // The wrappers nest from the inside out: with all three flags set, a size 3 block becomes
    // <CENTER><I><B><FONT SIZE=3>text</FONT></B></I></CENTER>.
    std::string text = "<FONT SIZE=" + std::to_string(block.Size) + ">" + block.Text + "</FONT>";
    if (block.Bold)
        text = "<B>" + text + "</B>";
    if (block.Italic)
        text = "<I>" + text + "</I>";
    if (block.Center)
        text = "<CENTER>" + text + "</CENTER>";
    return text;
}

std::string HtmlPictureName(std::string_view htmlPath) {
    const std::filesystem::path name = std::filesystem::path(htmlPath).filename();
    // The picture takes the HTML file's name without its last extension, plus ".JPG":
    // "pages/puzzle.htm" gives "puzzle.JPG".
    return name.stem().string() + ".JPG";
}

std::string HtmlPicturePath(std::string_view htmlPath) {
    const std::filesystem::path path(htmlPath);
    // The picture goes into the HTML file's folder, so the page can name it by file name alone.
    return (path.parent_path() / HtmlPictureName(htmlPath)).string();
}

std::string HtmlExportBytes(const HtmlOptions& options, std::string_view pictureName) {
    auto block = [&](std::string& html, std::size_t index) {
        // An empty block writes no line at all, not even its <P>.
        if (!options.Blocks[index].Text.empty())
            Line(html, 2, FormatHtmlBlock(options.Blocks[index]) + "<P>");
    };
    std::string html;
    Line(html, 0, "<HTML>");
    Line(html, 1, "<HEAD>");
    Line(html, 2, "<TITLE>" + options.WebTitle + "</TITLE>");
    Line(html, 2, "<META NAME=\"GENERATOR\" CONTENT=\"Brellick / Vorlane 97\">");
    Line(html, 1, "</HEAD>");
    Line(html, 1, "<BODY>");
    block(html, HtmlOptions::kFirstHeader);
    block(html, HtmlOptions::kSecondHeader);
    if (options.HorizontalUpper)
        Line(html, 2, "<HR><P>");
    // SRC gets only the escaped file name, so the page finds the picture in its own folder.
    Line(html, 2,
         "<CENTER><IMG SRC=\"" + UrlPathSegment(pictureName) +
             "\" ALT=\"Vorlane 97 Puzzle\"></CENTER><P>");
    if (options.HorizontalLower)
        Line(html, 2, "<HR><P>");
    block(html, HtmlOptions::kFirstFooter);
    block(html, HtmlOptions::kSecondFooter);
    Line(html, 1, "</BODY>");
    Line(html, 0, "</HTML>");
    return html;
}

bool WriteHtmlExport(const std::string& htmlPath, const HtmlOptions& options) {
    // The picture name is derived from htmlPath, so the page refers to the file that
    // HtmlPicturePath gives for the same path.
    return AtomicWriteFile(htmlPath, HtmlExportBytes(options, HtmlPictureName(htmlPath)));
}

Message HtmlExportFailedMessage() {
    return {"Unable to create html file.", "Error"};
}

} // namespace vorlane
