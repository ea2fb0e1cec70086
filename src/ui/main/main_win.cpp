/*
 * The program's main window: a fixed-size client area holding a tool bar, a category list and a
 * puzzle list, plus the menus, followed by start-up in a set order. m_lists (PuzzleLists) holds
 * the sorted categories, the sorted titles and the selection. ShowLists and ShowPuzzleBox copy
 * that state into the two QListWidgets with their signals blocked, and EnableDisable sets the
 * puzzle commands from the selected record. Every command runs through Guard. Handlers that can
 * throw redraw the lists and buttons before rethrowing, so the error handler never sees a stale
 * display. The current collection is settings.LastGroup and the recent files are
 * settings.LastFile, so both are written out by closeEvent.
 */
#include "ui/main/main_win.h"

#include "core/collection_file.h"
#include "core/directories.h"
#include "core/old_puzzle.h"
#include "core/puzzle_transfer.h"
#include "core/safe_file.h"
#include "core/settings.h"
#include "layouts/page_layout_file.h"
#include "shapes/old_shapes.h"
#include "shapes/shape_file.h"
#include "ui/common/app_context.h"
#include "ui/common/artwork.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/export/the_jpeg_factor.h"
#include "ui/main/about_box.h"
#include "ui/main/export_puzzles.h"
#include "ui/main/help_window.h"
#include "ui/main/import_puzzles.h"
#include "ui/main/tip_of_day.h"
#include "ui/main/user_manual.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace vorlane {

