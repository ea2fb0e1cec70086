/*
 * Builds and runs the "Reports" dialog, which edits the print options of one puzzle and starts its
 * report run. Every control writes its setting the moment it changes, so the constructor only
 * wires controls to settings, and FormShow then loads them back from the settings and from the
 * print copy's page layout. InitPageLay reads the layout's objects into the grid options, the
 * column count and up to 21 font menu entries; ChangeTheFont edits one object's font in the print
 * copy, and DoIt runs the report form and hands the finished page to the preview.
 */
#include "ui/print/my_report.h"

#include "core/settings.h"
#include "layouts/page_layout_record.h"
#include "layouts/page_object.h"
#include "qt/qpainter_canvas.h"
#include "ui/common/app_context.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/editor/bonus_question.h"
#include "ui/editor/page_thumbnail.h"
#include "ui/main/help_window.h"
#include "ui/main/main_win.h"
#include "ui/print/report_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>

#include <algorithm>
#include <chrono>
#include <random>

namespace vorlane {

namespace {

// Every control sits this far below its design position, leaving room for the menu bar; the dialog
// is 628 by 262 in all.
constexpr int kMenuHeight = 22;
constexpr int kDesignWidth = 628;
constexpr int kDesignHeight = 240;
// Caption limit of a font menu entry, applied before any '&' is doubled.
constexpr int kFontCaptionLength = 20;

// The object kinds that get an entry in the font menu; the other kinds are skipped by InitPageLay.
bool HasFontEntry(std::int16_t kind) {
    switch (static_cast<PageObjectKind>(kind)) {
    case PageObjectKind::Title:
    case PageObjectKind::PuzzleGrid:
    case PageObjectKind::WordsClues:
    case PageObjectKind::BonusQuestion:
    case PageObjectKind::Text:
        return true;
    default:
        return false;
    }
}

// A whole decimal number, with leading and trailing spaces and a sign allowed, and nothing
// else; none for an empty field, a letter or a lone sign.
std::optional<std::int32_t> ReadWholeField(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Packs a colour with red in the low byte, green in the next and blue in the third; for example
// red 1, green 2, blue 3 gives 1 + 2*256 + 3*65536 = 197121.
std::uint32_t ColorRefOf(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// A new seed for each report run: one random_device draw in the high 32 bits, XORed with the
// steady clock's tick count.
std::uint64_t NewSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

QCheckBox* AddCheck(QWidget* parent, const char* text, const char* name, int x, int y, int w) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, w, 19);
    return box;
}

// A one-character, centred field for a single-digit number; SetNumberField widens the limit when
// the program shows a longer value.
QLineEdit* AddNumberField(QWidget* parent, const char* name, int x, int y) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, 22, 21);
    edit->setMaxLength(1);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

TMyReport::TMyReport(AppContext& context, const PuzzleRecord& printCopy, PrintWindows windows,
                     QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight + kMenuHeight, parent),
      m_printCopy(printCopy), m_windows(std::move(windows)) {
    setWindowTitle(QStringLiteral("Reports"));
    Settings& s = Context().settings;
    const int top = kMenuHeight;

    auto* overrides = new QGroupBox(QStringLiteral("Puzzle Overrides"), this);
    overrides->setObjectName(QStringLiteral("overridesGroupBox"));
    overrides->setGeometry(6, top + 4, 164, 230);
    m_changeLayout = new QPushButton(QStringLiteral("Change Page &Layout"), overrides);
    m_changeLayout->setObjectName(QStringLiteral("changeLayoutButton"));
    m_changeLayout->setGeometry(8, 20, 148, 25);
    connect(m_changeLayout, &QPushButton::clicked, this, &TMyReport::ChangePageLayoutClick);
    m_changeFonts = new QPushButton(QStringLiteral("Change &Fonts"), overrides);
    m_changeFonts->setObjectName(QStringLiteral("changeFontsButton"));
    m_changeFonts->setGeometry(8, 51, 148, 25);
    connect(m_changeFonts, &QPushButton::clicked, this, &TMyReport::ChangeFontsClick);
    m_useGrid = AddCheck(overrides, "Use &Grid", "useGridCheckBox", 10, 86, 148);
    m_lowerCase = AddCheck(overrides, "L&ower Case Letters", "lowerCaseCheckBox", 10, 110, 148);
    auto* columnsLabel = new QLabel(QStringLiteral("Number of Columns"), overrides);
    columnsLabel->setObjectName(QStringLiteral("numColumnsLabel"));
    columnsLabel->setGeometry(8, 138, 124, 21);
    m_numColumns = AddNumberField(overrides, "numColumnsEdit", 134, 138);
    columnsLabel->setBuddy(m_numColumns);
    auto* changeBonus = new QPushButton(QStringLiteral("Change Bon&us Question"), overrides);
    changeBonus->setObjectName(QStringLiteral("changeBonusButton"));
    changeBonus->setGeometry(8, 172, 148, 25);
    connect(changeBonus, &QPushButton::clicked, this, &TMyReport::ChangeBonusClick);

    auto* parts = new QGroupBox(QStringLiteral("Parts To Print"), this);
    parts->setObjectName(QStringLiteral("partsGroupBox"));
    parts->setGeometry(176, top + 4, 150, 108);
    m_partTitle = AddCheck(parts, "Puzzle &Title", "partTitleCheckBox", 8, 20, 140);
    m_partBody = AddCheck(parts, "Puzzle &Body", "partBodyCheckBox", 8, 41, 140);
    m_partWords = AddCheck(parts, "Puzzle &Words/Clues", "partWordsCheckBox", 8, 62, 140);
    m_partBonus = AddCheck(parts, "Bonus &Question", "partBonusCheckBox", 8, 83, 140);

    auto* answer = new QGroupBox(QStringLiteral("Answer Key Options"), this);
    answer->setObjectName(QStringLiteral("answerKeyGroupBox"));
    answer->setGeometry(176, top + 116, 150, 46);
    m_answerKey = AddCheck(answer, "&Answer Key", "answerKeyCheckBox", 8, 20, 140);

    auto* view = new QPushButton(QStringLiteral("&View/Print"), this);
    view->setObjectName(QStringLiteral("viewButton"));
    view->setGeometry(176, top + 170, 150, 27);
    view->setDefault(true);
    connect(view, &QPushButton::clicked, this, &TMyReport::DoIt);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setGeometry(176, top + 203, 150, 27);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* words = new QGroupBox(QStringLiteral("Word List Options"), this);
    words->setObjectName(QStringLiteral("wordListGroupBox"));
    words->setGeometry(332, top + 4, 156, 230);
    // Each radio button stands for word option i + 1, so Normal is 1, Clues 2, Scramble 3 and
    // Partial 4, the numbers stored in WordOption and tested by EnableDisable.
    const char* optionTexts[] = {"Normal Words", "Clues ", "Scramble Words", "Partial Words"};
    const char* optionNames[] = {"normalWordsRadioButton", "cluesRadioButton",
                                 "scrambleWordsRadioButton", "partialWordsRadioButton"};
    const int optionY[] = {20, 41, 83, 104};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(optionTexts[i]), words);
        radio->setObjectName(QString::fromLatin1(optionNames[i]));
        radio->setGeometry(8, optionY[i], 144, 19);
        const int option = i + 1;
        // Only the button being turned on reports, so one change of option gives one
        // WordOptionClick, not two.
        connect(radio, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                WordOptionClick(option);
        });
        m_wordOptions[static_cast<std::size_t>(i)] = radio;
    }
    // The clues underscore box sits between Clues and Scramble, and the first/last letter fields
    // under Partial; EnableDisable enables each only with its own option.
    m_cluesUnder = AddCheck(words, "Use Underscores", "cluesUnderCheckBox", 24, 62, 130);
    auto* firstLabel = new QLabel(QStringLiteral("Show First"), words);
    firstLabel->setGeometry(24, 127, 60, 21);
    m_firstLets = AddNumberField(words, "firstLetsEdit", 84, 127);
    firstLabel->setBuddy(m_firstLets);
    auto* firstLetters = new QLabel(QStringLiteral("Letters"), words);
    firstLetters->setGeometry(110, 127, 44, 21);
    auto* lastLabel = new QLabel(QStringLiteral("Show Last"), words);
    lastLabel->setGeometry(24, 152, 60, 21);
    m_lastLets = AddNumberField(words, "lastLetsEdit", 84, 152);
    lastLabel->setBuddy(m_lastLets);
    auto* lastLetters = new QLabel(QStringLiteral("Letters"), words);
    lastLetters->setGeometry(110, 152, 44, 21);
    m_partialUnder = AddCheck(words, "Use Underscores", "partialUnderCheckBox", 24, 177, 130);

    m_thumbnail = new PageThumbnail(QSize(129, 201), this);
    m_thumbnail->setObjectName(QStringLiteral("pageThumbnail"));
    m_thumbnail->setGeometry(494, top + 14, 129, 201);

    // Every option is a setting, written the moment its control changes.
    auto bind = [this](QCheckBox* box, bool Settings::*setting) {
        connect(box, &QCheckBox::toggled, this,
                [this, setting](bool on) { Context().settings.*setting = on; });
    };
    bind(m_partTitle, &Settings::PrintTitle);
    bind(m_partBody, &Settings::PrintBody);
    bind(m_partWords, &Settings::PrintWords);
    bind(m_partBonus, &Settings::PrintBonus);
    bind(m_answerKey, &Settings::AnswerKey);
    bind(m_useGrid, &Settings::UseGrid);
    bind(m_lowerCase, &Settings::LowerCase);
    bind(m_cluesUnder, &Settings::ClueUnderscore);
    bind(m_partialUnder, &Settings::PartialUnderscore);
    // Any edit of a number field rewrites its setting at once, through NumberFieldChange, which
    // also turns invalid text into 1.
    connect(m_numColumns, &QLineEdit::textChanged, this,
            [this, &s] { NumberFieldChange(m_numColumns, s.NumColumns); });
    connect(m_firstLets, &QLineEdit::textChanged, this,
            [this, &s] { NumberFieldChange(m_firstLets, s.FirstLetters); });
    connect(m_lastLets, &QLineEdit::textChanged, this,
            [this, &s] { NumberFieldChange(m_lastLets, s.LastLetters); });

    BuildMenus();
}

