/*
 * The puzzle editor dialog. It lays out fixed-geometry controls: title, category, a kRows × 4 grid
 * of count, placed mark, word and clue, direction checkboxes with arrow buttons, an integration
 * slider, creation controls, the shape panel, a page thumbnail, the bonus question, and Save and
 * Exit buttons. FormShow fills them from the main window's working record and the settings. Most
 * option controls write their setting the moment they change, while grid text reaches the record
 * only through Input and SetValues, so commands call CommitGridEdit before reading the grid. In
 * create mode words are editable and Create builds a puzzle. Otherwise words and generation
 * controls are locked, and a snapshot taken at open tells Exit whether to offer saving.
 */
#include "ui/editor/word_list.h"

#include "core/collection_file.h"
#include "core/text.h"
#include "layouts/page_layout_record.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"
#include "ui/editor/int_chars.h"
#include "ui/editor/page_thumbnail.h"
#include "ui/generate/change_the_phrase.h"
#include "ui/generate/creation_run.h"
#include "ui/main/main_win.h"
#include "ui/shapes/shape_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace vorlane {

namespace {

// The editor's length limits are the record's own capacities, so text typed in the grid always
// fits a record field.
constexpr int kWordCut = PuzzleRecord::kWordCapacity;
constexpr int kClueCut = PuzzleRecord::kClueCapacity;

// The eight directions in the order of their rows of opposite pairs.
struct DirectionControl {
    const char* Name; // object name stem and accessible name
    // Arrow is the glyph shown on the direction's tool button.
    const char* Arrow;
    bool DirectionSet::*Setting;
};
// Each opposite pair sits at an even index and the next odd one. BuildOptionPanels puts index % 2
// in the column and index / 2 in the row, giving four rows of opposite pairs.
constexpr std::array<DirectionControl, 8> kDirections{{
    {"Right", "\u2192", &DirectionSet::Right},
    {"Left", "\u2190", &DirectionSet::Left},
    {"Down", "\u2193", &DirectionSet::Down},
    {"Up", "\u2191", &DirectionSet::Up},
    {"DownRight", "\u2198", &DirectionSet::DownRight},
    {"UpLeft", "\u2196", &DirectionSet::UpLeft},
    {"DownLeft", "\u2199", &DirectionSet::DownLeft},
    {"UpRight", "\u2197", &DirectionSet::UpRight},
}};

QString Latin(const char* text) {
    // UTF-8 decoding lets the arrow literals in kDirections come out as single characters.
    return QString::fromUtf8(text);
}

// The cell editor of the word and clue grid: opening it offers a word cut to its 30
// characters and a clue cut to its 150, and the user cannot type past them. Ctrl+Tab leaves
// the grid, since Tab moves between cells.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(std::function<void(bool)> leave, QObject* parent)
        : QStyledItemDelegate(parent), m_leave(std::move(leave)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // The clue column gets the clue limit and every other column the word limit. Typing is
        // capped in the editor itself.
        edit->setMaxLength(index.column() == TWordList::kClueColumn ? kClueCut : kWordCut);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const int cut = index.column() == TWordList::kClueColumn ? kClueCut : kWordCut;
        // Existing text longer than the limit is shortened when the editor opens, and the
        // shortened text is what gets committed back.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString().left(cut));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl+Tab with Shift usually arrives as Key_Backtab, so that case counts as backward.
            // Only a plain Ctrl+Tab moves forward.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (key->modifiers() & Qt::ControlModifier)) {
                auto* editor = static_cast<QWidget*>(object);
                // The commit must come before the close, because closing with NoHint alone would
                // drop what was typed in the cell.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_leave(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                // The event is consumed so that the grid's own Tab handling does not also move to
                // another cell.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void(bool)> m_leave;
};

// Ctrl+Tab on the grid itself (no cell editor open).
class GridKeys : public QObject {
public:
    GridKeys(std::function<void(bool)> leave, QObject* parent)
        : QObject(parent), m_leave(std::move(leave)) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (key->modifiers() & Qt::ControlModifier)) {
                m_leave(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void(bool)> m_leave;
};

QPushButton* Button(QWidget* parent, const char* text, const char* name, QRect geometry) {
    auto* b = new QPushButton(Latin(text), parent);
    b->setObjectName(Latin(name));
    b->setGeometry(geometry);
    // With autoDefault off, a button does not become the dialog's default when focused, so Enter
    // in a field or cell never presses it.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* Panel(QWidget* parent, const char* caption, const char* name, QRect geometry) {
    auto* box = new QGroupBox(Latin(caption), parent);
    box->setObjectName(Latin(name));
    box->setGeometry(geometry);
    return box;
}

} // namespace

TWordList::TWordList(TMainWin& main, const QString& caption, EditorWindows windows, QWidget* parent)
    : VorlaneDialog(main.Context(), kDesignWidth, kDesignHeight, parent ? parent : &main),
      m_main(main), m_windows(std::move(windows)), m_createMode(main.NewPuzzleMode()) {
    setObjectName(QStringLiteral("wordListWindow"));
    setWindowTitle(caption);
    BuildTopRow();
    BuildWordsPanel();
    BuildOptionPanels();
    BuildShapeLayoutAndButtons();

    // The spelling and thesaurus commands need their language chosen and present; the main
    // window sets the setting to 0 when it found none.
    const Settings& s = main.Context().settings;
    m_spellAllowed = s.Dictionary != 0;
    m_thesaurusAllowed = s.Thesaurus != 0;
    // The panel buttons exist only after BuildWordsPanel has run. m_spellAllowed and
    // m_thesaurusAllowed are kept so ApplyLanguageButtons can never re-enable a command whose
    // language is missing.
    m_panelButtons[2]->setEnabled(m_spellAllowed);
    m_panelButtons[3]->setEnabled(m_thesaurusAllowed);

    // F1..F12 then type international characters in every field of this editor, the grid's cell
    // editor included.
    InstallInternationalKeys(this, main.Context());
}

TWordList::~TWordList() = default;

double TWordList::Ratio() const {
    // Ratio converts design pixels to the current scaling. AdjustWordClues multiplies every column
    // and grid measure by it.
    return ScaleRatio(m_main.Context().factor);
}

void TWordList::CommitGridEdit() {
    // A command reached by its accelerator leaves the focus in the cell editor: what was typed
    // there belongs to the grid before the command reads it, and the editor closes so that it
    // cannot write an old text back over a row the command moved.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex())) {
        // The delegate's own signals are emitted, so the grid stores and closes the editor exactly
        // as it would for a Ctrl+Tab.
        emit m_grid->itemDelegate()->commitData(editor);
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TWordList::BuildTopRow() {
    auto* titleLabel = new QLabel(QStringLiteral("Title"), this);
    titleLabel->setGeometry(8, 9, 30, 16);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("titleEdit"));
    m_title->setGeometry(40, 6, 260, 22);
    m_title->setMaxLength(PuzzleRecord::kTitleCapacity);
    titleLabel->setBuddy(m_title);

    auto* categoryLabel = new QLabel(QStringLiteral("Category"), this);
    categoryLabel->setGeometry(312, 9, 52, 16);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoryBox"));
    m_category->setEditable(true);
    // NoInsert stops Enter from adding the typed category to the drop-down list. The text remains
    // only as the edit text that Input reads.
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->setGeometry(366, 6, 260, 22);
    categoryLabel->setBuddy(m_category);
}

void TWordList::BuildWordsPanel() {
    m_wordsPanel = Panel(this, "Words and Clues", "wordsPanel", {4, 30, 520, 196});

    // Qt rows are zero-based while Cell, SetCell and CurrentRow are one-based, so grid row 1 is Qt
    // row 0.
    m_grid = new QTableWidget(kRows, 4, m_wordsPanel);
    m_grid->setObjectName(QStringLiteral("wordCluesGrid"));
    m_grid->setGeometry(8, 16, 413, 152);
    m_grid->verticalHeader()->hide();
    // Tab moves between cells, which is why leaving the grid needs Ctrl+Tab through CellDelegate
    // and GridKeys.
    m_grid->setTabKeyNavigation(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With every edit trigger on, typing in a selected cell starts editing straight away.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Cnt"), QStringLiteral("U"),
                                       QStringLiteral("Word"), QStringLiteral("Clue")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setWordWrap(false);
    auto leave = [this](bool forward) { LeaveGrid(forward); };
    m_grid->setItemDelegate(new CellDelegate(leave, m_grid));
    m_grid->installEventFilter(new GridKeys(leave, m_grid));
    // Every cell gets an item, which SetCell relies on because it calls the item without checking
    // for null.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem();
            if (column == kCountColumn) {
                item->setText(QString::number(row));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Clearing the flags drops ItemIsEditable. The count and placed columns are never
            // editable, the word column is editable only in create mode, and the clue column
            // always is.
            if (column == kCountColumn || column == kPlacedColumn ||
                (column == kWordColumn && !m_createMode))
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(row - 1, column, item);
        }

    m_useClues = new QCheckBox(QStringLiteral("Use Clues"), m_wordsPanel);
    m_useClues->setObjectName(QStringLiteral("useCluesCheck"));
    m_useClues->setGeometry(8, 172, 90, 20);
    connect(m_useClues, &QCheckBox::clicked, this, [this] { UseCluesClick(); });

    m_intChars =
        Button(m_wordsPanel, "International Characters", "intCharsButton", {110, 170, 170, 23});
    connect(m_intChars, &QPushButton::clicked, this, [this] { DoIntChars(Context(), this); });

    // The order here fixes the m_panelButtons indices used elsewhere: 0 Delete, 1 Delete All, 2
    // Spell Check, 3 Thesaurus, 4 Import, 5 Export, 6 Phrase. The buttons stack 25 pixels apart.
    static constexpr std::array<std::pair<const char*, const char*>, 7> kButtons{{
        {"De&lete", "deleteButton"},
        {"Delete &All", "deleteAllButton"},
        {"&Spell Check", "spellCheckButton"},
        {"&Thesaurus", "thesaurusButton"},
        {"&Import", "importButton"},
        {"&Export", "exportButton"},
        {"P&hrase", "phraseButton"},
    }};
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        m_panelButtons[i] = Button(m_wordsPanel, kButtons[i].first, kButtons[i].second,
                                   {428, 14 + static_cast<int>(i) * 25, 86, 23});
    connect(m_panelButtons[0], &QPushButton::clicked, this, [this] { DeleteClueClick(); });
    connect(m_panelButtons[1], &QPushButton::clicked, this, [this] { DeleteAllClueClick(); });
    connect(m_panelButtons[2], &QPushButton::clicked, this, [this] {
        // Each of these windows works on this editor's grid, so the open cell's text is committed
        // first.
        CommitGridEdit();
        m_windows.SpellCheck(*this);
    });
    connect(m_panelButtons[3], &QPushButton::clicked, this, [this] {
        CommitGridEdit();
        m_windows.Thesaurus(*this);
    });
    connect(m_panelButtons[4], &QPushButton::clicked, this, [this] {
        CommitGridEdit();
        m_windows.ImportWords(*this);
    });
    connect(m_panelButtons[5], &QPushButton::clicked, this, [this] {
        CommitGridEdit();
        m_windows.ExportWords(*this);
    });
    connect(m_panelButtons[6], &QPushButton::clicked, this,
            [this] { RunCommand(*Context().prompter, [this] { ChangeThePhrase(m_main, this); }); });
}

void TWordList::BuildOptionPanels() {
    auto* directions = Panel(this, "Word Directions", "directionsPanel", {528, 30, 100, 108});
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        // For example, index 5 (UpLeft) gives x = 54 and y = 62. Its checkbox sits at (54, 64) and
        // its arrow at (73, 62).
        const int x = 8 + static_cast<int>(i % 2) * 46;
        const int y = 18 + static_cast<int>(i / 2) * 22;
        auto* box = new QCheckBox(directions);
        box->setObjectName(QStringLiteral("check") + Latin(kDirections[i].Name));
        box->setAccessibleName(Latin(kDirections[i].Name));
        box->setToolTip(Latin(kDirections[i].Name));
        box->setGeometry(x, y + 2, 18, 18);
        auto* arrow = new QToolButton(directions);
        arrow->setObjectName(QStringLiteral("speed") + Latin(kDirections[i].Name));
        arrow->setAccessibleName(Latin(kDirections[i].Name));
        arrow->setToolTip(Latin(kDirections[i].Name));
        arrow->setText(Latin(kDirections[i].Arrow));
        arrow->setGeometry(x + 19, y, 22, 22);
        m_directionBoxes[i] = box;
        m_directionArrows[i] = arrow;
        const int which = static_cast<int>(i);
        // The checkbox copies its own state into the setting. The arrow flips the setting and then
        // moves the checkbox to match.
        connect(box, &QCheckBox::toggled, this, [this, which] { DirectionChanged(which, false); });
        connect(arrow, &QToolButton::clicked, this,
                [this, which] { DirectionChanged(which, true); });
    }

    auto* integration = Panel(this, "Word Integration", "integrationPanel", {528, 140, 100, 52});
    m_integration = new QSlider(Qt::Horizontal, integration);
    m_integration->setObjectName(QStringLiteral("integrationTrack"));
    // Integration runs 0..6 in steps of 1. Every change is written to the settings at once,
    // including the setValue in FormShow.
    m_integration->setRange(0, 6);
    m_integration->setTickInterval(1);
    m_integration->setSingleStep(1);
    m_integration->setPageStep(1);
    m_integration->setTickPosition(QSlider::TicksBelow);
    m_integration->setGeometry(6, 20, 88, 26);
    connect(m_integration, &QSlider::valueChanged, this,
            [this](int value) { Context().settings.Integration = value; });

    auto* create = new QWidget(this);
    create->setObjectName(QStringLiteral("createPanel"));
    create->setGeometry(472, 286, 152, 68);
    auto* attemptsLabel = new QLabel(QStringLiteral("Creation Attempts"), create);
    attemptsLabel->setGeometry(0, 0, 100, 16);
    m_attempts = new QLineEdit(create);
    m_attempts->setObjectName(QStringLiteral("attemptsEdit"));
    // Attempts stay text at most three characters long. They travel as AttemptsText in Input, and
    // PrepareCreate can refuse them and send focus back here.
    m_attempts->setMaxLength(3);
    m_attempts->setGeometry(0, 18, 36, 21);
    attemptsLabel->setBuddy(m_attempts);
    m_shrink = new QCheckBox(QStringLiteral("Shrin&k"), create);
    m_shrink->setObjectName(QStringLiteral("shrinkCheck"));
    m_shrink->setGeometry(42, 19, 58, 20);
    connect(m_shrink, &QCheckBox::toggled, this,
            [this](bool on) { Context().settings.Shrink = on; });
    m_create = Button(create, "&Create", "createButton", {0, 42, 110, 26});
    connect(m_create, &QPushButton::clicked, this,
            [this] { RunCommand(*Context().prompter, [this] { CreateItClick(); }); });
}

void TWordList::BuildShapeLayoutAndButtons() {
    // The shape panel draws its own "Puzzle Shape" frame.
    m_shapePanel = new ShapePanel(m_main, !m_createMode, this);
    m_shapePanel->setGeometry(4, 228, ShapePanel::kDesignWidth, ShapePanel::kDesignHeight);

    auto* layout = Panel(this, "Page Layout", "pageLayoutPanel", {324, 228, 136, 200});
    // The design size equals the geometry below, so the thumbnail's drawing is fitted to 117×137
    // before scaling.
    m_thumbnail = new PageThumbnail(QSize(117, 137), layout);
    m_thumbnail->setObjectName(QStringLiteral("pageThumbnail"));
    m_thumbnail->setGeometry(9, 18, 117, 137);
    m_changeLayout = Button(layout, "Change La&yout", "changeLayoutButton", {9, 162, 117, 26});
    connect(m_changeLayout, &QPushButton::clicked, this, [this] { m_windows.ChangeLayout(*this); });

    auto* bonus = Panel(this, "Bonus Question", "bonusPanel", {464, 228, 164, 52});
    m_bonus = new QLineEdit(bonus);
    m_bonus->setObjectName(QStringLiteral("bonusEdit"));
    // The bonus question is limited to 120 characters.
    m_bonus->setMaxLength(120);
    m_bonus->setGeometry(6, 20, 152, 22);

    m_save = Button(this, "Sa&ve", "saveButton", {468, 412, 76, 26});
    connect(m_save, &QPushButton::clicked, this,
            [this] { RunCommand(*Context().prompter, [this] { SaveButtonClick(); }); });
    m_exit = Button(this, "E&xit", "exitButton", {552, 412, 76, 26});
    connect(m_exit, &QPushButton::clicked, this,
            [this] { RunCommand(*Context().prompter, [this] { CancelClick(); }); });
}

QString TWordList::Cell(int column, int row) const {
    // Out-of-range positions read as empty. DeleteClueClick relies on this when it pulls row kRows
    // + 1 into the last row.
    if (column < 0 || column > 3 || row < 1 || row > kRows)
        return {};
    const QTableWidgetItem* item = m_grid->item(row - 1, column);
    return item ? item->text() : QString();
}

int TWordList::CurrentRow() const {
    // This is 0 when the grid has no current cell, because currentRow is -1.
    return m_grid->currentRow() + 1;
}

void TWordList::SetCell(int column, int row, const QString& text) {
    // Writes outside the grid are ignored rather than reported.
    if (column < 0 || column > 3 || row < 1 || row > kRows)
        return;
    m_grid->item(row - 1, column)->setText(text);
}

PuzzleInput TWordList::Input() const {
    PuzzleInput input;
    input.Title = ToCp1252(m_title->text());
    input.Category = ToCp1252(m_category->currentText());
    input.BonusQuestion = ToCp1252(m_bonus->text());
    input.AttemptsText = ToCp1252(m_attempts->text());
    // Every row is included, blank ones too, so Rows[r - 1] always holds grid row r. All text is
    // converted to CP1252.
    input.Rows.resize(kRows);
    for (int row = 1; row <= kRows; ++row) {
        input.Rows[static_cast<std::size_t>(row - 1)] = {ToCp1252(Cell(kWordColumn, row)),
                                                         ToCp1252(Cell(kClueColumn, row))};
    }
    return input;
}

int TWordList::GetWordCount() const {
    int count = 0;
    for (int row = 1; row <= kRows; ++row)
        count += Trim(ToCp1252(Cell(kWordColumn, row))).empty() ? 0 : 1;
    return count;
}

void TWordList::SetValues() {
    vorlane::SetValues(Input(), m_main.WorkingRecord());
}

bool TWordList::PuzzleChanged() {
    // SetValues runs first, so the working record holds the current fields before the comparison.
    // In create mode there is no snapshot, so this is always false, although the record is still
    // updated.
    SetValues();
    return m_puzzleAtOpen && vorlane::PuzzleChanged(m_main.WorkingRecord(), *m_puzzleAtOpen);
}

void TWordList::DrawPageBox() {
    m_thumbnail->DrawPageBox(PageLayoutRecord(std::as_const(m_main.WorkingRecord()).PageLayout()));
}

void TWordList::FormShow() {
    // Centred, then a little higher, never above the screen.
    move(x(), std::max(0, y() - 15));

    // s refers to the live settings, so controls that write settings while being filled change
    // what s shows.
    const Settings& s = Context().settings;
    // The grid is filled from the record before UseCluesClick, whose write-back then stores the
    // same words instead of blanks.
    AdjustWordClues();
    {
        // setChecked never emits clicked, so UseCluesClick is called explicitly below when clues
        // are on.
        const QSignalBlocker block(m_useClues);
        m_useClues->setChecked(s.UseClues);
    }
    if (s.UseClues)
        UseCluesClick();
    else
        ApplyLanguageButtons(false);

    m_shapePanel->FillAndSelect();

    for (const std::string& name : m_main.CategoryNames())
        m_category->addItem(FromCp1252(name));

    const PuzzleRecord& working = m_main.WorkingRecord();
    m_bonus->setText(FromCp1252(working.BonusQuestion()));
    m_title->setText(FromCp1252(working.Title()));
    // The edit text is set after the category list is filled, so the record's category shows even
    // when it is not in the list.
    m_category->setEditText(FromCp1252(working.Category()));
    for (int row = 1; row <= kRows; ++row) {
        SetCell(kWordColumn, row, FromCp1252(working.Word(row)));
        // Clues are loaded even when their column is hidden, so turning clues on later shows them.
        SetCell(kClueColumn, row, FromCp1252(working.Clue(row)));
    }

    m_attempts->setText(QString::number(s.Attempts));
    // Setting a control from its setting writes the same value back.
    const DirectionSet directions = s.Directions;
    m_shrink->setChecked(s.Shrink);
    Context().settings.Shrink = s.Shrink;
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        m_directionBoxes[i]->setChecked(directions.*kDirections[i].Setting);
        DirectionChanged(static_cast<int>(i), false);
    }
    m_integration->setValue(s.Integration);
    Context().settings.Integration = m_integration->value();

