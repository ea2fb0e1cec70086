#pragma once

#include "render/puzzle_book.h"
#include "ui/common/vorlane_dialog.h"

#include <QString>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vorlane {

// "Print Book": what the book of a category holds, its answer keys and its page layout, and
// whether it is previewed or saved as a PDF straight away.
class TPrintBook : public VorlaneDialog {
    Q_OBJECT
public:
    enum class Choice { Cancelled, Preview, Pdf };

    // puzzles is the number of generated puzzles of the category, neverGenerated the number
    // the book leaves out.
    TPrintBook(AppContext& context, const QString& category, int puzzles, int neverGenerated = 0,
               QWidget* parent = nullptr);

    Choice Result() const { return m_choice; }
    // The options chosen; the layout is read from the page layout file when the user chose one.
    const BookOptions& Options() const { return m_options; }

protected:
    void FormShow() override;

private:
    void LoadInLayouts();
    void EnableDisable();
    void Finish(Choice choice);

    QRadioButton* m_endRadio;
    QRadioButton* m_afterEachRadio;
    QRadioButton* m_noneRadio;
    QRadioButton* m_ownLayoutRadio;
    QRadioButton* m_fileLayoutRadio;
    QComboBox* m_layoutBox;
    QPushButton* m_previewButton;
    QPushButton* m_pdfButton;
    QPushButton* m_cancelButton;
    BookOptions m_options;
    Choice m_choice = Choice::Cancelled;
};

// The main window's "Print Book" on the category of the collection file: the dialog, the
// progress window, then the book's preview or its PDF.
void PrintCategoryBook(AppContext& context, const std::string& collectionPath,
                       const std::string& category, QWidget* parent);

namespace print_book_messages {
// The category holds no generated puzzle.
Message NothingGenerated(const std::string& category);
// The layout chosen could no longer be read from the page layout file.
Message CannotLoadLayout();
} // namespace print_book_messages

} // namespace vorlane