void TMyReport::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("reportMenuBar"));
    bar->setGeometry(0, 0, kDesignWidth, kMenuHeight);
    m_menuBar = bar;
    // Alt+F is both "Change &Fonts" and the "&File" menu; as in a dialog, the button wins
    // and the menu stays one Alt or F10 away.
    bar->installEventFilter(this);
    m_changeFonts->installEventFilter(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    // Each action is also added to the dialog itself so its shortcut fires wherever the focus is
    // inside the window.
    auto add = [this](QMenu* menu, const QString& text, const char* name, const char* key) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (key)
            action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        addAction(action);
        return action;
    };
    connect(add(file, QStringLiteral("&View/Print"), "viewAction", "Ctrl+V"), &QAction::triggered,
            this, &TMyReport::DoIt);
    connect(add(file, QStringLiteral("Printer &Setup"), "printerSetupAction", "Ctrl+S"),
            &QAction::triggered, this, [this] { Prompts().PrinterSetup(); });
    connect(add(file, QStringLiteral("E&xit"), "exitAction", "Ctrl+X"), &QAction::triggered, this,
            &QDialog::reject);
    // Help is an action placed directly on the menu bar, with no menu beneath it.
    QAction* help = bar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpAction"));
    connect(help, &QAction::triggered, this,
            [this] { ShowHelp(Context(), QStringLiteral("Report Window"), this); });

    // The font menu is built with 21 hidden, empty entries; InitPageLay gives them captions and
    // objects, and entry i + 1 calls ChangeTheFont with that 1-based number.
    m_fontMenu = new QMenu(this);
    m_fontMenu->setObjectName(QStringLiteral("fontMenu"));
    for (int i = 0; i < kFontEntries; ++i) {
        QAction* action = m_fontMenu->addAction(QString());
        action->setObjectName(QStringLiteral("obj%1Action").arg(i + 1));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { ChangeTheFont(i + 1); });
        m_fontActions[static_cast<std::size_t>(i)] = action;
    }
}

