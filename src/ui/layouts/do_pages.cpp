/*
 * The page designer window. A fixed left panel holds the layout's name, paper, orientation and
 * custom-size fields and eight placement buttons; a scroll area holds the page between two rulers,
 * where objects are placed, selected, dragged and edited through a right-click menu. Every edit
 * changes the in-memory record m_layout, and pictures for bitmap objects are cached in m_pictures
 * under their record file names until the window closes. FormShow runs once, at the first showing,
 * and loads the record into the controls. After each change RedrawLayout recomputes the page's
 * pixels, rulers and selection, and DoSaveIt writes the record to the layout file in the program
 * directory. m_loading is set while the window fills its own controls, so their change signals do
 * nothing then.
 */
#include "ui/layouts/do_pages.h"

#include "core/codepage.h"
#include "core/settings.h"
#include "core/text.h"
#include "layouts/layout_geometry.h"
#include "layouts/page_layout_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/common/window_helpers.h"
#include "ui/main/help_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vorlane {

namespace {

// Fixed panel size in design pixels. The constructor also derives the window's smallest restored
// size from it, 250 by 482.
constexpr int kPanelWidth = 150;
constexpr int kPanelHeight = 452;
// Combo box order. The last entry, "Custom", is where FormShow falls back for an unknown paper,
// and ShowPageFields and DoSaveIt find it by its text.
const char* const kPapers[] = {"Letter", "Legal", "A4", "A5", "B5", "Executive", "Custom"};

const QString kMissingBitmap = QStringLiteral("A bitmap for this layout could not be located.");
const QString kNotBitmap = QStringLiteral("The file selected is not a valid bitmap file.");
const QString kCannotAdd = QStringLiteral("Unable to add page layout.");

// Caption and object name of one placement button. A button's index in kPlaceButtons is also its
// index into kPlacementKinds and into the array that PlacementEnabled returns.
struct PlaceButton {
    const char* Caption;
    const char* Name;
};
// The first four go to the "Word Search Objects" group and the last four to the other group, as
// index g * 4 + i in BuildPanel.
constexpr PlaceButton kPlaceButtons[8] = {
    {"Title", "titleButton"},         {"Puzzle", "puzzleButton"}, {"Words/Clues", "wordsButton"},
    {"Bonus Quest", "bonusButton"},   {"Text", "textButton"},     {"Bitmap", "bitmapButton"},
    {"Rectangle", "rectangleButton"}, {"Circle", "circleButton"}};

// Each entry's position in kPopupEntries is the slot its action takes in m_popupActions.
// BuildPopup's connections and SetupPopUp look actions up by static_cast<std::size_t>(item), so
// the entries must stay in the order of PopupItem's values.
struct PopupEntry {
    PopupItem Item;
    const char* Caption;
    const char* Name;
};
constexpr PopupEntry kPopupEntries[11] = {
    {PopupItem::SizePosition, "&Size && Position...", "popSizeAction"},
    {PopupItem::Properties, "&Properties", "popPropertiesAction"},
    {PopupItem::Border, "B&order", "popBorderAction"},
    {PopupItem::Fill, "&Fill", "popFillAction"},
    {PopupItem::ChangeText, "Change &Text...", "popChangeTextAction"},
    {PopupItem::TextAlignment, "Text &Alignment", "popAlignmentAction"},
    {PopupItem::TextFont, "Text &Font", "popTextFontAction"},
    {PopupItem::LoadBitmap, "Load B&itmap", "popBitmapAction"},
    {PopupItem::Delete, "&Delete", "popDeleteAction"},
    {PopupItem::BringToFront, "&Bring To Front", "popFrontAction"},
    {PopupItem::SendToBack, "&Send To Back", "popBackAction"}};

// Any kind not listed gives the plain arrow.
Qt::CursorShape ShapeOf(CursorKind kind) {
    switch (kind) {
    case CursorKind::Normal:
        return Qt::ArrowCursor;
    case CursorKind::Hand:
        return Qt::OpenHandCursor;
    case CursorKind::SizeNwSe:
        return Qt::SizeFDiagCursor;
    case CursorKind::SizeNeSw:
        return Qt::SizeBDiagCursor;
    case CursorKind::SizeVertical:
        return Qt::SizeVerCursor;
    case CursorKind::SizeHorizontal:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

// Unpacks a colour held as 0x00BBGGRR with red in the low byte. For example, 0x00FF8000 gives red
// 0, green 128 and blue 255.
QColor FromColorRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The inverse of FromColorRef. Alpha is dropped, so red 255, green 0, blue 0 packs to 0x000000FF.
std::uint32_t ColorRefOf(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreachable path yield false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// The file a record's bitmap name means, or nothing when there is none.
std::optional<std::string> PictureFile(const std::string& recordName) {
    // The record's name is first mapped to a path on this system; the raw name is tried only when
    // that path is not a regular file.
    const std::string path = RecordFileNameToPath(recordName);
    if (IsFile(path))
        return path;
    // A name written in Windows-1252 on this disk still means its file.
    if (IsFile(recordName))
        return recordName;
    return std::nullopt;
}

// A picture read by its bytes, as Qt cannot name a file whose name is not UTF-8; null when the
// file holds no picture Qt can read.
QImage ReadPicture(const std::string& path) {
    // A file that cannot be opened yields an empty byte string, and QImage::fromData then returns
    // a null image.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    return QImage::fromData(QByteArray::fromStdString(bytes));
}

QString TwoDecimals(double value) {
    // Fixed notation with two decimals, so 8.5 shows as "8.50".
    return QString::number(value, 'f', 2);
}

} // namespace

// Runs a modal designer with default object dialogs. It returns true only when DoSaveIt wrote the
// record, since that is the only place m_saved becomes true.
bool RunPageDesigner(AppContext& context, PageDesignerMode mode, int recordNumber,
                     const PageLayoutRecord& layout, QWidget* parent) {
    TDoPages designer(context, mode, recordNumber, layout, ObjectDialogs{}, parent);
    designer.exec();
    return designer.Saved();
}

// In New mode the passed layout is ignored and the window starts from NewPage().
TDoPages::TDoPages(AppContext& context, PageDesignerMode mode, int recordNumber,
                   const PageLayoutRecord& layout, ObjectDialogs dialogs, QWidget* parent)
    : QDialog(parent), m_context(context), m_mode(mode), m_recordNumber(recordNumber),
      m_dialogs(std::move(dialogs)), m_layout(mode == PageDesignerMode::New ? NewPage() : layout) {
    setObjectName(QStringLiteral("pageDesigner"));
    setWindowTitle(QStringLiteral("Page Creator"));
    setModal(true);
    setFont(DesignFont());
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // Taken by reference, so the normalised zoom is written back into the shared settings.
    Settings& s = m_context.settings;
    // The zoom is shared by every designer window; a setting out of range is the medium one.
    if (s.Zoom < 1 || s.Zoom > 3)
        s.Zoom = 2;
    m_zoom = s.Zoom;

    // The window is a menu bar over one row: the fixed panel on the left and the stretching scroll
    // area on the right.
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("designerMenu"));
    menuBar->setNativeMenuBar(false);
    layoutBox->setMenuBar(menuBar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    layoutBox->addLayout(row, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("leftPanel"));
    panel->setFixedSize(kPanelWidth, kPanelHeight);
    BuildPanel(panel);
    auto* panelColumn = new QVBoxLayout;
    panelColumn->addWidget(panel);
    // The stretch keeps the fixed-size panel at the top of its column when the window is taller
    // than the panel.
    panelColumn->addStretch(1);
    row->addLayout(panelColumn);

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("pageScrollBox"));
    m_scrollBox->setBackgroundRole(QPalette::Dark);
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The page area holds the top ruler and the left ruler, each offset by the ruler thickness,
    // and the page image in the corner they leave. RedrawLayout sets all of their sizes.
    m_pageArea = new QWidget;
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_topRuler = new PageRuler(Qt::Horizontal, m_pageArea);
    m_topRuler->setObjectName(QStringLiteral("topRuler"));
    m_topRuler->move(kRulerThickness, 0);
    m_leftRuler = new PageRuler(Qt::Vertical, m_pageArea);
    m_leftRuler->setObjectName(QStringLiteral("leftRuler"));
    m_leftRuler->move(0, kRulerThickness);
    m_pageImage = new PageImage(m_layout, m_pictures, m_pageArea);
    m_pageImage->setObjectName(QStringLiteral("pageImage"));
    m_pageImage->setAccessibleName(QStringLiteral("Page"));
    m_pageImage->move(kRulerThickness, kRulerThickness);
    m_scrollBox->setWidget(m_pageArea);
    row->addWidget(m_scrollBox, 1);

    // Press and release run under Guard; moves call PageMouseMove directly.
    connect(m_pageImage, &PageImage::Pressed, this,
            [this](QPoint at, Qt::MouseButton b) { Guard([&] { PageMouseDown(at, b); }); });
    connect(m_pageImage, &PageImage::Moved, this,
            [this](QPoint at, Qt::MouseButtons b) { PageMouseMove(at, b); });
    connect(m_pageImage, &PageImage::Released, this,
            [this](QPoint at, Qt::MouseButton b) { Guard([&] { PageMouseUp(at, b); }); });
    // Keyboard placement works only while a placement button is armed.
    connect(m_pageImage, &PageImage::PlaceKey, this, [this] {
        if (!m_armed)
            return;
        // From the keyboard the object goes to the page's visible top-left corner.
        const int x = std::max(0, m_scrollBox->horizontalScrollBar()->value() - kRulerThickness);
        const int y = std::max(0, m_scrollBox->verticalScrollBar()->value() - kRulerThickness);
        Guard([&] { DoNewObject(QPoint(x, y)); });
    });

    // BuildMenus finds the menu bar by its object name, so it must run after the bar is created
    // above.
    BuildMenus();
    BuildPopup();

    // The window where it was last closed; a place kept from a larger screen is brought back
    // so that the window can be reached.
    const int width = std::max(kPanelWidth + 100, static_cast<int>(s.PageDesignerWindowWidth));
    const int height = std::max(kPanelHeight + 30, static_cast<int>(s.PageDesignerWindowHeight));
    const QSize screen = m_context.screen;
    resize(width, height);
    // The left edge is kept between 100 - width and screen width - 100, and the top between 0 and
    // screen height - 100. At least 100 pixels of the window therefore stay on screen; on a
    // 1920-wide screen a stored left of 3000 becomes 1820.
    move(std::clamp(static_cast<int>(s.PageDesignerWindowLeft), 100 - width,
                    std::max(0, screen.width() - 100)),
         std::clamp(static_cast<int>(s.PageDesignerWindowTop), 0,
                    std::max(0, screen.height() - 100)));
}

// Every connection from these senders to this window is cut before the children are destroyed.
TDoPages::~TDoPages() {
    // The fields lose their focus as the window's children go, after this object is gone:
    // their "editing finished" must not reach it then, nor the page's signals.
    for (QObject* sender : std::initializer_list<QObject*>{m_width, m_height, m_paper, m_inches,
                                                           m_portrait, m_landscape, m_pageImage})
        sender->disconnect(this);
}

void TDoPages::BuildPanel(QWidget* panel) {
    // Creates a label 16 pixels tall at a given place and width.
    auto label = [panel](const QString& text, const char* name, int x, int y, int w) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 16);
        return l;
    };
    // Creates a line edit 21 pixels tall with the given maximum length in characters.
    auto edit = [panel](const char* name, int x, int y, int w, int length) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 21);
        e->setMaxLength(length);
        return e;
    };
    label(QStringLiteral("Name"), "nameLabel", 8, 4, 130);
    // The field's length limit is the record's name capacity, and DoSaveIt cuts the stored name to
    // the same capacity.
    m_name = edit("nameEdit", 8, 20, 134, static_cast<int>(PageLayoutRecord::kNameCapacity));
    // The label is found again by its object name, because the helper's return value was not kept.
    panel->findChild<QLabel*>(QStringLiteral("nameLabel"))->setBuddy(m_name);

    label(QStringLiteral("Paper Size"), "paperLabel", 8, 44, 130);
    m_paper = new QComboBox(panel);
    m_paper->setObjectName(QStringLiteral("paperComboBox"));
    m_paper->setGeometry(8, 60, 134, 22);
    for (const char* paper : kPapers)
        m_paper->addItem(QString::fromLatin1(paper));
    panel->findChild<QLabel*>(QStringLiteral("paperLabel"))->setBuddy(m_paper);
    // Acts only on changes made by the user; FormShow sets the index while m_loading is true.
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            Guard([this] { PageSizeChange(); });
    });

    m_portrait = new QRadioButton(QStringLiteral("&Portrait"), panel);
    m_portrait->setObjectName(QStringLiteral("portraitRadioButton"));
    m_portrait->setGeometry(8, 88, 130, 19);
    m_landscape = new QRadioButton(QStringLiteral("&Landscape"), panel);
    m_landscape->setObjectName(QStringLiteral("landscapeRadioButton"));
    m_landscape->setGeometry(8, 108, 130, 19);
    // Only the button that turns on acts. The other button's toggled(false) is ignored, so each
    // switch of orientation is handled once.
    connect(m_portrait, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            PortraitChange(true);
    });
    connect(m_landscape, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            PortraitChange(false);
    });

    m_widthLabel = label(QStringLiteral("Width"), "customWidthLabel", 8, 134, 48);
    // The custom width and height fields take at most five characters each.
    m_width = edit("customWidthEdit", 58, 132, 56, 5);
    m_widthLabel->setBuddy(m_width);
    m_heightLabel = label(QStringLiteral("Height"), "customHeightLabel", 8, 158, 48);
    m_height = edit("customHeightEdit", 58, 156, 56, 5);
    m_heightLabel->setBuddy(m_height);
    m_inches = new QCheckBox(QStringLiteral("Inches"), panel);
    m_inches->setObjectName(QStringLiteral("inchesCheckBox"));
    m_inches->setGeometry(8, 180, 100, 19);
    // Leaving a field checks it. DoSaveIt runs the same checks for a custom paper.
    connect(m_width, &QLineEdit::editingFinished, this,
            [this] { Guard([this] { PageWidthExit(); }); });
    connect(m_height, &QLineEdit::editingFinished, this,
            [this] { Guard([this] { PageHeightExit(); }); });
    connect(m_inches, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            InchesClick(on);
    });

    const char* groupCaptions[2] = {"Word Search Objects", "  Other   Objects"};
    const char* groupNames[2] = {"wordSearchObjectsGroupBox", "otherObjectsGroupBox"};
    // Group g sits at y = 204 + g * 110 and holds buttons g * 4 to g * 4 + 3 of kPlaceButtons and
    // m_placeButtons.
    for (int g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(QString::fromLatin1(groupCaptions[g]), panel);
        group->setObjectName(QString::fromLatin1(groupNames[g]));
        group->setGeometry(4, 204 + g * 110, 142, 108);
        for (int i = 0; i < 4; ++i) {
            const int index = g * 4 + i;
            auto* button =
                new QPushButton(QString::fromLatin1(kPlaceButtons[index].Caption), group);
            button->setObjectName(QString::fromLatin1(kPlaceButtons[index].Name));
            button->setGeometry(8, 18 + i * 22, 126, 21);
            button->setCheckable(true);
            // A click with the mouse leaves the focus where it was; Tab still reaches it.
            button->setFocusPolicy(Qt::TabFocus);
            button->setAutoDefault(false);
            // Armed: lowered and green.
            button->setStyleSheet(
                QStringLiteral("QPushButton:checked { background-color: #00FF00; }"));
            // The index tells PlacementClick which kind to arm or, for the button already armed,
            // to disarm.
            connect(button, &QPushButton::clicked, this, [this, index] { PlacementClick(index); });
            m_placeButtons[static_cast<std::size_t>(index)] = button;
        }
    }

    auto* save = new QPushButton(QStringLiteral("&Save"), panel);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setGeometry(8, 424, 64, 25);
    connect(save, &QPushButton::clicked, this, [this] { Guard([this] { DoSaveIt(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), panel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(78, 424, 64, 25);
    // Cancel rejects; done still stores the window's place and size.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a field is not a click of the first button.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Clicked with the mouse, they leave the focus in a custom field, so that its value is
    // checked once, by the command, and not first by leaving the field.
    save->setFocusPolicy(Qt::TabFocus);
    cancel->setFocusPolicy(Qt::TabFocus);
}

void TDoPages::BuildMenus() {
    auto* bar = findChild<QMenuBar*>(QStringLiteral("designerMenu"));
    // Adds an action with an object name and, when key is not null, a shortcut.
    const auto add = [this](QMenu* menu, const QString& text, const char* name, const char* key) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (key)
            action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        return action;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    connect(add(file, QStringLiteral("&Save"), "saveAction", "Ctrl+S"), &QAction::triggered, this,
            [this] { Guard([this] { DoSaveIt(); }); });
    connect(add(file, QStringLiteral("E&xit"), "exitAction", "Ctrl+X"), &QAction::triggered, this,
            &QDialog::reject);

    m_objectsMenu = bar->addMenu(QStringLiteral("&Objects"));
    m_objectsMenu->setObjectName(QStringLiteral("objectsMenu"));
    // One hidden action for each possible object slot, numbered from 1. BuildObjMenu names and
    // shows those in use, and each one opens the popup for its object at a fixed offset from the
    // window's top-left corner.
    for (int k = 1; k <= PageLayoutRecord::kMaxObjects; ++k) {
        QAction* action = m_objectsMenu->addAction(QString());
        action->setObjectName(QStringLiteral("obj%1Action").arg(k));
        action->setVisible(false);
        connect(action, &QAction::triggered, this,
                [this, k] { DoPopUp(k, geometry().topLeft() + QPoint(120, 30)); });
        m_objectActions[static_cast<std::size_t>(k - 1)] = action;
    }

    QMenu* zoom = bar->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("zoomMenu"));
    // The group makes the three zoom actions exclusive; the one matching m_zoom starts checked.
    auto* group = new QActionGroup(this);
    const char* captions[3] = {"&Small", "&Medium", "&Large"};
    const char* names[3] = {"smallAction", "mediumAction", "largeAction"};
    const char* keys[3] = {"Ctrl+F1", "Ctrl+F2", "Ctrl+F3"};
    for (int z = 1; z <= 3; ++z) {
        QAction* action =
            add(zoom, QString::fromLatin1(captions[z - 1]), names[z - 1], keys[z - 1]);
        action->setCheckable(true);
        action->setChecked(z == m_zoom);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, z] { Guard([this, z] { SetZoom(z); }); });
        m_zoomActions[static_cast<std::size_t>(z - 1)] = action;
    }

    // Help is an action placed directly on the menu bar, not a menu.
    QAction* help = bar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpAction"));
    connect(help, &QAction::triggered, this, [this] {
        Guard([this] { ShowHelp(m_context, QStringLiteral("WORD SEARCH OBJECTS"), this); });
    });
}

