/*
 * Runs a thesaurus look-up window. FormShow opens the American or British thesaurus engine and
 * looks up the starting word. LookUpWord fills the category and antonym lists, and choosing an
 * entry in either list loads its synonyms through LoadInSyns. Following a synonym, or a similar
 * word from Suggest, starts a new look-up, and Accept records the selected synonym for the caller
 * to read after exec. The m_filling flag silences the list handlers while the code itself changes
 * the lists, and done releases the engine however the window closes.
 */
#include "ui/language/thes_suggestions.h"

#include "language/thesaurus_engine.h"
#include "ui/common/prompter.h"
#include "ui/language/thes2_sugs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace vorlane {

namespace {

QString FromUtf8(const std::string& text) {
    // QString::fromStdString decodes the bytes as UTF-8, so the engine's strings are read as
    // UTF-8.
    return QString::fromStdString(text);
}

} // namespace

TThesSuggestions::TThesSuggestions(AppContext& context, const QString& word, LanguageSearch search,
                                   int thesaurus, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_search(std::move(search)),
      m_thesaurus(thesaurus) {
    setObjectName(QStringLiteral("thesSuggestionsWindow"));
    setWindowTitle(QStringLiteral("Thesaurus Lookup"));

    auto label = [this](const char* text, QRect where) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(where);
        return l;
    };
    auto list = [this](const char* name, QRect where) {
        auto* box = new QListWidget(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(where);
        return box;
    };
    auto button = [this](const char* text, const char* name, int top) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Every button sits in one column at x = 272; autoDefault is off so Enter in the word edit
        // does not also press a focused button.
        b->setGeometry(272, top, 82, 25);
        b->setAutoDefault(false);
        return b;
    };

    label("Word", {8, 6, 250, 16})->setBuddy(nullptr);
    m_wordEdit = new QLineEdit(word, this);
    m_wordEdit->setObjectName(QStringLiteral("wordEdit"));
    m_wordEdit->setGeometry(8, 22, 256, 21);
    label("Category", {8, 50, 250, 16});
    m_categoryBox = list("categoryListBox", {8, 66, 256, 110});
    label("Antonyms", {8, 182, 250, 16});
    m_antonymBox = list("antonymListBox", {8, 198, 256, 70});
    label("Synonyms", {8, 274, 250, 16});
    m_synonymBox = list("synonymListBox", {8, 290, 256, 116});

    auto* lookUp = button("&Look Up", "lookUpButton", 20);
    auto* suggest = button("&Suggest", "suggestButton", 50);
    m_accept = button("&Accept", "acceptButton", 290);
    auto* abort = button("A&bort", "abortButton", 320);

    connect(lookUp, &QPushButton::clicked, this, [this] { LookUpWord(); });
    // Enter in the word field looks the word up, as "&Look Up" does.
    connect(m_wordEdit, &QLineEdit::returnPressed, this, [this] { LookUpWord(); });
    connect(suggest, &QPushButton::clicked, this, [this] { SuggestClick(); });
    connect(m_accept, &QPushButton::clicked, this, [this] { AcceptClick(); });
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    // A meaning is chosen by mouse or by the arrow keys alike.
    connect(m_categoryBox, &QListWidget::currentRowChanged, this, [this] { CatBoxClick(); });
    connect(m_antonymBox, &QListWidget::currentRowChanged, this, [this] { AntBoxClick(); });
    // A double-click, or Enter from the keyboard.
    connect(m_synonymBox, &QListWidget::itemActivated, this, [this] { DefBoxDblClick(); });
}

TThesSuggestions::~TThesSuggestions() = default;

void TThesSuggestions::FormShow() {
    // These are reset on each showing so that an earlier accept is not reported again.
    m_accepted = false;
    m_synonym.clear();
    m_accept->setEnabled(false);
    if (OpenThes())
        LookUpWord();
    if (m_synonymBox->count() > 0)
        m_synonymBox->setFocus();
    else
        m_wordEdit->setFocus();
}

bool TThesSuggestions::OpenThes() {
    // The files are looked up for British when m_thesaurus is 2 and for American otherwise, but an
    // engine is only opened for 1 or 2; any other value leaves m_engine as it was.
    const auto files = FindThesaurus(m_thesaurus == 2, m_search);
    if (m_thesaurus == 1 || m_thesaurus == 2)
        m_engine = files ? OpenMythesThesaurus(*files) : nullptr;
    if (!m_engine) {
        Prompts().Inform(QStringLiteral("Could not find the Thesaurus file."),
                         QStringLiteral("Error"));
        return false;
    }
    return true;
}

void TThesSuggestions::CloseThes() {
    m_engine.reset();
}