    DrawPageBox();
    m_title->setFocus();

    // Create mode has no Phrase or Save. Editing an existing puzzle locks every generation
    // control, the shape and the commands that add or remove rows.
    if (m_createMode) {
        m_panelButtons[6]->hide();
        m_panelButtons[6]->setEnabled(false);
        m_save->hide();
        m_save->setEnabled(false);
    } else {
        for (std::size_t i = 0; i < kDirections.size(); ++i) {
            m_directionBoxes[i]->setEnabled(false);
            m_directionArrows[i]->setEnabled(false);
        }
        m_integration->setEnabled(false);
        m_shapePanel->SetLocked(true);
        m_create->setEnabled(false);
        m_shrink->setEnabled(false);
        m_attempts->setEnabled(false);
        m_panelButtons[4]->setEnabled(false); // Import
        m_panelButtons[0]->setEnabled(false); // Delete
        m_panelButtons[1]->setEnabled(false); // Delete All
        // The snapshot is taken last, after FormShow's own write-backs into the record, so opening
        // the editor alone never counts as a change.
        m_puzzleAtOpen = std::make_unique<PuzzleRecord>(m_main.WorkingRecord());
    }
}

void TWordList::AdjustWordClues() {
    const bool clues = Context().settings.UseClues;
    const double ratio = Ratio();
    // For example, at ratio 1.5 the word column becomes 150 pixels wide. The grid's left edge
    // becomes 12 with clues or 201 without.
    auto scaled = [ratio](int design) { return static_cast<int>(design * ratio); };
    m_wordsPanel->setTitle(clues ? QStringLiteral("Words and Clues") : QStringLiteral("Words"));
    m_grid->setColumnHidden(kClueColumn, !clues);
    m_grid->setColumnWidth(kCountColumn, scaled(24));
    m_grid->setColumnWidth(kPlacedColumn, scaled(12));
    m_grid->setColumnWidth(kWordColumn, scaled(100));
    m_grid->setColumnWidth(kClueColumn, scaled(253));
    // Without clues the grid shrinks to the count, placed and word columns and moves right, and
    // the panel buttons follow it to x 301.
    m_grid->setGeometry(scaled(clues ? 8 : 134), m_grid->y(), scaled(clues ? 413 : 160),
                        m_grid->height());
    for (QPushButton* b : m_panelButtons)
        b->move(scaled(clues ? 428 : 301), b->y());
    m_grid->horizontalHeader()->setFixedHeight(scaled(18));
    // The minimum section size is lowered first, so small ratios can make rows shorter than the
    // style's default minimum.
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(scaled(18));
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    const PuzzleRecord& working = m_main.WorkingRecord();
    for (int row = 1; row <= kRows; ++row) {
        // The placed mark is only ever set here, never cleared.
        if (working.Placed(row))
            SetCell(kPlacedColumn, row, QStringLiteral("x"));
        SetCell(kWordColumn, row, FromCp1252(working.Word(row)));
        if (clues)
            SetCell(kClueColumn, row, FromCp1252(working.Clue(row)));
    }
}

