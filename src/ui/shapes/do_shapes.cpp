/*
 * Runs the modal shape editor dialog that edits one shape and writes it to the shape file. The
 * constructor lays out the grid image, the title and size fields, and the shift, reverse, undo,
 * save and cancel buttons, and connects each one to a method. FormShow resets the working shape
 * m_shape (blank for New, otherwise the start record), the one-step undo copy m_undo and the
 * fields. Mouse presses and releases on the grid pass through m_clicks, which yields the cell to
 * act on or nothing; keyboard toggles and fills arrive with their cell directly. Save checks both
 * sizes, stores the trimmed title, then appends or rewrites the record, and DoShapes reports
 * whether that happened.
 */
#include "ui/shapes/do_shapes.h"

#include "core/text.h"
#include "shapes/shape_file.h"
#include "ui/common/app_context.h"
#include "ui/common/command_guard.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/shapes/shape_grid_image.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace vorlane {

namespace {

// The name a New shape starts with, shown in the title field.
constexpr const char* kNewShapeName = "New Layout";
// The title field takes at most this many typed characters; a longer stored name is kept.
constexpr int kTitleLength = 30;

// The label is a Qt child of parent, so callers that drop the pointer leave it owned by the
// dialog.
QLabel* MakeLabel(QWidget* parent, const char* text, const char* name, QRect geometry) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

// maxLength limits only what can be typed; the value itself is checked elsewhere.
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const char* name, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter in a field applies the field; it must not press a button.
    button->setAutoDefault(false);
    return button;
}

// The button has no caption, so the tooltip and accessible name carry its meaning; the icon comes
// from the parent's style.
QPushButton* MakeArrow(QWidget* parent, QStyle::StandardPixmap arrow, const char* name,
                       const char* description, QRect geometry) {
    QPushButton* button = MakeButton(parent, QString(), name, geometry);
    button->setIcon(parent->style()->standardIcon(arrow));
    button->setToolTip(QString::fromLatin1(description));
    button->setAccessibleName(QString::fromLatin1(description));
    return button;
}

} // namespace

