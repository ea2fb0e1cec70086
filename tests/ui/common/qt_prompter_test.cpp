#include "ui/common/qt_prompter.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace vorlane;

namespace {

// Puts a stand-in xdg-open with the given body first on PATH for one test.
class FakeOpener {
public:
    explicit FakeOpener(const std::string& body) : m_oldPath(qgetenv("PATH")) {
        const std::string script = m_dir.path().toStdString() + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        std::system(("chmod +x '" + script + "'").c_str());
        qputenv("PATH", m_dir.path().toUtf8() + ":" + m_oldPath);
    }
    ~FakeOpener() { qputenv("PATH", m_oldPath); }
    QString Log() const { return m_dir.filePath(QStringLiteral("opened")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace

// Whether a program took the document is what xdg-open's exit status says: 3 when no
// program can open it, 4 when opening failed.
TEST(QtPrompter, OpenDocumentReportsWhatTheDesktopAnswered) {
    struct Case {
        const char* Body;
        bool Opened;
    } cases[] = {{"exit 0", true}, {"exit 3", false}, {"exit 4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        FakeOpener opener(std::string("echo \"$1\" > \"$(dirname \"$0\")/opened\"; ") + c.Body);
        QtPrompter prompter;
        EXPECT_EQ(prompter.OpenDocument(QStringLiteral("/tmp/VRLAN.pdf")), c.Opened);
        std::ifstream log(opener.Log().toStdString());
        std::string opened;
        std::getline(log, opened);
        EXPECT_EQ(opened, "/tmp/VRLAN.pdf");
    }
}

// Without a desktop, xdg-open runs the viewer itself and stays until it is closed: that
// is an opened document, and the program does not wait for it.
TEST(QtPrompter, OpenDocumentLeavesAViewerThatStaysOpenRunning) {
    FakeOpener opener("sleep 30");
    QtPrompter prompter;
    EXPECT_TRUE(prompter.OpenDocument(QStringLiteral("/tmp/VRLAN.pdf")));
}