namespace {

// A text and pattern pair separated by "|", handed to the prompter's file dialogs by NewGroup and
// OpenGroup.
const QString kCollectionFilter = QStringLiteral("VRLAN Files (*.VL3)|*.VL3");

// The client area paints the background tile behind the controls.
class ClientArea : public QWidget {
public:
    // The callback is called on each paint with the painter and the widget's full rectangle; here
    // it is TMainWin::PaintBackground.
    ClientArea(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Because BuildClientArea sets autoFillBackground, Qt has already filled the grey palette
        // colour before this runs. The callback only draws the tile on top, and when it draws
        // nothing the grey shows.
        m_paint(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> m_paint;
};

// Builds a yellow, raised, bold and centred caption panel. The parent owns the returned label, and
// the callers here ignore the return value.
QLabel* Heading(const QString& text, QWidget* parent, const char* name, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(DesignFont(true));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TMainWin::TMainWin(AppContext& context, MainWinOptions options, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_options(std::move(options)),
      m_working(std::make_unique<PuzzleRecord>()), m_shape(std::make_unique<ShapeRecord>()),
      m_candidates(std::make_unique<CandidateSlots>()) {
    setObjectName(QStringLiteral("mainWin"));
    // Its size comes from the Screen Size option, so it cannot be maximized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Vorlane 98"));
    setFont(DesignFont());
    // The client area and the menus must exist before the start-up steps below. SetLanguageMenus,
    // m_backgroundAction, SetMenuLastFiles, the screen items and m_layout.Store all touch the
    // widgets and actions these calls create.
    BuildClientArea();
    BuildMenus();

    // Start-up, in its order: settings, spelling and thesaurus files, the menus that show
    // settings, the current collection, the scale, the layout store, the old files.
    // A new user starts in a folder without collections. The start directory is given its
    // own copy of the sample collection, which the default rule then makes current; the
    // program directory's file is never made current, so the user's changes cannot go into
    // the shipped file. Without a copy the current collection is DEFAULT.VL3, empty.
    if (!NamesCurrentCollection(m_context.SettingsPath()))
        CopySampleCollection(m_context.ProgramFile("SAMPLE.VL3"), m_context.startDir);
    m_context.settings = LoadSettings(m_context.SettingsPath(), m_context.startDir);
    // The fonts are derived from the settings here and written back to them by StoreFonts in
    // closeEvent.
    m_context.fonts = FontsFromSettings(m_context.settings);
    // May replace the loaded Dictionary and Thesaurus values with fallbacks, so it must run after
    // LoadSettings.
    SetLanguageMenus();
    m_backgroundAction->setChecked(m_context.settings.BackgroundBitmap);
    SetMenuLastFiles();

    // Starts from empty lists. Because LoadInPuzzles runs under Guard, a collection that fails to
    // load is reported and start-up goes on with whatever LoadInPuzzles managed to show.
    m_lists = PuzzleLists();
    Guard([this] { LoadInPuzzles(); });
    // Highlights the first title. ShowPuzzleBox then copies that selection into the widget without
    // firing itemSelectionChanged.
    m_lists.SelectPuzzle(0);
    ShowPuzzleBox();

    const Settings& s = m_context.settings;
    m_context.factor =
        ScaleFactor(s.WindowSize, m_context.screen.width(), m_context.screen.height());
    // When the factor comes out as 1.0, the 640 x 480 item is checked even if WindowSize holds
    // another size. m_checkedScreen is set to match.
    CheckScreenItem(m_context.factor == 1.0 ? 640 : s.WindowSize);
    CheckChoice(m_colourActions, s.PixelFormat);

    // Records the design geometry of the client area's widgets so that ReLayout can scale it
    // later. A failure is only reported, and start-up continues.
    if (!m_layout.Store(m_client, 101))
        m_context.prompter->Inform(QStringLiteral("Too many compenents to save dimensions."),
                                   QStringLiteral("Error"));
    // Runs last, once the lists and menus are ready, because converting old files uses the working
    // record and the default page layout.
    Guard([this] { CheckForOldVersions(); });
}

TMainWin::~TMainWin() = default;

void TMainWin::BuildClientArea() {
    // The client area needs a fixed design size before m_layout.Store records it, because every
    // later scale starts from these numbers.
    m_client = new ClientArea(this, [this](QPainter& p, const QRect& r) { PaintBackground(p, r); });
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    m_client->setPalette(palette);
    m_client->setFixedSize(kDesignWidth, kDesignHeight);
    setCentralWidget(m_client);

    // gapBefore is the number of extra pixels left before a button. A null command marks the two
    // tools handled separately below, Help and Exit.
    struct Tool {
        ToolPicture picture;
        const char* tip;
        const char* name;
        void (TMainWin::*command)();
        int gapBefore;
    };
    const Tool tools[] = {
        {ToolPicture::NewCollection, "Create New Puzzle Collection File", "newCollectionButton",
         &TMainWin::NewGroup, 0},
        {ToolPicture::OpenCollection, "Open Puzzle Collection File", "openCollectionButton",
         &TMainWin::OpenGroup, 0},
        {ToolPicture::NewPuzzle, "Create New Puzzle", "newPuzzleButton", &TMainWin::MakeNewPuzzle,
         10},
        {ToolPicture::ModifyPuzzle, "Modify Puzzle", "modifyPuzzleButton", &TMainWin::ModifyPuzzle,
         0},
        {ToolPicture::CopyPuzzle, "Copy Puzzle", "copyPuzzleButton", &TMainWin::CopyPuzzle, 0},
        {ToolPicture::DeletePuzzle, "Delete Puzzle", "deletePuzzleButton", &TMainWin::DeletePuzzle,
         0},
        {ToolPicture::ImportPuzzles, "Import Puzzles", "importPuzzlesButton",
         &TMainWin::ImportPuzzle, 10},
        {ToolPicture::ExportPuzzles, "Export Puzzles", "exportPuzzlesButton",
         &TMainWin::ExportPuzzle, 0},
        {ToolPicture::PrintPuzzle, "Print Puzzle", "printPuzzleButton", &TMainWin::PrintPuzzle, 10},
        {ToolPicture::PuzzleShape, "Create Puzzle Shape", "puzzleShapeButton",
         &TMainWin::DoPuzzleShape, 10},
        {ToolPicture::PageLayout, "Page Layout Designer", "pageLayoutButton",
         &TMainWin::DoPageLayout, 0},
        {ToolPicture::Help, "Help", "helpButton", nullptr, 10},
        {ToolPicture::Exit, "Exit Program", "exitButton", nullptr, 0},
    };
    auto* bar = new QFrame(m_client);
    bar->setObjectName(QStringLiteral("toolBarPanel"));
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    bar->setAutoFillBackground(true);
    bar->setGeometry(0, 0, kDesignWidth, 42);
    // Each button is 34 pixels wide and the next one starts 36 pixels on, plus its gap. For
    // example the first button sits at x=6, the second at 42, and the third, with a gap of 10, at
    // 88.
    int x = 6;
    // Counts the four puzzle tools (Modify, Copy, Delete, Print) in table order, so
    // m_puzzleButtons holds them in that order for EnableDisable.
    int puzzleButton = 0;
    for (const Tool& tool : tools) {
        x += tool.gapBefore;
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setToolTip(QString::fromLatin1(tool.tip));
        button->setIcon(ToolIcon(tool.picture));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setGeometry(x, 4, 34, 34);
        x += 36;
        if (tool.command) {
            auto command = tool.command;
            connect(button, &QToolButton::clicked, this,
                    [this, command] { Guard([this, command] { (this->*command)(); }); });
        } else if (tool.picture == ToolPicture::Help) {
            connect(button, &QToolButton::clicked, this, [this] { ShowHelp(); });
        } else {
            // Closing goes through closeEvent, which saves the settings.
            connect(button, &QToolButton::clicked, this, &QWidget::close);
        }
        if (tool.picture == ToolPicture::ModifyPuzzle || tool.picture == ToolPicture::CopyPuzzle ||
            tool.picture == ToolPicture::DeletePuzzle || tool.picture == ToolPicture::PrintPuzzle)
            m_puzzleButtons[static_cast<std::size_t>(puzzleButton++)] = button;
    }

    Heading(QStringLiteral("Category"), m_client, "categoryLabel", QRect(8, 50, 200, 20));
    Heading(QStringLiteral("Puzzles"), m_client, "puzzlesLabel", QRect(216, 50, 408, 20));
    m_categoryBox = new QListWidget(m_client);
    m_categoryBox->setObjectName(QStringLiteral("categoryListBox"));
    m_categoryBox->setGeometry(8, 72, 200, 333);
    m_puzzleBox = new QListWidget(m_client);
    m_puzzleBox->setObjectName(QStringLiteral("puzzleListBox"));
    m_puzzleBox->setGeometry(216, 72, 408, 333);
    for (QListWidget* box : {m_categoryBox, m_puzzleBox}) {
        // Single selection matches the model, which keeps one selected category and at most one
        // selected title.
        box->setSelectionMode(QAbstractItemView::SingleSelection);
        box->setUniformItemSizes(true);
    }
    connect(m_categoryBox, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 is reported when the list is cleared, for example while ShowLists rebuilds
        // it, and is ignored.
        if (row < 0)
            return;
        // The puzzle box is rebuilt only when ClickCategory reports true. EnableDisable runs in
        // either case.
        if (m_lists.ClickCategory(row))
            ShowPuzzleBox();
        EnableDisable();
    });
    // The commands follow the highlighted title, not the current row: Ctrl+click or
    // Ctrl+Space clears the highlight and leaves the current row where it was.
    connect(m_puzzleBox, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_puzzleBox->selectedItems();
        // A highlight that has been cleared becomes -1 in the model, which disables the puzzle
        // commands.
        m_lists.SelectPuzzle(selected.isEmpty() ? -1 : m_puzzleBox->row(selected.front()));
        EnableDisable();
    });
    // A double-click on a title opens printing for that puzzle.
    connect(m_puzzleBox, &QListWidget::itemDoubleClicked, this,
            [this] { Guard([this] { PrintPuzzle(); }); });
}

// With a null command the action is left unconnected so the caller can attach its own handler.
// Such handlers bypass Guard unless they call it themselves.
QAction* TMainWin::AddAction(QMenu* menu, const QString& text, const char* name,
                             const QKeySequence& shortcut, void (TMainWin::*command)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    if (command)
        connect(action, &QAction::triggered, this,
                [this, command] { Guard([this, command] { (this->*command)(); }); });
    return action;
}

void TMainWin::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    const auto key = [](const char* k) { return QKeySequence(QString::fromLatin1(k)); };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    AddAction(file, QStringLiteral("&New Puzzle Collection File"), "newCollectionAction",
              key("Ctrl+N"), &TMainWin::NewGroup);
    AddAction(file, QStringLiteral("&Open Puzzle Collection File"), "openCollectionAction",
              key("Ctrl+O"), &TMainWin::OpenGroup);
    file->addSeparator();
    AddAction(file, QStringLiteral("Ne&w Puzzle"), "newPuzzleAction", key("Ctrl+W"),
              &TMainWin::MakeNewPuzzle);
    // Indices 0 to 3 of m_puzzleActions are exactly the actions that EnableDisable ties to having
    // a selected record.
    m_puzzleActions[0] = AddAction(file, QStringLiteral("&Modify Puzzle"), "modifyPuzzleAction",
                                   key("Ctrl+M"), &TMainWin::ModifyPuzzle);
    m_puzzleActions[1] = AddAction(file, QStringLiteral("&Copy Puzzle"), "copyPuzzleAction",
                                   key("Ctrl+C"), &TMainWin::CopyPuzzle);
    m_puzzleActions[2] = AddAction(file, QStringLiteral("&Delete Puzzle"), "deletePuzzleAction",
                                   key("Ctrl+D"), &TMainWin::DeletePuzzle);
    file->addSeparator();
    AddAction(file, QStringLiteral("&Import Puzzles"), "importPuzzlesAction", key("Ctrl+I"),
              &TMainWin::ImportPuzzle);
    AddAction(file, QStringLiteral("&Export Puzzles"), "exportPuzzlesAction", key("Ctrl+E"),
              &TMainWin::ExportPuzzle);
    file->addSeparator();
    m_puzzleActions[3] = AddAction(file, QStringLiteral("&Print Puzzle"), "printPuzzleAction",
                                   key("Ctrl+P"), &TMainWin::PrintPuzzle);
    m_printBookAction = AddAction(file, QStringLiteral("Print &Book..."), "printBookAction",
                                  key("Ctrl+B"), &TMainWin::PrintBook);
    QAction* setup = AddAction(file, QStringLiteral("Printer &Setup"), "printerSetupAction",
                               key("Ctrl+S"), nullptr);
    connect(setup, &QAction::triggered, this, [this] { m_context.prompter->PrinterSetup(); });
    file->addSeparator();
    QAction* exit = AddAction(file, QStringLiteral("E&xit"), "exitAction", key("Ctrl+X"), nullptr);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // The separator before the recent-file entries is kept so SetMenuLastFiles can hide it when no
    // entry is shown.
    m_lastFilesSeparator = file->addSeparator();
    // Entry k opens LastFile[k - 1]. The texts are blank here and are filled in by
    // SetMenuLastFiles.
    for (int k = 1; k <= 5; ++k) {
        QAction* action = file->addAction(QString());
        action->setObjectName(QStringLiteral("lastFile%1Action").arg(k));
        connect(action, &QAction::triggered, this,
                [this, k] { Guard([this, k] { OpenSaveFile(k); }); });
        m_lastFileActions[static_cast<std::size_t>(k - 1)] = action;
    }

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    AddAction(edit, QStringLiteral("&Page Layout"), "pageLayoutAction", key("Ctrl+L"),
              &TMainWin::DoPageLayout);
    AddAction(edit, QStringLiteral("Puzzle &Shape"), "puzzleShapeAction", key("Ctrl+H"),
              &TMainWin::DoPuzzleShape);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("optionsMenu"));
    QMenu* screen = options->addMenu(QStringLiteral("S&creen Size"));
    const int sizes[] = {640, 800, 1024, 1280};
    const char* sizeTexts[] = {"640 x 480", "800 x 600", "1024 x 768", "1280 x 1024"};
    for (int i = 0; i < 4; ++i) {
        QAction* action = screen->addAction(QString::fromLatin1(sizeTexts[i]));
        action->setObjectName(QStringLiteral("screenSize%1Action").arg(sizes[i]));
        action->setCheckable(true);
        // Item i gets Ctrl+F1 plus i, so 640 x 480 is Ctrl+F1 and 1280 x 1024 is Ctrl+F4.
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + i)));
        const int size = sizes[i];
        connect(action, &QAction::triggered, this,
                [this, size] { Guard([this, size] { ScreenSize(size); }); });
        m_screenActions[static_cast<std::size_t>(i)] = action;
    }
    m_backgroundAction =
        AddAction(options, QStringLiteral("&Background Bitmap"), "backgroundBitmapAction",
                  key("Ctrl+G"), &TMainWin::ToggleBackground);
    m_backgroundAction->setCheckable(true);
    QAction* jpeg = AddAction(options, QStringLiteral("&JPEG Compression Factor"),
                              "jpegFactorAction", key("Ctrl+J"), nullptr);
    connect(jpeg, &QAction::triggered, this, [this] {
        TTheJPegFactor dialog(m_context, this);
        dialog.exec();
    });
    // The doubled ampersand shows as a single literal "&" in the menu text.
    QMenu* colours = options->addMenu(QStringLiteral("C&olors For Saving Bitmaps && JPEGs"));
    // The value also serves as the index into m_colourActions, so 256 colours sits at index 2, 16
    // million at index 1, and index 0 stays null.
    AddChoice(colours, QStringLiteral("&256 Colors"), QStringLiteral("colors256Action"), 2,
              &Settings::PixelFormat, m_colourActions);
    AddChoice(colours, QStringLiteral("&16 Million Colors"), QStringLiteral("colors16MAction"), 1,
              &Settings::PixelFormat, m_colourActions);
    QAction* international = AddAction(options, QStringLiteral("&International Characters"),
                                       "internationalCharactersAction", key("Ctrl+Y"), nullptr);
    connect(international, &QAction::triggered, this,
            [this] { Guard([this] { m_options.Windows.InternationalCharacters(*this); }); });
    options->addSeparator();

    QMenu* dictionary = options->addMenu(QStringLiteral("&Dictionary Type"));
    dictionary->setObjectName(QStringLiteral("dictionaryMenu"));
    const char* languages[] = {"&American", "&British", "&Spanish", "&Italian",
                               "&French",   "&German",  "&Dutch",   "&Swedish"};
    // Choosing at spell check time is value 9 and the eight languages are values 1 to 8, so
    // m_dictionaryActions is filled at indices 1 to 9.
    AddChoice(dictionary, QStringLiteral("&Choose at Spell Check Time"),
              QStringLiteral("dictionary9Action"), 9, &Settings::Dictionary, m_dictionaryActions);
    dictionary->addSeparator();
    for (int i = 0; i < 8; ++i)
        AddChoice(dictionary, QString::fromLatin1(languages[i]),
                  QStringLiteral("dictionary%1Action").arg(i + 1), i + 1, &Settings::Dictionary,
                  m_dictionaryActions);
    QAction* include = AddAction(options, QStringLiteral("&Add to Dictionary"),
                                 "addToDictionaryAction", key("Ctrl+T"), nullptr);
    connect(include, &QAction::triggered, this,
            [this] { Guard([this] { m_options.Windows.UserDictionary(*this, true); }); });
    QAction* exclude = AddAction(options, QStringLiteral("&Exclude From Dictionary"),
                                 "excludeFromDictionaryAction", key("Ctrl+U"), nullptr);
    connect(exclude, &QAction::triggered, this,
            [this] { Guard([this] { m_options.Windows.UserDictionary(*this, false); }); });
    options->addSeparator();

    QMenu* thesaurus = options->addMenu(QStringLiteral("&Thesaurus"));
    thesaurus->setObjectName(QStringLiteral("thesaurusMenu"));
    // Thesaurus values 3, 1 and 2 index m_thesaurusActions in the same way, with index 0 unused.
    AddChoice(thesaurus, QStringLiteral("&Choose at Thesaurus Use Time"),
              QStringLiteral("thesaurus3Action"), 3, &Settings::Thesaurus, m_thesaurusActions);
    thesaurus->addSeparator();
    AddChoice(thesaurus, QStringLiteral("&American"), QStringLiteral("thesaurus1Action"), 1,
              &Settings::Thesaurus, m_thesaurusActions);
    AddChoice(thesaurus, QStringLiteral("&British"), QStringLiteral("thesaurus2Action"), 2,
              &Settings::Thesaurus, m_thesaurusActions);
    options->addSeparator();

    const char* fontTexts[] = {"&Label Font", "E&dit Font", "B&utton Font"};
    const char* fontNames[] = {"labelFontAction", "editFontAction", "buttonFontAction"};
    const Qt::Key fontKeys[] = {Qt::Key_F8, Qt::Key_F9, Qt::Key_F10};
    for (int i = 0; i < 3; ++i) {
        QAction* action = options->addAction(QString::fromLatin1(fontTexts[i]));
        action->setObjectName(QString::fromLatin1(fontNames[i]));
        action->setShortcut(QKeySequence(Qt::SHIFT | fontKeys[i]));
        // The index i (0 label, 1 edit, 2 button) picks the font in ChooseProgramFont.
        connect(action, &QAction::triggered, this, [this, i] { ChooseProgramFont(i); });
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* contents =
        AddAction(help, QStringLiteral("&Contents"), "helpContentsAction", key("Ctrl+K"), nullptr);
    connect(contents, &QAction::triggered, this, [this] { ShowHelp(); });
    QAction* manual =
        AddAction(help, QStringLiteral("&User Manual"), "userManualAction", {}, nullptr);
    connect(manual, &QAction::triggered, this, [this] {
        TUserManual dialog(m_context, this);
        dialog.exec();
    });
    help->addSeparator();
    QAction* exchange = AddAction(help, QStringLiteral("&Data Exchange via Internet"),
                                  "dataExchangeAction", {}, nullptr);
    connect(exchange, &QAction::triggered, this,
            [this] { ShowHelp(QString::fromLatin1(kHelpDataExchange)); });
    QAction* tips =
        AddAction(help, QStringLiteral("&Review Tips of the Day"), "tipsAction", {}, nullptr);
    connect(tips, &QAction::triggered, this, [this] {
        TTipOfDay dialog(m_context, this);
        dialog.exec();
    });
    help->addSeparator();
    QAction* about =
        AddAction(help, QStringLiteral("&About"), "aboutAction", key("Ctrl+A"), nullptr);
    connect(about, &QAction::triggered, this, [this] {
        TAboutBox dialog(m_context, this);
        dialog.exec();
    });
    QAction* products =
        AddAction(help, QStringLiteral("Other &Products"), "otherProductsAction", {}, nullptr);
    connect(products, &QAction::triggered, this,
            [this] { m_options.Windows.OtherProducts(*this); });
}

