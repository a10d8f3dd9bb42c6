#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "commands/CommandTable.h"
#include "import/DownloadReuse.h"
#include "import/DownloadedFileImport.h"
#include "import/ui/ImportDomainsDialog.h"
#include "import/ui/ImportUiFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::click;

QListWidget* dropList(QDialog& dialog) {
    return dialog.findChild<QListWidget*>(u"dropList"_s);
}

QLineEdit* field(QDialog& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ImportDomainsDialogTest : public testing::ImportUiFixture {
protected:
    int storedSelection() {
        return settings.getSettingInt(u"Settings"_s, u"Import List Selection"_s, -1);
    }
};

TEST_F(ImportDomainsDialogTest, FirstOpeningListsTheBuiltInCatalogWithTheFirstRowSelected) {
    dialogs.steps.push_back([](QDialog& dialog) {
        QListWidget* list = dropList(dialog);
        EXPECT_EQ(list->count(), 40);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(0)->text(), u"SnapNames Available Soon - 01");
        EXPECT_EQ(list->item(39)->text(), u"Hexonet Pending Delete");
        EXPECT_EQ(field(dialog, "nameEdit")->text(), u"SnapNames Available Soon - 01");
        EXPECT_EQ(field(dialog, "fileNameEdit")->text(), u"snppreorderstarting1.zip");
        EXPECT_TRUE(dialog.findChild<QPushButton*>(u"downloadButton"_s)->isEnabled());

        list->setCurrentRow(32);
        EXPECT_EQ(field(dialog, "fileNameEdit")->text(), u"auctions.csv");
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(dialogs.shown, QStringList{u"Import Domains"_s});
    // Cancel keeps the selection but saves no catalog.
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Import List Selection"_s, -1), 32);
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Drop List URL Count"_s, -1), -1);
    EXPECT_FALSE(
        settings.getSettingString(u"Domain Import Dlg"_s, u"WindowPlacement"_s, {}).isEmpty());
}

TEST_F(ImportDomainsDialogTest, AddNewRefusesAClashingUrlAndAddsAFreshEntry) {
    dialogs.steps.push_back([this](QDialog& dialog) {
        const QString firstUrl = field(dialog, "urlEdit")->text();
        field(dialog, "nameEdit")->setText(u"My List"_s);
        field(dialog, "urlEdit")->setText(firstUrl.toUpper());
        field(dialog, "fileNameEdit")->setText(u"mylist.txt"_s);
        click(dialog, "addNewButton");
        EXPECT_EQ(
            ui.messages,
            QStringList{u"This URL is already in the list for 'SnapNames Available Soon - 01'."_s});
        EXPECT_EQ(dropList(dialog)->count(), 40);
        EXPECT_EQ(dropList(dialog)->currentRow(), 0);
        EXPECT_EQ(field(dialog, "nameEdit")->text(), u"My List");
        EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Drop List URL Count"_s, -1), -1);

        field(dialog, "urlEdit")->setText(u"https://lists.example/mylist.txt"_s);
        click(dialog, "addNewButton");
        EXPECT_EQ(dropList(dialog)->count(), 41);
        EXPECT_EQ(dropList(dialog)->currentRow(), 40);
        EXPECT_EQ(dropList(dialog)->item(40)->text(), u"My List");
        EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Drop List URL Count"_s, -1), 41);
        click(dialog, "okButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(storedSelection(), 40);
}

// A built-in entry that the next opening drops (its address was made an FTP one) returns at the
// end, moving every row below it up: the entry chosen last time is still the one selected.
TEST_F(ImportDomainsDialogTest, TheNextOpeningSelectsTheSameEntryWhenTheRowsHaveMoved) {
    QString chosen;
    dialogs.steps.push_back([&chosen](QDialog& dialog) {
        QListWidget* list = dropList(dialog);
        list->setCurrentRow(0);
        field(dialog, "urlEdit")->setText(u"ftp://lists.example/first.zip"_s);
        click(dialog, "updateCurrentButton");
        list->setCurrentRow(20);
        chosen = list->currentItem()->text();
        click(dialog, "okButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    QString selected;
    QString shownName;
    dialogs.steps.push_back([&](QDialog& dialog) {
        QListWidget* list = dropList(dialog);
        selected = list->currentItem() ? list->currentItem()->text() : QString();
        shownName = field(dialog, "nameEdit")->text();
        // A long address shows its start.
        EXPECT_EQ(field(dialog, "urlEdit")->cursorPosition(), 0);
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(selected, chosen);
    EXPECT_EQ(shownName, chosen);
}

TEST_F(ImportDomainsDialogTest, LocalFileImportReadsTheChosenFileAndClosesAsOk) {
    const QString csv = dataDir.filePath(u"picked.csv"_s);
    writeFile(csv, "Domain,Price\r\nalpha.com,10\r\nbeta.net,20\r\n");
    ui.files.push_back(csv);
    dialogs.steps.push_back([](QDialog& dialog) {
        dropList(dialog)->setCurrentRow(5);
        click(dialog, "localImportButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(names(), (QStringList{u"alpha.com"_s, u"beta.net"_s}));
    EXPECT_EQ(doc.sourceDataPath(), csv);
    // Closing as OK saves the catalog and the selection.
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Drop List URL Count"_s, -1), 40);
    EXPECT_EQ(storedSelection(), 5);
}

// The catalog holds one stored entry, first in the list, that points at the loopback server.
class RemoteImportTest : public ImportDomainsDialogTest {
protected:
    void storeEntry(const QString& path, const QString& fileName) {
        settings.writeSettingInt(u"Settings"_s, u"Drop List URL Count"_s, 1);
        settings.writeSettingString(u"Settings"_s, u"DL-0"_s,
                                    u"Local List;"_s + server.url(path) + u';' + fileName);
    }
    static QPushButton* button(QDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    static QString statusLine(QDialog& dialog) {
        return dialog.findChild<QLabel*>(u"statusLine"_s)->text();
    }
    // Whether the controls that a running download holds off are on.
    static bool controlsEnabled(QDialog& dialog) {
        bool all = true;
        for (const char* name : {"okButton", "addNewButton", "deleteSelectedButton",
                                 "updateCurrentButton", "downloadButton", "localImportButton"}) {
            all = all && button(dialog, name)->isEnabled();
        }
        return all && dropList(dialog)->isEnabled();
    }
    static bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
        return QTest::qWaitFor(condition, ms);
    }

    testing::HttpTestServer server;
};

TEST_F(RemoteImportTest, DownloadUnpacksTheArchiveImportsItAndClosesAsOk) {
    storeEntry(u"/droplist.zip"_s, u"local.zip"_s);
    dialogs.steps.push_back([](QDialog& dialog) {
        EXPECT_EQ(field(dialog, "nameEdit")->text(), u"Local List");
        click(dialog, "downloadButton");
        // While it runs only Cancel, the fields and the status line stay live.
        EXPECT_FALSE(controlsEnabled(dialog));
        EXPECT_TRUE(button(dialog, "cancelButton")->isEnabled());
        EXPECT_TRUE(field(dialog, "urlEdit")->isEnabled());
        EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(names(), (QStringList{u"alpha.com"_s, u"beta.net"_s, u"gamma.org"_s}));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    const QString path = downloadTarget(layer.dataDirectory(), u"local.zip"_s);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(settings.getSettingString(u"Settings"_s, downloadTimeKey(path), {}).isEmpty());
}

TEST_F(RemoteImportTest, AFailedDownloadLeavesTheDialogOpenAndUsableAndSaysWhy) {
    storeEntry(u"/missing"_s, u"missing.txt"_s);
    QString shown;
    dialogs.steps.push_back([&shown](QDialog& dialog) {
        click(dialog, "downloadButton");
        EXPECT_TRUE(waitFor([&] { return controlsEnabled(dialog); }));
        EXPECT_TRUE(dialog.isVisible());
        shown = statusLine(dialog);
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    // The client's own words for the failure, in the status line and in a message box.
    EXPECT_TRUE(shown.startsWith(u"Error: 404"_s)) << shown.toStdString();
    EXPECT_EQ(ui.messages, QStringList{shown});
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(QFile::exists(downloadTarget(layer.dataDirectory(), u"missing.txt"_s)));
}

TEST_F(RemoteImportTest, CancelAbortsTheDownloadAndBringsTheControlsBackAfterAPause) {
    storeEntry(u"/drip"_s, u"drip.txt"_s);
    settings.writeSettingInt(u"Settings"_s, u"HTTP Timeout"_s, 60);
    dialogs.steps.push_back([this](QDialog& dialog) {
        click(dialog, "downloadButton");
        EXPECT_TRUE(waitFor([&] { return statusLine(dialog).endsWith(u"Bytes Received."); }));
        // Enter reaches OK even while its button is off.
        dialog.accept();
        EXPECT_EQ(ui.messages, QStringList{u"Download in progress!"_s});
        EXPECT_TRUE(dialog.isVisible());

        QElapsedTimer clock;
        clock.start();
        click(dialog, "cancelButton");
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(controlsEnabled(dialog));
        EXPECT_TRUE(waitFor([&] { return controlsEnabled(dialog); }, 4000));
        EXPECT_GE(clock.elapsed(), 1900);
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(QFile::exists(downloadTarget(layer.dataDirectory(), u"drip.txt"_s)));
}

TEST_F(ImportDomainsDialogTest, AnFtpAddressIsFetchedWithItsCredentialsAndImported) {
    testing::FtpTestServer server;
    writeFile(QDir(server.root()).filePath(u"list.txt"_s), "ftp-one.com\nftp-two.net\n");
    const QString url =
        u"ftp://zantry:s3cret@127.0.0.1:"_s + QString::number(server.port()) + u"/list.txt"_s;
    dialogs.steps.push_back([&](QDialog& dialog) {
        field(dialog, "urlEdit")->setText(url);
        field(dialog, "fileNameEdit")->setText(u"ftplist.txt"_s);
        click(dialog, "downloadButton");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
        return dialog.isVisible() ? QDialog::Rejected : dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_EQ(names(), (QStringList{u"ftp-one.com"_s, u"ftp-two.net"_s}));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

TEST_F(ImportDomainsDialogTest, AnFtpFetchLeavesTheDialogLiveAndCancelStopsIt) {
    testing::FtpTestServer server;
    writeFile(QDir(server.root()).filePath(u"silent.txt"_s), "never sent\n");
    settings.writeSettingInt(u"Settings"_s, u"HTTP Timeout"_s, 60);
    const QString url = u"ftp://127.0.0.1:"_s + QString::number(server.port()) + u"/silent.txt"_s;
    dialogs.steps.push_back([&](QDialog& dialog) {
        field(dialog, "urlEdit")->setText(url);
        field(dialog, "fileNameEdit")->setText(u"silent.txt"_s);
        QElapsedTimer clock;
        clock.start();
        click(dialog, "downloadButton");
        EXPECT_LT(clock.elapsed(), 1000);
        auto* importDialog = static_cast<ImportDomainsDialog*>(&dialog);
        EXPECT_TRUE(importDialog->downloadRunning());
        EXPECT_EQ(dialog.findChild<QLabel*>(u"statusLine"_s)->text(),
                  u"Please wait. This will take time");
        // The window goes on answering while the server keeps silent.
        QTest::qWait(300);
        EXPECT_TRUE(importDialog->downloadRunning());
        clock.restart();
        click(dialog, "cancelButton");
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(importDialog->downloadRunning());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog.findChild<QPushButton*>(u"downloadButton"_s)->isEnabled(); },
            4000));
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(downloadTarget(layer.dataDirectory(), u"silent.txt"_s)));
}

struct ReuseCase {
    const char* label;
    Answer answer;
    bool imported;
    bool downloaded;
};

class RecentDownloadTest : public ImportDomainsDialogTest,
                           public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(RecentDownloadTest, IsOfferedForReuse) {
    const ReuseCase& c = GetParam();
    // Row 37, "Namejet Prerelease", is stored as "njprerelease.txt".
    const QString path = downloadTarget(layer.dataDirectory(), u"njprerelease.txt"_s);
    writeFile(path, "alpha.com\nbeta.net\n");
    const QDateTime importedAt = QDateTime::currentDateTime().addSecs(-3600);
    recordDownloadTime(settings, path, importedAt);
    ui.answers.push_back(c.answer);
    bool downloaded = false;
    dialogs.steps.push_back([&downloaded](QDialog& dialog) {
        dropList(dialog)->setCurrentRow(36);
        EXPECT_EQ(field(dialog, "fileNameEdit")->text(), u"njprerelease.txt");
        // A closed loopback port stands in for the service, which a test never reaches.
        field(dialog, "urlEdit")->setText(u"http://127.0.0.1:9/njprerelease.txt"_s);
        click(dialog, "downloadButton");
        auto* importDialog = static_cast<ImportDomainsDialog*>(&dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !importDialog->downloadRunning(); }, 5000));
        downloaded = !dialog.findChild<QLabel*>(u"statusLine"_s)->text().isEmpty();
        const int result = dialog.isVisible() ? QDialog::Rejected : dialog.result();
        if (dialog.isVisible()) {
            click(dialog, "cancelButton");
        }
        return result;
    });
    choose(CommandId::Import);

    EXPECT_EQ(ui.questions, QStringList{translated(kReuseQuestion).arg(12)});
    const QStringList expected =
        c.imported ? QStringList{u"alpha.com"_s, u"beta.net"_s} : QStringList{};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(downloaded, c.downloaded);
    // The refused download leaves the earlier copy in place.
    EXPECT_EQ(testing::readTestFile(path), "alpha.com\nbeta.net\n");
    // Reusing a copy does not renew its time.
    EXPECT_EQ(settings.getSettingString(u"Settings"_s, downloadTimeKey(path), {}),
              formatDownloadTime(importedAt));
    EXPECT_EQ(storedSelection(), 36);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecentDownloadTest,
                         ::testing::Values(ReuseCase{"Yes", Answer::Yes, true, false},
                                           ReuseCase{"No", Answer::No, false, true},
                                           ReuseCase{"Cancel", Answer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zantry
