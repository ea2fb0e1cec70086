/*
 * Lets the user pick a puzzle from the collection file named by the LastGroup setting, and appends
 * that puzzle's page layout to the page layout file in the program directory. FormShow reads the
 * collection's titles into the sorted list m_titles and copies them into the list box in the same
 * order, so a list row and a position in m_titles stand for the same puzzle. PuzzleBoxClick
 * enables "&Extract" only while the current row maps to a record. OkButtonClick reads that record,
 * appends its layout, stores the new record number in m_extracted and accepts; the caller reads
 * that number back through ExtractedRecord.
 */
#include "ui/layouts/extract_a_puzzle.h"

#include "core/collection_file.h"
#include "layouts/layout_list.h"
#include "layouts/page_layout_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/ui_text.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>

namespace vorlane {

TExtractAPuzzle::TExtractAPuzzle(AppContext& context, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent) {
    setObjectName(QStringLiteral("extractAPuzzleWindow"));
    setWindowTitle(QStringLiteral("Extract Page Layout From Puzzle"));
    auto* header = new QLabel(QStringLiteral("Available Puzzles"), this);
    header->setObjectName(QStringLiteral("availablePuzzlesLabel"));
    header->setGeometry(8, 6, 281, 16);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("puzzleListBox"));
    m_list->setGeometry(8, 24, 281, 233);
    connect(m_list, &QListWidget::currentRowChanged, this, &TExtractAPuzzle::PuzzleBoxClick);

    m_extract = new QPushButton(QStringLiteral("&Extract"), this);
    m_extract->setObjectName(QStringLiteral("extractButton"));
    m_extract->setGeometry(130, 264, 75, 25);
    m_extract->setAutoDefault(false);
    // OkButtonClick runs inside RunCommand with the window's prompts, the same wrapper that
    // FormShow's file reading uses.
    connect(m_extract, &QPushButton::clicked, this,
            [this] { RunCommand(Prompts(), [this] { OkButtonClick(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(214, 264, 75, 25);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &TExtractAPuzzle::CancelButtonClick);
    setTabOrder(m_list, m_extract);
    setTabOrder(m_extract, cancel);
}

void TExtractAPuzzle::FormShow() {
    RunCommand(Prompts(), [this] {
        const CollectionListing listing = CollectionFile(Context().settings.LastGroup).List();
        std::vector<SortedList::Item> items;
        items.reserve(listing.TitleList.size());
        for (const TitleEntry& entry : listing.TitleList)
            items.push_back({entry.Title, KeyRecord(entry.Key)});
        m_titles.Assign(std::move(items));
    });
    {
        // Signals are blocked so that filling the list and setting row 0 do not call
        // PuzzleBoxClick on a half-filled list; it is called once after the block ends.
        const QSignalBlocker quiet(m_list);
        for (const SortedList::Item& item : m_titles.Items())
            m_list->addItem(FromCp1252(item.Text));
        if (!m_titles.Empty())
            m_list->setCurrentRow(0);
    }
    PuzzleBoxClick();
    m_list->setFocus();
}

int TExtractAPuzzle::SelectedRecord() const {
    const int row = m_list->currentRow();
    // Row -1 means nothing is selected; the upper bound covers a list box and m_titles that
    // disagree, and both cases give -1.
    if (row < 0 || row >= m_titles.Count())
        return -1;
    return static_cast<int>(m_titles.Value(row));
}

void TExtractAPuzzle::PuzzleBoxClick() {
    m_extract->setEnabled(SelectedRecord() >= 0);
}

void TExtractAPuzzle::OkButtonClick() {
    const int record = SelectedRecord();
    if (record < 0) {
        ShowMessage(Prompts(), layout_list_messages::NoPuzzleSelected());
        return;
    }
    auto puzzle = std::make_unique<PuzzleRecord>();
    if (!CollectionFile(Context().settings.LastGroup).Read(record, *puzzle)) {
        ShowMessage(Prompts(), layout_list_messages::CannotOpenPuzzle());
        return;
    }
    PageLayoutFile layouts = PageLayoutFile::InProgramDirectory(Context().programDir);
    // The count before appending is the record number the new layout receives: a file of 5 layouts
    // gives it record 4.
    const int number = layouts.Count();
    if (layouts.Append(PageLayoutRecord(std::as_const(*puzzle).PageLayout())) !=
        SaveResult::Saved) {
        ShowMessage(Prompts(), layout_messages::CannotAdd());
        return;
    }
    // Set only after a successful append, so a failed read or write leaves ExtractedRecord at -1.
    m_extracted = number;
    accept();
}

void TExtractAPuzzle::CancelButtonClick() {
    reject();
}

} // namespace vorlane
