#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace zantry {

class ProjectDocument;
class DomainList;
class Interaction;
class Progress;

// The rules of the domain list view: what its cells show, how its columns sort the current
// list, and its select, find and open-in-browser commands. The view only mirrors them.
namespace listview {

// Words in an entry, judged on its first 256 characters: 1 for any text, plus 1 for every
// inner space that is followed by something other than a space ("web site.com" has 2).
int wordCount(QStringView entry);

// Sorts by the column named `column` ("#": word count, "Domain": whole entry ignoring the case
// of A-Z, not stable; "Brand" and "Kind" of a look-alike list, stable); any other column leaves
// the list alone. Returns whether it sorted.
bool sortByColumn(DomainList& list, const QString& column, bool ascending);
// Puts every entry holding a line feed (a word-split mark) before those without one.
void sortByWordSplitStatus(DomainList& list);

// A row the splitter left unsplit: a line feed followed by "!", after the first character.
bool isHighlighted(QStringView entry);

// The icon of a row: kUnsplitIcon for the mark "!", kOneLetterIcon for "*", else kNoIcon.
inline constexpr int kNoIcon = -1;
inline constexpr int kUnsplitIcon = 0;
inline constexpr int kOneLetterIcon = 11;
int markIcon(QStringView entry);

// The text of a cell: column 0 the row number, 1 the name part, 2 on the mark's fields (a mark
// without a tab is one field: a word split's mark shows whole in column 2).
QString cellText(QStringView entry, int row, int column);

// Select Highlighted and Invert Selection over `selected` (one flag per row, read and
// written), behind a "Working..." progress window. A cancel leaves the later rows as they were.
// False when cancelled.
bool selectHighlighted(const DomainList& list, std::vector<bool>& selected, Progress& progress);
bool invertSelection(qsizetype rows, std::vector<bool>& selected, Progress& progress);

// Where the next find starts, shared by every find of the run.
int& findPosition();
// Finds `text` in list `listIndex` from the shared position, wrapping once; when nothing is
// found the text trimmed of white space is tried too. The row found, or -1.
int findInList(const ProjectDocument& doc, int listIndex, const QString& text);

// Open in Browser. `columns` are the view's column names, `cell(c)` the text of column c in the
// selected row.
bool canOpenInBrowser(int selectedCount, const QStringList& columns,
                      const std::function<QString(int)>& cell);
// The address to open: the first browsable column's text without spaces, "http://" put in
// front when needed; empty when there is nothing to open.
QString browserAddress(const QStringList& columns, const std::function<QString(int)>& cell);
QString browserAddressFromText(const QString& text);
// Opens the address of the selected row when the command is enabled; false otherwise.
bool openInBrowser(Interaction& ui, int selectedCount, const QStringList& columns,
                   const std::function<QString(int)>& cell);

}  // namespace listview
}  // namespace zantry