void TDoPages::BuildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("objectPopupMenu"));
    for (std::size_t i = 0; i < std::size(kPopupEntries); ++i) {
        const PopupEntry& entry = kPopupEntries[i];
        QAction* action = nullptr;
        // The alignment entry becomes a submenu. Its menuAction is what goes into m_popupActions,
        // so enabling that entry enables the whole submenu.
        if (entry.Item == PopupItem::TextAlignment) {
            QMenu* align = m_popup->addMenu(QString::fromLatin1(entry.Caption));
            align->setObjectName(QStringLiteral("popAlignmentMenu"));
            action = align->menuAction();
            auto* group = new QActionGroup(align);
            const char* captions[3] = {"&Left", "&Center", "&Right"};
            const char* names[3] = {"popLeftAction", "popCenterAction", "popRightAction"};
            // Alignment values are 1 Left, 2 Center and 3 Right; SetupPopUp and PopAlignment check
            // the action whose value equals the object's alignment.
            for (int a = 1; a <= 3; ++a) {
                QAction* item = align->addAction(QString::fromLatin1(captions[a - 1]));
                item->setObjectName(QString::fromLatin1(names[a - 1]));
                item->setCheckable(true);
                group->addAction(item);
                connect(item, &QAction::triggered, this, [this, a] { PopAlignment(a); });
                m_alignActions[static_cast<std::size_t>(a - 1)] = item;
            }
        } else {
            action = m_popup->addAction(QString::fromLatin1(entry.Caption));
        }
        action->setObjectName(QString::fromLatin1(entry.Name));
        m_popupActions[i] = action;
    }
    // Connects the action at a popup item's slot to a command that runs under Guard. The command
    // is copied into the connection.
    const auto on = [this](PopupItem item, auto command) {
        connect(m_popupActions[static_cast<std::size_t>(item)], &QAction::triggered, this,
                [this, command] { Guard(command); });
    };
    on(PopupItem::SizePosition, [this] {
        // The scale is taken when the command runs, so it reflects the zoom and unit at that
        // moment.
        const PageScale scale{PixelsPerUnit(), m_layout.Inches(), m_layout.DesignWidth(),
                              m_layout.DesignHeight()};
        ObjectDialog(
            [&](PageObject& o) { return m_dialogs.SizeLocation(m_context, o, scale, this); });
    });
    on(PopupItem::Properties, [this] {
        ObjectDialog([this](PageObject& o) { return m_dialogs.Properties(m_context, o, this); });
    });
    on(PopupItem::Border, [this] {
        ObjectDialog([this](PageObject& o) { return m_dialogs.Border(m_context, o, this); });
    });
    on(PopupItem::Fill, [this] {
        ObjectDialog([this](PageObject& o) { return m_dialogs.Fill(m_context, o, this); });
    });
    on(PopupItem::ChangeText, [this] {
        ObjectDialog([this](PageObject& o) { return m_dialogs.Text(m_context, o, this); });
    });
    on(PopupItem::TextFont, [this] { PopTextFontClick(); });
    on(PopupItem::LoadBitmap, [this] { PopBitmapClick(); });
    on(PopupItem::Delete, [this] { PopDeleteClick(); });
    on(PopupItem::BringToFront, [this] { PopFrontClick(); });
    on(PopupItem::SendToBack, [this] { PopBackClick(); });
}