bool TMyReport::eventFilter(QObject* watched, QEvent* event) {
    // Only an Alt+F shortcut on the menu bar or the Fonts button is taken; it focuses and clicks
    // the button and returns true so the menu does not open. Every other event goes to the base
    // filter.
    if (event->type() == QEvent::Shortcut && (watched == m_menuBar || watched == m_changeFonts) &&
        static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::ALT | Qt::Key_F)) {
        m_changeFonts->setFocus(Qt::ShortcutFocusReason);
        m_changeFonts->animateClick();
        return true;
    }
    return VorlaneDialog::eventFilter(watched, event);
}

int TMyReport::FontEntryObject(int i) const {
    // An entry counts only while its action is visible, so hidden entries and numbers outside
    // 1..21 give 0, which ChangeTheFont treats as nothing to do.
    if (i < 1 || i > kFontEntries || !m_fontActions[static_cast<std::size_t>(i - 1)]->isVisible())
        return 0;
    return m_fontObjects[static_cast<std::size_t>(i - 1)];
}

void TMyReport::FormShow() {
    const Settings& s = Context().settings;
    // Setting a box fires its bound toggled handler, which writes the same value back into the
    // settings, so loading the form leaves them unchanged.
    m_partTitle->setChecked(s.PrintTitle);
    m_partBody->setChecked(s.PrintBody);
    m_partWords->setChecked(s.PrintWords);
    m_partBonus->setChecked(s.PrintBonus);
    m_answerKey->setChecked(s.AnswerKey);
    m_useGrid->setChecked(s.UseGrid);
    // The box shows the option in effect, also when no grid object of the layout sets it.
    m_lowerCase->setChecked(s.LowerCase);
    const int option = s.WordOption;
    // Auto-exclusion is off while the buttons are set so that all four can be left unchecked when
    // WordOption is outside 1..4; turning a button on still calls WordOptionClick with the same
    // option.
    for (QRadioButton* radio : m_wordOptions)
        radio->setAutoExclusive(false);
    for (int i = 0; i < 4; ++i)
        m_wordOptions[static_cast<std::size_t>(i)]->setChecked(option == i + 1);
    for (QRadioButton* radio : m_wordOptions)
        radio->setAutoExclusive(true);
    m_cluesUnder->setChecked(s.ClueUnderscore);
    m_partialUnder->setChecked(s.PartialUnderscore);
    SetNumberField(m_firstLets, s.FirstLetters);
    SetNumberField(m_lastLets, s.LastLetters);
    // The order matters: InitPageLay comes after the boxes are loaded, so a grid object in the
    // layout overrides the stored grid and lower case options, and it also sets the column field.
    EnableDisable();
    InitPageLay();
    DrawPageBox();
    findChild<QPushButton*>(QStringLiteral("viewButton"))->setFocus();
}

