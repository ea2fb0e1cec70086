/*
 * Shows a list of similar words and returns the one the user picks. Ok stays disabled until a list
 * entry is selected. Both Ok and a double click go through OkClick, which stores the first
 * selected entry's text in m_chosen and accepts; Cancel leaves m_chosen empty.
 */
#include "ui/language/thes2_sugs.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vorlane {

TThes2Sugs::TThes2Sugs(AppContext& context, const QString& word, const QStringList& suggestions,
                       QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent) {
    setObjectName(QStringLiteral("thes2SugsWindow"));
    setWindowTitle(QStringLiteral("Word Suggestions"));

    auto* caption = new QLabel(QStringLiteral("Suggestion for"), this);
    caption->setGeometry(8, 8, 90, 16);
    auto* wordLabel = new QLabel(word, this);
    wordLabel->setObjectName(QStringLiteral("wordLabel"));
    wordLabel->setGeometry(100, 8, 142, 16);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("suggestionListBox"));
    m_list->setGeometry(8, 28, 234, 190);
    m_list->addItems(suggestions);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setGeometry(80, 228, 78, 25);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(164, 228, 78, 25);

    // The list opens without a choice; "&Ok" waits for one.
    m_ok->setEnabled(false);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_ok->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TThes2Sugs::FormShow() {
    // Every showing starts with no current row and no selection, so Ok stays disabled until the
    // user picks an entry.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    m_list->setFocus();
}

void TThes2Sugs::OkClick() {
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // In the list's default single-selection mode at most one item is selected, so front() is that
    // item.
    m_chosen = selected.front()->text();
    accept();
}

} // namespace vorlane