// Every guarded command goes through RunCommand with the application's prompter.
template <class F> void TDoPages::Guard(F&& command) {
    RunCommand(*m_context.prompter, std::forward<F>(command));
}

int TDoPages::PixelsPerUnit() const {
    // The result depends on both the zoom, 1 to 3, and whether the page is measured in inches.
    return DesignPixelsPerUnit(m_zoom, m_layout.Inches());
}

void TDoPages::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs only on the first showing; later show events do not reload the record.
    if (!m_shown) {
        m_shown = true;
        Guard([this] { FormShow(); });
    }
}

void TDoPages::FormShow() {
    // The panel's controls follow the "Window Size" setting; the page keeps its design pixels.
    DesignGeometry panel;
    panel.Store(findChild<QWidget*>(QStringLiteral("leftPanel")));
    panel.Apply(ScaleRatio(m_context.factor));
    ApplyFonts(this, m_context.fonts);
    m_saved = false;
    if (m_mode != PageDesignerMode::New) {
        // Pictures are loaded, with warnings, only for an existing record; a new page has no
        // objects.
        LoadPictures(true);
        // Rectangles stored at another zoom are brought to this one, once.
        const int stored = m_layout.DesignZoom();
        if (stored >= 1 && stored <= 3 && stored != m_zoom)
            RescaleZoom(m_layout, stored, m_zoom);
    }
    // While m_loading is true, setting the combo box and radio buttons calls neither
    // PageSizeChange nor PortraitChange.
    m_loading = true;
    m_name->setText(FromCp1252(m_layout.LayoutName()));
    // findText returns -1 for a paper name not in the list.
    const int paper = m_paper->findText(FromCp1252(m_layout.PaperName()));
    // A paper this program does not know is a custom size.
    m_paper->setCurrentIndex(paper >= 0 ? paper : m_paper->count() - 1);
    m_portrait->setChecked(m_layout.Portrait());
    m_landscape->setChecked(!m_layout.Portrait());
    m_loading = false;
    // ShowPageFields runs after the paper is chosen, because whether the custom fields are visible
    // depends on the combo box's current text.
    ShowPageFields();
    SetDownsFalse();
    // A selection of 0 means no object is selected.
    m_selected = 0;
    SetButtons();
    BuildObjMenu();
    RedrawLayout();
    m_name->setFocus();
}