void TMyReport::SetNumberField(QLineEdit* field, std::int32_t value) {
    const QString text = QString::number(value);
    // The field takes one character as typed; a value set by the program is shown whole.
    field->setMaxLength(std::max(1, static_cast<int>(text.size())));
    field->setText(text);
    // setText of the same text is no change; the setting still follows the field.
    NumberFieldChange(field, field == m_numColumns  ? Context().settings.NumColumns
                             : field == m_firstLets ? Context().settings.FirstLetters
                                                    : Context().settings.LastLetters);
}

// Keeps the setting equal to the field: a whole number is stored as it stands, even 0 or a
// negative one (DoIt rejects columns below 1); anything else stores 1 and empties the field.
// Clearing fires textChanged again, which stores 1 once more and stops because the text is then
// empty.
void TMyReport::NumberFieldChange(QLineEdit* field, std::int32_t& setting) {
    if (const auto value = ReadWholeField(field->text())) {
        setting = *value;
        return;
    }
    setting = 1;
    if (!field->text().isEmpty())
        field->clear();
}

void TMyReport::EnableDisable() {
    // The option is read from the buttons, not from the settings; if two were checked the later
    // one would win, and with none checked the enabled states are left as they were.
    int option = 0;
    for (int i = 0; i < 4; ++i)
        if (m_wordOptions[static_cast<std::size_t>(i)]->isChecked())
            option = i + 1;
    if (option == 0)
        return;
    const bool clues = option == 2;
    const bool partial = option == 4;
    m_cluesUnder->setEnabled(clues);
    m_partialUnder->setEnabled(partial);
    m_firstLets->setEnabled(partial);
    m_lastLets->setEnabled(partial);
}

