/*
 * Maps every settings key to a Settings member through one table, built once, and loads, defaults
 * and saves through it. Each SettingKey holds its section and key, a Field variant whose accessor
 * hands out a reference to the member, the read limit and the default rule. Defaults and
 * LoadSettings pass each entry's text through Assign, which decodes, cuts and converts it.
 * SaveSettings passes each entry through Format into an IniFile loaded from the existing file,
 * then saves that. Because defaults go through Assign too, they are cut and converted exactly like
 * values read from the file.
 */
#include "core/settings.h"

#include "core/ini_file.h"
#include "core/io_error.h"
#include "core/text.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

namespace vorlane {

namespace {

// How a key's default is found: most are fixed texts; some depend on the start directory.
enum class DefaultRule { Text, StartDirectory, LastGroup };

// Assign cuts a text to limit - 1 first and then to keep, so "Web Title" (limit 150, keep 100)
// stores at most 100 characters.
struct TextField {
    std::function<std::string&(Settings&)> field;
    std::size_t keep = 0; // characters kept after reading; 0 keeps all that arrive
    // A text of several lines (the web page's header and footer blocks). A settings line
    // ends at a line break, so each CR LF is kept as "\n" and a backslash as "\\".
    bool lines = false;
};

// Packs a multi-line text into one settings line: a backslash doubles, and CR LF becomes
// backslash-n. A lone CR or LF also becomes backslash-n, and DecodeLines turns every backslash-n
// into CR LF, so a lone break comes back as CR LF.
std::string EncodeLines(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            out += "\\\\";
        } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Reads what EncodeLines wrote; a backslash before any other character stays as it is.
std::string DecodeLines(std::string_view text) {
    std::string out;
    // Pairs are taken from left to right, so an escaped backslash followed by an n yields a
    // backslash and a literal n, not a line break.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
// Each of these accessors serves both directions: Assign writes through the reference when
// loading, and Format reads through it when saving.
struct IntegerField {
    std::function<std::int32_t&(Settings&)> field;
};
struct YesNoField {
    std::function<bool&(Settings&)> field;
};
struct CharacterField {
    std::function<char&(Settings&)> field;
};
using Field = std::variant<TextField, IntegerField, YesNoField, CharacterField>;

// One key of the settings file. limit is the size of the read buffer, terminating zero
// included, so at most limit - 1 bytes of the value (or of the default) arrive.
struct SettingKey {
    std::string section;
    std::string key;
    // Picks how Assign converts the read text and how Format writes the value back.
    Field type;
    std::size_t limit;
    // Decides whether defaultText applies or a value is derived from the start directory.
    DefaultRule rule;
    std::string defaultText;
};

// File paths read up to 4096 bytes, not 150 or 255: Linux paths run longer, and a cut path
// would silently name a different file.
constexpr std::size_t kPathLimit = 4096;

// Wraps a pointer to member into an accessor. The pointer is captured by value, so the accessor
// stays valid after the table-building loops that supplied it have ended.
template <class T> std::function<T&(Settings&)> Member(T Settings::*member) {
    return [member](Settings& s) -> T& { return s.*member; };
}

// Lists every key once, and LoadSettings, Defaults and SaveSettings walk them in this order. The
// helpers fix the shared parts: path() gives section Misc, kPathLimit and the start-directory
// default, and yesNo() gives a read limit of 15.
std::vector<SettingKey> BuildTable() {
    std::vector<SettingKey> t;
    auto text = [&t](std::string section, std::string key, std::size_t limit, std::string def,
                     std::function<std::string&(Settings&)> field, std::size_t keep = 0) {
        t.push_back({std::move(section), std::move(key), TextField{std::move(field), keep}, limit,
                     DefaultRule::Text, std::move(def)});
    };
    auto path = [&t](std::string key, std::string Settings::*member) {
        t.push_back({"Misc", std::move(key), TextField{Member(member)}, kPathLimit,
                     DefaultRule::StartDirectory, ""});
    };
    auto integer = [&t](std::string section, std::string key, std::size_t limit, std::string def,
                        std::function<std::int32_t&(Settings&)> field) {
        t.push_back({std::move(section), std::move(key), IntegerField{std::move(field)}, limit,
                     DefaultRule::Text, std::move(def)});
    };
    auto yesNo = [&t](std::string section, std::string key, std::string def,
                      std::function<bool&(Settings&)> field) {
        t.push_back({std::move(section), std::move(key), YesNoField{std::move(field)}, 15,
                     DefaultRule::Text, std::move(def)});
    };

    path("Last Import Puzzle File", &Settings::LastImportPuzzleFile);
    path("Last Export Puzzle File", &Settings::LastExportPuzzleFile);
    path("Last Import Shape File", &Settings::LastImportShapeFile);
    path("Last Export Shape File", &Settings::LastExportShapeFile);
    path("Last Import Layout File", &Settings::LastImportLayoutFile);
    path("Last Export Layout File", &Settings::LastExportLayoutFile);
    path("Last Import Word File", &Settings::LastImportWordFile);
    path("Last Export Word File", &Settings::LastExportWordFile);
    path("Last Export Bitmap File", &Settings::LastExportBitmapFile);
    path("Last Export JPEG File", &Settings::LastExportJPEGFile);
    path("Last Export EMF File", &Settings::LastExportEMFFile);
    path("Last Export WMF File", &Settings::LastExportWMFFile);
    path("Last Export HTML File", &Settings::LastExportHTMLFile);
    path("Last Export Text File", &Settings::LastExportTextFile);
    path("Last Export PDF File", &Settings::LastExportPDFFile);
    // Added by hand because its default is a collection file chosen by DefaultValue, not the plain
    // start directory that path() would give.
    t.push_back({"Misc", "Last Group", TextField{Member(&Settings::LastGroup)}, kPathLimit,
                 DefaultRule::LastGroup, ""});
    // Each accessor captures its own i, so "Last File 1" reaches LastFile[0] and "Last File 5"
    // reaches LastFile[4].
    for (std::size_t i = 0; i < 5; ++i)
        text("Misc", "Last File " + std::to_string(i + 1), kPathLimit, "",
             [i](Settings& s) -> std::string& { return s.LastFile[i]; });
    integer("Misc", "Window Size", 15, "640", Member(&Settings::WindowSize));
    yesNo("Misc", "Background Bitmap", "Yes", Member(&Settings::BackgroundBitmap));
    integer("Misc", "Dictionary", 15, "1", Member(&Settings::Dictionary));
    integer("Misc", "User Dictionary", 15, "1", Member(&Settings::UserDictionary));
    integer("Misc", "Thesaurus", 15, "1", Member(&Settings::Thesaurus));
    integer("Misc", "User Thesaurus", 15, "1", Member(&Settings::UserThesaurus));
    yesNo("Misc", "Show Tips", "Yes", Member(&Settings::ShowTips));

    struct HtmlBlock {
        const char* name;
        std::string Settings::*text;
        bool Settings::*bold;
        bool Settings::*italic;
        bool Settings::*center;
        std::int32_t Settings::*font;
        const char* textDefault;
        const char* boldDefault;
        const char* centerDefault;
        const char* fontDefault;
    };
    const HtmlBlock blocks[] = {
        {"First Header", &Settings::FirstHeader, &Settings::BoldFirstHeader,
         &Settings::ItalicFirstHeader, &Settings::CenterFirstHeader, &Settings::FontFirstHeader,
         "My Puzzle", "Yes", "Yes", "4"},
        {"Second Header", &Settings::SecondHeader, &Settings::BoldSecondHeader,
         &Settings::ItalicSecondHeader, &Settings::CenterSecondHeader, &Settings::FontSecondHeader,
         "", "No", "No", "3"},
        {"First Footer", &Settings::FirstFooter, &Settings::BoldFirstFooter,
         &Settings::ItalicFirstFooter, &Settings::CenterFirstFooter, &Settings::FontFirstFooter, "",
         "No", "No", "3"},
        {"Second Footer", &Settings::SecondFooter, &Settings::BoldSecondFooter,
         &Settings::ItalicSecondFooter, &Settings::CenterSecondFooter, &Settings::FontSecondFooter,
         "", "No", "No", "3"},
    };
    for (const HtmlBlock& b : blocks) {
        const std::string name = b.name;
        text("HTML", name, 1000, b.textDefault, Member(b.text));
        // text() takes no parameter for the line flag, so the flag is set on the entry just
        // appended. It must follow that call directly, before yesNo appends another entry.
        std::get<TextField>(t.back().type).lines = true;
        yesNo("HTML", "Bold " + name, b.boldDefault, Member(b.bold));
        yesNo("HTML", "Italic " + name, "No", Member(b.italic));
        yesNo("HTML", "Center " + name, b.centerDefault, Member(b.center));
        integer("HTML", "Font " + name, 15, b.fontDefault, Member(b.font));
    }
    yesNo("HTML", "Horizontal Upper", "No", Member(&Settings::HorizontalUpper));
    yesNo("HTML", "Horizontal Lower", "No", Member(&Settings::HorizontalLower));
    // Up to 149 characters arrive through the read limit, and keep then cuts the stored title to
    // 100.
    text("HTML", "Web Title", 150, "Word Search Puzzle", Member(&Settings::WebTitle), 100);

    yesNo("Create Options", "Use Clues", "Yes", Member(&Settings::UseClues));
    yesNo("Create Options", "Shrink", "No", Member(&Settings::Shrink));
    integer("Create Options", "Attempts", 15, "1", Member(&Settings::Attempts));
    integer("Create Options", "Integration", 15, "6", Member(&Settings::Integration));
    // Pushed directly because no helper builds a CharacterField; Assign keeps only the first byte
    // of its value.
    t.push_back({"Create Options", "Sep Char", CharacterField{Member(&Settings::SepChar)}, 15,
                 DefaultRule::Text, ":"});
    integer("Create Options", "Import Option", 15, "1", Member(&Settings::ImportOption));
    integer("Create Options", "Export Option", 15, "3", Member(&Settings::ExportOption));
    integer("Create Options", "Last Shape", 15, "1", Member(&Settings::LastShape));
    const char* intKeyDefaults[12] = {"0225", "0233", "0237", "0243", "0241", "0246",
                                      "0250", "0228", "0229", "0224", "0232", "0242"};
    // Each Int Key reads up to 149 characters but keeps 4, and its default passes through the same
    // cut.
    for (std::size_t i = 0; i < 12; ++i)
        text(
            "Create Options", "Int Key " + std::to_string(i + 1), 150, intKeyDefaults[i],
            [i](Settings& s) -> std::string& { return s.IntKey[i]; }, 4);

    const std::pair<const char*, bool DirectionSet::*> directions[] = {
        {"Up Right", &DirectionSet::UpRight},     {"Down", &DirectionSet::Down},
        {"Down Right", &DirectionSet::DownRight}, {"Left", &DirectionSet::Left},
        {"Down Left", &DirectionSet::DownLeft},   {"Up", &DirectionSet::Up},
        {"Up Left", &DirectionSet::UpLeft},       {"Right", &DirectionSet::Right},
    };
    // The accessor captures the member pointer and reaches into s.Directions, so each key writes
    // its flag inside the nested DirectionSet.
    for (const auto& direction : directions) {
        bool DirectionSet::*member = direction.second;
        yesNo("Create", direction.first, "Yes",
              [member](Settings& s) -> bool& { return s.Directions.*member; });
    }

    integer("Page Layout", "Zoom", 15, "2", Member(&Settings::Zoom));
    integer("Page Layout", "Page Designer Window Left", 15, "0",
            Member(&Settings::PageDesignerWindowLeft));
    integer("Page Layout", "Page Designer Window Top", 15, "0",
            Member(&Settings::PageDesignerWindowTop));
    integer("Page Layout", "Page Designer Window Width", 15, "640",
            Member(&Settings::PageDesignerWindowWidth));
    integer("Page Layout", "Page Designer Window Height", 15, "480",
            Member(&Settings::PageDesignerWindowHeight));
    integer("Page Layout", "Default Page", 15, "0", Member(&Settings::DefaultPage));

    yesNo("Reports", "Default Printer", "Yes", Member(&Settings::DefaultPrinter));
    integer("Reports", "Printer Index", 15, "0", Member(&Settings::PrinterIndex));
    integer("Reports", "Report Viewing Window Left", 15, "0",
            Member(&Settings::ReportViewingWindowLeft));
    integer("Reports", "Report Viewing Window Top", 15, "0",
            Member(&Settings::ReportViewingWindowTop));
    integer("Reports", "Report Viewing Window Width", 15, "640",
            Member(&Settings::ReportViewingWindowWidth));
    integer("Reports", "Report Viewing Window Height", 15, "480",
            Member(&Settings::ReportViewingWindowHeight));
    integer("Reports", "Pixel Width", 15, "640", Member(&Settings::PixelWidth));
    integer("Reports", "JPeg Compression Quality", 15, "50",
            Member(&Settings::JPegCompressionQuality));
    integer("Reports", "Pixel Format", 15, "1", Member(&Settings::PixelFormat));
    yesNo("Reports", "Use Grid", "No", Member(&Settings::UseGrid));
    yesNo("Reports", "Lower Case", "No", Member(&Settings::LowerCase));
    yesNo("Reports", "Answer Key", "No", Member(&Settings::AnswerKey));
    yesNo("Reports", "Print Title", "Yes", Member(&Settings::PrintTitle));
    yesNo("Reports", "Print Body", "Yes", Member(&Settings::PrintBody));
    yesNo("Reports", "Print Words", "Yes", Member(&Settings::PrintWords));
    yesNo("Reports", "Print Bonus", "Yes", Member(&Settings::PrintBonus));
    yesNo("Reports", "Clue Underscore", "No", Member(&Settings::ClueUnderscore));
    yesNo("Reports", "Partial Underscore", "No", Member(&Settings::PartialUnderscore));
    integer("Reports", "Num Columns", 15, "3", Member(&Settings::NumColumns));
    integer("Reports", "Word Option", 15, "1", Member(&Settings::WordOption));
    integer("Reports", "First Letters", 15, "1", Member(&Settings::FirstLetters));
    integer("Reports", "Last Letters", 15, "1", Member(&Settings::LastLetters));
    integer("Reports", "Letter Spacing", 15, "2", Member(&Settings::LetterSpacing));
    integer("Reports", "Line Spacing", 15, "1", Member(&Settings::LineSpacing));

    const std::pair<const char*, FontSetting Settings::*> fonts[] = {
        {"Edit Font", &Settings::EditFont},
        {"Label Font", &Settings::LabelFont},
        {"Button Font", &Settings::ButtonFont},
    };
    // Each of the three font sections gets the same four keys. The accessors capture the
    // FontSetting member and then pick Name, Bold, Italic or Color inside it.
    for (const auto& entry : fonts) {
        const char* section = entry.first;
        FontSetting Settings::*font = entry.second;
        text(section, "Font Name", 150, "Arial",
             [font](Settings& s) -> std::string& { return (s.*font).Name; });
        yesNo(section, "Bold", "No", [font](Settings& s) -> bool& { return (s.*font).Bold; });
        yesNo(section, "Italic", "No", [font](Settings& s) -> bool& { return (s.*font).Italic; });
        integer(section, "Color", 150, "0",
                [font](Settings& s) -> std::int32_t& { return (s.*font).Color; });
    }
    return t;
}

// Built on the first call and kept for the rest of the run. The language runs this static
// initialization once, even when several threads make the first call together.
const std::vector<SettingKey>& SettingKeys() {
    static const std::vector<SettingKey> table = BuildTable();
    return table;
}

// Any error during the check, such as a denied permission, is swallowed and counts as the file not
// existing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string DefaultValue(const SettingKey& entry, const std::string& startDir) {
    switch (entry.rule) {
    case DefaultRule::StartDirectory:
        return startDir;
    // SAMPLE.VL3 is chosen only when it exists and DEFAULT.VL3 does not. In every other case,
    // including when neither exists, the default names DEFAULT.VL3.
    case DefaultRule::LastGroup: {
        const std::string sample = startDir + "/SAMPLE.VL3";
        const std::string fallback = startDir + "/DEFAULT.VL3";
        return FileExists(sample) && !FileExists(fallback) ? sample : fallback;
    }
    case DefaultRule::Text:
        break;
    }
    return entry.defaultText;
}

// Merges several lambdas into one visitor so std::visit can dispatch on the Field alternative; the
// deduction guide lets the lambdas' types be inferred.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Stores a value as read from the file, or the default in its place, by the key's type.
void Assign(const SettingKey& entry, std::string value, Settings& settings) {
    // Decoding runs before the length cut, so the limit counts decoded bytes, where each CR LF
    // counts as two.
    if (const auto* text = std::get_if<TextField>(&entry.type); text && text->lines)
        value = DecodeLines(value);
    // Acts like a fixed read buffer: with limit 15, a 20-character value keeps its first 14. Every
    // limit in the table is at least 15, so limit - 1 cannot underflow.
    if (value.size() >= entry.limit)
        value.resize(entry.limit - 1);
    // Integers go through ReadWholeNumber, so "12px" stores 12 and "abc" stores 0. A yes/no value
    // is true only for "yes" in any ASCII case, so "Y" or "1" reads as false.
    std::visit(Overloaded{
                   [&](const TextField& f) {
                       // keep 0 means no second cut. Otherwise the value is cut again, e.g. an Int
                       // Key of "02251" is stored as "0225".
                       if (f.keep != 0 && value.size() > f.keep)
                           value.resize(f.keep);
                       f.field(settings) = std::move(value);
                   },
                   [&](const IntegerField& f) { f.field(settings) = ReadWholeNumber(value); },
                   [&](const YesNoField& f) { f.field(settings) = AsciiUpperCase(value) == "YES"; },
                   [&](const CharacterField& f) {
                       // An empty value falls back to ':' rather than a zero byte. Otherwise only
                       // the first byte is kept, so "ab" stores 'a'.
                       f.field(settings) = value.empty() ? ':' : value.front();
                   },
               },
               entry.type);
}

// The written form of a key's value.
std::string Format(const SettingKey& entry, Settings& settings) {
    return std::visit(
        Overloaded{
            [&](const TextField& f) {
                // Multi-line texts are encoded so that a line break cannot end the settings line
                // early; all other texts are written unchanged.
                return f.lines ? EncodeLines(f.field(settings)) : f.field(settings);
            },
            [&](const IntegerField& f) { return std::to_string(f.field(settings)); },
            [&](const YesNoField& f) { return std::string(f.field(settings) ? "Yes" : "No"); },
            [&](const CharacterField& f) {
                const char c = f.field(settings);
                // A zero byte is written as an empty value, which Assign reads back as ':'.
                return c == '\0' ? std::string() : std::string(1, c);
            },
        },
        entry.type);
}

} // namespace

// Each default passes through Assign just like a value read from the file.
Settings Settings::Defaults(const std::string& startDir) {
    Settings settings;
    for (const SettingKey& entry : SettingKeys())
        Assign(entry, DefaultValue(entry, startDir), settings);
    return settings;
}

std::string SettingsFilePath(const std::string& startDir) {
    return startDir + "/VRLAN3.INI";
}

// A key falls back to its default only when Read gives no value; whatever Read does give is used
// instead.
Settings LoadSettings(const std::string& path, const std::string& startDir) {
    const IniFile file = IniFile::Load(path);
    Settings settings;
    for (const SettingKey& entry : SettingKeys()) {
        std::optional<std::string> value = file.Read(entry.section, entry.key);
        Assign(entry, value ? std::move(*value) : DefaultValue(entry, startDir), settings);
    }
    return settings;
}

// Only the key's presence is checked; its value is not looked at.
bool NamesCurrentCollection(const std::string& path) {
    return IniFile::Load(path).Read("Misc", "Last Group").has_value();
}

bool SaveSettings(const Settings& settings, const std::string& path) {
    // The existing file is loaded first, so its other sections and keys are written back with it.
    // Every known key is then written, including those still at their default.
    IniFile file = IniFile::Load(path);
    // The accessors hand out references for loading too; here they are only read from.
    Settings& source = const_cast<Settings&>(settings);
    for (const SettingKey& entry : SettingKeys())
        file.Write(entry.section, entry.key, Format(entry, source));
    // A false from Save is passed through, and an IoError is turned into false as well.
    try {
        return file.Save(path);
    } catch (const IoError&) {
        // A failed write of the settings is not reported; the old file stays as it was.
        return false;
    }
}

} // namespace vorlane
