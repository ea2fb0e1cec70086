/*
 * Builds the web page creation window: a page title, four text blocks (two headers above the
 * puzzle's place, two footers below it) and two horizontal rule boxes. Each block has its own
 * bold, italic, center and font size controls. Every checkbox and size list writes its value into
 * the shared settings as it changes, while the title and block texts stay in the controls until
 * Save. FormShow loads every control from HtmlOptions built from the settings. Save asks for the
 * picture width and a file name, stores the texts back through HtmlOptions, and writes the page
 * and its picture.
 */
#include "ui/export/my_html.h"

#include "export/html_export.h"
#include "qt/html_page_export.h"
#include "qt/page_renderer.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/export/my_bitmap_width.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace vorlane {

namespace {

const QColor kTeal(0, 128, 128);

// How each block names its controls and where it sits: the headers above the picture, the
// footers below it, the first of each pair on the left.
struct BlockPlace {
    const char* Caption;
    // Prefix starts every object name of the block; for example, head1 gives head1Memo and
    // head1BoldCheckBox.
    const char* Prefix;
    // Left and Top are the label's corner. The memo sits 16 below it, and the row of checkboxes
    // and the size list sit 78 below it.
    int Left;
    int Top;
};
// Indexed by block number, so the order must match the HtmlOptions block constants that makeBlock
// receives; otherwise captions and places land on the wrong block.
constexpr std::array<BlockPlace, 4> kBlockPlaces = {{
    {"First Header Lines", "head1", 8, 58},
    {"Second Header Lines", "head2", 320, 58},
    {"First Footer Lines", "foot1", 8, 280},
    {"Second Footer Lines", "foot2", 320, 280},
}};

// Each of these setting functions maps a block index 0..3 to its Settings member through a member
// pointer, in the same header-then-footer order. It returns a reference that the caller assigns
// to.
bool& BoldSetting(Settings& s, std::size_t block) {
    static constexpr std::array<bool Settings::*, 4> keys = {
        &Settings::BoldFirstHeader, &Settings::BoldSecondHeader, &Settings::BoldFirstFooter,
        &Settings::BoldSecondFooter};
    return s.*keys[block];
}
bool& ItalicSetting(Settings& s, std::size_t block) {
    static constexpr std::array<bool Settings::*, 4> keys = {
        &Settings::ItalicFirstHeader, &Settings::ItalicSecondHeader, &Settings::ItalicFirstFooter,
        &Settings::ItalicSecondFooter};
    return s.*keys[block];
}
bool& CenterSetting(Settings& s, std::size_t block) {
    static constexpr std::array<bool Settings::*, 4> keys = {
        &Settings::CenterFirstHeader, &Settings::CenterSecondHeader, &Settings::CenterFirstFooter,
        &Settings::CenterSecondFooter};
    return s.*keys[block];
}
std::int32_t& SizeSetting(Settings& s, std::size_t block) {
    static constexpr std::array<std::int32_t Settings::*, 4> keys = {
        &Settings::FontFirstHeader, &Settings::FontSecondHeader, &Settings::FontFirstFooter,
        &Settings::FontSecondFooter};
    return s.*keys[block];
}

QString Name(const char* prefix, const char* kind) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(kind);
}