void TDoPages::LoadPictures(bool warn) {
    // Objects are numbered from 1. Each distinct non-empty bitmap name is looked up once. A failed
    // lookup is also cached, as a null image, so its warning is shown only once for each name.
    for (int k = 1; k <= m_layout.UsedObjectCount(); ++k) {
        const PageObject object = m_layout.Object(k);
        if (object.Kind() != static_cast<std::int16_t>(PageObjectKind::Bitmap))
            continue;
        const std::string name = object.BitmapFile();
        if (name.empty() || m_pictures.count(name) > 0)
            continue;
        const std::optional<std::string> file = PictureFile(name);
        if (!file && warn)
            m_context.prompter->Inform(kMissingBitmap, QStringLiteral("Warning"));
        // What cannot be read is drawn as a placeholder; the record keeps its file name.
        m_pictures[name] = file ? ReadPicture(*file) : QImage();
    }
}

void TDoPages::ShowPageFields() {
    // The fields are refilled from the record every time, but they are visible only for the custom
    // paper.
    const bool custom = m_paper->currentText() == QStringLiteral("Custom");
    m_loading = true;
    m_width->setText(TwoDecimals(m_layout.PageWidth()));
    m_height->setText(TwoDecimals(m_layout.PageHeight()));
    m_inches->setChecked(m_layout.Inches());
    m_loading = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_widthLabel, m_width, m_heightLabel, m_height, m_inches})
        w->setVisible(custom);
}