// The actions are not in a QActionGroup. Clicking an already checked item would uncheck it, so the
// handler writes the setting and then re-checks the whole group, leaving exactly the chosen value
// checked.
void TMainWin::AddChoice(QMenu* menu, const QString& text, const QString& name, int value,
                         std::int32_t Settings::*setting, std::span<QAction*> group) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, value, setting, group] {
        m_context.settings.*setting = value;
        CheckChoice(group, value);
    });
    // value must be a valid index into group. Slots that no AddChoice call fills stay null and are
    // skipped by CheckChoice.
    group[static_cast<std::size_t>(value)] = action;
}

// Checks only the entry at index value and unchecks every other entry. A value that has no action
// leaves all entries unchecked.
void TMainWin::CheckChoice(std::span<QAction*> group, int value) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i])
            group[i]->setChecked(static_cast<int>(i) == value);
}

// Runs the command under RunCommand, the general error handler, with the context's prompter. The
// handlers in this file rethrow to it after restoring the display.
void TMainWin::Guard(const std::function<void()>& command) {
    RunCommand(*m_context.prompter, command);
}

// The current collection lives in settings.LastGroup, so it is saved with the settings and
// restored at the next start.
std::string TMainWin::CurrentPath() const {
    return m_context.settings.LastGroup;
}

