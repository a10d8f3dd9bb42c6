/*
 * Checks the list of earlier inputs behind a text entry dialog, kept in the settings section named
 * after the dialog's title. load reads the entries and the text to show, submit decides whether OK
 * may close the dialog, and save puts the current text at the top and writes everything back. save
 * works without a preceding submit, which is how a cancelled dialog keeps its text.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "import/EntryHistory.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kSection = u"Enter the name"_s;

class EntryHistoryTest : public ::testing::Test {
protected:
    // Entries are numbered from 1 here, and Selection holds the text shown last, not an index.
    void store(const QStringList& entries, const QString& selection = QString()) {
        settings.writeSettingInt(kSection, u"Count"_s, qint32(entries.size()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            settings.writeSettingString(kSection, QString::number(i + 1), entries[i]);
        }
        settings.writeSettingString(kSection, u"Selection"_s, selection);
    }
    QStringList stored() const {
        QStringList out;
        const qint32 count = settings.getSettingInt(kSection, u"Count"_s, -1);
        for (qint32 i = 1; i <= count; ++i) {
            out.append(settings.getSettingString(kSection, QString::number(i), u"<absent>"_s));
        }
        return out;
    }

    MemorySettingsStore settings;
};

TEST_F(EntryHistoryTest, LoadsTrimmedNonEmptyEntriesAndTheShownText) {
    store({u" b.com "_s, QString(), u"c.com"_s, u"  "_s}, u"last"_s);
    EntryHistory box(settings);
    EXPECT_EQ(box.section(), kSection);
    box.load();
    EXPECT_EQ(box.entries(), (QStringList{u"b.com"_s, u"c.com"_s}));
    EXPECT_EQ(box.text(), u"last");
    // A text passed to load takes precedence over the stored Selection.
    box.load(u"given"_s);
    EXPECT_EQ(box.text(), u"given");

    // A titled dialog keeps its history apart.
    EntryHistory titled(settings, u"Find"_s);
    titled.load();
    EXPECT_EQ(titled.section(), u"Find");
    EXPECT_TRUE(titled.entries().isEmpty());
    EXPECT_TRUE(titled.text().isEmpty());
}

TEST_F(EntryHistoryTest, OkWithEmptyTextOrClearStaysOpen) {
    store({u"a.com"_s, u"b.com"_s, u"c.com"_s}, u"a.com"_s);
    EntryHistory box(settings);
    box.load();
    box.setText(u"   "_s);
    EXPECT_EQ(box.submit(), EntryHistory::Submit::StayOpen);
    EXPECT_EQ(box.entries().size(), 3);

    // The command is recognised after trimming. It empties the settings at once, before any call
    // to save.
    box.setText(u" <CLEAR> "_s);
    EXPECT_EQ(box.submit(), EntryHistory::Submit::StayOpen);
    EXPECT_TRUE(box.entries().isEmpty());
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(stored().isEmpty());  // Count 0
    // The old slot is overwritten with an empty string; a removed key would return "<absent>".
    EXPECT_EQ(settings.getSettingString(kSection, u"1"_s, u"<absent>"_s), QString());

    // Closing afterwards keeps it empty; nothing comes back on the next opening.
    box.save();
    EntryHistory again(settings);
    again.load();
    EXPECT_TRUE(again.entries().isEmpty());
    EXPECT_TRUE(again.text().isEmpty());
}

TEST_F(EntryHistoryTest, OkMovesAKnownTextToTheTopAndCloses) {
    store({u"a.com"_s, u"Example.COM"_s, u"c.com"_s});
    EntryHistory box(settings);
    box.load();
    // The match ignores case and outer blanks. The newly typed spelling replaces "Example.COM", so
    // the list still has three entries.
    box.setText(u"  example.com "_s);
    EXPECT_EQ(box.submit(), EntryHistory::Submit::Close);
    EXPECT_EQ(box.result(), u"example.com");
    box.save();
    const QStringList expected{u"example.com"_s, u"a.com"_s, u"c.com"_s};
    EXPECT_EQ(box.entries(), expected);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(settings.getSettingString(kSection, u"Selection"_s, QString()), u"example.com");
}

TEST_F(EntryHistoryTest, CancelStillSavesTheTypedText) {
    store({u"a.com"_s});
    EntryHistory box(settings);
    box.load();
    box.setText(u" typed.net"_s);
    box.save();
    EXPECT_EQ(stored(), (QStringList{u"typed.net"_s, u"a.com"_s}));
    EXPECT_EQ(settings.getSettingString(kSection, u"Selection"_s, QString()), u"typed.net");
}

TEST_F(EntryHistoryTest, HistoryHoldsAtMostOneHundredAndOneEntries) {
    EntryHistory box(settings);
    box.load();
    for (int i = 0; i < 150; ++i) {
        box.add(u"e%1"_s.arg(i));
    }
    // One more than kMaxEntries is kept: of e0 to e149 the newest 101 remain, e149 down to e49.
    EXPECT_EQ(box.entries().size(), EntryHistory::kMaxEntries + 1);
    EXPECT_EQ(box.entries().first(), u"e149");
    EXPECT_EQ(box.entries().last(), u"e49");
    // A known text moves up without dropping anything.
    box.add(u"E49"_s);
    EXPECT_EQ(box.entries().size(), EntryHistory::kMaxEntries + 1);
    EXPECT_EQ(box.entries().last(), u"e50");
}

}  // namespace
}  // namespace zantry
