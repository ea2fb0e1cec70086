/*
 * Shows the text file output window for the print copy. Two groups of radio buttons choose letter
 * spacing (1..4) and line spacing (1..2), and each newly checked button writes its value straight
 * into the shared settings. FormShow brings those settings into range and checks the matching
 * buttons before the window is seen. Ok then asks for a file name, remembers it, and writes the
 * print copy with options read from the same settings. The window closes only when the write
 * succeeds.
 */
#include "ui/export/ascii_output.h"

#include "core/puzzle_record.h"
#include "export/text_export.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace vorlane {

namespace {

// Background of the note panel; its text is drawn white on it.
const QColor kTeal(0, 128, 128);

} // namespace

TAsciiOutput::TAsciiOutput(AppContext& context, const PuzzleRecord& printCopy, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_printCopy(printCopy) {
    setWindowTitle(QStringLiteral("Output To Text File"));

    auto* note = new QLabel(
        QStringLiteral("This function allows you to save the current puzzle into a standard "
                       "text file.  This will permit you to edit and print the puzzle using "
                       "your favorite word processor."),
        this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setGeometry(8, 8, 421, 64);
    note->setWordWrap(true);
    note->setMargin(8);
    note->setTextFormat(Qt::PlainText);
    note->setFrameShape(QFrame::Panel);
    note->setFrameShadow(QFrame::Raised);
    note->setAutoFillBackground(true);
    QPalette palette = note->palette();
    palette.setColor(QPalette::Window, kTeal);
    palette.setColor(QPalette::WindowText, Qt::white);
    note->setPalette(palette);

    auto* letterPanel = new QGroupBox(QStringLiteral("Spaces Between Letters"), this);
    letterPanel->setObjectName(QStringLiteral("letterSpacingGroupBox"));
    letterPanel->setGeometry(8, 80, 250, 104);
    const std::array<const char*, 4> letterTexts = {"None", "One", "Two", "Three"};
    const std::array<const char*, 4> letterNames = {"noLetterRadioButton", "oneLetterRadioButton",
                                                    "twoLetterRadioButton",
                                                    "threeLetterRadioButton"};
    // Radio buttons of one group box are exclusive on their own; the button groups say which
    // value each stands for.
    auto* letterGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(letterTexts[i]), letterPanel);
        button->setObjectName(QString::fromLatin1(letterNames[i]));
        button->setGeometry(12, 20 + i * 20, 120, 20);
        // Ids start at 1, so a button's id is the spacing value it stores: None stores 1 and Three
        // stores 4.
        letterGroup->addButton(button, i + 1);
        m_letterButtons[i] = button;
    }
    // idToggled also fires for the button being unchecked, so only the newly checked one stores
    // its id.
    connect(letterGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            Context().settings.LetterSpacing = id;
    });

    auto* linePanel = new QGroupBox(QStringLiteral("Line Spacing"), this);
    linePanel->setObjectName(QStringLiteral("lineSpacingGroupBox"));
    linePanel->setGeometry(266, 80, 163, 104);
    const std::array<const char*, 2> lineTexts = {"Single", "Double"};
    const std::array<const char*, 2> lineNames = {"singleLineRadioButton", "doubleLineRadioButton"};
    auto* lineGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(lineTexts[i]), linePanel);
        button->setObjectName(QString::fromLatin1(lineNames[i]));
        button->setGeometry(12, 20 + i * 20, 120, 20);
        // Single stores 1 and Double stores 2.
        lineGroup->addButton(button, i + 1);
        m_lineButtons[i] = button;
    }
    connect(lineGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            Context().settings.LineSpacing = id;
    });

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(266, 192, 78, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this,
            [this] { RunCommand(Prompts(), [this] { OkButtonClick(); }); });

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(351, 192, 78, 25);
    // Cancel closes without writing, but any spacing checked meanwhile is already in the settings.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAsciiOutput::FormShow() {
    // A value out of range shows as the choice the file would be written with, and checking
    // that choice stores it.
    Settings& settings = Context().settings;
    // A stored letter spacing of 0 shows as None (1) and 7 shows as Three (4); any line spacing
    // other than 2 becomes Single.
    const int letter = std::clamp<int>(settings.LetterSpacing, 1, 4);
    const int line = settings.LineSpacing == 2 ? 2 : 1;
    // Checking a button here emits idToggled, which stores the value. The explicit assignments
    // below cover a button that was already checked, where no signal fires.
    m_letterButtons[static_cast<std::size_t>(letter - 1)]->setChecked(true);
    m_lineButtons[static_cast<std::size_t>(line - 1)]->setChecked(true);
    settings.LetterSpacing = letter;
    settings.LineSpacing = line;
    m_letterButtons[static_cast<std::size_t>(letter - 1)]->setFocus();
}

void TAsciiOutput::OkButtonClick() {
    Settings& settings = Context().settings;
    const std::optional<QString> chosen = Prompts().SaveFile(FileDialogRequest{
        QStringLiteral("Puzzle To Ascii Text File"), QStringLiteral("Text File (*.TXT)|*.TXT"),
        QStringLiteral("TXT"), FromPath(settings.LastExportTextFile), true});
    // A cancelled file dialog leaves the settings and the window as they were.
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    // The path is remembered even if the write then fails.
    settings.LastExportTextFile = path;
    // The options come from the settings, so they carry the spacing values the radio buttons
    // stored.
    if (!WriteTextExport(path, m_printCopy, TextExportOptions::FromSettings(settings))) {
        ShowMessage(Prompts(), TextExportFailedMessage());
        return;
    }
    ShowMessage(Prompts(), TextExportDoneMessage());
    // Accepting only after the done message means a failed write leaves the window open for
    // another try.
    accept();
}

} // namespace vorlane
