/*
 * Checks the order, the limit and the storage of the list of recent files. Saving and loading go
 * through a store in memory, under the keys File1 to File4, with File1 the most recent.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(RecentFileList, MostRecentFirstWithoutDuplicatesUpToFour) {
    RecentFileList list;
    // After four paths the list is d, c, b, a. Adding b again moves it to the front, e then pushes
    // out a, and the empty path is ignored.
    for (const QString& p : {u"/a"_s, u"/b"_s, u"/c"_s, u"/d"_s, u"/b"_s, u"/e"_s, QString()}) {
        list.add(p);
    }
    EXPECT_EQ(list.entries(), (QStringList{u"/e"_s, u"/b"_s, u"/d"_s, u"/c"_s}));
    EXPECT_EQ(list.first(), u"/e"_s);

    list.remove(u"/d"_s);
    list.remove(u"/missing"_s);
    EXPECT_EQ(list.entries(), (QStringList{u"/e"_s, u"/b"_s, u"/c"_s}));
}

TEST(RecentFileList, PathCaseMattersOnlyOnWindows) {
    RecentFileList list;
    list.add(u"/Data/P.zntl"_s);
    list.add(u"/data/p.zntl"_s);
#if defined(Q_OS_WIN)
    // The two spellings are one file here, and the later one replaces the earlier.
    EXPECT_EQ(list.entries(), QStringList{u"/data/p.zntl"_s});
#else
    EXPECT_EQ(list.entries().size(), 2);
#endif
}

TEST(RecentFileList, SavesFourKeysAndLoadsThemBack) {
    MemorySettingsStore settings;
    // A leftover in the last slot: save() must blank the slots it doesn't need, or this path would
    // come back on loading.
    settings.writeSettingString(u"Recent File List"_s, u"File4"_s, u"/stale"_s);
    RecentFileList list;
    list.add(u"/old.zntl"_s);
    list.add(u"/new.zntl"_s);
    list.save(settings);
    EXPECT_EQ(settings.getSettingString(u"recent file list"_s, u"file1"_s, QString()),
              u"/new.zntl"_s);
    EXPECT_EQ(settings.getSettingString(u"Recent File List"_s, u"File2"_s, QString()),
              u"/old.zntl"_s);
    // The default "x" tells a key written as empty from a key that is absent.
    EXPECT_EQ(settings.getSettingString(u"Recent File List"_s, u"File4"_s, u"x"_s), QString());

    settings.writeSettingString(u"Recent File List"_s, u"File3"_s, u"/third.zntl"_s);
    RecentFileList loaded;
    // load() replaces the entries already present, so this path must be gone afterwards.
    loaded.add(u"/replaced"_s);
    loaded.load(settings);
    EXPECT_EQ(loaded.entries(), (QStringList{u"/new.zntl"_s, u"/old.zntl"_s, u"/third.zntl"_s}));
}

}  // namespace
}  // namespace zantry
