/*
 * Checks the editable catalog of drop lists, whose entries are stored as "name;URL;file name"
 * lines in the settings. Opening merges the stored lines with the 40 built-in ones in memory;
 * adding, updating, deleting or accepting then writes the list back. Tests usually put lines into
 * the settings, open the catalog, act through the selected row and the edit fields, and compare
 * the rows, the stored lines and the messages shown. Rows and entries are separate lists, since a
 * malformed entry has no row.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "import/DownloadedFileImport.h"
#include "import/DropListCatalog.h"
#include "support/ScriptedInteraction.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedInteraction;

const QString kSection = u"Settings"_s;

// The settings and the interaction are declared before the catalog because members are built in
// that order and the catalog is constructed from both.
class DropListCatalogTest : public ::testing::Test {
protected:
    // Has to run before opened(), which reads these keys. The count decides how many DL entries
    // are valid, so it is written along with them.
    void store(const QStringList& entries) {
        settings.writeSettingInt(kSection, u"Drop List URL Count"_s, qint32(entries.size()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            settings.writeSettingString(kSection, u"DL-%1"_s.arg(i), entries[i]);
        }
    }
    // A count that was never saved reads as -1 and gives an empty list. A counted entry whose key
    // is missing shows up as "<absent>" instead of passing for an empty line.
    QStringList stored() const {
        QStringList out;
        const qint32 count = settings.getSettingInt(kSection, u"Drop List URL Count"_s, -1);
        for (qint32 i = 0; i < count; ++i) {
            out.append(settings.getSettingString(kSection, u"DL-%1"_s.arg(i), u"<absent>"_s));
        }
        return out;
    }
    // Calling it again on the same catalog stands for the next opening of the dialog, because the
    // settings keep their contents in between.
    DropListCatalog& opened() {
        catalog.open();
        return catalog;
    }

    MemorySettingsStore settings;
    ScriptedInteraction ui;
    DropListCatalog catalog{settings, ui};
};

TEST_F(DropListCatalogTest, FirstOpeningListsTheBuiltInCatalog) {
    const QStringList builtIn = DropListCatalog::builtInLines();
    ASSERT_EQ(builtIn.size(), 40);
    QStringList fileNames;
    for (qsizetype i = 0; i < builtIn.size(); ++i) {
        SCOPED_TRACE(builtIn[i].toStdString());
        const std::optional<DropListEntry> e = DropListCatalog::parse(builtIn[i]);
        ASSERT_TRUE(e);
        const bool plainHttp = i == 31 || i == 36 || i == 37;
        EXPECT_TRUE(e->url.startsWith(plainHttp ? u"http://" : u"https://"));
        EXPECT_TRUE(isPlainFileName(e->fileName));
        // Compared in lower case because the catalog treats file names that differ only in case as
        // a clash.
        fileNames.append(e->fileName.toLower());
    }
    fileNames.removeDuplicates();
    EXPECT_EQ(fileNames.size(), 40);

    opened();
    EXPECT_EQ(catalog.entries(), builtIn);
    ASSERT_EQ(catalog.rows().size(), 40);
    EXPECT_EQ(catalog.rows()[0], u"SnapNames Available Soon - 01");
    EXPECT_EQ(catalog.rows()[4], u"SnapNames Available Soon - 05");
    EXPECT_EQ(catalog.rows()[29], u"SnapNames SnapNamesExclusive Seller Domains - Full");
    EXPECT_EQ(catalog.rows()[31], u"Pool.com Pending Delete");
    EXPECT_EQ(catalog.rows()[39], u"Hexonet Pending Delete");
    EXPECT_EQ(DropListCatalog::parse(builtIn[7])->fileName, u"snpexpiringexlusivelist.zip");
    EXPECT_EQ(DropListCatalog::parse(builtIn[13])->fileName, u"snpexpingexclusive5list.zip");
    EXPECT_EQ(catalog.selectedRow(), 0);
    EXPECT_EQ(catalog.fields(), *DropListCatalog::parse(builtIn[0]));
    EXPECT_TRUE(catalog.downloadEnabled());
}

TEST_F(DropListCatalogTest, OpeningDropsRetiredStoredEntriesAndAppendsMissingBuiltIns) {
    const QStringList builtIn = DropListCatalog::builtInLines();
    const QString mine = u"Mine;https://example.com/mine.zip;mine.zip"_s;
    // Two of these seven lines survive: the user's own, and the upper-case built-in, which counts
    // as present and keeps its stored spelling. Entry 33, the ftp line, the two blank ones and the
    // last line are dropped.
    store({mine, builtIn[1].toUpper(), builtIn[33], u"Old;ftp://example.com/f.zip;f.zip"_s,
           u"   "_s, QString(), u"My GoDaddy;https://example.net/g.zip;g.zip"_s});
    opened();

    QStringList expected{mine, builtIn[1].toUpper()};
    // Built-ins not already present follow in catalog order, entry 33 among them, so there are 2 +
    // 39 = 41 rows.
    for (qsizetype i = 0; i < builtIn.size(); ++i) {
        if (i != 1) {
            expected.append(builtIn[i]);
        }
    }
    EXPECT_EQ(catalog.entries(), expected);
    EXPECT_EQ(catalog.rows()[0], u"Mine");
    EXPECT_EQ(catalog.rows().size(), 41);
}

TEST_F(DropListCatalogTest, SelectionComesBackWhenInRange) {
    // With 40 rows the last valid index is 39; 40 and -1 fall back to the first row.
    const std::pair<qint32, int> cases[] = {{5, 5}, {39, 39}, {40, 0}, {-1, 0}};
    for (const auto& [stored, row] : cases) {
        settings.writeSettingInt(kSection, u"Import List Selection"_s, stored);
        EXPECT_EQ(opened().selectedRow(), row) << stored;
    }
    catalog.select(7);
    catalog.storeSelection();
    EXPECT_EQ(settings.getSettingInt(kSection, u"Import List Selection"_s, -2), 7);
}

TEST_F(DropListCatalogTest, DeletingABuiltInLastsUntilTheNextOpening) {
    const QStringList builtIn = DropListCatalog::builtInLines();
    opened().select(5);
    catalog.deleteSelected();
    // The selection moves to the row before the deleted one, and stays at 0 when the first row
    // goes. The whole remaining list is saved, even though nothing was stored before.
    EXPECT_EQ(catalog.selectedRow(), 4);
    EXPECT_EQ(catalog.fields(), *DropListCatalog::parse(builtIn[4]));
    EXPECT_EQ(stored().size(), 39);
    EXPECT_FALSE(stored().contains(builtIn[5]));

    catalog.select(0);
    catalog.deleteSelected();
    EXPECT_EQ(catalog.selectedRow(), 0);
    EXPECT_EQ(catalog.rows()[0], u"SnapNames Available Soon - 02");

    // The two deletions leave 38 stored lines, and opening drops two more, leaving 36. The four
    // missing built-ins are appended from index 36 on, in catalog order rather than at their old
    // places.
    opened();
    EXPECT_EQ(catalog.rows().size(), 40);
    // The stored GoDaddy entries were dropped too and come back from the catalog with them.
    EXPECT_EQ(catalog.entries().mid(36),
              (QStringList{builtIn[0], builtIn[5], builtIn[33], builtIn[34]}));
}

TEST_F(DropListCatalogTest, ClashesAreFoundInOrderIgnoringCase) {
    store(
        {u"Alpha;https://a.example/list.zip;a.zip"_s, u"Beta;https://b.example/list.zip;b.zip"_s});
    opened();
    struct Case {
        DropListEntry entry;
        QString message;
    };
    // The first case clashes in both URL and name and reports the URL, so that is checked first.
    // The message quotes the stored spelling 'Alpha', not the typed 'alpha'.
    const Case cases[] = {
        {{u"alpha"_s, u"HTTPS://A.EXAMPLE/LIST.ZIP"_s, u"n.zip"_s},
         u"This URL is already in the list for 'Alpha'."_s},
        {{u"BETA"_s, u"https://n.example/"_s, u"n.zip"_s}, u"This Name is already in the list."_s},
        {{u"New"_s, u"https://n.example/"_s, u"B.ZIP"_s},
         u"This Filename is already in the list for 'Beta'."_s},
    };
    for (const Case& c : cases) {
        catalog.setFields(c.entry);
        catalog.addNew();
    }
    ASSERT_EQ(ui.messages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui.messages[i], cases[i].message);
    }
    // The 2 stored entries and the 40 built-ins; no clashing entry was added.
    EXPECT_EQ(catalog.entries().size(), 42);
}

TEST_F(DropListCatalogTest, AddNewAppendsSelectsAndSaves) {
    opened();
    const qsizetype before = catalog.entries().size();
    const DropListEntry fields{u"Mine"_s, u"https://example.com/m.zip"_s, u"m.zip"_s};
    for (int empty = 0; empty < 3; ++empty) {
        // The conditional below yields the field itself, not a copy, so clear() empties it inside
        // partial: the name on pass 0, the URL on pass 1 and the file name on pass 2.
        DropListEntry partial = fields;
        (empty == 0 ? partial.name : empty == 1 ? partial.url : partial.fileName).clear();
        catalog.setFields(partial);
        catalog.addNew();
    }
    EXPECT_EQ(catalog.entries().size(), before);
    // Holds for the opening too: merging in the built-ins writes nothing until the user changes or
    // accepts something.
    EXPECT_EQ(settings.size(), 0);
    EXPECT_TRUE(ui.messages.isEmpty());

    catalog.setFields(fields);
    catalog.addNew();
    EXPECT_EQ(catalog.rows().last(), u"Mine");
    EXPECT_EQ(catalog.selectedRow(), catalog.rows().size() - 1);
    // The first save writes the merged list in full, built-ins included, and not just the new
    // entry.
    EXPECT_EQ(stored().size(), before + 1);
    EXPECT_EQ(stored().last(), u"Mine;https://example.com/m.zip;m.zip");
}

TEST_F(DropListCatalogTest, UpdateCurrentReplacesTheSelectedEntryOnly) {
    store({u"Alpha;https://a.example/;a.zip"_s, u"Beta;https://b.example/;b.zip"_s});
    opened().select(1);
    catalog.setFields({u"Beta"_s, u"https://b.example/new"_s, u"B.zip"_s});  // itself: no clash
    catalog.updateCurrent();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(stored()[1], u"Beta;https://b.example/new;B.zip");
    EXPECT_EQ(catalog.selectedRow(), 1);

    // This file name belongs to the other entry, so the update is refused and the stored line
    // stays as the previous update left it.
    catalog.setFields({u"Beta"_s, u"https://b.example/new"_s, u"a.zip"_s});
    catalog.updateCurrent();
    EXPECT_EQ(ui.messages, QStringList{u"This Filename is already in the list for 'Alpha'."_s});
    EXPECT_EQ(stored()[1], u"Beta;https://b.example/new;B.zip");

    // Gamma clashes with nothing, so the missing selection alone has to stop this update.
    catalog.select(-1);
    catalog.setFields({u"Gamma"_s, u"https://g.example/"_s, u"g.zip"_s});
    catalog.updateCurrent();
    EXPECT_FALSE(catalog.entries().join(u'\n').contains(u"Gamma"));
}

TEST_F(DropListCatalogTest, FieldsThatCannotMakeASafeEntryAreRefused) {
    // Separators, a drive prefix, dot names, a double dot inside a name and a blank name are all
    // refused. Blank means spaces here; an empty field makes addNew do nothing and stay silent.
    const QString badFileNames[] = {u"../x.zip"_s, u"a/b.zip"_s,  u"a\\b.zip"_s, u".."_s, u"."_s,
                                    u"C:x.zip"_s,  u"/abs.zip"_s, u"x..zip"_s,   u"  "_s};
    // A selected row is needed so that updateCurrent has an entry it could overwrite.
    opened().select(0);
    const QStringList entries = catalog.entries();
    for (const QString& name : badFileNames) {
        catalog.setFields({u"Mine"_s, u"https://example.com/"_s, name});
        catalog.addNew();
        catalog.updateCurrent();
    }
    // A semicolon separates the fields of a stored line, so one inside the name would be read back
    // as an extra field.
    catalog.setFields({u"Mine;x"_s, u"https://example.com/"_s, u"m.zip"_s});
    catalog.addNew();
    catalog.setFields({u"  "_s, u"https://example.com/"_s, u"m.zip"_s});
    catalog.addNew();

    EXPECT_EQ(catalog.entries(), entries);
    EXPECT_EQ(settings.size(), 0);
    // Nine file names refused by two calls each give 18 messages, and the two bad names after them
    // make 20.
    ASSERT_EQ(ui.messages.size(), qsizetype(2 * std::size(badFileNames) + 2));
    EXPECT_EQ(ui.messages.first(), translated(kNotPlainFileName));
    EXPECT_EQ(ui.messages.last(), translated(DropListCatalog::kNotOneEntry));

    EXPECT_TRUE(downloadTarget(u"/data/"_s, u"../x.zip"_s).isEmpty());
    // The spaces around the name are dropped, and the separator missing after "/data" is supplied.
    EXPECT_EQ(downloadTarget(u"/data"_s, u" list.zip "_s), u"/data/downloads/list.zip");
}

TEST_F(DropListCatalogTest, RowsKeepToTheirEntriesPastAMalformedOne) {
    // The middle line stays in the entries but gets no row, so row 1 is entry 2.
    store({u"Alpha;https://a.example/;a.zip"_s, u"no fields here"_s,
           u"Beta;https://b.example/;b.zip"_s});
    opened();
    EXPECT_EQ(catalog.rows().mid(0, 2), (QStringList{u"Alpha"_s, u"Beta"_s}));
    catalog.select(1);
    EXPECT_EQ(catalog.fields().name, u"Beta");
    // Using the row number as the entry index would delete the malformed line and leave Beta in
    // place.
    catalog.deleteSelected();
    EXPECT_EQ(stored().mid(0, 2),
              (QStringList{u"Alpha;https://a.example/;a.zip"_s, u"no fields here"_s}));
    EXPECT_EQ(catalog.fields().name, u"Alpha");
}

TEST_F(DropListCatalogTest, OkWhileDownloadingStaysOpen) {
    opened().select(3);
    // False means the dialog must stay open. The selection and the list are saved all the same, so
    // the refusal loses nothing the user has set.
    EXPECT_FALSE(catalog.accept(true));
    EXPECT_EQ(ui.messages, QStringList{u"Download in progress!"_s});
    EXPECT_EQ(settings.getSettingInt(kSection, u"Import List Selection"_s, -1), 3);
    EXPECT_EQ(stored().size(), 40);
    EXPECT_TRUE(catalog.accept(false));
}

}  // namespace
}  // namespace zantry
