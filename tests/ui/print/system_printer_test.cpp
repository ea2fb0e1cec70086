#include "core/random_source.h"
#include "qt/page_fixture.h"
#include "qt/page_renderer.h"
#include "render/report_renderer.h"
#include "ui/print/page_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// A page through the system's print system, on the CUPS queue named by VORLANE_TEST_PRINTER
// (a CUPS-PDF queue, say, to look at what a printer is sent). Without it there is nothing to
// print on, and the test is skipped.
TEST(SystemPrinter, PrintsThePageWithItsCopiesOnTheNamedQueue) {
    const QString queue = qEnvironmentVariable("VORLANE_TEST_PRINTER");
    if (queue.isEmpty())
        GTEST_SKIP() << "VORLANE_TEST_PRINTER names no print queue";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue)) << queue.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    QtPagePrinter pagePrinter(printer);
    EXPECT_TRUE(pagePrinter.HasPrinter());
    EXPECT_GT(pagePrinter.MaxCopies(), 1);
    const PuzzleRecord puzzle = test::SamplePuzzle();
    RandomSource random(7);
    const PageRenderer page(puzzle, PrintOptions{}, random);
    EXPECT_TRUE(pagePrinter.Print(page, 2, QStringLiteral("Vorlane system printer test")));
    EXPECT_FALSE(pagePrinter.Busy());
}

} // namespace