void TMainWin::SetCurrentPath(const std::string& path) {
    m_context.settings.LastGroup = path;
}

// Drops the last four characters of the file name, assumed to be the extension. For example
// "C:/X/WORDS.VL3" gives "WORDS".
QString TMainWin::DisplayName() const {
    QString name = QFileInfo(FromPath(CurrentPath())).fileName();
    name.chop(4);
    return name;
}

// Returns the category texts in the sorted order of the model, as its raw Windows-1252 strings.
std::vector<std::string> TMainWin::CategoryNames() const {
    std::vector<std::string> names;
    for (const auto& item : m_lists.CategoryBox().Items())
        names.push_back(item.Text);
    return names;
}

void TMainWin::SetPendingSelection(const std::string& category, const std::string& title) {
    m_lists.SetPendingSelection(category, title);
}

// ShowLists runs whether the load succeeds or throws, so the widgets mirror whatever state m_lists
// reached before the exception is passed on to Guard.
void TMainWin::LoadInPuzzles() {
    const CollectionFile file(CurrentPath());
    try {
        m_lists.LoadInPuzzles(file);
    } catch (...) {
        ShowLists();
        throw;
    }
    ShowLists();
}

void TMainWin::ShowLists() {
    // Blocking signals stops the clear and setCurrentRow calls from firing currentRowChanged,
    // which would run ClickCategory again in the middle of the rebuild.
    const QSignalBlocker block(m_categoryBox);
    m_categoryBox->clear();
    const SortedList& categories = m_lists.CategoryBox();
    for (const auto& item : categories.Items())
        m_categoryBox->addItem(FromCp1252(item.Text));
    m_categoryBox->setCurrentRow(categories.Selected());
    ShowPuzzleBox();
    // The book follows the shown category, also when a window rebuilt the lists.
    m_printBookAction->setEnabled(categories.Selected() >= 0);
}