void TDoPages::RedrawLayout() {
    // Page pixels come from the page size in units and the current pixels per unit. They are
    // stored in the record as 16-bit design sizes and also size the rulers, the page and the area
    // around them.
    const int p = PixelsPerUnit();
    const int width = PagePixels(m_layout.PageWidth(), p);
    const int height = PagePixels(m_layout.PageHeight(), p);
    m_layout.SetDesignWidth(static_cast<std::int16_t>(width));
    m_layout.SetDesignHeight(static_cast<std::int16_t>(height));
    m_topRuler->SetMarks(RulerTicks(m_layout.PageWidth(), p, m_layout.Inches()), width);
    m_leftRuler->SetMarks(RulerTicks(m_layout.PageHeight(), p, m_layout.Inches()), height);
    m_pageImage->setFixedSize(width, height);
    m_pageArea->setFixedSize(width + kRulerThickness, height + kRulerThickness);
    // A selection past the last object, for example after a deletion, becomes 0, no selection.
    if (m_selected > m_layout.UsedObjectCount())
        m_selected = 0;
    m_pageImage->SetSelected(m_selected);
    m_pageImage->update();
}

void TDoPages::SetButtons() {
    // Each placement button is enabled or disabled from the same index in PlacementEnabled's
    // array.
    const std::array<bool, 8> enabled = PlacementEnabled(m_layout);
    for (std::size_t i = 0; i < enabled.size(); ++i)
        m_placeButtons[i]->setEnabled(enabled[i]);
}

void TDoPages::BuildObjMenu() {
    const int count = m_layout.UsedObjectCount();
    // Slots past the used count are hidden but keep their old text.
    for (int k = 1; k <= PageLayoutRecord::kMaxObjects; ++k) {
        QAction* action = m_objectActions[static_cast<std::size_t>(k - 1)];
        if (k <= count)
            action->setText(FromCp1252(m_layout.Object(k).ObjectName()));
        action->setVisible(k <= count);
    }
}