void TMyReport::WordOptionClick(int option) {
    Context().settings.WordOption = option;
    EnableDisable();
}

void TMyReport::InitPageLay() {
    Settings& s = Context().settings;
    // Starts the column field at 3, the value kept when the layout has no words/clues object; the
    // column count of such an object replaces it, the last one if there are several.
    SetNumberField(m_numColumns, 3);
    const PageLayoutRecord layout(std::as_const(m_printCopy).PageLayout());
    int entry = 0;
    // Objects are numbered from 1 to UsedObjectCount, and these numbers are what the font entries
    // store and FontEntryObject returns.
    for (int k = 1; k <= layout.UsedObjectCount(); ++k) {
        const PageObject object = layout.Object(k);
        const auto kind = static_cast<PageObjectKind>(object.Kind());
        if (kind == PageObjectKind::PuzzleGrid) {
            // The grid object's lower case flag and its transparent flag become the lower case and
            // use grid settings, and their boxes follow; with several grid objects the last one
            // wins.
            s.LowerCase = object.LowerCase();
            s.UseGrid = object.Transparent();
            m_lowerCase->setChecked(s.LowerCase);
            m_useGrid->setChecked(s.UseGrid);
        } else if (kind == PageObjectKind::WordsClues) {
            SetNumberField(m_numColumns, object.Columns());
        }
        if (HasFontEntry(object.Kind()) && entry < kFontEntries) {
            // For example an object named "Q&A" gives "Q&A Font", which is within 20 characters
            // and becomes "Q&&A Font" so the menu shows the '&' and takes no mnemonic from it;
            // ChangeTheFont undoes the doubling for the dialog title.
            QString caption = FromCp1252(object.ObjectName()) + QStringLiteral(" Font");
            caption.truncate(kFontCaptionLength);
            QAction* action = m_fontActions[static_cast<std::size_t>(entry)];
            action->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setVisible(true);
            m_fontObjects[static_cast<std::size_t>(entry)] = k;
            ++entry;
        }
    }
    // Entries beyond the objects found are hidden and unbound, so a shorter layout than before
    // leaves no stale entries.
    for (int i = entry; i < kFontEntries; ++i) {
        m_fontActions[static_cast<std::size_t>(i)]->setVisible(false);
        m_fontObjects[static_cast<std::size_t>(i)] = 0;
    }
}

void TMyReport::DrawPageBox() {
    m_thumbnail->DrawPageBox(PageLayoutRecord(std::as_const(m_printCopy).PageLayout()));
}

void TMyReport::ChangePageLayoutClick() {
    // No layout window, or a cancelled one, leaves the layout and the form as they were; otherwise
    // the thumbnail is redrawn and the options are read again from the new layout.
    if (!m_windows.ChooseLayout || !m_windows.ChooseLayout(Context(), m_printCopy, this))
        return;
    DrawPageBox();
    InitPageLay();
}

void TMyReport::ChangeFontsClick() {
    m_fontMenu->popup(m_changeLayout->mapToGlobal(QPoint(0, 0)));
}

