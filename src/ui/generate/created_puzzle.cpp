/*
 * Shows the best candidates of a creation run as clickable pictures. The user can pick one, see
 * its word lists and free cell count, enlarge it and save it into the open collection. Candidates
 * live in the main window, and a slot counts only when its Score is above zero. SelectAPuzzle
 * alone moves the selection: it recolours the captions, refills the lists and phrase controls, and
 * triggers the repaint that frames the chosen picture in red. SaveClick passes the selected slot
 * and phrase choice to SaveChosenResult and acts on its status.
 */
#include "ui/generate/created_puzzle.h"

#include "core/collection_file.h"
#include "core/sorted_list.h"
#include "generate/hidden_phrase.h"
#include "generate/result_save.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"
#include "ui/generate/blow_it_up.h"
#include "ui/generate/puzzle_picture.h"
#include "ui/main/main_win.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace vorlane {

namespace {

const QColor kTeal(0, 128, 128);

// Builds a raised, teal-filled panel. autoFillBackground is needed for the palette's Window colour
// to be painted.
QFrame* Panel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kTeal);
    panel->setPalette(palette);
    return panel;
}

// Plain text keeps a caption from being read as rich text. Vertical centring is added to whatever
// horizontal alignment is asked.
QLabel* PanelLabel(QWidget* panel, const char* name, const QString& text, QRect geometry,
                   Qt::Alignment alignment) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Fills a list box with the words, kept in order without regard to case.
void FillSorted(QListWidget* list, const std::vector<std::string>& words) {
    // Each word goes in with 0 as its second field. The order shown comes from SortedList, not
    // from the input order.
    std::vector<SortedList::Item> items;
    items.reserve(words.size());
    for (const std::string& word : words)
        items.push_back({word, 0});
    SortedList sorted;
    sorted.Assign(std::move(items));
    list->clear();
    for (const SortedList::Item& item : sorted.Items())
        list->addItem(FromCp1252(item.Text));
}

} // namespace

// Any slot number outside 1..3, including 0 and 5, falls to the fourth caption.
QString TCreatedPuzzle::SlotCaption(int slot) {
    switch (slot) {
    case 1:
        return QStringLiteral("Best Fit");
    case 2:
        return QStringLiteral("Second Best Fit");
    case 3:
        return QStringLiteral("Third Best Fit");
    default:
        return QStringLiteral("Fourth Best Fit");
    }
}