// Mouse input from the grid goes through ImgMouseDown and ImgMouseUp so a press and its release
// can be paired. Keyboard toggle and fill signals go straight to TestForMatch and
// TestForMatchFill.
TDoShapes::TDoShapes(AppContext& context, ShapeEditorMode mode, const ShapeRecord& start,
                     int recordIndex, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_mode(mode), m_start(start),
      m_recordIndex(recordIndex) {
    setObjectName(QStringLiteral("doShapesWindow"));
    setWindowTitle(QStringLiteral("Shape Creator"));

    m_image = new ShapeGridImage(this);
    // The grid area is square, so cells come out square inside it.
    m_image->setGeometry(4, 4, 401, 401);
    connect(m_image, &ShapeGridImage::Pressed, this, &TDoShapes::ImgMouseDown);
    connect(m_image, &ShapeGridImage::Released, this, &TDoShapes::ImgMouseUp);
    connect(m_image, &ShapeGridImage::ToggleKey, this, &TDoShapes::TestForMatch);
    connect(m_image, &ShapeGridImage::FillKey, this, &TDoShapes::TestForMatchFill);

    MakeLabel(this, "Title", "titleLabel", QRect(414, 6, 166, 16));
    m_titleEdit = MakeEdit(this, "titleEdit", QRect(414, 22, 166, 21), kTitleLength);
    MakeLabel(this, "Width", "widthLabel", QRect(414, 50, 60, 16));
    // Two typed digits at most; whether the number is in range is decided by ReadShapeSide when
    // the field is applied.
    m_widthEdit = MakeEdit(this, "widthEdit", QRect(414, 66, 41, 21), 2);
    MakeLabel(this, "Height", "heightLabel", QRect(484, 50, 60, 16));
    m_heightEdit = MakeEdit(this, "heightEdit", QRect(484, 66, 41, 21), 2);
    // The filter lets eventFilter see these fields lose focus and apply them.
    for (QLineEdit* edit : {m_widthEdit, m_heightEdit})
        edit->installEventFilter(this);
    // Enter applies the field without the focus leaving it.
    connect(m_widthEdit, &QLineEdit::returnPressed, this, &TDoShapes::WidthEditExit);
    connect(m_heightEdit, &QLineEdit::returnPressed, this, &TDoShapes::HeightEditExit);

    auto* shiftGroup = new QGroupBox(QStringLiteral("Shift Grid"), this);
    shiftGroup->setObjectName(QStringLiteral("shiftGroup"));
    shiftGroup->setGeometry(414, 96, 166, 108);
    QPushButton* left = MakeArrow(shiftGroup, QStyle::SP_ArrowLeft, "leftButton", "Shift Left",
                                  QRect(36, 46, 30, 26));
    QPushButton* up =
        MakeArrow(shiftGroup, QStyle::SP_ArrowUp, "upButton", "Shift Up", QRect(68, 18, 30, 26));
    QPushButton* right = MakeArrow(shiftGroup, QStyle::SP_ArrowRight, "rightButton", "Shift Right",
                                   QRect(100, 46, 30, 26));
    QPushButton* down = MakeArrow(shiftGroup, QStyle::SP_ArrowDown, "downButton", "Shift Down",
                                  QRect(68, 76, 30, 26));
    connect(left, &QPushButton::clicked, this, &TDoShapes::LeftButtonClick);
    connect(up, &QPushButton::clicked, this, &TDoShapes::UpButtonClick);
    connect(right, &QPushButton::clicked, this, &TDoShapes::RightButtonClick);
    connect(down, &QPushButton::clicked, this, &TDoShapes::DownButtonClick);

    auto* adjustGroup = new QGroupBox(QStringLiteral("Adjust Grid"), this);
    adjustGroup->setObjectName(QStringLiteral("adjustGroup"));
    adjustGroup->setGeometry(414, 210, 166, 56);
    QPushButton* reverse =
        MakeButton(adjustGroup, QStringLiteral("&Reverse"), "reverseButton", QRect(8, 22, 71, 25));
    m_undoButton =
        MakeButton(adjustGroup, QStringLiteral("&Undo"), "undoButton", QRect(87, 22, 71, 25));
    connect(reverse, &QPushButton::clicked, this, &TDoShapes::ReverseButtonClick);
    connect(m_undoButton, &QPushButton::clicked, this, &TDoShapes::UndoButtonClick);

    auto* notesGroup = new QGroupBox(QStringLiteral("Notes"), this);
    notesGroup->setObjectName(QStringLiteral("notesGroup"));
    notesGroup->setGeometry(414, 272, 166, 60);
    MakeLabel(notesGroup, "Left Click To Toggle", "toggleNote", QRect(10, 20, 150, 16));
    MakeLabel(notesGroup, "Right Click To Fill", "fillNote", QRect(10, 38, 150, 16));

    QPushButton* save =
        MakeButton(this, QStringLiteral("&Save"), "saveButton", QRect(414, 378, 80, 25));
    m_cancelButton =
        MakeButton(this, QStringLiteral("&Cancel"), "cancelButton", QRect(500, 378, 80, 25));
    connect(save, &QPushButton::clicked, this, &TDoShapes::SaveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TDoShapes::CancelButtonClick);

    // The chain ends at the grid image, which can take focus only by Tab.
    QWidget* order[] = {m_titleEdit,  m_widthEdit, m_heightEdit,   left,   up, right, down, reverse,
                        m_undoButton, save,        m_cancelButton, m_image};
    // Each widget is linked to the next, so twelve widgets give eleven links.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Rebuilds all editing state from the mode and the start record, so nothing is left over from an
// earlier run.
void TDoShapes::FormShow() {
    // A New shape starts blank at the largest side, kMaxSide by kMaxSide, with the default name.
    m_shape = m_mode == ShapeEditorMode::New
                  ? ShapeRecord::Blank(kNewShapeName, ShapeRecord::kMaxSide, ShapeRecord::kMaxSide)
                  : m_start;
    // A damaged record's size is brought into range, as the editor can only save a valid one.
    m_shape.SetWidth(static_cast<std::int16_t>(m_shape.UsedWidth()));
    m_shape.SetHeight(static_cast<std::int16_t>(m_shape.UsedHeight()));
    // Undo starts equal to the shape but stays disabled until a shift or fill keeps a copy.
    m_undo = m_shape;
    const QString name = FromCp1252(m_shape.Name());
    // QLineEdit::setText truncates to maxLength, so the limit is raised to the stored name's
    // length first; a 34-character name gets a limit of 34.
    m_titleEdit->setMaxLength(std::max<int>(kTitleLength, static_cast<int>(name.size())));
    m_titleEdit->setText(name);
    m_widthEdit->setText(QString::number(m_shape.Width()));
    m_heightEdit->setText(QString::number(m_shape.Height()));
    m_undoButton->setEnabled(false);
    // Clearing drops a press from an earlier run so it cannot pair with a new release.
    m_clicks.Clear();
    DrawGrid();
    // Only a successful save sets this again.
    m_saved = false;
    // The title text is selected, so typing replaces it.
    m_titleEdit->setFocus();
    m_titleEdit->selectAll();
}

void TDoShapes::DrawGrid() {
    // The image keeps its own copy and clamps its cursor to the new size.
    m_image->ShowShape(m_shape);
}

// Parses the field's text, converted to CP1252, into a side. On failure it shows the refusal,
// returns the focus to the field with its text selected, and leaves m_shape unchanged. On success
// the side is stored through the member pointer, such as SetWidth for the width field.
bool TDoShapes::CheckSide(QLineEdit* edit, const Message& refusal,
                          void (ShapeRecord::*set)(std::int16_t)) {
    const std::optional<int> side = ReadShapeSide(ToCp1252(edit->text()));
    if (!side) {
        ShowMessage(Prompts(), refusal);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    (m_shape.*set)(static_cast<std::int16_t>(*side));
    return true;
}

bool TDoShapes::CheckWidth() {
    return CheckSide(m_widthEdit, shape_messages::WidthOutOfRange(), &ShapeRecord::SetWidth);
}

bool TDoShapes::CheckHeight() {
    return CheckSide(m_heightEdit, shape_messages::HeightOutOfRange(), &ShapeRecord::SetHeight);
}

// Reads the side before and after the check and redraws only when the check passes and the value
// changed. Retyping a width of 10 as 10 draws nothing. m_checking stays set for the whole check,
// so a second exit raised during it returns at once.
void TDoShapes::SideEditExit(bool (TDoShapes::*check)(), std::int16_t (ShapeRecord::*get)() const) {
    // A message box shown from here takes the focus from the field once more.
    if (m_checking)
        return;
    m_checking = true;
    const std::int16_t before = (m_shape.*get)();
    if ((this->*check)() && (m_shape.*get)() != before)
        DrawGrid();
    // Cleared after the check so the next exit is handled again.
    m_checking = false;
}

void TDoShapes::WidthEditExit() {
    SideEditExit(&TDoShapes::CheckWidth, &ShapeRecord::Width);
}

void TDoShapes::HeightEditExit() {
    SideEditExit(&TDoShapes::CheckHeight, &ShapeRecord::Height);
}

// Always passes the event on to the base class; nothing is swallowed here.
bool TDoShapes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_widthEdit || watched == m_heightEdit)) {
        // A FocusOut event is a QFocusEvent, so the cast matches the event's type.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field, not the window; and a user on the way to Cancel wants out, not
        // a message about the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            QApplication::focusWidget() != m_cancelButton) {
            if (watched == m_widthEdit)
                WidthEditExit();
            else
                HeightEditExit();
        }
    }
    return VorlaneDialog::eventFilter(watched, event);
}

