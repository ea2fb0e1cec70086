#pragma once

#include "language/languages.h"
#include "ui/common/vorlane_dialog.h"

#include <QString>

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlane {

class ThesaurusEngine;

// "Thesaurus Lookup": the meanings of a word by part of speech, their antonyms and the
// synonyms of the chosen one; "&Accept" hands the chosen synonym back. The thesaurus is open
// from the window's showing to its closing.
class TThesSuggestions : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 362;
    static constexpr int kDesignHeight = 414;
    static constexpr int kMostAntonyms = 25;

    // thesaurus: the value of the "Thesaurus" setting naming the one to open, 1 American or
    // 2 British.
    TThesSuggestions(AppContext& context, const QString& word, LanguageSearch search, int thesaurus,
                     QWidget* parent = nullptr);
    ~TThesSuggestions() override;

    bool Accepted() const { return m_accepted; }
    QString AcceptedSynonym() const { return m_synonym; }

protected:
    void FormShow() override;
    void done(int result) override;

private:
    bool OpenThes();
    void CloseThes();
    void LookUpWord();
    void LoadInSyns(const QString& displayName);
    void SuggestClick();
    void AcceptClick();
    void CatBoxClick();
    void AntBoxClick();
    void DefBoxDblClick();

    LanguageSearch m_search;
    int m_thesaurus;
    std::unique_ptr<ThesaurusEngine> m_engine;
    bool m_accepted = false;
    QString m_synonym;
    bool m_filling = false; // lists changed by the window itself, not by the user

    QLineEdit* m_wordEdit = nullptr;
    QListWidget* m_categoryBox = nullptr;
    QListWidget* m_antonymBox = nullptr;
    QListWidget* m_synonymBox = nullptr;
    QPushButton* m_accept = nullptr;
};

} // namespace vorlane