void TWordList::ApplyLanguageButtons(bool cluesOn) {
    QPushButton* spell = m_panelButtons[2];
    QPushButton* thesaurus = m_panelButtons[3];
    if (cluesOn) {
        // With clues on, both commands are offered. With clues off, the thesaurus is switched off,
        // and Spell Check is switched off only outside create mode, otherwise left as it was.
        // Missing languages then override either case.
        spell->setEnabled(true);
        thesaurus->setEnabled(true);
    } else {
        if (!m_createMode)
            spell->setEnabled(false);
        thesaurus->setEnabled(false);
    }
    if (!m_spellAllowed)
        spell->setEnabled(false);
    if (!m_thesaurusAllowed)
        thesaurus->setEnabled(false);
}

void TWordList::UseCluesClick() {
    const bool on = m_useClues->isChecked();
    Context().settings.UseClues = on;
    // The switch keeps rows where they are: words (and, when hiding the clues, the clues) go
    // into the record row by row, and the grid is filled again from there.
    CommitGridEdit();
    PuzzleRecord& working = m_main.WorkingRecord();
    for (int row = 1; row <= kRows; ++row) {
        // Words are cut to the record's capacity. Clues are stored only when they are being
        // hidden, so their text survives in the record. AdjustWordClues reloads them from there
        // when clues come back on.
        working.SetWord(row, ToCp1252(Cell(kWordColumn, row).left(kWordCut)));
        if (!on)
            working.SetClue(row, ToCp1252(Cell(kClueColumn, row).left(kClueCut)));
    }
    ApplyLanguageButtons(on);
    AdjustWordClues();
}

