/*
 * Describes the ribbon's contents as constant data. Arrays of command ids are gathered into
 * controls, controls into groups and groups into tabs, each level referring to the one below
 * through a span. A span owns nothing, so the arrays stand at namespace scope, where they last as
 * long as the program, and an array has to come before the one that refers to it: the code reads
 * from the smallest part up to the tabs. The functions at the end hand out read-only access to the
 * result.
 */
#include "ui/ribbon/RibbonLayout.h"

#include <array>

#include "core/Translation.h"

namespace zantry {

namespace {

using I = CommandId;
using K = RibbonControl::Kind;

// Sending the window to the tray, the web pages and the themes belong to the frame; a command
// nobody carries out is left off the ribbon.
constexpr I kSendToTray = I(1430);
// These ids are plain numbers cast to CommandId rather than named enumerators, so the compiler
// cannot tell a mistyped number from the intended command.
constexpr I kFacebookPage = I(2280);
constexpr I kTwitterFollow = I(2281);
constexpr I kExtras = I(2113);
constexpr I kKnowledgeBase = I(2114);
constexpr I kHomePage = I(2112);
constexpr I kSpecialOffers = I(2352);

// A control takes its commands as a span, so even a single command needs an array to point at. The
// array sizes are deduced, and adding an id here needs no count changed elsewhere.
constexpr std::array kNew = {I::New};
constexpr std::array kOpen = {I::Open};
constexpr std::array kSave = {I::Save, I::SaveAs};
constexpr std::array kFind = {I::Find};
constexpr std::array kAdd = {I::AddDomains};
constexpr std::array kImport = {I::Import};
constexpr std::array kFilters = {I::FilterSetup};
constexpr std::array kPostProc = {I::PostFilterSetup};
constexpr std::array kRunFilter = {I::RunFilter};
constexpr std::array kBatchFilter = {I::RunBatchFilter};
constexpr std::array kWordSplit = {I::SplitIntoWords};
constexpr std::array kMisspell = {I::Misspell};
constexpr std::array kWatch = {I::WatchLookalikes};
constexpr std::array kLowercase = {I::Lowercase};
constexpr std::array kLowercaseCaption = {ZANTRY_TR_NOOP("Lower -case")};
constexpr std::array kSpaces = {I::RemoveSpaces, I::SpacesToHyphens, I::RemoveHyphens};
constexpr std::array kClone = {I::DuplicateList};
constexpr std::array kCompare = {I::CompareLists};
constexpr std::array kDeletes = {I::DeleteAll, I::DeleteSelected, I::RemoveDuplicates};
// Captions pair with ids by position: the two nullptr entries leave DeleteAll and DeleteSelected
// their short labels, and the third renames RemoveDuplicates. A change in the order of kDeletes
// must be repeated here. The element type is written out because it cannot be deduced from a mix
// of nullptr and string literals.
constexpr std::array<const char*, 3> kDeletesCaptions = {nullptr, nullptr,
                                                         ZANTRY_TR_NOOP("Delete Duplicates")};
constexpr std::array kRemoveList = {I::RemoveList};
constexpr std::array kExport = {I::ExportList, I::ExportSource, I::ExportAllCsv,
                                I::ExportSelectedCsv};
constexpr std::array kSwitches = {I::NewListOnRun, I::AllowWords, I::AllowIdn};
// The colour-scheme dialog, which also leads back to the menu bar, with the themes below it.
constexpr std::array kThemes = {I::Themes,        I::BlueTheme,     I::SilverTheme,
                                I::BlackTheme,    I::AquaTheme,     I::LightBlueTheme,
                                I::SolitudeTheme, I::DarkGrayTheme, I::ModernWhiteTheme};
constexpr std::array kMisc = {kSpecialOffers};
// The caption belongs to the control, not to the command, so I::Find can carry this text on the
// dictionary tab and its short label on the first tab.
constexpr std::array kFindHighlightCaption = {ZANTRY_TR_NOOP("Find && Highlight")};
constexpr std::array kDictionaryPane = {I::Dictionary};
constexpr std::array kDictionaryTools = {I::ViewAcronyms, I::EditDictionary, I::SetupDictionaries};
// Stands in an array of its own because kDictionaryTools already fills the three rows a stack can
// hold.
constexpr std::array kSplitPhrases = {I::CustomizeWordSplit};

constexpr std::array kFileGroup = {RibbonControl{K::Large, kNew}, RibbonControl{K::Large, kOpen},
                                   RibbonControl{K::Split, kSave}};
constexpr std::array kFindGroup = {RibbonControl{K::Large, kFind}};
constexpr std::array kInputGroup = {RibbonControl{K::Large, kAdd},
                                    RibbonControl{K::Large, kImport}};
constexpr std::array kFilterGroup = {RibbonControl{K::Large, kFilters},
                                     RibbonControl{K::Large, kPostProc}};
// Six large buttons and one stack of three give nine commands in seven controls.
constexpr std::array kRunGroup = {
    RibbonControl{K::Large, kRunFilter}, RibbonControl{K::Large, kBatchFilter},
    RibbonControl{K::Large, kWordSplit}, RibbonControl{K::Large, kMisspell},
    RibbonControl{K::Large, kWatch},     RibbonControl{K::Large, kLowercase, kLowercaseCaption},
    RibbonControl{K::Stack, kSpaces}};
constexpr std::array kDeleteGroup = {
    RibbonControl{K::Large, kClone}, RibbonControl{K::Large, kCompare},
    RibbonControl{K::Stack, kDeletes, kDeletesCaptions}, RibbonControl{K::Large, kRemoveList}};
constexpr std::array kExportGroup = {RibbonControl{K::Split, kExport}};
constexpr std::array kOptionsGroup = {RibbonControl{K::Checks, kSwitches},
                                      RibbonControl{K::Split, kThemes}};
constexpr std::array kMiscGroup = {RibbonControl{K::Large, kMisc}};

constexpr std::array kDictionaryFindGroup = {RibbonControl{K::Large, kFind, kFindHighlightCaption}};
// The dictionary commands without a picture of their own stand small beside the pane's button.
constexpr std::array kDictionaryViewGroup = {RibbonControl{K::Large, kDictionaryPane},
                                             RibbonControl{K::Stack, kDictionaryTools},
                                             RibbonControl{K::Stack, kSplitPhrases}};

// The order here is the order of the groups within the tab. Groups refer to their controls by
// span, so a control added to a group's array above shows up without a change here.
constexpr std::array kZantryGroups = {
    RibbonGroupDef{ZANTRY_TR_NOOP("File"), kFileGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Find"), kFindGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Input"), kInputGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Filter Setup"), kFilterGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Run"), kRunGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Delete/Clone"), kDeleteGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Export"), kExportGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Options"), kOptionsGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("Misc"), kMiscGroup},
};
constexpr std::array kDictionaryGroups = {
    RibbonGroupDef{ZANTRY_TR_NOOP("Find"), kDictionaryFindGroup},
    RibbonGroupDef{ZANTRY_TR_NOOP("View"), kDictionaryViewGroup},
};

// The view goes with the tab: selecting a tab also decides what the client area shows, so a new
// tab has to name one of the RibbonTabView values.
constexpr std::array kTabs = {
    RibbonTabDef{ZANTRY_TR_NOOP("Zantry"), RibbonTabView::DomainLists, kZantryGroups},
    RibbonTabDef{ZANTRY_TR_NOOP("Dictionaries"), RibbonTabView::Dictionary, kDictionaryGroups},
};

constexpr std::array kEdge = {kFacebookPage,  kTwitterFollow, kSendToTray, kExtras,
                              kKnowledgeBase, kHomePage,      I::About};

}  // namespace

// The span points at static data, so a caller may keep it, and the captions and ids reached
// through it, for the whole run.
std::span<const RibbonTabDef> ribbonTabs() {
    return kTabs;
}

std::span<const CommandId> ribbonEdgeCommands() {
    return kEdge;
}

// The same constant also stands in kEdge, which keeps the menu item and the edge command on one
// number.
CommandId ribbonAppMenuExtra() {
    return kSendToTray;
}

}  // namespace zantry