// A press outside any cell is not recorded, so its release acts on nothing.
void TDoShapes::ImgMouseDown(ShapeClicks::Button button, QPoint point) {
    if (const auto cell = CellAtPoint(point.x(), point.y(), m_image->CellSize()))
        m_clicks.Press(button, *cell);
}

void TDoShapes::ImgMouseUp(ShapeClicks::Button button, QPoint point) {
    const auto cell = CellAtPoint(point.x(), point.y(), m_image->CellSize());
    // Released outside the grid: no cell can match the press.
    const std::optional<ShapeCell> acted = m_clicks.Release(button, cell.value_or(ShapeCell{}));
    if (!acted)
        return;
    // The left button toggles a cell; any other button that got this far fills.
    if (button == ShapeClicks::Button::Left)
        TestForMatch(*acted);
    else
        TestForMatchFill(*acted);
}

// A toggle is not kept for Undo, and it disables Undo, because restoring m_undo would also throw
// away this toggle.
void TDoShapes::TestForMatch(ShapeCell cell) {
    m_undoButton->setEnabled(false);
    ToggleCell(m_shape, cell);
    DrawGrid();
}

// The shape is kept before the fill so Undo can take the fill back.
void TDoShapes::TestForMatchFill(ShapeCell cell) {
    KeepForUndo();
    FillRegion(m_shape, cell);
    DrawGrid();
}