void TWordList::DeleteClueClick() {
    CommitGridEdit();
    const int r = m_grid->currentRow() + 1;
    // With no current row, r is 0 and nothing is deleted.
    if (r <= 0)
        return;
    // Rows below r move up by one in the placed, word and clue columns. For example, with r = 3,
    // row 3 takes row 4, and the last row takes the empty row kRows + 1. The count column keeps
    // its numbers.
    for (int row = r; row <= kRows; ++row)
        for (int column = kPlacedColumn; column <= kClueColumn; ++column)
            SetCell(column, row, Cell(column, row + 1));
    m_grid->setFocus();
}

void TWordList::DeleteAllClueClick() {
    CommitGridEdit();
    Prompter& prompter = *Context().prompter;
    // Only words are counted, so a grid that holds clues but no words is reported as already
    // cleared.
    if (GetWordCount() == 0) {
        prompter.Inform(QStringLiteral("All words are already cleared."), QStringLiteral("Error"));
        return;
    }
    if (!prompter.AskYesNo(QStringLiteral("This will remove all words and clues.  Continue?"),
                           QStringLiteral("Warning")))
        return;
    // Only words and clues are blanked. Placed marks stay in the grid.
    for (int row = 1; row <= kRows; ++row) {
        SetCell(kWordColumn, row, {});
        SetCell(kClueColumn, row, {});
    }
}