TCreatedPuzzle::TCreatedPuzzle(TMainWin& main, int enteredCount, const OffensiveWordList& filter,
                               QWidget* parent)
    : VorlaneDialog(main.Context(), 594, 419, parent), m_main(main), m_filter(filter),
      m_enteredCount(enteredCount) {
    setWindowTitle(QStringLiteral("Created Puzzle"));

    // Top-left corners of the four 191-pixel pictures in a two-by-two layout: slot 1 at top left,
    // slot 4 at bottom right.
    static constexpr std::array<QPoint, 4> kPictureAt{{{8, 16}, {216, 16}, {8, 225}, {216, 225}}};
    const QFontMetrics metrics(font());
    for (int slot = 1; slot <= 4; ++slot) {
        const QPoint at = kPictureAt[static_cast<std::size_t>(slot - 1)];
        auto* picture = new PuzzlePicture(this);
        picture->setObjectName(QStringLiteral("puzzleImage%1").arg(slot));
        picture->setGeometry(at.x(), at.y(), 191, 191);
        // The slot is captured by value, so each picture reports its own number: a click selects
        // it, and a double click or Space enlarges it.
        connect(picture, &PuzzlePicture::Chosen, this, [this, slot] { SelectAPuzzle(slot); });
        connect(picture, &PuzzlePicture::Enlarge, this, [this, slot] { EnlargePuzzle(slot); });
        m_pictures[static_cast<std::size_t>(slot - 1)] = picture;

        // A label just wide enough for its text, centred over the picture, so that the red
        // background of the selected slot marks the caption only.
        const QString caption = SlotCaption(slot);
        // Example: a caption 90 pixels wide gives a 102-pixel label placed at x + (191 - 102) / 2
        // = x + 44, sixteen pixels above the picture.
        const int width = metrics.horizontalAdvance(caption) + 12;
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("puzzleLabel%1").arg(slot));
        label->setGeometry(at.x() + (191 - width) / 2, at.y() - 16, width, 14);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        m_labels[static_cast<std::size_t>(slot - 1)] = label;
    }

    QFrame* included = Panel(this, "includedPanel", QRect(416, 8, 170, 166));
    m_includedLabel = PanelLabel(included, "includedLabel", QStringLiteral("Included Words"),
                                 QRect(4, 3, 162, 17), Qt::AlignHCenter);
    m_includedList = new QListWidget(included);
    m_includedList->setObjectName(QStringLiteral("includedListBox"));
    m_includedList->setGeometry(4, 22, 162, 140);

    QFrame* excluded = Panel(this, "excludedPanel", QRect(416, 180, 170, 112));
    m_excludedLabel = PanelLabel(excluded, "excludedLabel", QStringLiteral("Excluded Words"),
                                 QRect(4, 3, 162, 17), Qt::AlignHCenter);
    m_excludedList = new QListWidget(excluded);
    m_excludedList->setObjectName(QStringLiteral("excludedListBox"));
    m_excludedList->setGeometry(4, 22, 162, 86);

    QFrame* phrase = Panel(this, "phrasePanel", QRect(416, 298, 170, 84));
    PanelLabel(phrase, "phraseTitleLabel", QStringLiteral("Hidden Phrase"), QRect(4, 3, 162, 17),
               Qt::AlignHCenter);
    m_phraseBox = new QCheckBox(QStringLiteral("&Include Hidden Phrase"), phrase);
    m_phraseBox->setObjectName(QStringLiteral("includePhraseCheckBox"));
    m_phraseBox->setGeometry(4, 22, 162, 17);
    m_countLabel = PanelLabel(phrase, "countLabel", QStringLiteral("100 Chars"),
                              QRect(4, 40, 162, 17), Qt::AlignRight);
    m_phraseEdit = new QLineEdit(phrase);
    m_phraseEdit->setObjectName(QStringLiteral("phraseEdit"));
    m_phraseEdit->setGeometry(4, 58, 162, 21);
    m_phraseEdit->setMaxLength(kMaxPhraseCells);

    m_saveButton = new QPushButton(QStringLiteral("&Save Puzzle"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setGeometry(416, 388, 90, 25);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &TCreatedPuzzle::SaveClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(512, 388, 74, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab goes round the pictures first, then the phrase and the buttons.
    setTabOrder(m_pictures[0], m_pictures[1]);
    setTabOrder(m_pictures[1], m_pictures[2]);
    setTabOrder(m_pictures[2], m_pictures[3]);
    setTabOrder(m_pictures[3], m_phraseBox);
    setTabOrder(m_phraseBox, m_phraseEdit);
    setTabOrder(m_phraseEdit, m_saveButton);
    setTabOrder(m_saveButton, cancel);
}

bool TCreatedPuzzle::SlotHoldsCandidate(int slot) const {
    // Slot 0 (the value while nothing is selected) and any slot past 4 fail the range test before
    // the array is indexed. A Score of 0 or less marks an empty slot.
    return slot >= 1 && slot <= 4 &&
           m_main.Candidates()[static_cast<std::size_t>(slot - 1)].Score > 0;
}

void TCreatedPuzzle::FormShow() {
    // Reset before selecting, so that SelectAPuzzle does not try to restore a caption from an
    // earlier show.
    m_selected = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const CandidateSlot& candidate = m_main.Candidates()[static_cast<std::size_t>(slot - 1)];
        const bool holds = SlotHoldsCandidate(slot);
        // An empty slot gets no puzzle, which also makes its picture unfocusable and unclickable,
        // and its caption is hidden.
        m_pictures[static_cast<std::size_t>(slot - 1)]->SetPuzzle(holds ? &candidate.Puzzle
                                                                        : nullptr);
        m_labels[static_cast<std::size_t>(slot - 1)]->setVisible(holds);
    }
    m_saveButton->setEnabled(false);
    // Selects slot 1 when it holds a candidate. If slot 1 is empty, nothing is selected and Save
    // stays disabled.
    SelectAPuzzle(1);
    m_saveButton->setFocus();
}

void TCreatedPuzzle::SelectAPuzzle(int slot) {
    // An empty slot holds nothing to choose: the selection stays where it was.
    if (!SlotHoldsCandidate(slot))
        return;
    // The previous caption gets the dialog's own Window colour back before the new one turns red.
    if (m_selected != 0) {
        QLabel* old = m_labels[static_cast<std::size_t>(m_selected - 1)];
        QPalette face = old->palette();
        face.setColor(QPalette::Window, palette().color(QPalette::Window));
        old->setPalette(face);
    }
    m_selected = slot;
    QLabel* label = m_labels[static_cast<std::size_t>(slot - 1)];
    QPalette red = label->palette();
    red.setColor(QPalette::Window, Qt::red);
    label->setPalette(red);

    const CandidateSlot& candidate = m_main.Candidates()[static_cast<std::size_t>(slot - 1)];
    // The candidate and the entered count give the two word lists shown beside the pictures.
    const SlotWords words = ListSlotWords(candidate, m_enteredCount);
    FillSorted(m_includedList, words.Included);
    FillSorted(m_excludedList, words.Excluded);
    m_includedLabel->setText(
        QString::fromStdString(IncludedWordsLabel(static_cast<int>(words.Included.size()))));
    m_excludedLabel->setText(
        QString::fromStdString(ExcludedWordsLabel(static_cast<int>(words.Excluded.size()))));

    // The free cell count sets both the count label and the phrase's maximum length. PhraseAllowed
    // decides from it whether a phrase can be entered at all.
    m_freeCells = FreeCellCount(candidate.Puzzle);
    m_countLabel->setText(QString::fromStdString(FreeCellLabel(m_freeCells)));
    m_phraseEdit->setMaxLength(m_freeCells);
    const bool phrase = PhraseAllowed(m_freeCells);
    m_phraseEdit->setEnabled(phrase);
    m_phraseBox->setEnabled(phrase);
    // The box is forced unticked when no phrase is allowed, so a tick from another slot does not
    // carry over.
    if (!phrase)
        m_phraseBox->setChecked(false);
    m_saveButton->setEnabled(true);
    // Repaints the dialog so that paintEvent moves the red frame to the new slot.
    update();
}

void TCreatedPuzzle::paintEvent(QPaintEvent* event) {
    VorlaneDialog::paintEvent(event);
    if (m_selected == 0)
        return;
    // A red frame two pixels wide just outside the selected picture.
    QPainter painter(this);
    // The frame widens with the display scale but is never narrower than 2 pixels; at a ratio of
    // 1.5 it is qRound(3.0) = 3 pixels.
    const int width = std::max(2, qRound(2 * ScaleRatio(Context().factor)));
    const QRect picture = m_pictures[static_cast<std::size_t>(m_selected - 1)]->geometry();
    // Four strips surround the picture. The top and bottom strips span the full outer width, while
    // the sides cover only the picture's height, so each corner is painted once.
    const QRect outer = picture.adjusted(-width, -width, width, width);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), Qt::red);
    // QRect::bottom() is the last row inside the picture, so + 1 starts just below it; right() + 1
    // does the same for the right-hand strip.
    painter.fillRect(QRect(outer.left(), picture.bottom() + 1, outer.width(), width), Qt::red);
    painter.fillRect(QRect(outer.left(), picture.top(), width, picture.height()), Qt::red);
    painter.fillRect(QRect(picture.right() + 1, picture.top(), width, picture.height()), Qt::red);
}

