/*
 * Implements the `export` and `print` commands, which both draw one puzzle record's page.
 * ParseRequest turns the arguments into a PageRequest. PrepareJob then loads the settings, reads
 * and checks the record, applies an optional page layout and merges the settings' print options
 * with the command-line overrides into a PageJob. Export picks a format from --format or the --out
 * extension: JSON and plain text are written without Qt, and every other format first starts a
 * headless Qt application and then draws the page through a PageRenderer. Print renders a PDF into
 * a temporary file, hands it to lp after checking the printer names lpstat reports, and then
 * deletes the file.
 */
#include "command.h"

#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/directories.h"
#include "core/puzzle_record.h"
#include "core/random_source.h"
#include "core/safe_file.h"
#include "export/html_export.h"
#include "export/puzzle_json.h"
#include "export/text_export.h"
#include "layouts/page_layout_file.h"
#include "qt/bmp_writer.h"
#include "qt/html_page_export.h"
#include "qt/jpeg_writer.h"
#include "qt/page_renderer.h"
#include "qt/png_writer.h"
#include "qt/qt_text_metrics.h"
#include "render/metafile_renderer.h"
#include "render/svg_canvas.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlane::cli {

namespace {

// Texts handed to Fail together with a caption; kNotGenerated and kInvalidColumns are used by
// PrepareJob, kNoPrinters by Print, and kInvalidWidth and kInvalidQuality by Export's picture
// checks.
constexpr const char* kNotGenerated =
    "A puzzle has never been generated for this word/clue list. Please select \"File|Modify\" "
    "from the menu and create the puzzle first";
constexpr const char* kNoPrinters = "No printers are defined, aborting print job.";
constexpr const char* kInvalidWidth = "Invalid width specified.  Please correct.";
constexpr const char* kInvalidColumns = "Invalid number of columns specified.";
constexpr const char* kInvalidQuality = "Invalid factor entered.  Factor must be between 1 and 100";

// Qt's notes about the session a headless run has no use for stay off stderr, which carries
// the program's own warnings.
QtMessageHandler g_qtMessages = nullptr;

// Drops any non-fatal message that begins with "QStandardPaths: " and passes every other message
// to the handler that was installed before. When there was none, it prints warnings, critical and
// fatal messages to stderr and leaves debug and info messages out.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && text.startsWith(QStringLiteral("QStandardPaths: ")))
        return;
    // g_qtMessages holds what qInstallMessageHandler returned in EnsureGuiApplication, so an
    // earlier handler keeps receiving everything that is not filtered out above.
    if (g_qtMessages)
        g_qtMessages(type, context, text);
    else if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// Fonts and painting need a Qt application; only the commands that draw make one, and it
// runs without a display unless a platform was asked for.
void EnsureGuiApplication() {
    // Returns at once when an application object already exists, so several drawing steps in one
    // process can call this without creating a second one.
    if (QGuiApplication::instance() != nullptr)
        return;
    // A QT_QPA_PLATFORM value the user set is kept; only an unset or empty variable becomes
    // "offscreen", so drawing works with no display server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before the application is constructed, so messages printed during
    // construction are filtered as well.
    g_qtMessages = qInstallMessageHandler(QuietMessages);
    // QGuiApplication keeps references to argc and argv for its whole life, which is why they are
    // statics and not locals that would end with this function.
    static int argc = 1;
    static char name[] = "vorlane";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the process: fonts and images stay valid until it ends.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

namespace {

// The parsed command line: the collection path and record index from the two positional words,
// each value option's text keyed by its name (a repeated option keeps its last value), and the set
// of flags given.
struct PageRequest {
    std::string collection;
    int record = 0;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
};

// Options followed by a value, shared by both commands; Export and Print each remove the ones they
// do not accept and add their own before calling ParseRequest.
const std::set<std::string> kValueOptions = {
    "--format", "--out",    "--settings", "--word-option", "--columns", "--first",
    "--last",   "--layout", "--width",    "--quality",     "--printer", "--copies"};
// Flags both commands accept; PrepareJob rejects a use-grid or lower-case pair given with both of
// its forms.
const std::set<std::string> kFlagOptions = {
    "--answer-key",      "--use-grid",           "--no-use-grid", "--lower-case", "--no-lower-case",
    "--clue-underscore", "--partial-underscore", "--no-title",    "--no-body",    "--no-words",
    "--no-bonus"};

// Walks the arguments once, testing flags before value options. Any other word starting with "--"
// is an error, and exactly two plain words must remain. Example: "a.vl3 3 --columns 2" gives
// collection a.vl3, record 3 and values {--columns: "2"}. Each error is written to err and yields
// nullopt.
std::optional<PageRequest> ParseRequest(const std::string& command, const Args& args,
                                        const std::set<std::string>& allowedValues,
                                        std::ostream& err) {
    PageRequest request;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (kFlagOptions.count(a)) {
            request.flags.insert(a);
        } else if (allowedValues.count(a)) {
            // A value option that is the last argument has nothing to take, so parsing stops here
            // rather than reading past the end.
            if (i + 1 >= args.size()) {
                err << "vorlane " << command << ": " << a << " needs a value.\n";
                return std::nullopt;
            }
            // ++i consumes the value so the loop does not see it again as a positional word; the
            // value is taken as it stands even when it starts with "--".
            request.values[a] = args[++i];
        } else if (a.starts_with("--")) {
            err << "vorlane " << command << ": unknown option " << a << ".\n";
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    // Zero, one, or three or more plain words are all rejected, because both commands need exactly
    // a collection and a record number.
    if (positional.size() != 2) {
        err << "vorlane " << command << ": give a collection and a record number.\n";
        return std::nullopt;
    }
    request.collection = positional[0];
    if (!ParseIndex(positional[1], request.record)) {
        err << "vorlane " << command << ": '" << positional[1] << "' is not a record number.\n";
        return std::nullopt;
    }
    return request;
}

// True when the option is absent, leaving value at the default the caller put in it, or when its
// text parses; false only for a given option that ParseIndex rejects. Ranges are checked by the
// callers.
bool Number(const PageRequest& request, const std::string& option, int& value) {
    auto found = request.values.find(option);
    return found == request.values.end() || ParseIndex(found->second, value);
}

// Maps the --word-option names to the numbers stored in PrintOptions::WordOption, from normal 1 to
// partial 4; any other name gives nullopt, and PrepareJob reports that as a usage error.
std::optional<int> WordOption(const std::string& name) {
    static const std::map<std::string, int> options = {
        {"normal", 1}, {"clues", 2}, {"scrambled", 3}, {"partial", 4}};
    auto found = options.find(name);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

// The puzzle, the options and the settings a page is drawn with; nullopt after a message.
struct PageJob {
    // The record as read from the collection, with its page layout bytes possibly replaced by
    // --layout; the change stays in memory and the collection is not written.
    PuzzleRecord printCopy;
    PrintOptions options;
    Settings settings;
};

// status is kExitUsage while the command line is checked, becomes kExitFailed once files are read,
// and becomes kExitOk only just before success, so a nullopt return always leaves the exit code
// that matches the failing step. Settings come first because --first and --last default to their
// values.
std::optional<PageJob> PrepareJob(const std::string& command, const PageRequest& request,
                                  std::ostream& err, int& status) {
    status = kExitUsage;
    PageJob job;
    if (auto found = request.values.find("--settings"); found != request.values.end()) {
        // A --settings file is resolved against the start directory derived from the working
        // folder; without the option, CurrentSettings supplies the settings.
        const std::string start = StartDirectory(std::filesystem::current_path().string());
        job.settings = LoadSettings(found->second, start);
    } else {
        job.settings = CurrentSettings();
    }
    std::optional<int> wordOption;
    if (auto found = request.values.find("--word-option"); found != request.values.end()) {
        wordOption = WordOption(found->second);
        if (!wordOption) {
            err << "vorlane " << command
                << ": --word-option is one of normal, clues, scrambled, partial.\n";
            return std::nullopt;
        }
    }
    int columns = 0;
    // --first and --last start from the settings and are always written into the options below.
    // When they are absent, the settings' values therefore replace whatever ForPrintCopy chose.
    int first = job.settings.FirstLetters;
    int last = job.settings.LastLetters;
    // -1 stands for "no --layout": Number leaves it unchanged when the option is absent, and the
    // layout is only swapped when the value is 0 or more.
    int layout = -1;
    if (!Number(request, "--columns", columns) || !Number(request, "--first", first) ||
        !Number(request, "--last", last) || !Number(request, "--layout", layout)) {
        err << "vorlane " << command
            << ": --columns, --first, --last and --layout take a whole number.\n";
        return std::nullopt;
    }
    // Only a given --columns is checked here; the 0 default means "keep the layout's count", and
    // that count is checked after ForPrintCopy.
    const bool columnsGiven = request.values.count("--columns") > 0;
    if (columnsGiven && columns < 1) {
        err << "vorlane " << command << ": --columns must be at least 1.\n";
        return std::nullopt;
    }
    // Giving both forms of a pair is a usage error, instead of letting one of them win silently.
    for (const auto& [on, off] :
         {std::pair{"--use-grid", "--no-use-grid"}, std::pair{"--lower-case", "--no-lower-case"}})
        if (request.flags.count(on) && request.flags.count(off)) {
            err << "vorlane " << command << ": " << on << " and " << off
                << " exclude each other.\n";
            return std::nullopt;
        }

    status = kExitFailed;
    CollectionFile file(request.collection);
    // Count is checked first so Read is never asked for an index past the end; a Read that fails
    // reports the same message.
    if (request.record >= file.Count() || !file.Read(request.record, job.printCopy)) {
        err << "vorlane " << command << ": " << request.collection << " has no record "
            << request.record << ".\n";
        return std::nullopt;
    }
    // The ungenerated case goes through Fail with a "Warning" caption, but it still ends the
    // command with kExitFailed.
    if (!job.printCopy.Generated()) {
        Fail(err, command, {kNotGenerated, "Warning"});
        return std::nullopt;
    }
    if (layout >= 0) {
        PageLayoutFile layouts = PageLayoutFile::InProgramDirectory(ProgramFolder());
        PageLayoutRecord record;
        // The layout record is checked against the program folder's layout file the same way the
        // puzzle record was checked against the collection.
        if (layout >= layouts.Count() || !layouts.Read(layout, record)) {
            err << "vorlane " << command << ": the page layout file has no record " << layout
                << ".\n";
            return std::nullopt;
        }
        // Copies PageLayoutRecord::kSize bytes of the chosen layout over the print copy's layout,
        // so ForPrintCopy below starts from that layout.
        std::copy(record.Data(), record.Data() + PageLayoutRecord::kSize,
                  job.printCopy.PageLayout().data());
    }

    // The print options window's start for this layout, then what the command line asks.
    job.options = PrintOptions::ForPrintCopy(job.settings, job.printCopy);
    PrintOptions& o = job.options;
    auto flag = [&request](const char* name) { return request.flags.count(name) > 0; };
    // A flag can only switch an option on (answer key, underscores) or off (title, body, words,
    // bonus). Grid lines and lower case have both forms, and the "--no-" form wins over the
    // starting value; giving both forms was rejected above.
    o.AnswerKey = o.AnswerKey || flag("--answer-key");
    o.UseGrid = (o.UseGrid || flag("--use-grid")) && !flag("--no-use-grid");
    o.LowerCase = (o.LowerCase || flag("--lower-case")) && !flag("--no-lower-case");
    o.ClueUnderscore = o.ClueUnderscore || flag("--clue-underscore");
    o.PartialUnderscore = o.PartialUnderscore || flag("--partial-underscore");
    o.PrintTitle = o.PrintTitle && !flag("--no-title");
    o.PrintBody = o.PrintBody && !flag("--no-body");
    o.PrintWords = o.PrintWords && !flag("--no-words");
    o.PrintBonus = o.PrintBonus && !flag("--no-bonus");
    if (wordOption)
        o.WordOption = *wordOption;
    if (columnsGiven)
        o.NumColumns = columns;
    // Always assigned, so the values from settings or the command line replace those from
    // ForPrintCopy.
    o.FirstLetters = first;
    o.LastLetters = last;
    // Columns below 1 can still come from the layout when --columns is absent; that is reported as
    // the program's own "Error" message.
    if (o.NumColumns < 1) {
        Fail(err, command, {kInvalidColumns, "Error"});
        return std::nullopt;
    }
    status = kExitOk;
    return job;
}

// Writes each warning as "Caption: Text" on a line of its own, converting both parts from
// Windows-1252 to UTF-8.
void PrintWarnings(const std::vector<Message>& warnings, std::ostream& err) {
    for (const Message& warning : warnings)
        err << Cp1252ToUtf8(warning.Caption) << ": " << Cp1252ToUtf8(warning.Text) << "\n";
}

// The files `vorlane export` writes.
enum class ExportFormat { Pdf, Png, Bmp, Jpg, Html, Txt, Wmf, Emf, Svg, Json };

// --format wins and is matched exactly as typed, so "PDF" or "jpeg" given there are not
// recognized. Otherwise the --out extension is used, lower-cased and without its dot: "Page.JPEG"
// gives ".JPEG", then ".jpeg", then "jpeg", then "jpg". --out must be present because at() throws
// without it; Export checks this first.
std::optional<ExportFormat> FormatOf(const PageRequest& request) {
    std::string name;
    if (auto found = request.values.find("--format"); found != request.values.end()) {
        name = found->second;
    } else {
        name = std::filesystem::path(request.values.at("--out")).extension().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A path with no extension leaves the name empty, which matches no format and produces the
        // usage message.
        if (!name.empty())
            name.erase(0, 1);
        if (name == "jpeg")
            name = "jpg";
        else if (name == "htm")
            name = "html";
    }
    static const std::map<std::string, ExportFormat> formats = {
        {"pdf", ExportFormat::Pdf},  {"png", ExportFormat::Png},   {"bmp", ExportFormat::Bmp},
        {"jpg", ExportFormat::Jpg},  {"html", ExportFormat::Html}, {"txt", ExportFormat::Txt},
        {"wmf", ExportFormat::Wmf},  {"emf", ExportFormat::Emf},   {"svg", ExportFormat::Svg},
        {"json", ExportFormat::Json}};
    auto found = formats.find(name);
    if (found == formats.end())
        return std::nullopt;
    return found->second;
}

// The options only `vorlane export` takes: the texts of the web page and the text file's
// spacing.
const std::map<std::string, std::size_t> kHtmlBlockOptions = {
    {"--header1", HtmlOptions::kFirstHeader},
    {"--header2", HtmlOptions::kSecondHeader},
    {"--footer1", HtmlOptions::kFirstFooter},
    {"--footer2", HtmlOptions::kSecondFooter}};
// Spacing options accepted only by export and used only by the txt format.
const std::set<std::string> kTextOptions = {"--letter-spacing", "--line-spacing"};

// A text typed on the command line, as the program's Windows-1252 text with its lines ended
// by carriage return and line feed, the way the window's memos give them.
std::string TypedText(const std::string& utf8) {
    // The text is converted to Windows-1252 first, then a carriage return is put before each line
    // feed that lacks one: "a\nb\r\nc" becomes "a\r\nb\r\nc", so text already ending its lines
    // that way is not doubled.
    const std::string bytes = Utf8ToCp1252(utf8);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            text += '\r';
        text += bytes[i];
    }
    return text;
}

// The web page's options from the "HTML" section and the command line, taken the way the
// window takes them when the page is saved.
HtmlOptions HtmlOptionsOf(const PageRequest& request, const Settings& settings) {
    // Starts from the settings. TakeWebTitle and TakeBlockText then run on every text, including
    // those that come only from the settings, so a text typed on the command line and one from the
    // file are treated the same.
    HtmlOptions options = HtmlOptions::FromSettings(settings);
    if (auto found = request.values.find("--web-title"); found != request.values.end())
        options.WebTitle = TypedText(found->second);
    options.WebTitle = TakeWebTitle(options.WebTitle);
    for (const auto& [option, block] : kHtmlBlockOptions)
        if (auto found = request.values.find(option); found != request.values.end())
            options.Blocks[block].Text = TypedText(found->second);
    for (HtmlBlock& block : options.Blocks)
        block.Text = TakeBlockText(block.Text);
    return options;
}

int ExportText(const PageRequest& request, const PageJob& job, std::ostream& out,
               std::ostream& err) {
    // The spacing and other text options come from the settings; LowerCase is the only page option
    // carried over, so --lower-case and --no-lower-case work here as they do for pages.
    TextExportOptions options = TextExportOptions::FromSettings(job.settings);
    options.LowerCase = job.options.LowerCase;
    // An absent option keeps the settings' value; a given one must parse and lie within [low,
    // high], or the export stops with a usage error before anything is written.
    auto choice = [&](const char* option, int& value, int low, int high) {
        auto found = request.values.find(option);
        return found == request.values.end() ||
               (ParseIndex(found->second, value) && value >= low && value <= high);
    };
    if (!choice("--letter-spacing", options.LetterSpacing, 1, 4)) {
        err << "vorlane export: --letter-spacing is 1 (no space between letters) to 4.\n";
        return kExitUsage;
    }
    if (!choice("--line-spacing", options.LineSpacing, 1, 2)) {
        err << "vorlane export: --line-spacing is 1 (single) or 2 (double).\n";
        return kExitUsage;
    }
    const std::string& path = request.values.at("--out");
    // Failure and success messages come from the text writer's own message functions; the success
    // text is converted to UTF-8 for the terminal.
    if (!WriteTextExport(path, job.printCopy, options))
        return Fail(err, "export", TextExportFailedMessage());
    out << path << ": " << Cp1252ToUtf8(TextExportDoneMessage().Text) << "\n";
    return kExitOk;
}

// The puzzle as a JSON document: its data, not its page, so a puzzle never generated is
// written too (without a grid).
int ExportJson(const PageRequest& request, std::ostream& out, std::ostream& err) {
    // Reads the record directly instead of through PrepareJob, so no settings, layout or generated
    // check applies. Any page options on the command line are parsed but not used.
    CollectionFile file(request.collection);
    PuzzleRecord puzzle;
    if (request.record >= file.Count() || !file.Read(request.record, puzzle)) {
        err << "vorlane export: " << request.collection << " has no record " << request.record
            << ".\n";
        return kExitFailed;
    }
    const std::string& path = request.values.at("--out");
    const std::string document = PuzzleToJson(puzzle);
    if (!AtomicWriteFile(path, document)) {
        // The path is the command line's own text, already UTF-8.
        err << "vorlane export: Unable to create " << path << ".\n";
        return kExitFailed;
    }
    // Reports the size of the JSON text in bytes as it was handed to AtomicWriteFile.
    out << path << ": " << document.size() << " bytes\n";
    return kExitOk;
}

int Export(const Args& args, std::ostream& out, std::ostream& err) {
    // Export takes the shared value options without --printer and --copies, plus the web page's
    // texts and the text file's spacing.
    std::set<std::string> values = kValueOptions;
    values.erase("--printer");
    values.erase("--copies");
    values.insert("--web-title");
    for (const auto& [option, block] : kHtmlBlockOptions)
        values.insert(option);
    values.insert(kTextOptions.begin(), kTextOptions.end());
    // Only the PDF takes a second page: the answer key of the puzzle page.
    Args pageArgs;
    // --answer-page is removed before parsing because it is in neither option set, so ParseRequest
    // would reject it as unknown; every occurrence is removed.
    bool answerPage = false;
    for (const std::string& a : args) {
        if (a == "--answer-page")
            answerPage = true;
        else
            pageArgs.push_back(a);
    }
    std::optional<PageRequest> request = ParseRequest("export", pageArgs, values, err);
    if (!request)
        return kExitUsage;
    if (!request->values.count("--out")) {
        err << "vorlane export: give the file to write with --out FILE.\n";
        return kExitUsage;
    }
    const std::optional<ExportFormat> format = FormatOf(*request);
    if (!format) {
        err << "vorlane export: --format is one of pdf, png, bmp, jpg, html, txt, wmf, emf, svg, "
               "json.\n";
        return kExitUsage;
    }
    if (answerPage && *format != ExportFormat::Pdf) {
        err << "vorlane export: --answer-page is for PDF files only.\n";
        return kExitUsage;
    }
    // JSON leaves before PrepareJob so that a puzzle that was never generated can still be
    // written.
    if (*format == ExportFormat::Json)
        return ExportJson(*request, out, err);
    int status = kExitOk;
    std::optional<PageJob> job = PrepareJob("export", *request, err, status);
    if (!job)
        return status;
    // The text file needs the prepared job but no Qt, so it is written before the application is
    // started.
    if (*format == ExportFormat::Txt)
        return ExportText(*request, *job, out, err);

    // Width and quality start from the settings. A given --width must parse and be at least 1, and
    // a given --quality must be 1..100. A settings width below 1 is raised to 1 below, so a Pixel
    // Width of 0 draws 1 pixel wide.
    int width = job->settings.PixelWidth;
    int quality = job->settings.JPegCompressionQuality;
    if (auto found = request->values.find("--width"); found != request->values.end())
        if (!ParseIndex(found->second, width) || width < 1)
            return Fail(err, "export", {kInvalidWidth, "Error"});
    if (auto found = request->values.find("--quality"); found != request->values.end())
        if (!ParseIndex(found->second, quality) || quality < 1 || quality > 100)
            return Fail(err, "export", {kInvalidQuality, "Error"});
    width = std::max(width, 1);

    EnsureGuiApplication();
    // Seeded from the clock, so random choices such as scrambled words can differ between runs.
    RandomSource random = RandomSource::FromClock();
    // The answer key page is the same run with the answer key on, from the same seed, so
    // that its scrambled words are the puzzle page's.
    std::uint64_t seed = 0;
    // Two draws are joined into one 64-bit seed, the first in the high 32 bits. Reseeding puts the
    // puzzle page's source and the key's RandomSource(seed) in the same starting state. AnswerKey
    // is forced off so page one is the puzzle even when --answer-key is given.
    if (answerPage) {
        seed = (static_cast<std::uint64_t>(random.Random(0x7FFFFFFF)) << 32) |
               static_cast<std::uint64_t>(random.Random(0x7FFFFFFF));
        random.Reseed(seed);
        job->options.AnswerKey = false;
    }
    // The renderer's warnings are available right after construction and are printed before any
    // file is written, for every drawn format.
    PageRenderer renderer(job->printCopy, job->options, random);
    PrintWarnings(renderer.Warnings(), err);

    const std::string& path = request->values.at("--out");
    switch (*format) {
    case ExportFormat::Pdf:
        if (answerPage) {
            PrintOptions keyOptions = job->options;
            keyOptions.AnswerKey = true;
            RandomSource keyRandom(seed);
            const PageRenderer key(job->printCopy, keyOptions, keyRandom);
            // A warning from the key page is printed only when the puzzle page did not already
            // give an equal one, so a shared warning appears once.
            for (const Message& warning : key.Warnings())
                if (std::find(renderer.Warnings().begin(), renderer.Warnings().end(), warning) ==
                    renderer.Warnings().end())
                    PrintWarnings({warning}, err);
            // Both renderers go into one PDF; the reported size is the puzzle page's.
            if (!PageRenderer::WritePdf({&renderer, &key}, path, job->printCopy.Title()))
                break;
            out << path << ": 2 pages, " << renderer.PageWidth() << " x " << renderer.PageHeight()
                << " inches\n";
            return kExitOk;
        }
        if (!renderer.WritePdf(path, job->printCopy.Title()))
            break;
        out << path << ": " << renderer.PageWidth() << " x " << renderer.PageHeight()
            << " inches\n";
        return kExitOk;
    case ExportFormat::Png:
    case ExportFormat::Bmp:
    case ExportFormat::Jpg: {
        // Pictures in the program's own formats follow the preview's zoom limits.
        const int pixels = *format == ExportFormat::Png ? width : renderer.PictureWidth(width);
        const QImage image = renderer.RenderImage(pixels);
        // Pixels per inch of the page width: 1700 pixels on an 8.5-inch page gives 200. 96 is used
        // when the page width is not positive, which also avoids dividing by zero.
        const double dpi = renderer.PageWidth() > 0 ? pixels / renderer.PageWidth() : 96.0;
        bool written = false;
        if (*format == ExportFormat::Png)
            written = PngWriter::Write(path, image);
        else if (*format == ExportFormat::Bmp)
            written = BmpWriter::Write(path, image, job->settings.PixelFormat == 2 ? 8 : 24, dpi);
        else
            written = JpegWriter::Write(path, image, quality, dpi);
        if (!written)
            break;
        out << path << ": " << image.width() << " x " << image.height() << " pixels\n";
        return kExitOk;
    }
    case ExportFormat::Html: {
        const HtmlPageExport::Result result = HtmlPageExport::Write(
            path, HtmlOptionsOf(*request, job->settings), renderer, width, quality);
        if (!result.HtmlWritten)
            return Fail(err, "export", HtmlExportFailedMessage());
        if (!result.PictureWritten)
            return Fail(err, "export", {"Unable to create " + result.PicturePath + ".", "Error"});
        out << path << "\n"
            << result.PicturePath << ": " << result.PictureWidth << " x " << result.PictureHeight
            << " pixels\n";
        return kExitOk;
    }
    case ExportFormat::Wmf:
    case ExportFormat::Emf: {
        // A second drawing of the page from the results of the one just made, at 96 pixels
        // per inch, so its lists break and shrink exactly as on the printed page.
        const QtTextMetrics metrics(96);
        const std::string bytes =
            WriteMetafile(job->printCopy, job->options, renderer.Results(), metrics, random,
                          *format == ExportFormat::Wmf ? MetafileKind::Wmf : MetafileKind::Emf);
        // The metafile warnings are printed before the file is saved, so they appear even when
        // saving fails.
        PrintWarnings(MetafileWarnings(job->printCopy), err);
        if (!AtomicWriteFile(path, bytes))
            break;
        out << path << ": " << bytes.size() << " bytes\n";
        return kExitOk;
    }
    case ExportFormat::Svg: {
        // The recorded page played once more, onto a canvas that writes SVG.
        const QtTextMetrics metrics;
        // Uses a default QtTextMetrics, unlike the metafile's 96 pixels per inch, and plays the
        // stream the renderer recorded instead of drawing the page again.
        const std::string svg = PageSvg(renderer.Page().Stream, metrics, job->printCopy.Title());
        if (!AtomicWriteFile(path, svg))
            break;
        out << path << ": " << renderer.PageWidth() << " x " << renderer.PageHeight()
            << " inches\n";
        return kExitOk;
    }
    // Both formats returned before drawing; they are listed so the switch names every enumerator.
    case ExportFormat::Txt:
    case ExportFormat::Json:
        break; // written above, without drawing the page
    }
    // Reached by every format whose writer failed, naming the path from --out.
    return Fail(err, "export", {"Unable to create " + path + ".", "Error"});
}

// Runs a program found on the PATH with its arguments; its output is captured when asked.
// Returns its exit status, or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv, std::string* output) {
    int pipeEnds[2] = {-1, -1};
    // A pipe is made only when output is wanted; without one, the child shares this process's
    // stdout.
    if (output && pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    // In the child, stdout is redirected to the pipe's write end when capturing, and both original
    // ends are closed so the parent's read can see end of file.
    if (pid == 0) {
        if (output) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        std::vector<char*> raw;
        for (const std::string& a : argv)
            raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        execvp(raw[0], raw.data());
        // _exit leaves the child without running this process's exit handlers or flushing stdio
        // buffers copied from the parent; 127 marks a program that could not be started.
        _exit(127);
    }
    if (output) {
        // The parent closes its write end and reads until end of file before waiting, so a child
        // that fills the pipe cannot block while the parent waits for it.
        close(pipeEnds[1]);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
    }
    int status = 0;
    // A child ended by a signal, or a waitpid that fails, gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    // Exit code 127 is reported as "could not be started", so a program that itself exits with 127
    // also gives -1.
    return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

// The printers CUPS knows ("printer NAME is ..." lines of lpstat -p).
std::vector<std::string> DefinedPrinters() {
    // Only a failure to run lpstat gives an empty list here; any output from a run that exits with
    // a nonzero code is still scanned.
    std::string listing;
    if (RunProgram({"lpstat", "-p"}, &listing) < 0)
        return {};
    std::vector<std::string> printers;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        // "printer office is idle." gives "office": the name starts after the 8 characters of
        // "printer " and ends at the next blank, or at the line's end when there is none.
        if (line.starts_with("printer ")) {
            const std::size_t nameEnd = line.find(' ', 8);
            printers.push_back(
                line.substr(8, nameEnd == std::string::npos ? std::string::npos : nameEnd - 8));
        }
        // The last line is handled even without a final newline, because end then equals the
        // listing's size and the loop stops.
        start = end + 1;
    }
    return printers;
}

int Print(const Args& args, std::ostream& out, std::ostream& err) {
    // Print drops the picture options and keeps --printer and --copies.
    std::set<std::string> values = kValueOptions;
    for (const char* picture : {"--format", "--out", "--width", "--quality"})
        values.erase(picture);
    std::optional<PageRequest> request = ParseRequest("print", args, values, err);
    if (!request)
        return kExitUsage;
    int copies = 1;
    // Copies default to 1; a given count must parse and be at least 1.
    if (!Number(*request, "--copies", copies) || copies < 1) {
        err << "vorlane print: Invalid number of copies entered.\n";
        return kExitUsage;
    }
    int status = kExitOk;
    // The job is prepared before lpstat is run, so usage and record errors are reported without
    // contacting the print system.
    std::optional<PageJob> job = PrepareJob("print", *request, err, status);
    if (!job)
        return status;
    const std::vector<std::string> printers = DefinedPrinters();
    if (printers.empty())
        return Fail(err, "print", {kNoPrinters, "Error"});
    std::string printer;
    // A named printer must be one lpstat listed; without --printer the printer stays empty and lp
    // chooses its default.
    if (auto found = request->values.find("--printer"); found != request->values.end()) {
        printer = found->second;
        if (std::find(printers.begin(), printers.end(), printer) == printers.end()) {
            err << "vorlane print: no printer is named " << printer << ".\n";
            return kExitFailed;
        }
    }

    EnsureGuiApplication();
    RandomSource random = RandomSource::FromClock();
    PageRenderer renderer(job->printCopy, job->options, random);
    PrintWarnings(renderer.Warnings(), err);

    std::string path =
        (std::filesystem::temp_directory_path() / "vorlane-print-XXXXXX.pdf").string();
    // mkstemps replaces the six X's and keeps the 4-character ".pdf" suffix, creating a new file
    // for this run only.
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0)
        return Fail(err, "print", {"Unable to create " + path + ".", "Error"});
    File file = File::Adopt(fd);
    const QByteArray pdf = renderer.RenderPdf(job->printCopy.Title());
    file.WriteAt(0, pdf.constData(), static_cast<std::size_t>(pdf.size()));
    file.Close();
    // lp is run with -s (no job id printed), -n (copy count) and -t (title); -d is added only for
    // a named printer, and the PDF path comes last.
    std::vector<std::string> lp = {
        "lp", "-s", "-n", std::to_string(copies), "-t", Cp1252ToUtf8(job->printCopy.Title())};
    if (!printer.empty()) {
        lp.push_back("-d");
        lp.push_back(printer);
    }
    lp.push_back(path);
    const int lpStatus = RunProgram(lp, nullptr);
    // The temporary PDF is removed once lp has returned, whatever its status.
    std::filesystem::remove(path);
    // A negative status means lp could not be started; any other nonzero value is lp's own exit
    // code.
    if (lpStatus != 0) {
        err << "vorlane print: the print job was not accepted (lp "
            << (lpStatus < 0 ? std::string("could not be run") : "exit " + std::to_string(lpStatus))
            << ").\n";
        return kExitFailed;
    }
    out << "Printed " << copies << (copies == 1 ? " copy" : " copies") << " of record "
        << request->record << (printer.empty() ? std::string() : " on " + printer) << ".\n";
    return kExitOk;
}

// Help text appended to both commands' descriptions, since both take the same page options through
// PrepareJob.
const char* kPageOptionsHelp =
    "Print options come from the settings file (VRLAN3.INI of the working folder, or\n"
    "--settings FILE) and from the page layout, as the print options window takes\n"
    "them: the puzzle grid object decides grid lines and lower case, the words/clues\n"
    "object the number of columns (3 without one). They are overridden by\n"
    "--answer-key, --use-grid, --no-use-grid, --lower-case, --no-lower-case,\n"
    "--word-option normal|clues|scrambled|partial, --columns N, --first N, --last N,\n"
    "--clue-underscore, --partial-underscore, --no-title, --no-body, --no-words and\n"
    "--no-bonus. --layout N draws with record N of the program folder's page layout\n"
    "file instead of the puzzle's own layout. Warnings go to stderr.";

} // namespace

// Each help text is built as a std::string so that kPageOptionsHelp can be appended to it.
std::vector<Command> ExportCommands() {
    return {
        {"export",
         "vorlane export COLLECTION.VL3 N --format pdf|png|bmp|jpg|html|txt|wmf|emf|svg|json "
         "--out FILE",
         std::string("Draws the page of puzzle record N into a PDF (one page at the layout's\n"
                     "paper size, text kept as text), a PNG, a Windows bitmap (24 bits, or 8\n"
                     "bits when \"Pixel Format\" is 2) or a JPEG. --width PIXELS sets the\n"
                     "picture width (default \"Pixel Width\"; bitmaps and JPEGs keep the\n"
                     "preview's zoom of 10..200 per cent), --quality 1..100 the JPEG quality\n"
                     "(default \"JPeg Compression Quality\").\n"
                     "html writes a web page with the page's JPEG beside it (FILE's extension\n"
                     "replaced by .JPG); its title, header and footer texts and switches come\n"
                     "from the settings' \"HTML\" section, the texts overridden by --web-title,\n"
                     "--header1, --header2, --footer1 and --footer2 (written unescaped).\n"
                     "txt writes the title, the grid and the word list as plain text with\n"
                     "--letter-spacing 1..4 and --line-spacing 1|2 (default the settings'\n"
                     "\"Letter Spacing\" and \"Line Spacing\"; --lower-case as for pages).\n"
                     "wmf and emf write the page as a Windows metafile or enhanced metafile\n"
                     "(96 pixels per inch, with the physical size of 1.2 times the page).\n"
                     "--answer-page (pdf only) adds a second page: the puzzle's answer key,\n"
                     "drawn from the same run so that scrambled words agree.\n"
                     "svg writes the page as SVG 1.1 at the paper size, text kept as text.\n"
                     "json writes the puzzle's data as a JSON document (UTF-8): title,\n"
                     "category, grid size, the grid's rows (null for no cell), the words with\n"
                     "their clues, cells and directions, the bonus question and the hidden\n"
                     "phrase; a puzzle never generated has no grid. It takes no page options;\n"
                     "vorlane import-json reads it back.\n") +
             kPageOptionsHelp,
         2, 64, Export},
        {"print", "vorlane print COLLECTION.VL3 N [--printer NAME] [--copies N]",
         std::string("Prints the page of puzzle record N through CUPS (lp), on the default\n"
                     "printer or the one named.\n") +
             kPageOptionsHelp,
         2, 64, Print},
    };
}

} // namespace vorlane::cli