void TThesSuggestions::done(int result) {
    // Every close passes through done, whether by Accept, Abort or the window's own close, so the
    // engine is released each time.
    CloseThes();
    VorlaneDialog::done(result);
}

void TThesSuggestions::LookUpWord() {
    // Clearing a list moves its current row to -1, which emits currentRowChanged; m_filling keeps
    // CatBoxClick and AntBoxClick from reacting.
    m_filling = true;
    m_categoryBox->clear();
    m_antonymBox->clear();
    m_synonymBox->clear();
    m_filling = false;
    m_accept->setEnabled(false);
    if (!m_engine)
        return;
    const QString word = m_wordEdit->text().trimmed();
    const auto categories = m_engine->Categories(word.toStdString());
    if (categories.empty()) {
        Prompts().Inform(QStringLiteral("Word not found in Thesaurus.  Click on \"suggest\" for "
                                        "possible substitute words."),
                         QStringLiteral("Warning"));
        return;
    }
    QStringList antonyms;
    m_filling = true;
    for (const ThesaurusCategory& category : categories) {
        for (const std::string& antonym : category.Antonyms) {
            const QString name = FromUtf8(CategoryDisplayName(antonym));
            // Antonyms from all categories go into one list, each name once and at most
            // kMostAntonyms in all; later duplicates and any overflow are dropped.
            if (antonyms.size() < kMostAntonyms && !antonyms.contains(name))
                antonyms.append(name);
        }
        m_categoryBox->addItem(FromUtf8(CategoryDisplayName(category.Name)));
    }
    m_antonymBox->addItems(antonyms);
    // The first category is made current under m_filling so CatBoxClick does not fire; its
    // synonyms are loaded explicitly on the next line.
    m_categoryBox->setCurrentRow(0);
    m_filling = false;
    LoadInSyns(m_categoryBox->item(0)->text());
}

void TThesSuggestions::LoadInSyns(const QString& displayName) {
    m_accept->setEnabled(true);
    m_synonymBox->clear();
    const auto synonyms =
        m_engine ? m_engine->Synonyms(CategoryFromDisplayName(displayName.toStdString()))
                 : std::vector<std::string>{};
    if (synonyms.empty()) {
        // Accept stays disabled when the entry has no synonyms.
        m_accept->setEnabled(false);
        return;
    }
    for (const std::string& synonym : synonyms)
        m_synonymBox->addItem(FromUtf8(synonym));
    m_synonymBox->setCurrentRow(0);
}

void TThesSuggestions::CatBoxClick() {
    if (m_filling || m_categoryBox->currentRow() < 0)
        return;
    m_filling = true;
    // Only one of the two lists keeps a current row, so the synonyms shown always belong to the
    // entry that is highlighted.
    m_antonymBox->setCurrentRow(-1);
    m_filling = false;
    LoadInSyns(m_categoryBox->currentItem()->text());
}

void TThesSuggestions::AntBoxClick() {
    if (m_filling || m_antonymBox->currentRow() < 0)
        return;
    m_filling = true;
    m_categoryBox->setCurrentRow(-1);
    m_filling = false;
    LoadInSyns(m_antonymBox->currentItem()->text());
}

void TThesSuggestions::DefBoxDblClick() {
    const QListWidgetItem* item = m_synonymBox->currentItem();
    if (!item)
        return;
    // A synonym can be followed: it replaces the word and starts a new look-up.
    m_wordEdit->setText(item->text());
    LookUpWord();
}

void TThesSuggestions::SuggestClick() {
    if (!m_engine)
        return;
    const QString word = m_wordEdit->text().trimmed();
    const auto similar = m_engine->SimilarWords(word.toStdString());
    if (similar.empty()) {
        Prompts().Inform(QStringLiteral("No suggestions found for the word ") + word +
                             QStringLiteral("."),
                         QStringLiteral("Error"));
        return;
    }
    QStringList suggestions;
    for (const std::string& s : similar)
        suggestions.append(FromUtf8(s));
    TThes2Sugs choice(Context(), word, suggestions, this);
    // Cancel or an empty choice leaves the word and the lists unchanged.
    if (choice.exec() != QDialog::Accepted || choice.Chosen().isEmpty())
        return;
    m_wordEdit->setText(choice.Chosen());
    LookUpWord();
}

void TThesSuggestions::AcceptClick() {
    const QListWidgetItem* item = m_synonymBox->currentItem();
    if (!item || !item->isSelected()) {
        Prompts().Inform(QStringLiteral("No replacement word has been selected.  Please choose a "
                                        "replacement first."),
                         QStringLiteral("Error"));
        return;
    }
    // At most the first 255 characters are kept.
    m_synonym = item->text().left(255);
    m_accepted = true;
    accept();
}

} // namespace vorlane
