/*
 * A dialog that shows and edits an object's rectangle in inches or centimetres. On opening, the
 * left, top, width and height in pixels are each divided by PixelsPerUnit and written to four
 * fields that AddField lays out in rows. On OK every field is read and checked in order, the first
 * bad one is reported and focused, and TypedBounds turns the four values back into a pixel
 * rectangle. An origin past the design width or height asks whether to abort. Otherwise the
 * rectangle goes into the dialog's own PageObject and Confirmed becomes true.
 */
#include "ui/layouts/size_location.h"

#include "core/text.h"
#include "layouts/layout_geometry.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/layouts/object_dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace vorlane {

namespace {

constexpr int kFieldLength = 6;
constexpr int kFirstRow = 32;
// Rows 0 to 3 sit at y = 32, 59, 86 and 113, and the Ok button shares the first row.
constexpr int kRowStep = 27;

} // namespace

TSizeLocation::TSizeLocation(AppContext& context, const PageObject& object, const PageScale& scale,
                             QWidget* parent)
    : VorlaneDialog(context, 236, 148, parent), m_object(object), m_scale(scale) {
    setWindowTitle(QStringLiteral("Size & Location of ") + FromCp1252(m_object.ObjectName()));

    m_unitsLabel = new QLabel(this);
    m_unitsLabel->setObjectName(QStringLiteral("unitsLabel"));
    m_unitsLabel->setGeometry(8, 6, 140, 19);
    m_unitsLabel->setText(m_scale.Inches ? QStringLiteral("Values In Inches")
                                         : QStringLiteral("Values In Centimeters"));

    m_leftEdit = AddField("Left", "leftEdit", 0);
    m_topEdit = AddField("Top", "topEdit", 1);
    m_widthEdit = AddField("Width", "widthEdit", 2);
    m_heightEdit = AddField("Height", "heightEdit", 3);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(154, kFirstRow, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TSizeLocation::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(154, kFirstRow + 31, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Widths and heights are computed wide: a rectangle from elsewhere may span more than
    // the 32-bit range.
    const DesignRect bounds = m_object.Bounds();
    ShowInField(m_leftEdit, Units(bounds.Left), kFieldLength);
    ShowInField(m_topEdit, Units(bounds.Top), kFieldLength);
    ShowInField(m_widthEdit, Units(static_cast<double>(bounds.Right) - bounds.Left), kFieldLength);
    ShowInField(m_heightEdit, Units(static_cast<double>(bounds.Bottom) - bounds.Top), kFieldLength);
}

QLineEdit* TSizeLocation::AddField(const char* caption, const char* name, int row) {
    const int top = kFirstRow + row * kRowStep;
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    // The label's name is derived from the edit's: "leftEdit" gives "leftLabel".
    label->setObjectName(
        QString::fromLatin1(name).replace(QStringLiteral("Edit"), QStringLiteral("Label")));
    label->setGeometry(8, top, 56, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(70, top, 70, 21);
    label->setBuddy(edit);
    return edit;
}

QString TSizeLocation::Units(double pixels) const {
    // A zero scale shows 0.000 instead of dividing by zero. Otherwise the value is shown with
    // three decimals: 192 pixels at 96 per unit gives "2.000".
    const double units = m_scale.PixelsPerUnit == 0 ? 0.0 : pixels / m_scale.PixelsPerUnit;
    return QString::number(units, 'f', 3);
}

void TSizeLocation::FormShow() {
    m_confirmed = false;
    FocusField(m_leftEdit);
}

void TSizeLocation::OkButtonClick() {
    struct Check {
        QLineEdit* field;
        bool zeroAllowed;
        const char* message;
    };
    // Left and top may be zero, while width and height must be positive. An unreadable or negative
    // entry is refused in every field, and nothing is stored until all four pass.
    const Check checks[] = {
        {m_leftEdit, true, "Invalid left position entered."},
        {m_topEdit, true, "Invalid top position entered."},
        {m_widthEdit, false, "Invalid width entered."},
        {m_heightEdit, false, "Invalid height entered."},
    };
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ReadDecimalNumber(FieldText(checks[i].field));
        if (!value || *value < 0 || (*value == 0 && !checks[i].zeroAllowed)) {
            Prompts().Inform(QString::fromLatin1(checks[i].message), QStringLiteral("Error"));
            FocusField(checks[i].field);
            return;
        }
        values[i] = *value;
    }
    const DesignRect bounds =
        TypedBounds(values[0], values[1], values[2], values[3], m_scale.PixelsPerUnit);
    // Only the origin is tested against the page, so a rectangle that starts on the page but runs
    // past its edge is not warned about. Answering yes returns with the dialog still open and the
    // object unchanged; answering no stores the rectangle.
    if (bounds.Left >= m_scale.DesignWidth || bounds.Top >= m_scale.DesignHeight) {
        if (Prompts().AskYesNo(
                QStringLiteral("The location you have specified will place the object off the "
                               "page.  Do you wish abort your changes?"),
                QStringLiteral("Warning")))
            return;
    }
    m_object.SetBounds(bounds);
    m_confirmed = true;
    accept();
}

} // namespace vorlane
