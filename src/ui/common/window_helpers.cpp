/*
 * Converts between stored font settings and Qt fonts, gives a window's controls the program's
 * three fonts by control kind, and scales a window laid out in design pixels.
 * DesignGeometry::Store walks the widget tree breadth-first and records each control's geometry,
 * font size and icon size. Apply rescales those recorded values by a ratio and fixes the window's
 * size. ScaleAndCentre chains Store, Apply with a ratio truncated by ScaleRatio, and a move to the
 * screen's centre.
 */
#include "ui/common/window_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <cmath>

namespace vorlane {

QFont DesignFont(bool bold) {
    QFont font(QString::fromLatin1(kDesignFontFamily));
    font.setPointSizeF(kDesignFontPointSize);
    font.setBold(bold);
    return font;
}

// If the stored colour is negative, font.Color keeps whatever ProgramFont starts it with.
ProgramFont FontFromSetting(const FontSetting& setting) {
    ProgramFont font;
    font.Font = QFont(QString::fromStdString(setting.Name));
    font.Font.setBold(setting.Bold);
    font.Font.setItalic(setting.Italic);
    // A negative value names a system colour: the control's own text colour.
    if (setting.Color >= 0) {
        // Red is taken from the low byte, green from the next byte and blue from the third byte:
        // 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
        const auto c = static_cast<std::uint32_t>(setting.Color);
        font.Color = QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                            static_cast<int>((c >> 16) & 0xFF));
    }
    return font;
}

FontSetting SettingFromFont(const ProgramFont& font) {
    FontSetting setting;
    // Only family, bold, italic and colour are kept; the point size is not stored.
    setting.Name = font.Font.family().toStdString();
    setting.Bold = font.Font.bold();
    setting.Italic = font.Font.italic();
    // This packs the colour the same way FontFromSetting unpacks it, so a valid colour survives a
    // round trip. An invalid colour is written as a negative value, which FontFromSetting skips on
    // reading.
    if (font.Color.isValid())
        setting.Color =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(font.Color.red()) |
                                      (static_cast<std::uint32_t>(font.Color.green()) << 8) |
                                      (static_cast<std::uint32_t>(font.Color.blue()) << 16));
    else
        setting.Color = -16777208; // clWindowText
    return setting;
}

ProgramFonts FontsFromSettings(const Settings& settings) {
    return {FontFromSetting(settings.LabelFont), FontFromSetting(settings.EditFont),
            FontFromSetting(settings.ButtonFont)};
}

// This is the inverse of FontsFromSettings, field for field: Label, Edit, Button.
void StoreFonts(const ProgramFonts& fonts, Settings& settings) {
    settings.LabelFont = SettingFromFont(fonts.Label);
    settings.EditFont = SettingFromFont(fonts.Edit);
    settings.ButtonFont = SettingFromFont(fonts.Button);
}

namespace {

// The widget keeps its own size; only family, bold and italic are copied. The colour goes into
// three palette roles so that labels, text fields and buttons all show it.
void GiveFont(QWidget* widget, const ProgramFont& font, bool withColour) {
    QFont f = widget->font();
    f.setFamily(font.Font.family());
    f.setBold(font.Font.bold());
    f.setItalic(font.Font.italic());
    widget->setFont(f);
    if (withColour && font.Color.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, font.Color);
        palette.setColor(QPalette::Text, font.Color);
        palette.setColor(QPalette::ButtonText, font.Color);
        widget->setPalette(palette);
    }
}

} // namespace

// findChildren is recursive, so every descendant is visited. Checkboxes and radio buttons share
// the label font. Lists and group boxes take that font without its colour.
void ApplyFonts(QWidget* window, const ProgramFonts& fonts) {
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w)) {
            GiveFont(w, fonts.Label, true);
        } else if (qobject_cast<QListView*>(w) || qobject_cast<QGroupBox*>(w)) {
            GiveFont(w, fonts.Label, false);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A line edit inside a combo box or spin box takes its owner's font.
            if (qobject_cast<QComboBox*>(w->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            // A line edit with an input mask keeps its own text colour.
            GiveFont(w, fonts.Edit, edit->inputMask().isEmpty());
        } else if (qobject_cast<QTableView*>(w) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w)) {
            GiveFont(w, fonts.Edit, true);
        } else if (qobject_cast<QPushButton*>(w)) {
            GiveFont(w, fonts.Button, false);
        }
    }
}

