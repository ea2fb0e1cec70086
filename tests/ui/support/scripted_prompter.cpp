/*
 * Answers the program's message boxes and dialogs from queues that a test fills, and records each
 * request in m_history. Each kind of question or dialog takes the front answer of its own queue.
 * An empty queue gives No, Cancel or no choice and raises the unexpected count, which a test
 * checks after driving the windows.
 */
#include "support/scripted_prompter.h"

namespace vorlane::testing {

// Only message boxes and questions, in the order shown; dialog requests appear only in History.
std::vector<ScriptedPrompter::Shown> ScriptedPrompter::Messages() const {
    std::vector<Shown> out;
    for (const Shown& s : m_history)
        if (s.kind == Kind::Inform || s.kind == Kind::Question)
            out.push_back(s);
    return out;
}

ScriptedPrompter::Shown ScriptedPrompter::Last() const {
    for (auto it = m_history.rbegin(); it != m_history.rend(); ++it)
        if (it->kind == Kind::Inform || it->kind == Kind::Question)
            return *it;
    // With no message yet, an Inform with empty text and caption.
    return {Kind::Inform, {}, {}, {}};
}

// The inform hook and the document-open answer are kept; only the record, the queued answers and
// the count are reset.
void ScriptedPrompter::Clear() {
    m_history.clear();
    m_answers.clear();
    m_files.clear();
    m_fonts.clear();
    m_colours.clear();
    m_unexpected = 0;
}

void ScriptedPrompter::Inform(const QString& text, const QString& caption) {
    m_history.push_back({Kind::Inform, text, caption, {}});
    if (m_onInform)
        m_onInform(m_history.back());
}

bool ScriptedPrompter::AskYesNo(const QString& text, const QString& caption) {
    m_history.push_back({Kind::Question, text, caption, {}});
    if (m_answers.empty()) {
        ++m_unexpected;
        return false;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    // A Cancel queued for a Yes/No question is counted as unexpected and read as No.
    if (answer == Answer::Cancel)
        ++m_unexpected;
    return answer == Answer::Yes;
}

Prompter::Answer ScriptedPrompter::AskYesNoCancel(const QString& text, const QString& caption) {
    m_history.push_back({Kind::Question, text, caption, {}});
    // Here a queued Cancel is a normal answer; only an empty queue counts as unexpected.
    if (m_answers.empty()) {
        ++m_unexpected;
        return Answer::Cancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::NextFileAnswer(Kind kind,
                                                        const FileDialogRequest& request) {
    // The dialog's title is stored as the text, with the whole request kept alongside it.
    m_history.push_back({kind, request.Title, {}, request});
    if (m_files.empty()) {
        ++m_unexpected;
        return std::nullopt;
    }
    const FileAnswer answer = m_files.front();
    m_files.pop_front();
    // A scripted cancel of the dialog returns no path and does not count as unexpected.
    if (!answer.chosen)
        return std::nullopt;
    return answer.path;
}

std::optional<QString> ScriptedPrompter::OpenFile(const FileDialogRequest& request) {
    return NextFileAnswer(Kind::OpenFile, request);
}

std::optional<QString> ScriptedPrompter::SaveFile(const FileDialogRequest& request) {
    return NextFileAnswer(Kind::SaveFile, request);
}

std::optional<FontChoice> ScriptedPrompter::ChooseFont(const QString& title, const FontChoice&) {
    m_history.push_back({Kind::Font, title, {}, {}});
    if (m_fonts.empty()) {
        ++m_unexpected;
        return std::nullopt;
    }
    // A queued empty optional acts as a cancelled font dialog and does not count as unexpected.
    auto answer = m_fonts.front();
    m_fonts.pop_front();
    return answer;
}

std::optional<QColor> ScriptedPrompter::ChooseColor(const QString& title, const QColor&) {
    m_history.push_back({Kind::Color, title, {}, {}});
    if (m_colours.empty()) {
        ++m_unexpected;
        return std::nullopt;
    }
    auto answer = m_colours.front();
    m_colours.pop_front();
    return answer;
}

bool ScriptedPrompter::PrinterSetup() {
    // Always recorded and always reported as not confirmed.
    m_history.push_back({Kind::PrinterSetup, {}, {}, {}});
    return false;
}

bool ScriptedPrompter::OpenDocument(const QString& path) {
    m_history.push_back({Kind::Document, path, {}, {}});
    // True unless the test called SetDocumentOpens(false).
    return m_documentOpens;
}

} // namespace vorlane::testing
