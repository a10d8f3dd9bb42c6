#include <QDir>

#include <gtest/gtest.h>

#include "app/CommandLineOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(CommandLineOptions, OptionsAndTheProjectName) {
    // A relative name is made absolute, so that the recent-file list can reopen it from
    // anywhere.
    const auto here = [](const QString& name) { return QDir::current().absoluteFilePath(name); };
    struct Case {
        QStringList args;
        CommandLineOptions expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{u"/dlo"_s}, {false, false, true, {}}},
        {{u"-dlo"_s}, {false, false, true, {}}},
        {{u"/cbso"_s, u"-pso"_s}, {true, true, false, {}}},
        {{u"-init"_s}, {true, true, true, {}}},
        {{u"/init"_s, u"project.zntl"_s}, {true, true, true, here(u"project.zntl"_s)}},
        {{u"lists/../p3.zntl"_s}, {false, false, false, here(u"p3.zntl"_s)}},
        // Case-sensitive, and unknown switches are ignored rather than taken as files.
        {{u"/DLO"_s, u"-Init"_s, u"/p"_s, u"/Embedding"_s, u"--help"_s, u"-"_s}, {}},
        // The first file wins; options may come after it.
        {{u"a.zntl"_s, u"b.zntl"_s, u"-dlo"_s}, {false, false, true, here(u"a.zntl"_s)}},
        // Absolute paths start with '/' too.
        {{u"/home/me/lists.zntl"_s, u"/dlo"_s}, {false, false, true, u"/home/me/lists.zntl"_s}},
        {{u"/lists.zntl"_s}, {false, false, false, u"/lists.zntl"_s}},
        {{u"/home/me/dlo"_s}, {false, false, false, u"/home/me/dlo"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseCommandLine(c.args), c.expected) << c.args.join(u' ').toStdString();
    }
}

TEST(CommandLineOptions, ExistingTopLevelEntryIsAFile) {
    // A top-level name without a dot, such as /tmp, is only known to be a path by existing.
    const QStringList names = QDir::root().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto it = std::find_if(names.begin(), names.end(), [](const QString& n) {
        return !n.contains(u'.') && n != u"cbso"_s && n != u"pso"_s && n != u"dlo"_s &&
               n != u"init"_s;
    });
    if (it == names.end()) {
        GTEST_SKIP() << "no suitable entry in the root folder";
    }
    const QString path = u'/' + *it;
    EXPECT_EQ(parseCommandLine({path}).fileName, path);
    EXPECT_EQ(parseCommandLine({u'-' + *it}).fileName, QString());
}

}  // namespace
}  // namespace zantry