void TDoPages::SetDownsFalse() {
    // Disarms placement, releases every button and gives the page back its default cursor.
    m_armed.reset();
    for (QPushButton* button : m_placeButtons)
        button->setChecked(false);
    m_pageImage->unsetCursor();
}

void TDoPages::PlacementClick(int index) {
    const PageObjectKind kind = kPlacementKinds[static_cast<std::size_t>(index)];
    // Clicking the armed button again only disarms. Clicking another button first releases all of
    // them, then arms and checks the new one.
    const bool wasArmed = m_armed == kind;
    SetDownsFalse();
    if (wasArmed)
        return;
    m_armed = kind;
    m_placeButtons[static_cast<std::size_t>(index)]->setChecked(true);
    m_pageImage->setCursor(Qt::DragCopyCursor);
}

void TDoPages::DoNewObject(QPoint at) {
    if (!m_armed)
        return;
    const PageObjectKind kind = *m_armed;
    // Disarms before placing, so each arming places at most one object.
    SetDownsFalse();
    // The kind is found in kPlacementKinds to read its enabled flag. A kind no longer allowed is
    // dropped, even if its button was armed before the layout changed.
    if (!PlacementEnabled(m_layout)[static_cast<std::size_t>(
            std::find(kPlacementKinds.begin(), kPlacementKinds.end(), kind) -
            kPlacementKinds.begin())])
        return;
    // The new object gets its kind's current count from the record along with the point and the
    // scale.
    m_layout.AddObject(
        NewObject(kind, at.x(), at.y(), PixelsPerUnit(), m_layout.CountOfKind(kind)));
    SetButtons();
    BuildObjMenu();
    RedrawLayout();
}

void TDoPages::PageMouseDown(QPoint at, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        // While a kind is armed, a left press places an object and starts no drag.
        if (m_armed) {
            DoNewObject(at);
            m_leftDown = false;
            return;
        }
        m_leftDown = true;
        m_pressAt = at;
        // Records where the press began and which handle of the selected object, if any, lies
        // under the pointer.
        m_drag = PointerAt(m_layout, m_selected, at.x(), at.y());
    } else if (button == Qt::RightButton) {
        m_rightDown = true;
    }
}

void TDoPages::PageMouseMove(QPoint at, Qt::MouseButtons buttons) {
    // While dragging, only the outline frame moves; the record changes on release.
    if (m_leftDown && (buttons & Qt::LeftButton) && m_drag != DragHandle::None) {
        const DesignRect bounds = Normalised(m_layout.Object(m_selected).Bounds());
        m_pageImage->SetFrame(
            DraggedFrame(bounds, m_drag, at.x() - m_pressAt.x(), at.y() - m_pressAt.y()));
        return;
    }
    // The cursor is updated only while the left button is not held.
    if (!m_leftDown)
        CheckAndSetCursor(at);
}

void TDoPages::CheckAndSetCursor(QPoint at) {
    if (m_armed) {
        m_pageImage->setCursor(Qt::DragCopyCursor);
        return;
    }
    const CursorKind kind = CursorOf(PointerAt(m_layout, m_selected, at.x(), at.y()));
    if (kind == CursorKind::Normal)
        m_pageImage->unsetCursor();
    else
        m_pageImage->setCursor(ShapeOf(kind));
}

void TDoPages::PageMouseUp(QPoint at, Qt::MouseButton button) {
    // Release order matters: the drag state is cleared before the record changes, and the frame is
    // hidden.
    if (button == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        m_pageImage->SetFrame(std::nullopt);
        const QPoint offset = at - m_pressAt;
        const DragHandle drag = m_drag;
        m_drag = DragHandle::None;
        // A real move applies the drag to the selected object. For example, a move handle released
        // 10 pixels right shifts the object by dx 10, dy 0.
        if (drag != DragHandle::None && !offset.isNull()) {
            ApplyDrag(m_layout, m_selected, drag, offset.x(), offset.y());
        } else if (drag != DragHandle::None && drag != DragHandle::Move) {
            // A click on a handle keeps the selection, also where the handle lies outside.
        } else {
            // A click, also on the selected object: the topmost object there is selected.
            m_selected = HitObject(m_layout, at.x(), at.y());
        }
        RedrawLayout();
        // The cursor is recomputed because the selection or the object's bounds may have changed
        // under the pointer.
        CheckAndSetCursor(at);
    } else if (button == Qt::RightButton && m_rightDown) {
        m_rightDown = false;
        // HitObject returns 0 when no object is under the point, and then no menu opens.
        const int k = HitObject(m_layout, at.x(), at.y());
        if (k == 0)
            return;
        const DesignRect bounds = Normalised(m_layout.Object(k).Bounds());
        // The menu opens at the clicked object's top-left corner, mapped from page coordinates to
        // the screen.
        DoPopUp(k, m_pageImage->mapToGlobal(QPoint(bounds.Left, bounds.Top)));
    }
}

void TDoPages::SetupPopUp(int k) {
    const PageObject object = m_layout.Object(k);
    for (std::size_t i = 0; i < std::size(kPopupEntries); ++i)
        m_popupActions[i]->setEnabled(PopupItemEnabled(object.Kind(), kPopupEntries[i].Item));
    const int alignment = object.Alignment();
    for (int a = 1; a <= 3; ++a)
        m_alignActions[static_cast<std::size_t>(a - 1)]->setChecked(a == alignment);
}

