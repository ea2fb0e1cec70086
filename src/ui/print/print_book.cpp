/*
 * Collects the choices for printing one category's book and then runs the whole job.
 * PrintCategoryBook counts the category's generated puzzles, shows TPrintBook, asks for a PDF name
 * when one is needed, has TBookProgress build the book, and then either previews the pages or
 * writes them to that PDF. TPrintBook's Finish is the only place that fills m_options and
 * m_choice, so closing the dialog any other way leaves the choice as Cancelled.
 */
#include "ui/print/print_book.h"

#include "core/collection_file.h"
#include "core/io_error.h"
#include "layouts/layout_list.h"
#include "layouts/page_layout_file.h"
#include "qt/page_renderer.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/print/book_preview.h"
#include "ui/print/book_progress.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace vorlane {

namespace print_book_messages {

Message NothingGenerated(const std::string& category) {
    return {"No puzzle of the category \"" + category +
                "\" has ever been generated. Please select \"File|Modify\" from the menu and "
                "create the puzzles first",
            "Warning"};
}

Message CannotLoadLayout() {
    return {"Unable to load page layout.", "Error"};
}

} // namespace print_book_messages

// The controls sit at fixed places in a dialog 380 by 262. Answer keys at the end and each
// puzzle's own layout are chosen at the start.
TPrintBook::TPrintBook(AppContext& context, const QString& category, int puzzles,
                       int neverGenerated, QWidget* parent)
    : VorlaneDialog(context, 380, 262, parent) {
    setObjectName(QStringLiteral("printBookWindow"));
    setWindowTitle(QStringLiteral("Print Book"));

    auto* categoryLabel = new QLabel(QStringLiteral("Category: ") + category, this);
    categoryLabel->setObjectName(QStringLiteral("categoryLabel"));
    categoryLabel->setGeometry(8, 8, 364, 18);
    categoryLabel->setFont(DesignFont(true));
    QString count = QStringLiteral("Puzzles in the book: %1").arg(puzzles);
    if (neverGenerated > 0)
        count += QStringLiteral("; never generated: %1").arg(neverGenerated);
    auto* countLabel = new QLabel(count, this);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setGeometry(8, 28, 364, 18);

    auto* keys = new QGroupBox(QStringLiteral("Answer Keys"), this);
    keys->setObjectName(QStringLiteral("answerKeysGroup"));
    keys->setGeometry(8, 52, 364, 88);
    // Each button is a child of its group box, so its y is measured from the group's top, not from
    // the dialog's.
    const auto radio = [](QWidget* group, const QString& text, const char* name, int y) {
        auto* r = new QRadioButton(text, group);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(16, y, 330, 20);
        return r;
    };
    m_endRadio = radio(keys, QStringLiteral("At the &End of the Book"), "endRadio", 18);
    m_afterEachRadio = radio(keys, QStringLiteral("&After Each Puzzle"), "afterEachRadio", 40);
    m_noneRadio = radio(keys, QStringLiteral("&No Answer Keys"), "noneRadio", 62);
    m_endRadio->setChecked(true);

    auto* layouts = new QGroupBox(QStringLiteral("Page Layout"), this);
    layouts->setObjectName(QStringLiteral("pageLayoutGroup"));
    layouts->setGeometry(8, 146, 364, 72);
    m_ownLayoutRadio =
        radio(layouts, QStringLiteral("Each Puzzle's &Own Layout"), "ownLayoutRadio", 18);
    m_fileLayoutRadio = radio(layouts, QStringLiteral("&Layout:"), "fileLayoutRadio", 42);
    // Made narrower than the other radio buttons so that the layout list at x 94 fits beside it on
    // the same row.
    m_fileLayoutRadio->setGeometry(16, 42, 76, 20);
    m_ownLayoutRadio->setChecked(true);
    m_layoutBox = new QComboBox(layouts);
    m_layoutBox->setObjectName(QStringLiteral("layoutBox"));
    m_layoutBox->setGeometry(94, 40, 260, 22);
    // One connection serves both layout buttons, because toggled fires when this button is checked
    // and again when it is unchecked.
    connect(m_fileLayoutRadio, &QRadioButton::toggled, this, [this] { EnableDisable(); });

    const auto button = [this](const QString& text, const char* name, int x, int width) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 228, width, 25);
        return b;
    };
    m_previewButton = button(QStringLiteral("&Preview"), "previewButton", 82, 90);
    // Its letter is not the P of "Preview", so that both buttons answer to their own keys.
    m_pdfButton = button(QStringLiteral("Save as P&DF..."), "pdfButton", 178, 110);
    m_cancelButton = button(QStringLiteral("Cancel"), "cancelButton", 294, 78);
    m_previewButton->setDefault(true);
    connect(m_previewButton, &QPushButton::clicked, this, [this] { Finish(Choice::Preview); });
    connect(m_pdfButton, &QPushButton::clicked, this, [this] { Finish(Choice::Pdf); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The list is filled first, because EnableDisable looks at how many entries it holds.
    LoadInLayouts();
    EnableDisable();
}

void TPrintBook::FormShow() {
    m_previewButton->setFocus();
}

void TPrintBook::LoadInLayouts() {
    // Listed as the page layout lists list them, the default marked and chosen first.
    const int defaultPage = Context().settings.DefaultPage;
    const SortedList entries = LayoutListEntries(
        PageLayoutFile::InProgramDirectory(Context().programDir).ReadAll(), defaultPage);
    for (const auto& item : entries.Items())
        m_layoutBox->addItem(FromCp1252(item.Text), QVariant::fromValue<qlonglong>(item.Value));
    m_layoutBox->setCurrentIndex(RowOfLayout(entries, defaultPage));
    // With no layouts in the file, this button stays disabled, so each puzzle's own layout is the
    // only choice.
    m_fileLayoutRadio->setEnabled(!entries.Empty());
}

void TPrintBook::EnableDisable() {
    // Without the count check, checking the layout button would enable an empty list.
    m_layoutBox->setEnabled(m_fileLayoutRadio->isChecked() && m_layoutBox->count() > 0);
}

void TPrintBook::Finish(Choice choice) {
    // Reset on every call, so a layout left from an earlier click whose read failed cannot carry
    // over.
    m_options = BookOptions();
    // If neither of the other two buttons is checked, the keys go at the end.
    m_options.AnswerKeys = m_afterEachRadio->isChecked() ? AnswerKeyPlacement::Pages
                           : m_noneRadio->isChecked()    ? AnswerKeyPlacement::None
                                                         : AnswerKeyPlacement::End;
    // An index of -1 means the list is empty or nothing is selected, and then the puzzles keep
    // their own layouts.
    if (m_fileLayoutRadio->isChecked() && m_layoutBox->currentIndex() >= 0) {
        // The item's data is the layout's record number, stored by LoadInLayouts.
        const int record = static_cast<int>(m_layoutBox->currentData().toLongLong());
        PageLayoutRecord layout;
        bool read = false;
        try {
            read = PageLayoutFile::InProgramDirectory(Context().programDir).Read(record, layout);
        } catch (const IoError&) {
            read = false; // the file lost the record since the list was filled
        }
        // The dialog stays open with its choice unchanged, so the user can pick another layout or
        // cancel.
        if (!read) {
            ShowMessage(Prompts(), print_book_messages::CannotLoadLayout());
            m_layoutBox->setFocus();
            return;
        }
        m_options.Layout = layout;
    }
    // Set only after every read has worked, so a failed Finish still leaves the result Cancelled.
    m_choice = choice;
    accept();
}

namespace {

// Every distinct warning of the book in one box, so that a long book does not show a box
// for each of its pages.
void ShowWarnings(Prompter& prompter, const std::vector<Message>& warnings) {
    // Keeps the first copy of each warning, in the order they came. For example, A, B, A becomes
    // A, B.
    std::vector<Message> distinct;
    for (const Message& warning : warnings)
        if (std::find(distinct.begin(), distinct.end(), warning) == distinct.end())
            distinct.push_back(warning);
    if (distinct.empty())
        return;
    // The box takes its caption from the first distinct warning and joins the texts one per line,
    // so A, B gives "A\nB".
    Message all{std::string(), distinct.front().Caption};
    for (const Message& warning : distinct)
        all.Text += (all.Text.empty() ? "" : "\n") + warning.Text;
    ShowMessage(prompter, all);
}

} // namespace

void PrintCategoryBook(AppContext& context, const std::string& collectionPath,
                       const std::string& category, QWidget* parent) {
    Prompter& prompter = *context.prompter;
    const CollectionFile file(collectionPath);
    const std::vector<int> records = BookRecords(file.List(), category);
    int generated = 0;
    PuzzleRecord record;
    // A record that cannot be read counts as not generated, so it ends up in the never-generated
    // count the dialog shows.
    for (const int n : records)
        if (file.Read(n, record) && record.Generated())
            ++generated;
    if (generated == 0) {
        ShowMessage(prompter, print_book_messages::NothingGenerated(category));
        return;
    }

    // The rest of the category's records are the ones the book leaves out. For example, 12 records
    // with 9 generated shows 9 puzzles and 3 never generated.
    TPrintBook dialog(context, FromCp1252(category), generated,
                      static_cast<int>(records.size()) - generated, parent);
    dialog.exec();
    if (dialog.Result() == TPrintBook::Choice::Cancelled)
        return;

    // The file is named before the book is made, so that the long part runs unattended.
    std::optional<QString> path;
    if (dialog.Result() == TPrintBook::Choice::Pdf) {
        path = AskBookPdfName(context);
        if (!path)
            return;
    }

    Book book;
    {
        // The progress window lives in its own block, so it is gone before the warnings and the
        // preview are shown.
        TBookProgress progress(context, file, records, dialog.Options(), generated, parent);
        progress.exec();
        // A failure is checked before cancelling, so an error thrown during the build reaches the
        // caller even if the user also cancelled.
        if (progress.Failure())
            std::rethrow_exception(progress.Failure());
        if (progress.Cancelled())
            return;
        book = progress.TakeBook();
    }
    ShowWarnings(prompter, book.Warnings);
    // A book that produced only warnings opens no preview and writes no PDF.
    if (book.Pages.empty())
        return;

    if (!path) {
        TBookPreview preview(context, std::move(book.Pages), FromCp1252(category), parent);
        preview.exec();
        return;
    }
    // Each PageRenderer is moved out of the book's pages into this vector. order then holds
    // pointers into it, and those pointers are only used while the vector is alive.
    std::vector<PageRenderer> pages;
    pages.reserve(book.Pages.size());
    for (BookPage& page : book.Pages)
        pages.emplace_back(std::move(page.Page));
    std::vector<const PageRenderer*> order;
    for (const PageRenderer& page : pages)
        order.push_back(&page);
    // The category goes to the PDF writer as the std::string it came in as, not the converted
    // QString the dialog shows.
    WriteBookPdf(prompter, order, *path, category);
}

} // namespace vorlane