void TWordList::DirectionChanged(int which, bool fromArrow) {
    const DirectionControl& d = kDirections[static_cast<std::size_t>(which)];
    QCheckBox* box = m_directionBoxes[static_cast<std::size_t>(which)];
    bool& setting = Context().settings.Directions.*d.Setting;
    if (fromArrow) {
        setting = !setting;
        const QSignalBlocker block(box);
        box->setChecked(setting);
    } else {
        setting = box->isChecked();
    }
}

void TWordList::LeaveGrid(bool forward) {
    if (forward)
        m_useClues->setFocus(Qt::TabFocusReason);
    else
        m_category->setFocus(Qt::BacktabFocusReason);
}

void TWordList::CreateItClick() {
    using Field = CreateRefusal::Field;
    CommitGridEdit();
    // PrepareCreate checks the input against the current shape and settings. A refusal carries its
    // message, the field to focus and, for a word or clue, its one-based row.
    const std::optional<CreateRefusal> refusal =
        PrepareCreate(Input(), m_main.CurrentShape(), m_main.WorkingRecord(), Context().settings);
    if (refusal) {
        ShowMessage(*Context().prompter, refusal->Refusal);
        switch (refusal->Focus) {
        case Field::Title:
            m_title->setFocus();
            break;
        case Field::Category:
            m_category->setFocus();
            break;
        case Field::Words:
            break;
        case Field::Attempts:
            m_attempts->setFocus();
            break;
        case Field::Word:
        case Field::Clue:
            // The refusal's one-based row becomes Qt's zero-based row, and the focused column
            // depends on whether the word or the clue was refused.
            m_grid->setCurrentCell(refusal->Row - 1,
                                   refusal->Focus == Field::Word ? kWordColumn : kClueColumn);
            m_grid->setFocus();
            break;
        }
        return;
    }
    // The editor closes only when the creation run reports success. Otherwise it stays open with
    // the input intact.
    if (RunCreation(m_main, m_main.CurrentShape(), this))
        accept();
}