void TDoPages::DoPopUp(int k, QPoint globalPos) {
    // Numbers outside the used objects are ignored. The number is kept in m_popupObject because
    // the menu's commands run after popup() returns.
    if (k < 1 || k > m_layout.UsedObjectCount())
        return;
    m_popupObject = k;
    SetupPopUp(k);
    m_popup->popup(globalPos);
}

// Every popup command checks this first, as the object may have gone since the menu opened.
bool TDoPages::PopupObjectValid() const {
    return m_popupObject >= 1 && m_popupObject <= m_layout.UsedObjectCount();
}

// The dialog edits a copy. The record is changed only when the dialog returns true, so a cancelled
// dialog leaves the object as it was.
void TDoPages::ObjectDialog(const std::function<bool(PageObject&)>& dialog) {
    if (!PopupObjectValid())
        return;
    const int k = m_popupObject;
    PageObject copy = m_layout.Object(k);
    if (!dialog(copy))
        return;
    m_layout.SetObject(k, copy);
    // The name may have changed nowhere, but the menu shows what the object now is.
    BuildObjMenu();
    RedrawLayout();
}

void TDoPages::PopAlignment(int alignment) {
    if (!PopupObjectValid())
        return;
    // Stores the new alignment and moves the check mark to match.
    PageObject object = m_layout.Object(m_popupObject);
    object.SetAlignment(static_cast<std::int16_t>(alignment));
    m_layout.SetObject(m_popupObject, object);
    for (int a = 1; a <= 3; ++a)
        m_alignActions[static_cast<std::size_t>(a - 1)]->setChecked(a == alignment);
}

void TDoPages::PopTextFontClick() {
    if (!PopupObjectValid())
        return;
    PageObject object = m_layout.Object(m_popupObject);
    QFont font(FromCp1252(object.FontName()));
    // The object's size is clamped into 1 to 1638 points before it is shown in the font chooser.
    font.setPointSize(std::clamp<int>(object.FontSize(), 1, 1638));
    font.setBold(object.FontBold());
    font.setItalic(object.FontItalic());
    font.setUnderline(object.FontUnderline());
    font.setStrikeOut(object.FontStrikeOut());
    const std::optional<FontChoice> choice = m_context.prompter->ChooseFont(
        QStringLiteral("Font"), FontChoice{font, FromColorRef(object.FontColor())});
    if (!choice)
        return;
    const QFont& chosen = choice->Font;
    // The family name is converted to Windows-1252 and cut to 30 bytes.
    object.SetFontName(ToCp1252(chosen.family()).substr(0, 30));
    // When pointSize is not positive, the rounded pointSizeF is used. The result is clamped into 1
    // to 32767 to fit the record's 16-bit field.
    const int size = chosen.pointSize() > 0 ? chosen.pointSize()
                                            : static_cast<int>(std::lround(chosen.pointSizeF()));
    object.SetFontSize(static_cast<std::int16_t>(std::clamp(size, 1, 32767)));
    object.SetFontColor(ColorRefOf(choice->Color));
    object.SetFontBold(chosen.bold());
    object.SetFontItalic(chosen.italic());
    object.SetFontUnderline(chosen.underline());
    object.SetFontStrikeOut(chosen.strikeOut());
    m_layout.SetObject(m_popupObject, object);
    RedrawLayout();
}

void TDoPages::PopBitmapClick() {
    if (!PopupObjectValid())
        return;
    const int k = m_popupObject;
    PageObject object = m_layout.Object(k);
    FileDialogRequest request;
    request.Title = QStringLiteral("Load Bitmap File");
    request.Filter = QStringLiteral("Bitmap (*.BMP)|*.BMP");
    request.DefaultExtension = QStringLiteral("BMP");
    // The open dialog starts at the current picture only when its file can be found.
    if (const std::optional<std::string> current = PictureFile(object.BitmapFile()))
        request.InitialPath = FromPath(*current);
    const std::optional<QString> path = m_context.prompter->OpenFile(request);
    if (!path)
        return;
    const std::string file = ToPath(*path);
    // Only a file that is there, is named as a bitmap, holds a picture and can be named in the
    // record is taken; anything else leaves the object as it was.
    const std::optional<std::string> recordName = PathToRecordFileName(file);
    // A picture is read only for an existing file whose suffix is bmp in any case.
    QImage picture;
    if (QFileInfo(*path).suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0 &&
        IsFile(file))
        picture = ReadPicture(file);
    // The name is refused when it cannot be expressed as a record name or is longer than 255
    // bytes.
    if (picture.isNull() || !recordName || recordName->size() > 255) {
        m_context.prompter->Inform(kNotBitmap, QStringLiteral("Error"));
        return;
    }
    // Cached under the record name, the same key LoadPictures uses.
    m_pictures[*recordName] = picture;
    object.SetBitmapFile(*recordName);
    m_layout.SetObject(k, object);
    RedrawLayout();
}

void TDoPages::PopDeleteClick() {
    if (!PopupObjectValid())
        return;
    const int k = m_popupObject;
    // The selection follows the deletion through FollowDelete. The popup object is cleared, and
    // the buttons and menu are rebuilt because the object counts changed.
    DeleteObject(m_layout, k);
    m_selected = FollowDelete(m_selected, k);
    m_popupObject = 0;
    RedrawLayout();
    SetButtons();
    BuildObjMenu();
}

void TDoPages::PopFrontClick() {
    if (!PopupObjectValid())
        return;
    const int k = m_popupObject;
    // BringToFront returns the object's new number; both the selection and the popup object follow
    // it.
    const int to = BringToFront(m_layout, k);
    m_selected = FollowMove(m_selected, k, to);
    m_popupObject = to;
    BuildObjMenu();
    RedrawLayout();
}