// This truncates to two decimals. The 1e-9 absorbs floating error: 1.15 * 100 is
// 114.99999999999999, which would truncate to 114 without it and gives 115 with it, so the ratio
// is 1.15. An input of 1.259 gives 1.25.
double ScaleRatio(double factor) {
    return std::trunc(factor * 100.0 + 1e-9) / 100.0;
}

namespace {

// Controls hold other controls only when they are plain containers; the inner parts of a
// list box, combo box or scroll area are placed by their owner.
bool IsContainer(const QWidget* w) {
    // A plain widget, or a panel class of the program's own built straight on QWidget (the
    // editor's shape panel), holds controls placed in design pixels.
    if (w->metaObject() == &QWidget::staticMetaObject ||
        w->metaObject()->superClass() == &QWidget::staticMetaObject ||
        qobject_cast<const QGroupBox*>(w))
        return true;
    // A label is also a QFrame, so it is ruled out here along with lists and text views.
    return qobject_cast<const QFrame*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
           !qobject_cast<const QLabel*>(w);
}

} // namespace

// pending grows while it is being read, which gives a breadth-first walk. Top-level windows
// parented here are skipped. Once maxEntries entries are held, Store returns false and keeps the
// entries it has so far.
bool DesignGeometry::Store(QWidget* window, int maxEntries) {
    m_window = window;
    m_clientSize = window->size();
    m_entries.clear();
    std::vector<QWidget*> pending{window};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        QWidget* parent = pending[next];
        const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : children) {
            if (w->isWindow())
                continue;
            if (static_cast<int>(m_entries.size()) >= maxEntries)
                return false;
            Entry e;
            e.Widget = w;
            e.Geometry = w->geometry();
            // Controls placed by a layout get their geometry from it.
            e.HasGeometry = !parent->layout();
            // Qt reports -1 for whichever of point size and pixel size is unset, so Apply scales
            // the one that is positive.
            e.PointSize = w->font().pointSizeF();
            e.PixelSize = w->font().pixelSize();
            // IconSize stays an invalid QSize for other widgets, and Apply skips those.
            if (auto* button = qobject_cast<QAbstractButton*>(w);
                button && !button->icon().isNull())
                e.IconSize = button->iconSize();
            m_entries.push_back(e);
            if (IsContainer(w))
                pending.push_back(w);
        }
    }
    return true;
}

// Every value is scaled from what Store recorded, not from the current sizes. Calling Apply again
// therefore does not compound: Apply(1.5) after Apply(1.25) gives 1.5 times the design size.
void DesignGeometry::Apply(double ratio) const {
    // Values are rounded to the nearest pixel: a width of 78 at ratio 1.25 is 97.5, which becomes
    // 98.
    auto scale = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    for (const Entry& e : m_entries) {
        if (!e.Widget)
            continue;
        // A control placed by a layout keeps its layout's geometry, but its font is still scaled.
        if (e.HasGeometry)
            e.Widget->setGeometry(scale(e.Geometry.x()), scale(e.Geometry.y()),
                                  scale(e.Geometry.width()), scale(e.Geometry.height()));
        QFont f = e.Widget->font();
        if (e.PointSize > 0)
            f.setPointSizeF(e.PointSize * ratio);
        else if (e.PixelSize > 0)
            f.setPixelSize(scale(e.PixelSize));
        e.Widget->setFont(f);
        if (e.IconSize.isValid())
            static_cast<QAbstractButton*>(e.Widget.data())
                ->setIconSize(QSize(scale(e.IconSize.width()), scale(e.IconSize.height())));
    }
    if (m_window) {
        const QSize size(scale(m_clientSize.width()), scale(m_clientSize.height()));
        // The window's size is fixed at the scaled design size, so it cannot be resized.
        m_window->setFixedSize(size);
    }
}

// Integer halves are used: a 457x73 window on a 1920x1080 screen goes to (731, 503). A window
// larger than the screen gets a negative position.
QPoint CentredPosition(QSize window, QSize screen) {
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

// Store must run before Apply to capture the design sizes. Centring comes last because Apply
// changes the window's size.
void ScaleAndCentre(QWidget* window, double factor, QSize screen) {
    DesignGeometry geometry;
    geometry.Store(window);
    geometry.Apply(ScaleRatio(factor));
    window->move(CentredPosition(window->size(), screen));
}

} // namespace vorlane
