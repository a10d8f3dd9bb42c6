#pragma once

namespace zantry {

// Every command of the program. The numbers are kept as they always were: stored toolbar
// layouts and project files written by older versions may carry them. CommandTable.cpp holds
// each command's texts, shortcut, icon and enabling rule.
enum class CommandId : int {
    None = 0,  // a separator in menu and toolbar layouts

    // Project
    New = 57600,
    Open = 57601,
    Save = 57603,
    SaveAs = 57604,
    Exit = 57665,

    // Lists
    AddDomains = 32771,
    Import = 32772,
    DuplicateList = 32794,
    ExportList = 32776,
    ExportSource = 32807,
    Lowercase = 32801,
    RemoveSpaces = 32802,
    SpacesToHyphens = 32804,
    RemoveHyphens = 32805,
    RemoveDuplicates = 2122,
    DeleteAll = 32800,
    DeleteSelected = 32777,
    RemoveList = 32778,
    CompareLists = 2400,
    TableFont = 32815,
    EditTlds = 32787,

    // Filters
    FilterSetup = 32773,
    PostFilterSetup = 32774,
    RunFilter = 32775,
    RunBatchFilter = 32816,

    // Words and misspellings
    SplitIntoWords = 32788,
    Misspell = 32817,
    WatchLookalikes = 2410,
    Dictionary = 32790,
    ViewAcronyms = 32791,
    FindInDictionary = 32812,
    CopySelectedDictionaryRows = 32813,
    CopyAllDictionaryRows = 32814,
    EditDictionary = 32792,
    SetupDictionaries = 32793,
    CustomizeWordSplit = 32795,
    Themes = 32808,

    // Switches
    NewListOnRun = 32779,
    AllowWords = 32782,
    AllowIdn = 32783,

    // The domain list view
    Find = 57636,
    CopySelection = 2240,
    CopyAllRows = 2241,
    OpenInBrowser = 1453,
    SelectHighlighted = 32803,
    SortOnSplitStatus = 32806,

    // The generic list control and its header menu
    CopyAll = 1454,
    CopySelected = 1455,
    SelectColumnsCopyAll = 1465,
    SelectColumnsCopySelected = 1466,
    ExportAllCsv = 2159,
    ExportSelectedCsv = 2163,
    SelectAll = 1456,
    UnselectAll = 1457,
    InvertSelection = 1458,
    DeleteSelectedRows = 1459,
    ColorsAndFonts = 1421,
    SetupColumns = 1452,
    SortAscending = 9325,
    SortDescending = 9326,
    AlignLeft = 9327,
    AlignCenter = 9328,
    AlignRight = 9329,

    // The frame
    DropListsHelp = 32784,
    About = 57664,
    SendToTray = 1430,
    RestoreWindow = 401,
    TrayExit = 1431,
    LogoPane = 2115,

    // Visual themes; "Visual Theme" stores the number
    BlueTheme = 2353,
    BlackTheme = 2354,
    SilverTheme = 2355,
    AquaTheme = 2356,
    LightBlueTheme = 2357,
    DarkGrayTheme = 2358,
    SolitudeTheme = 2359,
    ModernWhiteTheme = 2360,

    // Pages of the program's web site
    HomePage = 2112,
    Extras = 2113,
    KnowledgeBase = 2114,
    Share = 2279,
    FacebookPage = 2280,
    TwitterFollow = 2281,
    RssFeeds = 2282,
    SpecialOffers = 2352,
    ToolbarLabels = 59500,
    LargeButtons = 59501,

    // The list tabs
    NextList = 32822,
    PreviousList = 32823,
    // Posted by the document, carried out after the current operation
    EnsureList = 32780,
    RebuildTabs = 32781,
};

}  // namespace zantry
