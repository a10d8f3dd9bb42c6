#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "import/DownloadReuse.h"
#include "import/DownloadedFileImport.h"
#include "import/ui/ImportDomainsDialog.h"
#include "import/ui/ImportUiFixture.h"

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

TEST_F(ImportDomainsDialogTest, DownloadSaysItIsNotAvailableAndStaysOpen) {
    dialogs.steps.push_back([this](QDialog& dialog) {
        click(dialog, "downloadButton");
        EXPECT_EQ(ui.messages, QStringList{translated(kDownloadNotAvailable)});
        EXPECT_TRUE(dialog.isVisible());

        // Double-clicking a row acts the same.
        QListWidget* list = dropList(dialog);
        const QRect row = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(ui.messages.size(), 2);
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::Import);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(names().isEmpty());
}

struct ReuseCase {
    const char* label;
    Answer answer;
    bool imported;
    bool notAvailableShown;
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
    dialogs.steps.push_back([](QDialog& dialog) {
        dropList(dialog)->setCurrentRow(36);
        EXPECT_EQ(field(dialog, "fileNameEdit")->text(), u"njprerelease.txt");
        click(dialog, "downloadButton");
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
    EXPECT_EQ(ui.messages.contains(translated(kDownloadNotAvailable)), c.notAvailableShown);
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
