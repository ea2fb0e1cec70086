#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace vorlane {

// A text object's text as its field shows it: Windows-1252 bytes, a line break per CR LF.
QString TextForField(std::string_view recordText);
// A field's text as a text object stores it: Windows-1252 bytes, lines separated by CR LF, cut
// to the object's 1000 characters without splitting a line break.
std::string TextForRecord(const QString& fieldText);

// "Text": the text of a text object, at most 1000 characters as stored.
class TTextInput : public VorlaneDialog {
    Q_OBJECT
public:
    TTextInput(AppContext& context, const PageObject& object, QWidget* parent = nullptr);

    bool Confirmed() const { return m_confirmed; }
    // The object with the field's text once confirmed.
    const PageObject& Object() const { return m_object; }

protected:
    void FormShow() override;

private:
    void KeepWithinLimit();
    void OkButtonClick();

    PageObject m_object;
    QPlainTextEdit* m_textEdit;
    bool m_limiting = false;
    bool m_confirmed = false;
};

} // namespace vorlane