void TMainWin::ShowPuzzleBox() {
    // Without the blocker, clear() would emit itemSelectionChanged and overwrite the model's
    // selection with -1.
    const QSignalBlocker block(m_puzzleBox);
    const SortedList& titles = m_lists.PuzzleBox();
    m_puzzleBox->clear();
    for (const auto& item : titles.Items())
        m_puzzleBox->addItem(FromCp1252(item.Text));
    if (titles.Selected() >= 0) {
        m_puzzleBox->setCurrentRow(titles.Selected());
    } else {
        // Both calls are needed: one leaves no current row, the other leaves no highlight, and the
        // commands follow the highlight.
        m_puzzleBox->setCurrentRow(-1);
        m_puzzleBox->clearSelection();
    }
}

void TMainWin::EnableDisable() {
    // The four puzzle tools and actions follow the selected record, and Print Book follows the
    // selected category.
    const bool selected = m_lists.SelectedRecord() >= 0;
    for (QToolButton* b : m_puzzleButtons)
        b->setEnabled(selected);
    for (QAction* a : m_puzzleActions)
        a->setEnabled(selected);
    m_printBookAction->setEnabled(m_lists.CategoryBox().Selected() >= 0);
}

void TMainWin::DoCaption() {
    setWindowTitle(QStringLiteral("Vorlane 98 (") + DisplayName() + QLatin1Char(')'));
}

// Returns the selected record number, or a negative number after telling the user. Callers stop on
// a negative result.
int TMainWin::SelectionCheck() {
    const int record = m_lists.SelectedRecord();
    if (record < 0)
        m_context.prompter->Inform(
            QStringLiteral("No puzzle selected.  Please select a puzzle first."),
            QStringLiteral("Error"));
    return record;
}

// Reads the layout file in the program directory again on each call and returns the layout that
// settings.DefaultPage names.
PageLayoutRecord TMainWin::DefaultPageLayout() const {
    return PageLayoutFile::InProgramDirectory(m_context.programDir)
        .DefaultLayout(m_context.settings.DefaultPage);
}

void TMainWin::MakeNewPuzzle() {
    // m_recordNumber is left as it was; only Modify and Copy set it.
    ResetForNewPuzzle(*m_working, m_context.programDir, m_context.settings.DefaultPage);
    m_newPuzzleMode = true;
    m_options.Windows.PuzzleEditor(*this, QStringLiteral("Create New Puzzle"));
}

bool TMainWin::ReadSelectedForEditing(bool newPuzzleMode) {
    const int record = SelectionCheck();
    if (record < 0)
        return false;
    // Both members are set before the read, so they hold the new values even when the read fails
    // and false is returned.
    m_newPuzzleMode = newPuzzleMode;
    m_recordNumber = record;
    if (!CollectionFile(CurrentPath()).Read(record, *m_working)) {
        m_context.prompter->Inform(QStringLiteral("Unable to access Word List file."),
                                   QStringLiteral("Error"));
        return false;
    }
    return true;
}

void TMainWin::ModifyPuzzle() {
    if (!ReadSelectedForEditing(false))
        return;
    m_options.Windows.PuzzleEditor(*this, QStringLiteral("Modify Existing Puzzle"));
}

void TMainWin::CopyPuzzle() {
    if (!ReadSelectedForEditing(true))
        return;
    // The record is read in new-puzzle mode and then prepared as a copy, so the editor treats it
    // as a new puzzle.
    m_working->PrepareCopy();
    m_options.Windows.PuzzleEditor(*this,
                                   QStringLiteral("Create New Puzzle (copy of existing puzzle)"));
}

void TMainWin::DeletePuzzle() {
    if (SelectionCheck() < 0)
        return;
    const SortedList& titles = m_lists.PuzzleBox();
    // The title comes from the highlighted row of the sorted puzzle box, converted from
    // Windows-1252 for the question.
    const QString title = FromCp1252(titles.Text(titles.Selected()));
    if (!m_context.prompter->AskYesNo(QStringLiteral("Are you sure you want to delete ") + title +
                                          QLatin1Char('?'),
                                      QStringLiteral("Delete")))
        return;
    CollectionFile file(CurrentPath());
    // On failure the lists and buttons are redrawn from whatever state the model reached before
    // the exception goes on to Guard.
    try {
        m_lists.DeleteSelected(file);
    } catch (...) {
        ShowLists();
        EnableDisable();
        throw;
    }
    ShowLists();
    EnableDisable();
}