// Only one step is kept; each shift or fill overwrites the previous copy.
void TDoShapes::KeepForUndo() {
    m_undo = m_shape;
    m_undoButton->setEnabled(true);
}

void TDoShapes::Shift(ShapeShift direction) {
    KeepForUndo();
    ShiftShape(m_shape, direction);
    DrawGrid();
}

void TDoShapes::LeftButtonClick() {
    Shift(ShapeShift::Left);
}

void TDoShapes::UpButtonClick() {
    Shift(ShapeShift::Up);
}

void TDoShapes::RightButtonClick() {
    Shift(ShapeShift::Right);
}

void TDoShapes::DownButtonClick() {
    Shift(ShapeShift::Down);
}

// Like a toggle, inverting is not kept for Undo and ends any pending Undo.
void TDoShapes::ReverseButtonClick() {
    m_undoButton->setEnabled(false);
    InvertShape(m_shape);
    DrawGrid();
}

// Undo works once; it is disabled again until the next shift or fill.
void TDoShapes::UndoButtonClick() {
    // The cells come back; the size stays what the fields show.
    RestoreCells(m_shape, m_undo);
    DrawGrid();
    m_undoButton->setEnabled(false);
}

// Height is checked before width, and the check stops at the first refusal, so at most one message
// appears. The file work runs inside RunCommand with the dialog's prompter.
void TDoShapes::SaveButtonClick() {
    if (!CheckHeight() || !CheckWidth())
        return;
    // The title is stored trimmed and in CP1252.
    m_shape.SetName(Trim(ToCp1252(m_titleEdit->text())));
    RunCommand(Prompts(), [this] {
        ShapeFile file = ShapeFile::InProgramDirectory(Context().programDir);
        // Only Modify uses m_recordIndex; New and Copy add a record at the end.
        const SaveResult result = m_mode == ShapeEditorMode::Modify
                                      ? file.Rewrite(m_recordIndex, m_shape)
                                      : file.Append(m_shape);
        // Any result other than Saved shows the message and keeps the dialog open, so the user can
        // try again or cancel.
        if (result != SaveResult::Saved) {
            ShowMessage(Prompts(), shape_messages::CannotAdd());
            return;
        }
        // Set before accept, so Saved() is already true when exec returns in DoShapes.
        m_saved = true;
        accept();
    });
}

void TDoShapes::CancelButtonClick() {
    // m_saved stays false, so DoShapes reports nothing saved.
    reject();
}

// The dialog lives on the stack for one run; exec blocks until Save accepts or Cancel rejects, and
// the result is read before the dialog is destroyed.
bool DoShapes(AppContext& context, ShapeEditorMode mode, const ShapeRecord& start, int recordIndex,
              QWidget* parent) {
    TDoShapes editor(context, mode, start, recordIndex, parent);
    editor.exec();
    return editor.Saved();
}

} // namespace vorlane
