/*
 * Turns a collection file into one PDF of puzzle pages for the `book` command. ParseBook splits
 * the arguments into one collection path and a map of option values. MakeBookFile checks each
 * value, loads the settings, the records and an optional page layout, then has MakeBook lay out
 * the pages while a progress display is made on its first callback. The pages are moved into
 * PageRenderer objects and written with WritePdf; a one-line count goes to out and every other
 * message to err. BookCommands registers the command with its usage and help text.
 */
#include "command.h"
#include "progress.h"

#include "core/codepage.h"
#include "core/collection_file.h"
#include "core/directories.h"
#include "core/safe_file.h"
#include "layouts/page_layout_file.h"
#include "qt/page_renderer.h"
#include "qt/qt_text_metrics.h"
#include "render/picture_loader.h"
#include "render/puzzle_book.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

namespace vorlane::cli {

namespace {

// Options that consume the following argument as their value; any other argument starting with
// "--", except --quiet, is rejected by ParseBook.
const std::set<std::string> kBookValues = {"--out", "--category", "--layout", "--answer-key",
                                           "--settings"};

struct BookRequest {
    std::string collection;
    // Option name to its value, keyed with the leading dashes, e.g. "--out" -> "book.pdf".
    std::map<std::string, std::string> values;
    bool quiet = false;
};

// A valued option takes the next argument whatever it is, so "--out --quiet" writes to a file
// named "--quiet"; a repeated option keeps its last value. Fails with a message on err unless
// exactly one positional argument and --out are present.
std::optional<BookRequest> ParseBook(const Args& args, std::ostream& err) {
    BookRequest request;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--quiet") {
            request.quiet = true;
        } else if (kBookValues.count(a)) {
            if (i + 1 >= args.size()) {
                err << "vorlane book: " << a << " needs a value.\n";
                return std::nullopt;
            }
            request.values[a] = args[++i];
        } else if (a.starts_with("--")) {
            err << "vorlane book: unknown option " << a << ".\n";
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 1) {
        err << "vorlane book: give one collection.\n";
        return std::nullopt;
    }
    request.collection = positional[0];
    if (!request.values.count("--out")) {
        err << "vorlane book: give the PDF to write with --out FILE.\n";
        return std::nullopt;
    }
    return request;
}

// Matching is exact and case-sensitive: no --answer-key or "end" gives End, "pages" and "none"
// give their placements, and anything else gives nullopt, which MakeBookFile reports as a usage
// error.
std::optional<AnswerKeyPlacement> PlacementOf(const BookRequest& request) {
    auto found = request.values.find("--answer-key");
    if (found == request.values.end() || found->second == "end")
        return AnswerKeyPlacement::End;
    if (found->second == "pages")
        return AnswerKeyPlacement::Pages;
    if (found->second == "none")
        return AnswerKeyPlacement::None;
    return std::nullopt;
}

int MakeBookFile(const Args& args, std::ostream& out, std::ostream& err) {
    const std::optional<BookRequest> request = ParseBook(args, err);
    if (!request)
        return kExitUsage;
    BookOptions options;
    if (const std::optional<AnswerKeyPlacement> placement = PlacementOf(*request)) {
        options.AnswerKeys = *placement;
    } else {
        err << "vorlane book: --answer-key is one of end, pages, none.\n";
        return kExitUsage;
    }
    // Stays -1 when --layout is absent; ParseIndex accepts no sign, so any given value is 0 or
    // more, and the layout lookup below runs only then.
    int layoutNumber = -1;
    if (auto found = request->values.find("--layout"); found != request->values.end()) {
        if (!ParseIndex(found->second, layoutNumber)) {
            err << "vorlane book: --layout takes a whole number.\n";
            return kExitUsage;
        }
    }
    // Converted to Windows-1252 for BookRecords and the PDF title, while the messages below quote
    // the value as it was typed.
    std::optional<std::string> category;
    if (auto found = request->values.find("--category"); found != request->values.end())
        category = Utf8ToCp1252(found->second);

    Settings settings;
    // --settings loads that file instead of the one CurrentSettings finds for the working folder.
    if (auto found = request->values.find("--settings"); found != request->values.end()) {
        const std::string start = StartDirectory(std::filesystem::current_path().string());
        settings = LoadSettings(found->second, start);
    } else {
        settings = CurrentSettings();
    }

    const CollectionFile file(request->collection);
    if (!FileExists(file.Path())) {
        err << "vorlane book: " << file.Path() << " does not exist.\n";
        return kExitFailed;
    }
    // An empty list ends the command before any Qt setup, with a message that depends on whether a
    // category was asked for.
    const std::vector<int> records = BookRecords(file.List(), category);
    if (records.empty()) {
        if (category)
            err << "vorlane book: " << file.Path() << " has no category \""
                << request->values.at("--category") << "\".\n";
        else
            err << "vorlane book: " << file.Path() << " holds no puzzles.\n";
        return kExitFailed;
    }
    if (layoutNumber >= 0) {
        PageLayoutFile layouts = PageLayoutFile::InProgramDirectory(ProgramFolder());
        PageLayoutRecord layout;
        // Count is checked first, so an index past the end is reported without calling Read; a
        // failing Read gets the same message.
        if (layoutNumber >= layouts.Count() || !layouts.Read(layoutNumber, layout)) {
            err << "vorlane book: the page layout file has no record " << layoutNumber << ".\n";
            return kExitFailed;
        }
        options.Layout = layout;
    }

    // Text metrics and painting need the Qt application, so it is made before QtTextMetrics is
    // constructed.
    EnsureGuiApplication();
    const QtTextMetrics metrics;
    const FilePictureLoader pictures;
    RandomSource random = RandomSource::FromClock();
    // Made on the first callback, because only MakeBook knows the page total; if no callback
    // comes, nothing is shown and Finish is skipped.
    std::optional<Progress> progress;
    Book book = MakeBook(
        file, records, settings, options, metrics, pictures, random, [&](int done, int total) {
            if (!progress)
                progress.emplace(Progress::ForTerminal(err, "pages", total, request->quiet));
            progress->Update(done);
            return true;
        });
    if (progress)
        progress->Finish();
    for (const Message& warning : book.Warnings)
        err << Cp1252ToUtf8(warning.Caption) << ": " << Cp1252ToUtf8(warning.Text) << "\n";
    // Pages can be empty even when records were found, if every chosen puzzle was left out; the
    // warnings are already printed and no PDF is written.
    if (book.Pages.empty()) {
        err << "vorlane book: "
            << (category ? "the category \"" + request->values.at("--category") + "\" of "
                         : std::string())
            << file.Path() << " has no generated puzzle; nothing was written.\n";
        return kExitFailed;
    }

    std::vector<PageRenderer> renderers;
    renderers.reserve(book.Pages.size());
    int keys = 0;
    // Each page's drawing is moved into a renderer, so afterwards book.Pages is used only for its
    // size and AnswerKey flags. The pointer list is built only after every renderer is in place,
    // so no pointer is taken before the vector stops growing.
    for (BookPage& page : book.Pages) {
        renderers.emplace_back(std::move(page.Page));
        keys += page.AnswerKey ? 1 : 0;
    }
    std::vector<const PageRenderer*> pages;
    for (const PageRenderer& renderer : renderers)
        pages.push_back(&renderer);
    // The title is the category when given, else the collection's file name without folder or
    // extension, e.g. "puzzles" for "dir/puzzles.vl3".
    const std::string title =
        category ? *category : std::filesystem::path(file.Path()).stem().string();
    const std::string& path = request->values.at("--out");
    if (!PageRenderer::WritePdf(pages, path, title))
        return Fail(err, "book", {"Unable to create " + path + ".", "Error"});
    // Every page that is not an answer key is a puzzle page: 10 pages with 5 keys prints "10 pages
    // (5 puzzles, 5 answer keys)".
    const int puzzles = static_cast<int>(book.Pages.size()) - keys;
    out << path << ": " << book.Pages.size() << " pages (" << puzzles
        << (puzzles == 1 ? " puzzle, " : " puzzles, ") << keys
        << (keys == 1 ? " answer key)\n" : " answer keys)\n");
    return kExitOk;
}

} // namespace

// Run checks that the arguments after "book" number 1 to 16 before MakeBookFile runs; ParseBook
// does the finer checks.
std::vector<Command> BookCommands() {
    return {
        {"book",
         "vorlane book COLLECTION.VL3 --out BOOK.pdf [--category C] [--layout N] "
         "[--answer-key end|pages|none] [--settings FILE] [--quiet]",
         "Writes every generated puzzle of the collection, or of one category, into one PDF in\n"
         "the main window's order (categories, then titles, sorted without regard to case),\n"
         "one page each as the print options window prints it with the settings' options.\n"
         "The answer keys follow all the puzzles (end, the default), each its puzzle (pages),\n"
         "or are left out (none); each answer page is headed \"Answer Key: TITLE (page N)\"\n"
         "with its puzzle's page number. Every page carries \"Page N\" at its foot, where\n"
         "the layout's objects leave room. --layout N draws every page with record N of the\n"
         "program folder's page layout file. Puzzles never generated are left out with a\n"
         "warning; warnings go to stderr, and a count of the pages drawn too when stderr is\n"
         "a terminal (not with --quiet).",
         1, 16, MakeBookFile},
    };
}

} // namespace vorlane::cli