void TMyReport::ChangeTheFont(int entry) {
    const int k = FontEntryObject(entry);
    if (k == 0)
        return;
    // The object's font is edited on a separate layout record, which is written back into the
    // print copy once the new values are set.
    PageLayoutRecord layout(std::as_const(m_printCopy).PageLayout());
    PageObject object = layout.Object(k);
    QFont font(FromCp1252(object.FontName()));
    // A stored size of 0 or less opens the font dialog at 1 point.
    font.setPointSize(std::max<int>(1, object.FontSize()));
    font.setBold(object.FontBold());
    font.setItalic(object.FontItalic());
    font.setUnderline(object.FontUnderline());
    font.setStrikeOut(object.FontStrikeOut());
    const FontChoice initial{font, QPainterCanvas::PageColor(object.FontColor())};
    const auto choice =
        Prompts().ChooseFont(m_fontActions[static_cast<std::size_t>(entry - 1)]->text().replace(
                                 QStringLiteral("&&"), QStringLiteral("&")),
                             initial);
    if (!choice)
        return;
    // The family name is stored in the layout's one-byte encoding and cut to at most 30
    // characters.
    object.SetFontName(ToCp1252(choice->Font.family()).substr(0, 30));
    // pointSize is not positive for a font sized in pixels; then the rounded fractional size is
    // used, and the clamp keeps the stored size within 1..999, so a rounded 0 becomes 1.
    const int points = choice->Font.pointSize() > 0
                           ? choice->Font.pointSize()
                           : static_cast<int>(std::lround(choice->Font.pointSizeF()));
    object.SetFontSize(static_cast<std::int16_t>(std::clamp(points, 1, 999)));
    object.SetFontColor(ColorRefOf(choice->Color));
    object.SetFontBold(choice->Font.bold());
    object.SetFontItalic(choice->Font.italic());
    object.SetFontUnderline(choice->Font.underline());
    object.SetFontStrikeOut(choice->Font.strikeOut());
    layout.SetObject(k, object);
    // Copies the whole edited layout back over the print copy's layout, so only the window's copy
    // of the puzzle changes.
    std::copy(layout.Span().begin(), layout.Span().end(), m_printCopy.PageLayout().begin());
    DrawPageBox();
}

void TMyReport::ChangeBonusClick() {
    // The bonus question window works modally on the print copy, so its changes also end with this
    // window.
    TBonusQuestion bonus(Context(), m_printCopy, this);
    bonus.exec();
}

void TMyReport::DoIt() {
    // A column count below 1 (0 or negative) stops the run here, with the focus back on the column
    // field.
    if (Context().settings.NumColumns < 1) {
        Prompts().Inform(QStringLiteral("Invalid number of columns specified."),
                         QStringLiteral("Error"));
        m_numColumns->setFocus();
        return;
    }
    // The options and seed are taken once and shared by the report form and the job, so the
    // preview works from the same values as the page it shows.
    const PrintOptions options = PrintOptions::FromSettings(Context().settings);
    const std::uint64_t seed = NewSeed();
    PreviewJob job;
    {
        // The report form is closed before the preview opens; an aborted run opens no preview.
        TReportForm status(Context(), m_printCopy, options, seed, this);
        status.exec();
        if (status.Aborted())
            return;
        job.Page = status.TakePage();
    }
    // The metafile export draws the page again with the font sizes this run settled on.
    StoreFittedFontSizes(job.Page.Run.Results, m_printCopy);
    // The job points at this window's print copy, so the preview must not keep it past this
    // window.
    job.PrintCopy = &m_printCopy;
    job.Options = options;
    job.Seed = seed;
    if (m_windows.Preview)
        m_windows.Preview(Context(), std::move(job), this);
}

// The window holds its own copy of the record, so any layout, font or bonus change made in it is
// dropped once the modal window closes.
void OpenPrintOptions(TMainWin& main, const PuzzleRecord& printCopy) {
    TMyReport window(main.Context(), printCopy, ProgramPrintWindows(), &main);
    window.exec();
}

} // namespace vorlane
