/*
 * Runs a fixed series of settings commands against one temporary ini file and checks each exit
 * status and output. The steps depend on their order, since values written by one are read back by
 * later ones through the file.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/CliApp.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

TEST(SettingsCommand, GetAndSetKeepKindsAndIgnoreCase) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"zantry.ini"_s);
    const QStringList s{u"--settings"_s, ini, u"settings"_s};
    struct Step {
        QStringList args;
        int status;
        QByteArray out;
    };
    // Run Count starts unset and reads as 0, is set to 41, then is found again under differently
    // cased names. Rows with status 2 are refused and print nothing to standard output. In the
    // last set, "--" ends the options, so -5 is taken as the value while --int before it still
    // applies.
    const Step steps[] = {
        {{u"get"_s, u"Settings"_s, u"Run Count"_s, u"--int"_s}, 0, "0\n"},
        {{u"set"_s, u"Settings"_s, u"Run Count"_s, u"41"_s, u"--int"_s}, 0, ""},
        {{u"get"_s, u"SETTINGS"_s, u"run count"_s, u"--int"_s}, 0, "41\n"},
        // An integer reads as the default through the string accessor.
        {{u"get"_s, u"Settings"_s, u"Run Count"_s}, 0, "\n"},
        {{u"set"_s, u"Settings"_s, u"Data Directory"_s, u"/tmp/z data"_s}, 0, ""},
        {{u"get"_s, u"settings"_s, u"data directory"_s}, 0, "/tmp/z data\n"},
        {{u"set"_s, u"Settings"_s, u"Run Count"_s, u"many"_s, u"--int"_s}, 2, ""},
        {{u"get"_s, u"Settings"_s}, 2, ""},
        {{u"erase"_s, u"Settings"_s, u"Run Count"_s}, 2, ""},
        // The store keeps nothing under these names; saying so beats a silent success.
        {{u"set"_s, u"Settings/Sub"_s, u"Key"_s, u"v"_s}, 2, ""},
        {{u"set"_s, u"Settings"_s, u"Back\\slash"_s, u"v"_s}, 2, ""},
        {{u"set"_s, u"Settings"_s, u""_s, u"v"_s}, 2, ""},
        // A value that looks like an option goes after "--".
        {{u"set"_s, u"Settings"_s, u"Run Count"_s, u"--int"_s, u"--"_s, u"-5"_s}, 0, ""},
        {{u"get"_s, u"Settings"_s, u"Run Count"_s, u"--int"_s}, 0, "-5\n"},
    };
    for (const Step& step : steps) {
        const CliRun r = runCli(s + step.args);
        EXPECT_EQ(r.status, step.status) << step.args.join(u' ').toStdString();
        EXPECT_EQ(r.out, step.out) << step.args.join(u' ').toStdString();
    }
    // Shows that the values went to the file named by --settings.
    EXPECT_TRUE(QFile::exists(ini));
}

}  // namespace
}  // namespace zantry::cli
