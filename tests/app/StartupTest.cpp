/*
 * Checks the order of steps when the program starts: which document is made or opened, when the
 * window shows, whether the last project is reopened, and what is written to the settings. The
 * callbacks and the settings store append to one shared log, so a single comparison covers both
 * the steps and their order. Settings live in memory, and the project files in a temporary folder.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/Startup.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// A store that records its writes in the same log as the callbacks, so order shows.
class LoggingStore : public MemorySettingsStore {
public:
    // Keeps a reference, so the log must outlive the store.
    explicit LoggingStore(QStringList& log) : log_(log) {}
    void write(const QString& section, const QString& key, const Value& value) override {
        // Only the two types used here are handled: std::get throws for a value that is neither a
        // qint32 nor a QString.
        const QString text = std::holds_alternative<qint32>(value)
                                 ? QString::number(std::get<qint32>(value))
                                 : std::get<QString>(value);
        log_.append(u"write "_s + section + u'/' + key + u'=' + text);
        // The value is really stored too, so a later start on the same store reads what an earlier
        // one wrote.
        MemorySettingsStore::write(section, key, value);
    }

private:
    QStringList& log_;
};

// Each test gets a fresh fixture, and with it an empty log, an empty store and its own folder.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        lastProject_ = dir_.filePath(u"last.zntl"_s);
        // Creates an empty file, because the last project is reopened only if it exists.
        QFile f(lastProject_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The order is fixed by the struct: new document, open file, show window, reopen the last
    // project. The lambdas read documentOk_ when they are called, so a test can change it
    // beforehand.
    StartupCallbacks callbacks() {
        return {
            [this] {
                log_.append(u"new"_s);
                return documentOk_;
            },
            [this](const QString& p) {
                log_.append(u"open "_s + p);
                return documentOk_;
            },
            [this] { log_.append(u"show"_s); },
            [this](const QString& p) { log_.append(u"reopen "_s + p); },
        };
    }

    QTemporaryDir dir_;
    QString lastProject_;
    QStringList log_;
    // Declared after log_, which it refers to, so it is destroyed first.
    LoggingStore settings_{log_};
    bool documentOk_ = true;
};

TEST_F(StartupTest, FirstStartWithAnEmptyStore) {
    StartupSequence startup(settings_, parseCommandLine({}));
    ASSERT_TRUE(startup.run(callbacks()));
    // runCount() gives the starts counted before this one, 0 here, while the store already holds
    // 1.
    EXPECT_EQ(startup.runCount(), 0);
    EXPECT_EQ(log_, (QStringList{u"new"_s, u"show"_s, u"write Settings/Run Count=1"_s}));

    log_.clear();
    // The added file reaches the store only with finish(), which writes all four entries and
    // leaves the unused ones blank.
    startup.recentFiles().add(u"/saved.zntl"_s);
    startup.finish();
    EXPECT_EQ(log_, (QStringList{
                        u"write Recent File List/File1=/saved.zntl"_s,
                        u"write Recent File List/File2="_s,
                        u"write Recent File List/File3="_s,
                        u"write Recent File List/File4="_s,
                    }));
}

// New settings are given their values before anything else reads them, on the first start only:
// a store that has counted a start keeps whatever it holds.
TEST_F(StartupTest, NewSettingsGetTheirValuesBeforeTheFirstCountedStartOnly) {
    StartupCallbacks withNew = callbacks();
    withNew.newSettings = [this] { log_.append(u"new settings"_s); };
    StartupSequence first(settings_, parseCommandLine({u"/dlo"_s}));
    ASSERT_TRUE(first.run(withNew));
    EXPECT_EQ(log_, (QStringList{u"new settings"_s, u"new"_s, u"show"_s,
                                 u"write Settings/Run Count=1"_s}));

    log_.clear();
    // Same store, now holding a count of 1: the callback is still set but must not be called.
    StartupSequence second(settings_, parseCommandLine({u"/dlo"_s}));
    ASSERT_TRUE(second.run(withNew));
    EXPECT_EQ(log_, (QStringList{u"new"_s, u"show"_s, u"write Settings/Run Count=2"_s}));
}

TEST_F(StartupTest, ReopensTheLastProjectOnlyWhenAllowed) {
    struct Case {
        QStringList args;
        int autoDocLoad;  // -1: not set
        bool file1Exists;
        QStringList expected;
    };
    const QString reopen = u"reopen "_s + lastProject_;
    const QString named = dir_.filePath(u"named.zntl"_s);
    // With no value or 2 the last project is reopened, with 0 it is not. /dlo and -init prevent it
    // as well, while -cbso with /pso does not. A project named on the command line is opened in
    // place of a new one, and the last project is then left alone.
    const Case cases[] = {
        {{}, -1, true, {u"new"_s, u"show"_s, reopen}},
        {{}, 2, true, {u"new"_s, u"show"_s, reopen}},
        {{u"/dlo"_s}, -1, true, {u"new"_s, u"show"_s}},
        {{u"-dlo"_s}, -1, true, {u"new"_s, u"show"_s}},
        {{u"-init"_s}, -1, true, {u"new"_s, u"show"_s}},
        {{u"-cbso"_s, u"/pso"_s}, -1, true, {u"new"_s, u"show"_s, reopen}},
        {{}, 0, true, {u"new"_s, u"show"_s}},
        {{named}, -1, true, {u"open "_s + named, u"show"_s}},
        {{}, -1, false, {u"new"_s, u"show"_s}},
    };
    for (const Case& c : cases) {
        log_.clear();
        LoggingStore settings(log_);
        // The qualified call goes past the logging override, so preparing the store leaves no
        // trace in the log.
        settings.MemorySettingsStore::write(u"Settings"_s, u"Run Count"_s, 41);
        settings.MemorySettingsStore::write(
            u"Recent File List"_s, u"File1"_s,
            c.file1Exists ? lastProject_ : dir_.filePath(u"gone.zntl"_s));
        if (c.autoDocLoad >= 0) {
            settings.MemorySettingsStore::write(u"Settings"_s, u"Enable Auto DocLoad"_s,
                                                c.autoDocLoad);
        }
        StartupSequence startup(settings, parseCommandLine(c.args));
        ASSERT_TRUE(startup.run(callbacks()));
        EXPECT_EQ(startup.runCount(), 41);
        // The count is written last, after any reopening, and goes from 41 to 42 in every case.
        EXPECT_EQ(log_, c.expected + QStringList{u"write Settings/Run Count=42"_s})
            << c.args.join(u' ').toStdString();
    }
}

// The open callback reports failure, so neither the window nor a write may follow. The empty store
// shows that this start is not counted.
TEST_F(StartupTest, FailedFirstProjectEndsStartUpWithoutWriting) {
    documentOk_ = false;
    StartupSequence startup(settings_, parseCommandLine({u"/missing.zntl"_s}));
    EXPECT_FALSE(startup.run(callbacks()));
    EXPECT_EQ(log_, QStringList{u"open /missing.zntl"_s});
    EXPECT_EQ(settings_.size(), 0);
}

}  // namespace
}  // namespace zantry
