/*
 * Turns an initialisation file's bytes into a list of lines and answers reads and writes against
 * that list, so the file is never rebuilt from parsed keys. Load reads the bytes and hands them to
 * Parse. Read and Write scan the lines with the same section and key matching helpers. EncodeValue
 * quotes a value whenever Read's trimming or unquoting would otherwise change it. Bytes joins the
 * lines with CRLF, and Save writes that text in one atomic replacement.
 */
#include "core/ini_file.h"

#include "core/io_error.h"
#include "core/safe_file.h"

namespace vorlane {

namespace {

// The blanks trimmed around lines, keys and values; '\n' is not among them because Parse has
// already split on it.
constexpr std::string_view kBlanks = " \t\v\f\r";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool IsBlank(unsigned char c) {
    return kBlanks.find(static_cast<char>(c)) != kBlanks.npos;
}

// ASCII-only folding: a–z become A–Z by subtracting 32 and every other byte compares exactly, so
// "Size" matches "SIZE" but Windows-1252 accented letters match only themselves.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// "[name]" gives name; a line that is not a section header gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    // Anything after the first ']' is ignored, so "[ Main ] x" gives "Main" and "[]" gives an
    // empty name.
    const auto close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(text.substr(1, close - 1));
}

bool IsGap(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    return text.empty() || text.front() == ';';
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key=value" with both parts trimmed; comments and lines without '=' give nothing.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    // A line starting with '[' is never a key, even one like "[a=b" that SectionName rejects for
    // lacking ']'.
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = TrimBlanks(text.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, TrimBlanks(text.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    // Strips one pair only: "\"\"x\"\"" gives "\"x\"", and a lone '"' stays as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The text to put after '=' so that Read gives value back.
std::string EncodeValue(std::string_view value) {
    // Everything from the first CR or LF is dropped, since a line break would split the entry into
    // two lines on the next Parse.
    value = value.substr(0, value.find_first_of("\r\n"));
    // For example, " a" is written as "\" a\"", and "\"x\"" as "\"\"x\"\"", which Read unquotes
    // once back to "\"x\"". An empty value is written bare.
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    if (needsQuotes)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

} // namespace

IniFile IniFile::Load(const std::string& path) {
    try {
        // Seen as it was before a save that a crash left unfinished.
        File in = OpenForReading(path);
        if (!in.IsOpen())
            return {};
        // The buffer is cut to the count ReadSomeAt reports, so a short read leaves no trailing
        // zero bytes.
        std::string bytes(static_cast<std::size_t>(in.Size()), '\0');
        bytes.resize(in.ReadSomeAt(0, bytes.data(), bytes.size()));
        return Parse(bytes);
    } catch (const IoError&) {
        return {};
    }
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile file;
    // A final line without '\n' is kept, while a trailing '\n' adds no empty line, so "a\r\nb\r\n"
    // gives two lines and Bytes reproduces it.
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        file.m_lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return file;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    // Only the first section with a matching name is searched; a later duplicate header leaves
    // inSection false.
    bool seenSection = false;
    bool inSection = false;
    for (const std::string& line : m_lines) {
        if (const auto name = SectionName(line)) {
            // The next header after the matching section ends the search.
            if (inSection)
                return std::nullopt;
            inSection = !seenSection && SameName(*name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = ParseKeyLine(line); entry && SameName(entry->key, key))
            return std::string(Unquote(entry->value));
    }
    return std::nullopt;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string encoded = EncodeValue(value);

    std::size_t header = 0;
    // Stops at the first matching header, so keys under later duplicate sections are never
    // changed, in line with Read.
    while (header < m_lines.size()) {
        const auto name = SectionName(m_lines[header]);
        if (name && SameName(*name, section))
            break;
        ++header;
    }
    if (header == m_lines.size()) {
        // A blank line separates the new section from a non-blank last line.
        if (!m_lines.empty() && !TrimBlanks(m_lines.back()).empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(std::string(key) + "=" + encoded);
        return;
    }

    std::size_t end = header + 1;
    for (; end < m_lines.size() && !SectionName(m_lines[end]); ++end) {
        if (const auto entry = ParseKeyLine(m_lines[end]); entry && SameName(entry->key, key)) {
            // Keeps the spelling of the key the file already uses.
            m_lines[end] = std::string(entry->key) + "=" + encoded;
            return;
        }
    }
    // Blank lines and comments that end a section usually introduce the next one.
    while (end > header + 1 && IsGap(m_lines[end - 1]))
        --end;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(end),
                   std::string(key) + "=" + encoded);
}

std::string IniFile::Bytes() const {
    std::string bytes;
    for (const std::string& line : m_lines) {
        bytes += line;
        // Every line, the last included, gets CRLF.
        bytes += "\r\n";
    }
    return bytes;
}

bool IniFile::Save(const std::string& path) const {
    return AtomicWriteFile(path, Bytes());
}

} // namespace vorlane