void TDoPages::PopBackClick() {
    if (!PopupObjectValid())
        return;
    const int k = m_popupObject;
    // The same steps as bringing to front, with the object moved to the other end.
    const int to = SendToBack(m_layout, k);
    m_selected = FollowMove(m_selected, k, to);
    m_popupObject = to;
    BuildObjMenu();
    RedrawLayout();
}

void TDoPages::PageSizeChange() {
    const std::string paper = ToCp1252(m_paper->currentText());
    // ChoosePaper applies the paper to the record and returns true when the warning from
    // OddPaperWarning is to be shown.
    const bool odd = ChoosePaper(m_layout, paper);
    // The custom fields always show the page as it now is, so that they never hold the
    // size of a paper that was left.
    ShowPageFields();
    if (odd) {
        const Message warning = OddPaperWarning();
        m_context.prompter->Inform(FromCp1252(warning.Text), FromCp1252(warning.Caption));
    }
    RedrawLayout();
}

void TDoPages::PortraitChange(bool portrait) {
    // Nothing happens when the orientation is unchanged.
    if (m_layout.Portrait() == portrait)
        return;
    ChangeOrientation(m_layout, portrait);
    ShowPageFields();
    RedrawLayout();
}

void TDoPages::Refuse(const Message& message, QLineEdit* field) {
    // m_checking is set while the message box is open. Losing focus to it then does not run the
    // field's check a second time; afterwards the field gets the focus back with its text
    // selected.
    m_checking = true;
    m_context.prompter->Inform(FromCp1252(message.Text), FromCp1252(message.Caption));
    field->setFocus();
    field->selectAll();
    m_checking = false;
}

bool TDoPages::PageWidthExit() {
    // Returns false both for a refused value and for a call suppressed by m_checking or m_loading.
    // DoSaveIt stops on either.
    if (m_checking || m_loading)
        return false;
    const SizeCheck check = CheckWidth(ToCp1252(m_width->text()), m_layout.Inches());
    if (!check.Value) {
        Refuse(check.Refusal, m_width);
        return false;
    }
    // The record is changed and redrawn only when the checked value differs from the current
    // width.
    if (*check.Value != m_layout.PageWidth()) {
        m_layout.SetPageWidth(*check.Value);
        RedrawLayout();
    }
    return true;
}

// The height counterpart of PageWidthExit, with the same return rules.
bool TDoPages::PageHeightExit() {
    if (m_checking || m_loading)
        return false;
    const SizeCheck check = CheckHeight(ToCp1252(m_height->text()), m_layout.Inches());
    if (!check.Value) {
        Refuse(check.Refusal, m_height);
        return false;
    }
    if (*check.Value != m_layout.PageHeight()) {
        m_layout.SetPageHeight(*check.Value);
        RedrawLayout();
    }
    return true;
}

void TDoPages::InchesClick(bool inches) {
    // ChangeUnit converts the record to the new unit; the fields and rulers are then refilled from
    // it.
    if (m_layout.Inches() == inches)
        return;
    ChangeUnit(m_layout, inches);
    ShowPageFields();
    RedrawLayout();
}

void TDoPages::SetZoom(int zoom) {
    if (zoom < 1 || zoom > 3)
        return;
    // The chosen action is checked even when the zoom is unchanged, so the menu always shows the
    // current zoom.
    m_zoomActions[static_cast<std::size_t>(zoom - 1)]->setChecked(true);
    if (zoom == m_zoom)
        return;
    // The record's rectangles are rescaled from the old zoom to the new one, and the shared
    // setting is updated for later designers.
    RescaleZoom(m_layout, m_zoom, zoom);
    m_zoom = zoom;
    m_context.settings.Zoom = zoom;
    RedrawLayout();
}

void TDoPages::DoSaveIt() {
    // A custom size is taken from its fields as they stand, also when they were not left;
    // a standard paper's size comes from the paper table and is not checked against them.
    if (m_paper->currentText() == QStringLiteral("Custom")) {
        // Height is checked before width, and the first refusal stops the save.
        if (!PageHeightExit() || !PageWidthExit())
            return;
    }
    // The name is trimmed and cut to the record's capacity.
    m_layout.SetLayoutName(
        Trim(ToCp1252(m_name->text())).substr(0, PageLayoutRecord::kNameCapacity));
    m_layout.SetPaperName(ToCp1252(m_paper->currentText()));
    m_layout.SetDesignZoom(static_cast<std::int16_t>(m_zoom));
    // Redrawn before writing so that the stored design width and height match the saved zoom.
    RedrawLayout();
    PageLayoutFile file = PageLayoutFile::InProgramDirectory(m_context.programDir);
    // Modify mode replaces the record at its number; any other mode appends a new record.
    const SaveResult result = m_mode == PageDesignerMode::Modify
                                  ? file.Replace(m_recordNumber, m_layout)
                                  : file.Append(m_layout);
    // On failure the window stays open and m_saved stays false.
    if (result != SaveResult::Saved) {
        m_context.prompter->Inform(kCannotAdd, QStringLiteral("Disk Error"));
        return;
    }
    m_saved = true;
    accept();
}

void TDoPages::done(int result) {
    // However the window closes, its place and size are kept for the next designer.
    Settings& s = m_context.settings;
    // Runs on both accept and reject. The cached pictures are released before the dialog finishes.
    s.PageDesignerWindowLeft = pos().x();
    s.PageDesignerWindowTop = pos().y();
    s.PageDesignerWindowWidth = width();
    s.PageDesignerWindowHeight = height();
    m_pictures.clear();
    QDialog::done(result);
}

} // namespace vorlane
