/*
 * Holds the fixed table of the program's commands and answers lookups in it. Each entry pairs a
 * command id with its untranslated texts, shortcut, icon name and the rules for enabling and check
 * marks; the rules are only named here, and other code evaluates them. The table is built at
 * compile time and never changes, so spans, pointers and references handed out stay valid for the
 * whole run. A caller first gets an entry, by number, by id or by walking the table, then passes
 * it to a text function, which translates on each call. Tooltips carry two texts in one string,
 * split only after translation.
 */
#include "commands/CommandTable.h"

#include <QStringView>

#include <array>

#include "core/Translation.h"

namespace zantry {

namespace {

using E = EnableRule;
using C = CheckRule;
using I = CommandId;

// Marks a literal for translation and leaves the table holding the source text, since a constexpr
// table cannot hold text looked up at run time. The short name is undefined again right after the
// table so that it does not reach later code. Shortcuts and icon names stay unmarked because they
// are not shown as prose.
#define T(text) ZANTRY_TR_NOOP(text)

// The shape in which a table row is written. The fields are filled by position and the later ones
// have defaults, so a row stops after the last value it needs: RestoreWindow gives just its menu
// text and gets empty strings, Always and None for the rest. Inserting or reordering fields here
// would shift the values of the existing rows.
struct Row {
    // The one field without a default: left out, it would be a null pointer, so a command without
    // a menu text gives "" instead.
    const char* menu;
    // Several shortcuts for one command stand in one string, separated by "; ", as in
    // "Ctrl+PgDown; Ctrl+Tab" for NextList.
    const char* keys = "";
    // Long prompt, line feed, short label, in that order; shortLabel() and longPrompt() take it
    // apart.
    const char* tip = "";
    const char* icon = "";
    // A row that names no rule is always enabled, so a command that needs entries, a selection or
    // a second list has to say so.
    E enable = E::Always;
    C check = C::None;
    // Comes last because few rows need it; a row that does must also spell out the enable and
    // check rules before it, as RemoveSpaces does with HasEntries and None. The default is "" and
    // not null because altMenuText() reads its first character.
    const char* alt = "";
};

// Rearranges a Row into the field order of CommandInfo, where the alternative text comes before
// the icon. Both are plain character pointers, so swapping them would still compile and would show
// an icon name as menu text.
constexpr CommandInfo row(I id, Row r) {
    return CommandInfo{id, r.menu, r.keys, r.tip, r.alt, r.icon, r.enable, r.check};
}

// The array's size is deduced from the rows, so adding a command takes just a new row. The order
// of the rows is the order commandTable() presents, not that of the id numbers. Each id should
// appear once: findCommand() stops at the first match, so a second row with the same id would
// never be found by lookup.
constexpr std::array kCommands{
    row(I::New, {T("&New"), "Ctrl+N", T("Create a new document\nNew"), "new"}),
    row(I::Open, {T("&Open..."), "Ctrl+O", T("Open an existing document\nOpen"), "open"}),
    row(I::Save, {T("&Save"), "Ctrl+S", T("Save the active document\nSave"), "save"}),
    row(I::SaveAs,
        {T("Save &As..."), "", T("Save the active document with a new name\nSave As"), "save-as"}),
    row(I::Exit,
        {T("E&xit"), "", T("Quit the application; prompts to save documents\nExit"), "exit"}),
    row(I::AddDomains, {T("&Add Domain List..."), "Ctrl+A", T("Add to domain list\nAdd"), "add"}),
    row(I::Import,
        {T("&Import Domain List..."), "Ctrl+I", T("Import into domain list\nImport"), "import"}),
    row(I::FilterSetup,
        {T("&Filter Setup..."), "", T("Setup filters for the domain list\nFilters"), "filters"}),
    row(I::PostFilterSetup, {T("&Post Filter Setup..."), "",
                             T("Setup post-filter processing\nPost Proc"), "post-proc"}),
    row(I::RunFilter, {T("&Run Filter"), "", T("Run the domain filter\nRun Filter"), "run-filter",
                       E::HasEntries}),
    row(I::RunBatchFilter,
        {T("Run &Batch Filter"), "", T("Run the batch filter\nBatch Filter"), "batch-filter"}),
    row(I::SplitIntoWords, {T("Split into &Words"), "", T("Split into Words\nWord Split"),
                            "word-split", E::HasEntries}),
    row(I::Misspell, {T("&Misspell Generator"), "", T("Misspelling Generator\nMisspell"),
                      "misspell", E::HasEntries}),
    row(I::WatchLookalikes,
        {T("Watch for Loo&k-alikes..."), "",
         T("Find the names of the list that imitate your brands\nWatch"), "watch", E::HasEntries}),
    row(I::DuplicateList, {T("Du&plicate List"), "", T("Make a copy of the list\nClone List"),
                           "clone-list", E::HasEntries}),
    row(I::CompareLists,
        {T("&Compare Lists..."), "",
         T("Make a list of the names dropped, added or kept between two lists\nCompare"),
         "compare-lists", E::MoreThanOneList}),
    row(I::ExportList, {T("E&xport Domain List..."), "",
                        T("Export all domain names in list\nExport"), "export", E::HasEntries}),
    row(I::ExportSource,
        {"", "", T("Export original input rows that contain the domains in list\nExport Source"),
         "export-source", E::HasEntries}),
    row(I::NewListOnRun,
        {T("&New List on Filter Run"), "", T("Output Filtered Domains to a New List\nOutput New"),
         "new-list-on-run", E::Always, C::NewListOnRun}),
    row(I::AllowWords, {T("Allow &Words"), "", T("Allow regular words to be imported\nAllow Words"),
                        "allow-words", E::Always, C::AllowWords}),
    row(I::AllowIdn, {T("Allow &IDN"), "", T("Allow IDNs to be imported\nAllow IDN"), "allow-idn",
                      E::Always, C::AllowIdn}),
    row(I::Lowercase,
        {T("Convert to &Lowercase"), "", T("Convert all entries to lowercase\nLowercase"),
         "lowercase", E::HasEntries}),
    row(I::RemoveSpaces,
        {T("Remove all &Spaces"), "", T("Remove spaces from all entries\nRemove Spaces"),
         "remove-spaces", E::HasEntries, C::None, T("Remove All Spaces")}),
    row(I::SpacesToHyphens,
        {T("Replace Spaces with &Hyphens"), "", T("Replace Spaces with Hyphens\nInsert Hyphens"),
         "insert-hyphens", E::HasEntries}),
    row(I::RemoveHyphens, {T("&Remove Hyphens"), "", T("Remove All Hyphens\nRemove Hyphens"),
                           "remove-hyphens", E::HasEntries, C::None, T("Remove All Hyphens")}),
    row(I::RemoveDuplicates, {T("Delete D&uplicate Entries"), "",
                              T("Remove all the duplicate keywords from the list\nDuplicate"),
                              "duplicates", E::HasEntries, C::None, T("Remove Duplicates")}),
    row(I::DeleteAll,
        {T("Delete All &Entries"), "", T("Delete all the domain names in list\nDelete All"),
         "delete-all", E::HasEntries, C::None, T("Delete All")}),
    row(I::DeleteSelected,
        {T("&Delete Selected Entries"), "Del", T("Delete selected entries\nDelete"), "delete",
         E::HasSelection, C::None, T("Delete Selected")}),
    row(I::RemoveList, {T("Delete &Full List"), "", T("Remove the current domain list\nRemove"),
                        "remove-list", E::MoreThanOneList}),
    row(I::TableFont,
        {T("Setup Table &Font..."), "", "", "table-font", E::Always, C::None, T("Setup Font...")}),
    row(I::DropListsHelp,
        {T("&Domain Drop Lists..."), "", T("Domain drop lists\nDrop Lists"), "help"}),
    row(I::EditTlds, {"", "", T("Edit domain TLD list\nDomain TLDs")}),
    row(I::Dictionary, {T("&Dictionary"), "", T("View dictionary words\nDictionary"), "dictionary",
                        E::Always, C::DictionaryPaneShown}),
    // Always enabled: the check mark alone tells which list the pane shows.
    row(I::ViewAcronyms, {T("View &Acronyms"), "", T("View Acronym Dictionary\nView Acronyms"), "",
                          E::Always, C::ShowingAcronyms}),
    row(I::FindInDictionary, {T("&Find in Dictionary..."), "", "", "", E::DictionaryPaneShown}),
    row(I::CopySelectedDictionaryRows, {"", "", "", "", E::DictionaryPaneShown}),
    row(I::CopyAllDictionaryRows, {"", "", "", "", E::DictionaryPaneShown}),
    row(I::EditDictionary,
        {T("&Edit Dictionary..."), "", T("Edit dictionary words to ignore\nQuick Edit"), "",
         E::Always, C::None, T("Dictionary - Quick Editor")}),
    row(I::SetupDictionaries,
        {T("&Setup Dictionaries..."), "", T("Select the dictionaries to load\nDict. Setup"), "",
         E::Always, C::None, T("Dictionary Setup")}),
    row(I::CustomizeWordSplit, {T("&Customize Word Split..."), "",
                                T("Specify custom list of split phrases\nSplit Phrases"), "",
                                E::Always, C::None, T("Custom Split Phrases")}),
    row(I::Themes, {T("Setup &Colors && Theme"), "", T("Setup Colors & Theme\nThemes"), "themes"}),

    row(I::Find,
        {T("&Find..."), "Ctrl+F", T("Find a domain name in the list\nFind"), "find", E::ListView}),
    row(I::CopySelection,
        {T("&Copy Selection"), "Ctrl+C", T("Copy the selected domain names to the clipboard\nCopy"),
         "copy", E::ListView}),
    row(I::CopyAllRows, {T("Copy &All Rows"), "",
                         T("Copy all the domain names in the list to the clipboard\nCopy All"),
                         "copy", E::ListView}),
    row(I::OpenInBrowser,
        {T("&Open in Browser"), "", T("Open the selected domain name in the web browser\nBrowse"),
         "open-browser", E::ListView}),
    row(I::SelectHighlighted,
        {T("Select &Highlighted"), "",
         T("Select the names that could not be split into words\nSelect Highlighted"), "",
         E::ListView}),
    row(I::SortOnSplitStatus,
        {T("Sor&t on Word Split Status"), "",
         T("Put the names marked by word splitting first\nSort"), "sort", E::ListView}),
    row(I::SelectAll,
        {T("&Select All"), "", T("Select every entry\nSelect All"), "select-all", E::ListView}),
    row(I::UnselectAll,
        {T("&UnSelect All"), "", T("Clear the selection\nUnSelect All"), "", E::ListView}),
    row(I::InvertSelection,
        {T("&Invert Selection"), "", T("Invert the selection\nInvert"), "", E::ListView}),

    row(I::CopyAll, {"", "", "", "copy", E::ListControl}),
    row(I::CopySelected, {"", "", "", "copy", E::ListControl}),
    row(I::SelectColumnsCopyAll, {"", "", "", "", E::ListControl}),
    row(I::SelectColumnsCopySelected, {"", "", "", "", E::ListControl}),
    row(I::ExportAllCsv,
        {T("Export All To &CSV File..."), "",
         T("Export all the entries in the list to to a comma separated text file\nExport All To "
           "CSV File"),
         "", E::ListControl}),
    row(I::ExportSelectedCsv,
        {T("Export Selected To C&SV File..."), "",
         T("Export the selected entries in the list to a comma separated text file\nExport "
           "Selected To CSV File"),
         "", E::ListControl}),
    row(I::DeleteSelectedRows, {"", "", "", "", E::ListControl}),
    // "&&" shows one "&".
    row(I::ColorsAndFonts, {T("Colors && Fonts..."), "", "", "", E::ListControl}),
    row(I::SetupColumns,
        {T("Setup Columns..."), "", "", "", E::ListControl, C::None, T("Columns...")}),
    row(I::SortAscending, {T("Sort Ascending"), "", "", "", E::ListControl, C::SortDirection}),
    row(I::SortDescending, {T("Sort Descending"), "", "", "", E::ListControl, C::SortDirection}),
    row(I::AlignLeft, {T("Align Left"), "", "", "", E::ListControl}),
    row(I::AlignCenter, {T("Align Center"), "", "", "", E::ListControl}),
    row(I::AlignRight, {T("Align Right"), "", "", "", E::ListControl}),

    row(I::About, {T("&About Zantry Pro..."), "",
                   T("Display program information, version number and copyright\nAbout")}),
    row(I::SendToTray,
        {T("Send To &Tray"), "", T("Hide the window and show its icon in the tray\nSend To Tray")}),
    row(I::RestoreWindow, {T("&Restore Window...")}),
    row(I::TrayExit, {T("E&xit")}),
    row(I::LogoPane, {"", "", "", "app"}),
    // The themes' menu texts; the access keys are this program's own.
    row(I::BlueTheme, {T("&Blue Theme"), "", "", "", E::Always, C::VisualTheme}),
    row(I::SilverTheme, {T("&Silver Theme"), "", "", "", E::Always, C::VisualTheme}),
    row(I::BlackTheme, {T("Blac&k Theme"), "", "", "", E::Always, C::VisualTheme}),
    row(I::AquaTheme, {T("&Aqua Theme"), "", "", "", E::Always, C::VisualTheme}),
    row(I::LightBlueTheme, {T("&Light Blue"), "", "", "", E::Always, C::VisualTheme}),
    row(I::SolitudeTheme, {T("S&olitude"), "", "", "", E::Always, C::VisualTheme}),
    row(I::DarkGrayTheme, {T("&Dark Gray"), "", "", "", E::Always, C::VisualTheme}),
    row(I::ModernWhiteTheme, {T("&Modern White"), "", "", "", E::Always, C::VisualTheme}),
    row(I::HomePage,
        {T("&Home Page"), "", T("Open website home page in browser\nHome Page"), "home"}),
    row(I::KnowledgeBase,
        {T("&Knowledge Base"), "", T("Access online knowledge base\nKnowledge Base"), "help"}),
    row(I::Extras, {T("E&xtras..."), "",
                    T("Access additional tools and resources on our website (if available) using "
                      "your default web browser.\nExtras")}),
    row(I::Share, {T("&Share"), "", T("Share\nShare")}),
    row(I::FacebookPage, {T("&Facebook Page"), "", T("Facebook Page\nFacebook")}),
    row(I::TwitterFollow, {T("&Twitter Follow"), "", T("Twitter Follow\nTwitter")}),
    row(I::RssFeeds, {T("&RSS Feeds"), "", T("RSS Feeds\nRSS")}),
    row(I::SpecialOffers, {T("Special &Offers..."), "", T("Special Offers\nSpecial Offers")}),
    row(I::ToolbarLabels,
        {T("Toolbar &Labels"), "", T("Show the labels under the toolbar buttons\nLabels"), "",
         E::Always, C::ToolbarLabels}),
    row(I::LargeButtons,
        {T("Lar&ge Toolbar Buttons"), "", T("Show large toolbar buttons\nLarge Buttons"), "",
         E::Always, C::LargeButtons}),

    row(I::NextList, {T("&Next List"), "Ctrl+PgDown; Ctrl+Tab", T("Show the next list\nNext List"),
                      "", E::MoreThanOneList}),
    row(I::PreviousList, {T("&Previous List"), "Ctrl+PgUp; Ctrl+Shift+Tab",
                          T("Show the previous list\nPrevious List"), "", E::MoreThanOneList}),

    row(I::EnsureList, {"", "", "", "", E::Posted}),
    row(I::RebuildTabs, {"", "", "", "", E::Posted}),
};

#undef T

}  // namespace

// The span refers to the static array itself, so nothing is copied and callers may keep pointers
// to its entries.
std::span<const CommandInfo> commandTable() {
    return kCommands;
}

// Takes a plain int because a stored number need not match any command. The rows are not sorted by
// id, so the search goes through them one by one, comparing the ids as integers.
const CommandInfo* findCommand(int number) {
    for (const CommandInfo& c : kCommands) {
        if (int(c.id) == number) {
            return &c;
        }
    }
    // CommandId::None ends up here too, as no row carries it.
    return nullptr;
}

// Unlike findCommand(), this gives callers a reference they can use without a null check; an id
// with no row gets the blank entry below.
const CommandInfo& commandInfo(CommandId id) {
    // Static, because a reference to it is returned and must outlive the call. Its texts are
    // empty, and the Posted rule marks it as a command that is not offered to the user.
    static const CommandInfo kNone{CommandId::None, "", "", "", "", "", E::Posted, C::None};
    const CommandInfo* info = findCommand(int(id));
    return info ? *info : kNone;
}

// The & that marks the access key stays in the result, and "&&" stays doubled; turning them into
// an underline or a single "&" is left to whatever shows the menu.
QString menuText(const CommandInfo& info) {
    return translated(info.menuText);
}

// Tests the first character, not the pointer, so altText must not be null. RemoveSpaces gives
// "Remove All Spaces"; Lowercase has no alternative and falls back to "Convert to &Lowercase",
// with its access key mark.
QString altMenuText(const CommandInfo& info) {
    return translated(*info.altText ? info.altText : info.menuText);
}

// Translates the whole tooltip before splitting it, because the two parts were marked as one
// string. A translation therefore has to keep the line feed, or the label comes out empty.
QString shortLabel(const CommandInfo& info) {
    const QString tip = translated(info.tooltip);
    const qsizetype lf = tip.indexOf(u'\n');
    // With "Create a new document\nNew" the line feed is at index 21, so the text from index 22
    // on, "New", is returned. If the line feed is the last character, the start equals the length,
    // which sliced() accepts, and the label is empty.
    return lf < 0 ? QString() : tip.sliced(lf + 1);
}

// The counterpart of shortLabel(), splitting at the same first line feed, so the two results never
// overlap.
QString longPrompt(const CommandInfo& info) {
    const QString tip = translated(info.tooltip);
    const qsizetype lf = tip.indexOf(u'\n');
    // For "Create a new document\nNew" this keeps the first 21 characters, without the line feed.
    // A tooltip with no line feed counts entirely as prompt, whereas shortLabel() then returns
    // nothing.
    return lf < 0 ? tip : tip.first(lf);
}

}  // namespace zantry