void TMainWin::PrintPuzzle() {
    const int record = SelectionCheck();
    if (record < 0)
        return;
    // The record is read again from the file rather than taken from the working record, so any
    // earlier editing state is replaced.
    if (!CollectionFile(CurrentPath()).Read(record, *m_working)) {
        m_context.prompter->Inform(QStringLiteral("Unable to load puzzle."),
                                   QStringLiteral("Error"));
        return;
    }
    if (!m_working->Generated()) {
        m_context.prompter->Inform(
            QStringLiteral(
                "A puzzle has never been generated for this word/clue list. Please select "
                "\"File|Modify\" from the menu and create the puzzle first"),
            QStringLiteral("Warning"));
        return;
    }
    // The options window gets its own copy, so changes it makes for printing do not reach
    // m_working.
    const PuzzleRecord printCopy = *m_working;
    m_options.Windows.PrintOptions(*this, printCopy);
}

void TMainWin::PrintBook() {
    const SortedList& categories = m_lists.CategoryBox();
    // Returns silently when no category is selected or the seam has no Print Book window.
    if (categories.Selected() < 0 || !m_options.Windows.PrintBook)
        return;
    m_options.Windows.PrintBook(*this, categories.Text(categories.Selected()));
}

void TMainWin::NewGroup() {
    // No file is proposed: the current one would be a single confirmation away from being
    // emptied.
    FileDialogRequest request{QStringLiteral("Create New Puzzle Group"), kCollectionFilter,
                              QStringLiteral("VL3"), QString(), true};
    const auto chosen = m_context.prompter->SaveFile(request);
    if (!chosen)
        return;
    // The previous path is kept so DoLastFiles can move it to the top of the recent files.
    const std::string previous = CurrentPath();
    SetCurrentPath(ToPath(*chosen));
    // CurrentPath already names the chosen file when this check runs, and it keeps that name when
    // creation fails.
    if (!CollectionFile(CurrentPath()).CreateEmpty()) {
        m_context.prompter->Inform(QStringLiteral("Unable to create ") + *chosen + QLatin1Char('.'),
                                   QStringLiteral("Error"));
        return;
    }
    // A newly created collection is empty, so the lists start from an empty model instead of being
    // read from the file.
    m_lists = PuzzleLists();
    ShowLists();
    DoLastFiles(previous, CurrentPath());
    DoCaption();
    EnableDisable();
    if (m_context.prompter->AskYesNo(
            QStringLiteral(
                "Would you like to create your first puzzle now for this new puzzle collection?"),
            QStringLiteral("New Puzzle")))
        MakeNewPuzzle();
}

void TMainWin::OpenGroup() {
    // Proposes the current collection, unlike NewGroup.
    FileDialogRequest request{QStringLiteral("Open Puzzle Group"), kCollectionFilter,
                              QStringLiteral("VL3"), FromPath(CurrentPath()), false};
    const auto chosen = m_context.prompter->OpenFile(request);
    if (chosen)
        OpenChosen(ToPath(*chosen));
}

bool TMainWin::OpenChosen(const std::string& path) {
    // The extension is the only test; what the file holds is listed as it is.
    if (QFileInfo(FromPath(path)).suffix().compare(QStringLiteral("VL3"), Qt::CaseInsensitive) !=
        0) {
        m_context.prompter->Inform(
            QStringLiteral("The file selected is not a valid Word Search file."),
            QStringLiteral("Error"));
        return false;
    }
    const std::string previous = CurrentPath();
    SetCurrentPath(path);
    // The caption is set before loading, so it names the new file even when the load throws.
    DoCaption();
    try {
        LoadInPuzzles();
    } catch (...) {
        // The recent files are updated whether or not the load succeeds, then the exception goes
        // on.
        DoLastFiles(previous, CurrentPath());
        throw;
    }
    DoLastFiles(previous, CurrentPath());
    return true;
}

void TMainWin::OpenCollection(const std::string& path) {
    // Opening the collection that is already current does not read it again; it only selects the
    // first title.
    if (path != CurrentPath() && !OpenChosen(path))
        return;
    m_lists.SelectPuzzle(0);
    ShowPuzzleBox();
    EnableDisable();
}

// First removes chosen from the list by shifting the later entries up and blanking the last one.
// Then it shifts every entry down one place and puts previous at the top. For example [A,B,C,D,E]
// with previous P and chosen C becomes [A,B,D,E,""] and then [P,A,B,D,E]. If chosen is not in the
// list, E falls off: [P,A,B,C,D].
void TMainWin::DoLastFiles(const std::string& previous, const std::string& chosen) {
    auto& files = m_context.settings.LastFile;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == chosen) {
            for (std::size_t j = i; j + 1 < files.size(); ++j)
                files[j] = files[j + 1];
            files.back().clear();
            break;
        }
    }
    for (std::size_t j = files.size() - 1; j > 0; --j)
        files[j] = files[j - 1];
    files[0] = previous;
    SetMenuLastFiles();
}

void TMainWin::SetMenuLastFiles() {
    const auto& files = m_context.settings.LastFile;
    bool any = false;
    for (std::size_t k = 0; k < files.size(); ++k) {
        // Each LastFile entry needs an action at the same index in m_lastFileActions.
        QAction* action = m_lastFileActions[k];
        const bool shown = !files[k].empty();
        any = any || shown;
        action->setVisible(shown);
        QString path = FromPath(files[k]);
        // Doubling "&" keeps a path such as "A&B.VL3" from turning B into a mnemonic. The "&1" in
        // front is the intended mnemonic.
        path.replace(QLatin1Char('&'), QStringLiteral("&&"));
        action->setText(QStringLiteral("&%1   ").arg(k + 1) + path);
    }
    m_lastFilesSeparator->setVisible(any);
}

void TMainWin::OpenSaveFile(int entry) {
    // Entries outside 1 to 5 are ignored.
    if (entry < 1 || entry > 5)
        return;
    const std::string path = m_context.settings.LastFile[static_cast<std::size_t>(entry - 1)];
    // A recent file that no longer exists is ignored without a message. Unlike OpenChosen, there
    // is no extension test here and no first title is selected.
    if (!FileExists(path))
        return;
    DoLastFiles(CurrentPath(), path);
    SetCurrentPath(path);
    DoCaption();
    LoadInPuzzles();
}

