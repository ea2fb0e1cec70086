/*
 * Out-of-line helpers for the shared object drawing: a page object's inch rectangle and font, the
 * word list texts in their printed treatment, and where each clue starts in rows and columns.
 */
#include "render/object_drawing.h"

#include "core/text.h"
#include "render/word_list_treatments.h"

namespace vorlane {

InchRect ObjectRect(const PageObject& object, double scale) {
    const DesignRect b = object.Bounds();
    // Design pixels times inches per design pixel: at a scale of 0.01, a bound of 150 is 1.5
    // inches.
    return {b.Left * scale, b.Top * scale, b.Right * scale, b.Bottom * scale};
}

FontSpec ObjectFont(const PageObject& object, int size) {
    FontSpec font;
    font.Name = object.FontName();
    // Out-of-range sizes are clamped, so a fitted size of 0 or below still gives a usable font.
    font.Size = std::clamp(size, kMinFontSize, kMaxFontSize);
    font.Color = object.FontColor();
    font.Italic = object.FontItalic();
    font.Bold = object.FontBold();
    font.StrikeOut = object.FontStrikeOut();
    font.Underline = object.FontUnderline();
    return font;
}

std::vector<std::string> WordListTexts(const PuzzleRecord& record, const PrintOptions& options,
                                       int n, RandomSource& random) {
    std::vector<WorkingText> working;
    // Entries are numbered from 1, as the record numbers its words; n of 0 or less gives no texts.
    for (int j = 1; j <= n; ++j)
        working.push_back(MakeWorkingText(record.Word(j), j));
    std::vector<std::string> texts;
    switch (static_cast<WordOption>(options.WordOption)) {
    case WordOption::Scrambled:
        for (const WorkingText& text : working)
            texts.push_back(ScrambleText(text.Text, random));
        break;
    case WordOption::Partial:
        for (const WorkingText& text : working)
            texts.push_back(PartialText(text.Text, options.FirstLetters, options.LastLetters,
                                        options.PartialUnderscore));
        break;
    default:
        // Any other option sorts the working texts but prints each one's stored word, found
        // through the entry number kept with it.
        SortWorkingTexts(working);
        for (const WorkingText& text : working)
            texts.push_back(record.Word(text.Entry));
        break;
    }
    return texts;
}

std::string PrintedEntry(std::string_view text, int length) {
    // A negative length gives an empty entry.
    return Trim(text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
}

std::vector<CluePlace> PlaceClues(const std::vector<int>& lineCounts, int lines, int columns) {
    std::vector<CluePlace> places;
    if (lines <= 0)
        return places;
    int row = 1, column = 1;
    for (const int count : lineCounts) {
        // A clue moves to the next column only when it does not already start at row 1, so a clue
        // longer than the column is still placed at the top of one.
        if (row > 1 && row + count - 1 > lines) {
            row = 1;
            ++column;
        }
        if (column > columns)
            break;
        places.push_back({row, column});
        row += count;
    }
    return places;
}

} // namespace vorlane
