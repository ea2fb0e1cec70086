#pragma once

#include <vector>

class QPrinter;
class QString;

namespace vorlane {

class PageRenderer;

// The printer the preview prints on: the program's one goes through Qt Print Support to the
// printer chosen in "Printer Setup" (ProgramPrinter()); window tests give a fake one.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // False when no printer is defined and no print-to-file output was chosen.
    virtual bool HasPrinter() = 0;
    // The driver's maximum number of copies per job; 1 or less when it makes no copies itself.
    virtual int MaxCopies() = 0;
    // True while a print run is still going on.
    virtual bool Busy() = 0;
    // One print run of the page with that many copies; false when it failed.
    virtual bool Print(const PageRenderer& page, int copies, const QString& jobTitle) = 0;
    // The number of copies the printer set-up asked for, used when the whole report is printed.
    virtual int DefaultCopies() { return 1; }
    // One print run of several pages in order, each on its own paper, with that many collated
    // copies; false when it failed. Without a printer of its own kind, each page is a run.
    virtual bool PrintPages(const std::vector<const PageRenderer*>& pages, int copies,
                            const QString& jobTitle);
};

// A PagePrinter over one QPrinter: a system printer through CUPS, or Qt's PDF output when the
// printer has an output file name.
class QtPagePrinter : public PagePrinter {
public:
    explicit QtPagePrinter(QPrinter& printer) : m_printer(printer) {}

    bool HasPrinter() override;
    int MaxCopies() override;
    bool Busy() override { return m_printing; }
    bool Print(const PageRenderer& page, int copies, const QString& jobTitle) override;
    int DefaultCopies() override;
    bool PrintPages(const std::vector<const PageRenderer*>& pages, int copies,
                    const QString& jobTitle) override;

private:
    QPrinter& m_printer;
    bool m_printing = false;
};

// The program's printer, over ProgramPrinter().
PagePrinter& ProgramPagePrinter();

} // namespace vorlane