void TMainWin::ImportPuzzle() {
    FileDialogRequest request{
        QStringLiteral("Import Puzzles"),
        QStringLiteral("VRLAN Files (*.VL3)|*.VL3|16 bit VRLAN Files (*.VLK)|*.VLK"),
        QStringLiteral("VL3"), FromPath(m_context.settings.LastImportPuzzleFile), false};
    const auto chosen = m_context.prompter->OpenFile(request);
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    m_context.settings.LastImportPuzzleFile = path;
    // The extension is the last four characters in upper case, so "a.vlk" gives ".VLK".
    const QString extension = chosen->right(4).toUpper();
    if (extension == QStringLiteral(".VLK")) {
        CollectionFile current(CurrentPath());
        const Import16BitResult result =
            Import16Bit(path, current, *m_working, DefaultPageLayout().Span());
        if (const auto message = old_version_messages::ForImport(result)) {
            // A collection that cannot take the puzzle ends only this command: the
            // program goes on with the puzzle still in the working record.
            ShowMessage(*m_context.prompter, *message);
            return;
        }
        // Selects the category and title left in the working record, so the reloaded lists
        // highlight that puzzle.
        SetPendingSelection(m_working->Category(), m_working->Title());
        LoadInPuzzles();
        return;
    }
    if (extension != QStringLiteral(".VL3")) {
        ShowMessage(*m_context.prompter, transfer_messages::NotValidVorlaneFile());
        return;
    }
    // Importing a collection into itself is refused before the window opens.
    if (SameFile(path, CurrentPath())) {
        ShowMessage(*m_context.prompter, transfer_messages::SameAsCurrentFile());
        return;
    }
    TImportPuzzles dialog(m_context, path, CurrentPath(), this);
    // Per the window's contract, anything other than Accepted means nothing was appended, so no
    // reload is needed.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const SortedList& categories = m_lists.CategoryBox();
    const SortedList& titles = m_lists.PuzzleBox();
    // Keeps the current selection by its text across the reload. With no selection the first entry
    // is used, and an empty list gives an empty string.
    const auto pick = [](const SortedList& list) {
        if (list.Empty())
            return std::string();
        return list.Text(list.Selected() >= 0 ? list.Selected() : 0);
    };
    SetPendingSelection(pick(categories), pick(titles));
    LoadInPuzzles();
    EnableDisable();
}

void TMainWin::ExportPuzzle() {
    // The lists are not reloaded after exporting.
    TExportPuzzles dialog(m_context, CurrentPath(), this);
    dialog.exec();
}

void TMainWin::DoPuzzleShape() {
    m_options.Windows.ShapeList(*this);
}

void TMainWin::DoPageLayout() {
    m_options.Windows.LayoutList(*this);
}

void TMainWin::ShowHelp(const QString& keyword) {
    // The qualified name calls the free function vorlane::ShowHelp, not this member, so there is
    // no recursion.
    Guard([this, &keyword] { vorlane::ShowHelp(m_context, keyword, this); });
}

void TMainWin::CheckScreenItem(int size) {
    const int sizes[] = {640, 800, 1024, 1280};
    for (std::size_t i = 0; i < 4; ++i)
        m_screenActions[i]->setChecked(sizes[i] == size);
    // m_checkedScreen remembers the size that is shown, so a refused or repeated choice can
    // restore the check mark.
    m_checkedScreen = size;
}

void TMainWin::ScreenSize(int size) {
    if (m_context.settings.WindowSize == size) {
        // Choosing the size already in use has just unchecked its item, because it is checkable,
        // so the item that was checked is checked again.
        CheckScreenItem(m_checkedScreen);
        return;
    }
    struct Size {
        int width, height;
        double factor;
    };
    // The factor scales the 640 x 480 design. For example, 800 x 600 gives 1.25.
    const Size table[] = {{640, 480, 1.0}, {800, 600, 1.25}, {1024, 768, 1.6}, {1280, 1024, 2.0}};
    const Size* chosen = nullptr;
    for (const Size& s : table)
        if (s.width == size)
            chosen = &s;
    if (!chosen)
        return;
    // 640 x 480 is always allowed. A larger size needs a screen at least that big in both
    // directions; for example, 1024 on an 800 x 600 screen is refused.
    if (size != 640 &&
        (m_context.screen.width() < chosen->width || m_context.screen.height() < chosen->height)) {
        m_context.prompter->Inform(
            QStringLiteral("Your current screen resolution does not support %1 x %2 pixels.")
                .arg(chosen->width)
                .arg(chosen->height),
            QStringLiteral("Error"));
        // The menu keeps showing the size in use.
        CheckScreenItem(m_checkedScreen);
        return;
    }
    CheckScreenItem(size);
    m_context.settings.WindowSize = size;
    m_context.factor = chosen->factor;
    ReLayout();
    update();
}

void TMainWin::ReLayout() {
    // Scales the stored design geometry, then fixes the client at its new size so that the window,
    // the client plus the menu bar, cannot be resized.
    m_layout.Apply(ScaleRatio(m_context.factor));
    m_client->setFixedSize(m_client->size());
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(m_client->width(), m_client->height() + menuHeight);
    // Centres the window, lifted by kTopOffset and clamped at 0. For example, on a 1024 x 768
    // screen an 800 x 620 window gets left 112 and top 74 minus kTopOffset.
    const int left = (m_context.screen.width() - width()) / 2;
    int top = (m_context.screen.height() - height()) / 2 - kTopOffset;
    if (top <= 0)
        top = 0;
    move(left, top);
}

void TMainWin::ToggleBackground() {
    m_context.settings.BackgroundBitmap = !m_context.settings.BackgroundBitmap;
    m_backgroundAction->setChecked(m_context.settings.BackgroundBitmap);
    m_client->update();
}

