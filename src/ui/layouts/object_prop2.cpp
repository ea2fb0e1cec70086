/*
 * Edits a private copy of a puzzle grid's properties: a transparent background with its background
 * colour, lower-case letters, and grid lines with their colour and width. The grid keeps two of
 * these in flags named for other uses: Filled holds the transparent background and Transparent
 * holds the grid lines, and the boxes read and write those flags. Box clicks and confirmed colour
 * choices go into the copy at once. DisableEnable keeps each colour button and the width field
 * usable only when its box allows, and "&Ok" checks the width before confirming.
 */
#include "ui/layouts/object_prop2.h"

#include "core/text.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/layouts/object_dialog_parts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorlane {

namespace {

// The helpers place every row in shared columns: boxes at x 10, labels at 28, swatches at 140 and
// colour buttons at 188.
QCheckBox* AddBox(QWidget* parent, const char* caption, const char* name, int top, bool on) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(10, top, 200, 21);
    box->setChecked(on);
    return box;
}

QLabel* AddLabel(QWidget* parent, const char* caption, const char* name, int top) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(28, top, 110, 21);
    return label;
}

ColorSwatch* AddSwatch(QWidget* parent, const char* name, int top, std::uint32_t color) {
    auto* swatch = new ColorSwatch(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setGeometry(140, top, 40, 21);
    swatch->SetColor(color);
    return swatch;
}

QPushButton* AddColorButton(QWidget* parent, const char* name, int top) {
    auto* button = new QPushButton(QStringLiteral("Ch&ange Color"), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Raised two pixels so that the 25-pixel button is centred on its 21-pixel row.
    button->setGeometry(188, top - 2, 100, 25);
    return button;
}

} // namespace

TObjectProp2::TObjectProp2(AppContext& context, const PageObject& object, QWidget* parent)
    : VorlaneDialog(context, 298, 212, parent), m_object(object) {
    setWindowTitle(QStringLiteral("Properties for ") + FromCp1252(m_object.ObjectName()));

    // For the grid, "Filled" marks a transparent background and "Transparent" the grid lines.
    m_transparentBox =
        AddBox(this, "&Transparent Background", "transparentBox", 8, m_object.Filled());
    connect(m_transparentBox, &QCheckBox::clicked, this, &TObjectProp2::TransparentClick);
    AddLabel(this, "Background Color", "backColorLabel", 34);
    m_backColorSwatch = AddSwatch(this, "backColorSwatch", 34, m_object.GridBackColor());
    m_backColorButton = AddColorButton(this, "backColorButton", 34);
    // The background button writes its chosen colour into GridBackColor; the line button below
    // writes GridLineColor.
    connect(m_backColorButton, &QPushButton::clicked, this, &TObjectProp2::ChangeColorClick);

    m_lowerCaseBox = AddBox(this, "&Lower Case Letters", "lowerCaseBox", 64, m_object.LowerCase());
    connect(m_lowerCaseBox, &QCheckBox::clicked, this, &TObjectProp2::LowerCaseClick);

    // The grid-line box reads Transparent, and UseGridClick writes the same flag back.
    m_useGridBox = AddBox(this, "&Use Grid", "useGridBox", 90, m_object.Transparent());
    connect(m_useGridBox, &QCheckBox::clicked, this, &TObjectProp2::UseGridClick);
    AddLabel(this, "Grid Line Color", "lineColorLabel", 116);
    m_lineColorSwatch = AddSwatch(this, "lineColorSwatch", 116, m_object.GridLineColor());
    m_lineColorButton = AddColorButton(this, "lineColorButton", 116);
    connect(m_lineColorButton, &QPushButton::clicked, this, &TObjectProp2::ChangeLineClick);

    QLabel* widthLabel = AddLabel(this, "Puzzle Line Width", "lineWidthLabel", 144);
    m_lineWidthEdit = new QLineEdit(this);
    m_lineWidthEdit->setObjectName(QStringLiteral("lineWidthEdit"));
    m_lineWidthEdit->setGeometry(140, 144, 28, 21);
    widthLabel->setBuddy(m_lineWidthEdit);
    // One digit is admitted as designed, yet a stored width such as 12 still shows whole.
    ShowInField(m_lineWidthEdit, QString::number(m_object.GridLineWidth()), 1);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(132, 180, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TObjectProp2::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(213, 180, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    DisableEnable();
}

void TObjectProp2::FormShow() {
    // Reset so that only an "&Ok" during this showing confirms, then the enabling is reapplied to
    // the boxes as loaded.
    m_confirmed = false;
    DisableEnable();
    m_transparentBox->setFocus();
}

// The line colour and the width are usable only while grid lines are on; the background colour
// only while the background is not transparent.
void TObjectProp2::DisableEnable() {
    const bool grid = m_useGridBox->isChecked();
    m_lineColorButton->setEnabled(grid);
    m_lineWidthEdit->setEnabled(grid);
    m_backColorButton->setEnabled(!m_transparentBox->isChecked());
}

void TObjectProp2::TransparentClick() {
    m_object.SetFilled(m_transparentBox->isChecked());
    DisableEnable();
}

void TObjectProp2::UseGridClick() {
    m_object.SetTransparent(m_useGridBox->isChecked());
    DisableEnable();
}

void TObjectProp2::LowerCaseClick() {
    m_object.SetLowerCase(m_lowerCaseBox->isChecked());
    DisableEnable();
}

void TObjectProp2::ChangeColorClick() {
    // A cancelled colour dialog leaves the swatch and the grid's background colour as they were.
    if (m_backColorSwatch->Choose(Prompts(), QStringLiteral("Background Color")))
        m_object.SetGridBackColor(m_backColorSwatch->Color());
}

void TObjectProp2::ChangeLineClick() {
    // As with the background, the line colour changes only when the colour dialog returns a valid
    // choice.
    if (m_lineColorSwatch->Choose(Prompts(), QStringLiteral("Grid Line Color")))
        m_object.SetGridLineColor(m_lineColorSwatch->Color());
}

void TObjectProp2::OkButtonClick() {
    // Checked also while the grid lines are off: the width is kept for when they are on.
    const std::int32_t width = ReadWholeNumber(FieldText(m_lineWidthEdit));
    // Zero and negative widths are refused; the dialog stays open and unconfirmed.
    if (width <= 0) {
        Prompts().Inform(QStringLiteral("Invalid width entered."), QStringLiteral("Error"));
        // A disabled field cannot take the focus: it goes to the box that enables it.
        if (m_lineWidthEdit->isEnabled())
            FocusField(m_lineWidthEdit);
        else
            m_useGridBox->setFocus();
        return;
    }
    m_object.SetGridLineWidth(width);
    m_confirmed = true;
    accept();
}

} // namespace vorlane
