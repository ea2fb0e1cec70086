#include "ui/layouts/text_input.h"

#include "ui/common/ui_text.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace vorlane {

namespace {

constexpr std::size_t kLimit = PageObject::kTextCapacity;

// Every kind of line break as one '\n'.
QString OneBreak(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::string StoredForm(const QString& fieldText) {
    QString text = OneBreak(fieldText);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToCp1252(text);
}

} // namespace

QString TextForField(std::string_view recordText) {
    return OneBreak(FromCp1252(recordText));
}

std::string TextForRecord(const QString& fieldText) {
    std::string stored = StoredForm(fieldText);
    if (stored.size() > kLimit) {
        stored.resize(kLimit);
        // Half a line break would be drawn as a stray character.
        if (stored.back() == '\r')
            stored.pop_back();
    }
    return stored;
}

TTextInput::TTextInput(AppContext& context, const PageObject& object, QWidget* parent)
    : VorlaneDialog(context, 400, 260, parent), m_object(object) {
    setWindowTitle(QStringLiteral("Text"));

    m_textEdit = new QPlainTextEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setGeometry(8, 8, 384, 212);
    m_textEdit->setTabChangesFocus(true);
    m_textEdit->setPlainText(TextForField(m_object.Text()));
    connect(m_textEdit, &QPlainTextEdit::textChanged, this, &TTextInput::KeepWithinLimit);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(236, 228, 75, 25);
    connect(ok, &QPushButton::clicked, this, &TTextInput::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(317, 228, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTextInput::FormShow() {
    m_confirmed = false;
    m_textEdit->setFocus();
    m_textEdit->moveCursor(QTextCursor::End);
}

// The field takes no more than the object holds: what is typed or pasted beyond the limit is
// dropped, from the end of the insertion, as a limited edit field does.
void TTextInput::KeepWithinLimit() {
    if (m_limiting)
        return;
    const QString text = m_textEdit->toPlainText();
    if (StoredForm(text).size() <= kLimit)
        return;
    m_limiting = true;
    QTextCursor cursor = m_textEdit->textCursor();
    const int end = cursor.position();
    // The largest start such that dropping text[start, end) brings the text within the limit.
    int low = 0;
    int high = end;
    const auto fits = [&](int start) {
        return StoredForm(text.left(start) + text.mid(end)).size() <= kLimit;
    };
    if (!fits(0)) {
        // Only a text that was too long before this edit: cut its end.
        m_textEdit->setPlainText(TextForField(TextForRecord(text)));
        m_textEdit->moveCursor(QTextCursor::End);
    } else {
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle - 1;
        }
        int start = low;
        if (start > 0 && start < text.size() && text.at(start).isLowSurrogate())
            --start;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_textEdit->setTextCursor(cursor);
    }
    m_limiting = false;
}

void TTextInput::OkButtonClick() {
    m_object.SetText(TextForRecord(m_textEdit->toPlainText()));
    m_confirmed = true;
    accept();
}

} // namespace vorlane