void TMainWin::PaintBackground(QPainter& painter, const QRect& area) {
    if (!m_context.settings.BackgroundBitmap)
        return;
    // The tile is loaded once, on the first paint, and kept for the rest of the run. An empty
    // pixmap draws nothing.
    static const QPixmap tile = BackgroundTile();
    const int w = tile.width();
    const int h = tile.height();
    if (w <= 0 || h <= 0)
        return;
    // The counts round up so the last row and column are partly drawn and clipped. For example, a
    // 640-pixel width with a 100-pixel tile gives 7 columns.
    const int columns = (area.width() + w - 1) / w;
    const int rows = (area.height() + h - 1) / h;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            painter.drawPixmap(i * w, j * h, tile);
}

void TMainWin::ChooseProgramFont(int which) {
    // Any which other than 0 or 1 selects the button font, but titles[which] requires which to be
    // 0, 1 or 2, which the menu always passes.
    ProgramFont* font = which == 0   ? &m_context.fonts.Label
                        : which == 1 ? &m_context.fonts.Edit
                                     : &m_context.fonts.Button;
    const QString titles[] = {QStringLiteral("Label Font"), QStringLiteral("Edit Font"),
                              QStringLiteral("Button Font")};
    const auto choice = m_context.prompter->ChooseFont(titles[which], {font->Font, font->Color});
    if (!choice)
        return;
    font->Font = choice->Font;
    font->Color = choice->Color;
    // The change is applied to the whole window at once and saved to the settings only when the
    // window closes.
    ApplyFonts(this, m_context.fonts);
}

LanguageSearch TMainWin::Languages() const {
    // Language files are searched where the options say, or in the program directory when no
    // search is given.
    return m_options.Languages ? *m_options.Languages
                               : LanguageSearch::ForProgram(m_context.programDir);
}

void TMainWin::SetLanguageMenus() {
    const LanguageSearch search = Languages();
    Settings& s = m_context.settings;
    const auto present = PresentSpellingLanguages(search);
    // Action i + 1 stands for language i, because index 0 of the group is unused.
    for (int i = 0; i < kSpellingLanguageCount; ++i)
        m_dictionaryActions[static_cast<std::size_t>(i + 1)]->setEnabled(
            present[static_cast<std::size_t>(i)]);
    // When the stored dictionary is not present, it may be replaced. The user dictionary names are
    // then derived from the final value.
    s.Dictionary = DictionaryAfterFallback(s.Dictionary, present);
    CheckChoice(m_dictionaryActions, s.Dictionary);
    m_userDictionaries = UserDictionaryNames(s.Dictionary);

    const ThesaurusPresence thesauri = PresentThesauri(search);
    m_thesaurusActions[1]->setEnabled(thesauri.American);
    m_thesaurusActions[2]->setEnabled(thesauri.British);
    s.Thesaurus = ThesaurusAfterFallback(s.Thesaurus, thesauri);
    CheckChoice(m_thesaurusActions, s.Thesaurus);
}

// Looks in the start directory for old puzzle and shape files, asking before each conversion.
// Puzzles are converted into OLDPUZZ.VL3 in the program directory through the working record. If
// the source cannot be opened or the result cannot be saved, the check returns before the shapes
// step.
void TMainWin::CheckForOldVersions() {
    Prompter& prompter = *m_context.prompter;
    const std::string oldPuzzles = m_context.StartFile("VLFUPUZZ.DAT");
    if (FileExists(oldPuzzles) &&
        prompter.AskYesNo(FromCp1252(old_version_messages::ConvertPuzzlesQuestion().Text),
                          FromCp1252(old_version_messages::ConvertPuzzlesQuestion().Caption))) {
        const OldConversionResult result =
            ConvertOldPuzzleFile(oldPuzzles, m_context.ProgramFile("OLDPUZZ.VL3"), *m_working,
                                 DefaultPageLayout().Span());
        ShowMessage(prompter, old_version_messages::ForConversion(result.Outcome));
        if (result.Outcome == OldConversionOutcome::CannotOpenSource ||
            result.Outcome == OldConversionOutcome::CannotSave)
            return;
    }
    const std::string oldShapes = m_context.StartFile("VLFULAY.DAT");
    if (FileExists(oldShapes) &&
        prompter.AskYesNo(FromCp1252(old_version_messages::AddShapesQuestion().Text),
                          FromCp1252(old_version_messages::AddShapesQuestion().Caption))) {
        // Old shapes are added to the shape file in the program directory.
        ShapeFile shapes = ShapeFile::InProgramDirectory(m_context.programDir);
        const OldShapesResult result = AddOldShapes(oldShapes, shapes);
        ShowMessage(prompter, old_version_messages::ForOldShapes(result.Outcome));
    }
}

void TMainWin::showEvent(QShowEvent* event) {
    // Only the program's own showing lays the window out and centres it; restoring it from
    // the task bar (a spontaneous show) leaves it where the user put it.
    if (!event->spontaneous()) {
        // The fonts are applied after the window is laid out, and the caption and buttons are set
        // to match the collection loaded in the constructor.
        ReLayout();
        ApplyFonts(this, m_context.fonts);
        DoCaption();
        EnableDisable();
    }
    QMainWindow::showEvent(event);
}

void TMainWin::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Acts only on the first activation. m_tipShown is set even when tips are off, so the tip
    // never appears later in the same run.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_tipShown) {
        m_tipShown = true;
        if (m_context.settings.ShowTips)
            QTimer::singleShot(0, this, [this] { ShowTipOfTheDay(); });
    }
}

void TMainWin::ShowTipOfTheDay() {
    TTipOfDay dialog(m_context, this);
    dialog.exec();
}

void TMainWin::closeEvent(QCloseEvent* event) {
    // The fonts go into the settings first so that they are saved with everything else. A failed
    // save is reported, but the window still closes.
    StoreFonts(m_context.fonts, m_context.settings);
    if (!SaveSettings(m_context.settings, m_context.SettingsPath()))
        m_context.prompter->Inform(QStringLiteral("The settings could not be saved in ") +
                                       FromPath(m_context.SettingsPath()) + QLatin1Char('.'),
                                   QStringLiteral("Error"));
    event->accept();
}

} // namespace vorlane