void TWordList::SaveButtonClick() {
    CommitGridEdit();
    // Validation comes before SetValues, so a refused save leaves the working record as it was.
    if (!TitleAndCategoryGiven())
        return;
    SetValues();
    if (SaveIt())
        accept();
}

bool TWordList::TitleAndCategoryGiven() {
    Prompter& prompter = *Context().prompter;
    // Trimming the CP1252 text means a title of spaces only counts as missing. The category is
    // checked the same way.
    if (Trim(ToCp1252(m_title->text())).empty()) {
        prompter.Inform(QStringLiteral("No title specified.  Please correct."),
                        QStringLiteral("Error"));
        m_title->setFocus();
        return false;
    }
    if (Trim(ToCp1252(m_category->currentText())).empty()) {
        prompter.Inform(QStringLiteral("No category specified.  Please correct."),
                        QStringLiteral("Error"));
        m_category->setFocus();
        return false;
    }
    return true;
}

bool TWordList::SaveIt() {
    const PuzzleRecord& working = m_main.WorkingRecord();
    CollectionFile file(m_main.CurrentPath());
    // The puzzle at the main window's record number is replaced in the current collection file.
    // Any result other than Saved is treated as failure.
    if (file.Replace(m_main.RecordNumber(), working) != SaveResult::Saved) {
        Context().prompter->Inform(QStringLiteral("Unable to save puzzle."),
                                   QStringLiteral("Error"));
        return false;
    }
    // The pending selection is set before the reload, so the main window's list comes back with
    // the saved puzzle selected.
    m_main.SetPendingSelection(working.Category(), working.Title());
    m_main.LoadInPuzzles();
    return true;
}

void TWordList::CancelClick() {
    CommitGridEdit();
    // Create mode never asks, because there is no snapshot to compare against.
    if (!m_createMode && PuzzleChanged()) {
        switch (Context().prompter->AskYesNoCancel(
            QStringLiteral("Puzzle has been modified.  Save changes?"),
            QStringLiteral("Warning"))) {
        case Prompter::Answer::Cancel:
            return;
        case Prompter::Answer::Yes:
            // Saving from here stores the same puzzle as Sa&ve does, so it needs the same
            // title and category; without them it would show in the lists as an empty line.
            if (!TitleAndCategoryGiven() || !SaveIt())
                return;
            break;
        // No leaves the file untouched and closes, although PuzzleChanged has already written the
        // edits into the working record.
        case Prompter::Answer::No:
            break;
        }
    }
    reject();
}

void OpenPuzzleEditor(TMainWin& main, const QString& caption) {
    // The editor is built with its remaining constructor arguments at their defaults and runs
    // modally until one of its commands closes it.
    TWordList editor(main, caption);
    editor.exec();
}

} // namespace vorlane