// A block text as the memo shows it: one paragraph per line.
QString MemoText(const std::string& blockText) {
    // Stored block texts are Windows-1252 with CR LF line ends. Both CR LF and a lone CR become
    // one line break, so the memo shows no stray characters.
    QString text = FromCp1252(blockText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A memo's text as a block text: lines separated by carriage return and line feed.
std::string BlockText(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    // Every line break becomes CR LF again, so a lone CR in the stored text comes back as CR LF
    // after a save.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToCp1252(text);
}

} // namespace

TMyHtml::TMyHtml(AppContext& context, const PageRenderer& page, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_page(page) {
    setWindowTitle(QStringLiteral("HTML Creation"));

    auto* heading = new QLabel(QStringLiteral("Create A Web Page"), this);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setGeometry(8, 4, 616, 24);
    heading->setAlignment(Qt::AlignCenter);
    heading->setTextFormat(Qt::PlainText);
    QPalette headingPalette = heading->palette();
    headingPalette.setColor(QPalette::WindowText, kTeal);
    heading->setPalette(headingPalette);

    auto* titleLabel = new QLabel(QStringLiteral("Web Page Title"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(8, 32, 100, 21);
    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_titleEdit->setGeometry(112, 32, 512, 21);
    // The field refuses input past the title length that HtmlOptions allows.
    m_titleEdit->setMaxLength(static_cast<int>(HtmlOptions::kWebTitleLength));
    titleLabel->setBuddy(m_titleEdit);

    const QStringList sizes = {QStringLiteral("8 pt"),  QStringLiteral("10 pt"),
                               QStringLiteral("12 pt"), QStringLiteral("14 pt"),
                               QStringLiteral("18 pt"), QStringLiteral("24 pt"),
                               QStringLiteral("36 pt")};
    auto makeBlock = [&](std::size_t block) {
        const BlockPlace& place = kBlockPlaces[block];
        const int x = place.Left;
        const int y = place.Top;
        auto* label = new QLabel(QString::fromLatin1(place.Caption), this);
        label->setObjectName(Name(place.Prefix, "Label"));
        label->setGeometry(x, y, 304, 16);

        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(Name(place.Prefix, "Memo"));
        memo->setGeometry(x, y + 16, 304, 58);
        // The Tab key moves on to the next control, so the window works from the keyboard.
        memo->setTabChangesFocus(true);
        label->setBuddy(memo);
        // Every edit passes through LimitMemo, which trims the memo back to kMemoLength.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { LimitMemo(memo); });
        m_blockMemos[block] = memo;

        auto makeBox = [&](const char* text, const char* kind, int left, int width) {
            auto* box = new QCheckBox(QString::fromLatin1(text), this);
            box->setObjectName(Name(place.Prefix, kind));
            box->setGeometry(x + left, y + 78, width, 21);
            return box;
        };
        m_boldBoxes[block] = makeBox("Bold", "BoldCheckBox", 0, 48);
        m_italicBoxes[block] = makeBox("Italic", "ItalicCheckBox", 50, 54);
        m_centerBoxes[block] = makeBox("Center", "CenterCheckBox", 106, 62);
        connect(m_boldBoxes[block], &QCheckBox::toggled, this,
                [this, block](bool on) { BoldSetting(Context().settings, block) = on; });
        connect(m_italicBoxes[block], &QCheckBox::toggled, this,
                [this, block](bool on) { ItalicSetting(Context().settings, block) = on; });
        connect(m_centerBoxes[block], &QCheckBox::toggled, this,
                [this, block](bool on) { CenterSetting(Context().settings, block) = on; });

        auto* sizeLabel = new QLabel(QStringLiteral("Font Size"), this);
        sizeLabel->setObjectName(Name(place.Prefix, "FontLabel"));
        sizeLabel->setGeometry(x + 170, y + 78, 56, 21);
        auto* sizeList = new QComboBox(this);
        sizeList->setObjectName(Name(place.Prefix, "FontComboBox"));
        sizeList->setGeometry(x + 228, y + 78, 76, 21);
        sizeList->addItems(sizes);
        sizeLabel->setBuddy(sizeList);
        // Index 0 stores size 1, so the seven entries map to sizes 1..7. An index of -1 (no
        // current item) stores nothing.
        connect(sizeList, &QComboBox::currentIndexChanged, this, [this, block](int index) {
            if (index >= 0)
                SizeSetting(Context().settings, block) = index + 1;
        });
        m_sizeLists[block] = sizeList;
    };

    // A rule box writes its own Settings member directly, through the member pointer it is given.
    auto makeRule = [&](const char* name, int y, bool Settings::*key) {
        auto* box = new QCheckBox(QStringLiteral("Horizontal Line"), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(8, y, 150, 21);
        connect(box, &QCheckBox::toggled, this,
                [this, key](bool on) { Context().settings.*key = on; });
        return box;
    };

    makeBlock(HtmlOptions::kFirstHeader);
    makeBlock(HtmlOptions::kSecondHeader);
    m_upperRule = makeRule("upperRuleCheckBox", 162, &Settings::HorizontalUpper);

    auto* placeholder = new QLabel(QStringLiteral("Puzzle will go here"), this);
    placeholder->setObjectName(QStringLiteral("puzzleLabel"));
    placeholder->setGeometry(8, 186, 616, 64);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFrameShape(QFrame::Box);
    placeholder->setTextFormat(Qt::PlainText);

    m_lowerRule = makeRule("lowerRuleCheckBox", 254, &Settings::HorizontalLower);
    makeBlock(HtmlOptions::kFirstFooter);
    makeBlock(HtmlOptions::kSecondFooter);

    auto* save = new QPushButton(QStringLiteral("&Save HTML"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setGeometry(440, 402, 90, 25);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this,
            [this] { RunCommand(Prompts(), [this] { SaveButtonClick(); }); });

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(534, 402, 90, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The keyboard visits the controls in page order, whatever order they were made in.
    QWidget* previous = m_titleEdit;
    // setTabOrder puts next right after previous, so chaining in sequence fixes the whole order
    // from the title to Cancel.
    auto chain = [&](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    auto chainBlock = [&](std::size_t block) {
        chain(m_blockMemos[block]);
        chain(m_boldBoxes[block]);
        chain(m_italicBoxes[block]);
        chain(m_centerBoxes[block]);
        chain(m_sizeLists[block]);
    };
    chainBlock(HtmlOptions::kFirstHeader);
    chainBlock(HtmlOptions::kSecondHeader);
    chain(m_upperRule);
    chain(m_lowerRule);
    chainBlock(HtmlOptions::kFirstFooter);
    chainBlock(HtmlOptions::kSecondFooter);
    chain(save);
    chain(cancel);
}

void TMyHtml::FormShow() {
    Settings& settings = Context().settings;
    const HtmlOptions options = HtmlOptions::FromSettings(settings);
    m_titleEdit->setText(FromCp1252(options.WebTitle));
    for (std::size_t block = 0; block < options.Blocks.size(); ++block) {
        const HtmlBlock& b = options.Blocks[block];
        m_blockMemos[block]->setPlainText(MemoText(b.Text));
        m_boldBoxes[block]->setChecked(b.Bold);
        m_italicBoxes[block]->setChecked(b.Italic);
        m_centerBoxes[block]->setChecked(b.Center);
        m_sizeLists[block]->setCurrentIndex(b.Size - 1);
        // A size out of 1..7 shows as the nearest size, and that is the size written.
        SizeSetting(settings, block) = b.Size;
    }
    m_upperRule->setChecked(options.HorizontalUpper);
    m_lowerRule->setChecked(options.HorizontalLower);
    // The heading stands out from the program's label font the window was given.
    auto* heading = findChild<QLabel*>(QStringLiteral("headingLabel"));
    // Bold, at 1.4 times the point size the heading has at that moment; for example, 9 pt becomes
    // 12.6 pt.
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // Focus starts on the title with its text selected, so typing replaces it.
    m_titleEdit->setFocus();
    m_titleEdit->selectAll();
}

// Counts each line break as two characters, as it will be saved as CR LF, and cuts the text at the
// first character that takes the count past kMemoLength. With a limit of 5, "ab\ncd" counts 1, 2,
// 4, 5, 6, so it keeps "ab\nc".
void TMyHtml::LimitMemo(QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    int length = 0;
    int keep = 0;
    for (; keep < text.size(); ++keep) {
        length += text[keep] == QLatin1Char('\n') ? 2 : 1;
        if (length > kMemoLength)
            break;
    }
    // Nothing is over the limit, so the memo and its cursor are left alone.
    if (keep == text.size())
        return;
    // Blocked so that setting the shortened text does not call LimitMemo again through
    // textChanged. The cursor is then put at the end of the text.
    const QSignalBlocker blocker(memo);
    memo->setPlainText(text.left(keep));
    memo->moveCursor(QTextCursor::End);
}

void TMyHtml::SaveButtonClick() {
    Settings& settings = Context().settings;
    // A false answer from the width question stops before any file is asked for.
    if (!AskPictureWidth(Context(), TMyBitmapWidth::kJPegMode, this))
        return;
    const std::optional<QString> chosen = Prompts().SaveFile(FileDialogRequest{
        QStringLiteral("Save HTML Document"), QStringLiteral("html (*.htm)|*.htm"),
        QStringLiteral("htm"), FromPath(settings.LastExportHTMLFile), true});
    if (!chosen)
        return;
    const std::string path = ToPath(*chosen);
    // Remembered before writing, so the path is kept even if the write fails.
    settings.LastExportHTMLFile = path;

    // The options start from the settings, which already hold the styles, sizes and rules the
    // controls stored; only the texts and title come from the controls here.
    HtmlOptions options = HtmlOptions::FromSettings(settings);
    for (std::size_t block = 0; block < options.Blocks.size(); ++block)
        options.Blocks[block].Text = TakeBlockText(BlockText(m_blockMemos[block]));
    options.WebTitle = TakeWebTitle(ToCp1252(m_titleEdit->text()));
    // Stored before writing, so the texts are kept in the settings whichever way the write goes.
    options.StoreIn(settings);

    const HtmlPageExport::Result result = HtmlPageExport::Write(
        path, options, m_page, settings.PixelWidth, settings.JPegCompressionQuality);
    // Without the page file, only the failure message shows and the window stays open.
    if (!result.HtmlWritten) {
        ShowMessage(Prompts(), HtmlExportFailedMessage());
        return;
    }
    if (!result.PictureWritten) {
        // The page is there but its picture is not: say so rather than close as if all went
        // well.
        Prompts().Inform(QStringLiteral("Unable to create ") + FromPath(result.PicturePath) +
                             QLatin1Char('.'),
                         QStringLiteral("Error"));
        return;
    }
    // The window closes only when both the page and its picture were written.
    accept();
}

} // namespace vorlane