void TCreatedPuzzle::EnlargePuzzle(int slot) {
    if (!SlotHoldsCandidate(slot))
        return;
    // The click that begins a double click has selected the slot already.
    SelectAPuzzle(slot);
    TBlowItUp view(Context(), m_main.Candidates()[static_cast<std::size_t>(slot - 1)].Puzzle,
                   SlotCaption(slot), this);
    view.exec();
}

void TCreatedPuzzle::SaveClick() {
    if (!SlotHoldsCandidate(m_selected))
        return;
    Prompter& prompts = Prompts();
    // As in the display, a disabled box counts as unticked. The phrase goes to the saver as
    // CP-1252 bytes.
    const PhraseChoice phrase{m_phraseBox->isEnabled() && m_phraseBox->isChecked(),
                              ToCp1252(m_phraseEdit->text())};
    // Questions raised by the saver are asked through the prompter as yes/no boxes.
    const SaveQuestion ask = [&prompts](const Message& question) {
        return prompts.AskYesNo(FromCp1252(question.Text), FromCp1252(question.Caption));
    };
    SaveOutcome outcome;
    // When RunCommand returns false, the outcome is not read below; only m_saved tells whether the
    // record was stored.
    const bool completed = RunCommand(prompts, [&] {
        CollectionFile file(m_main.CurrentPath());
        PuzzleRecord& working = m_main.WorkingRecord();
        outcome = SaveChosenResult(
            working, m_main.Candidates()[static_cast<std::size_t>(m_selected - 1)], m_enteredCount,
            phrase, m_filter, Context().random, file, nullptr, ask);
        // Only a saved result moves the main window's selection to the new puzzle's category and
        // title and reloads its lists.
        if (outcome.Status == SaveStatus::Saved) {
            m_saved = true;
            m_main.SetPendingSelection(working.Category(), working.Title());
            m_main.LoadInPuzzles();
        }
    });
    if (!completed) {
        // The record was appended before the lists failed to reload; the puzzle is stored.
        if (m_saved)
            accept();
        return;
    }
    // A message from the saver is shown before its status decides whether the window closes.
    if (outcome.Shown)
        ShowMessage(prompts, *outcome.Shown);
    switch (outcome.Status) {
    case SaveStatus::Saved:
        accept();
        break;
    // A refused phrase, or one the user chose to change, leaves the window open with the phrase
    // selected for editing.
    case SaveStatus::PhraseRefused:
    case SaveStatus::ChangePhrase:
        m_phraseEdit->setFocus();
        m_phraseEdit->selectAll();
        break;
    // A collection that cannot be opened or is full closes the window without saving.
    case SaveStatus::CannotOpen:
    case SaveStatus::Full:
        reject();
        break;
    case SaveStatus::NoCandidate:
    case SaveStatus::FillFailed:
    case SaveStatus::NotSaved:
        break;
    }
}

} // namespace vorlane
