#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "import/ui/HistoryComboBox.h"
#include "import/ui/ImportUiFixture.h"
#include "import/ui/MultiRowEntryDialog.h"
#include "import/ui/SingleRowEntryDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::click;

QPlainTextEdit* entryText(QDialog& dialog) {
    return dialog.findChild<QPlainTextEdit*>(u"entryText"_s);
}

// Pastes through the clipboard, as a person filling the box would.
void paste(QDialog& dialog, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    entryText(dialog)->paste();
}

class AddDomainsTest : public testing::ImportUiFixture,
                       public ::testing::WithParamInterface<QString> {};

TEST_P(AddDomainsTest, ImportsEveryTypedLine) {
    dialogs.steps.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(u"prompt"_s)->text(),
                  u"Please type in the domain names below (one entry per line)");
        const QFont font = entryText(dialog)->font();
        EXPECT_EQ(font.family(), u"Courier New");
        EXPECT_EQ(font.pixelSize(), 17);
        EXPECT_EQ(font.weight(), QFont::Normal);
        paste(dialog, GetParam());
        click(dialog, "okButton");
        return dialog.result();
    });
    choose(CommandId::AddDomains);

    EXPECT_EQ(dialogs.shown, QStringList{u"Add Domains"_s});
    EXPECT_EQ(names(), (QStringList{u"alpha.com"_s, u"beta.net"_s, u"gamma.org"_s}));
    EXPECT_TRUE(doc.isModified());
    EXPECT_FALSE(
        settings.getSettingString(u"Multi Row Entry Dlg"_s, u"WindowPlacement"_s, {}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, AddDomainsTest,
                         ::testing::Values(u"alpha.com\r\nBeta.net\r\n\r\ngamma.org\r\n"_s,
                                           u"alpha.com\nBeta.net\n\n\ngamma.org"_s,
                                           u"\ralpha.com\rBeta.net\r\rgamma.org"_s));

using AddDomainsCancelTest = testing::ImportUiFixture;

TEST_F(AddDomainsCancelTest, ImportsNothing) {
    dialogs.steps.push_back([](QDialog& dialog) {
        paste(dialog, u"alpha.com"_s);
        click(dialog, "cancelButton");
        return dialog.result();
    });
    choose(CommandId::AddDomains);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(doc.isModified());
}

TEST(MultiRowEntryDialog, PasteStopsAtTheCharacterLimit) {
    MemorySettingsStore settings;
    MultiRowEntryDialog dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), u"Multiple Row Entry");
    EXPECT_EQ(dialog.findChild<QLabel*>(u"prompt"_s)->text(),
              u"Please type in the words to search for (one entry per row)");

    // 210 lines of 100,000 characters: more than the field takes.
    const QString line = QString(99'999, u'a') + u'\n';
    paste(dialog, line.repeated(210));
    const qsizetype held = entryText(dialog)->document()->characterCount() - 1;
    EXPECT_EQ(held, kMultiRowEntryMaxChars);
    paste(dialog, u"more.com"_s);
    EXPECT_EQ(entryText(dialog)->document()->characterCount() - 1, kMultiRowEntryMaxChars);
}

class TldEditorTest : public testing::ImportUiFixture {
protected:
    QString storedList() {
        return settings.getSettingString(u"Settings"_s, u"TLD List"_s, u"<absent>"_s);
    }
};

TEST_F(TldEditorTest, StoresOnlyAChangedList) {
    dialogs.steps.push_back([](QDialog& dialog) {
        EXPECT_TRUE(entryText(dialog)->toPlainText().startsWith(u"com net org edu"_s));
        click(dialog, "okButton");
        return dialog.result();
    });
    choose(CommandId::EditTlds);
    EXPECT_EQ(dialogs.shown, QStringList{u"Edit TLD List"_s});
    EXPECT_EQ(storedList(), u"<absent>");

    dialogs.steps.push_back([](QDialog& dialog) {
        entryText(dialog)->setPlainText(u"com net\nde  "_s);
        click(dialog, "okButton");
        return dialog.result();
    });
    choose(CommandId::EditTlds);
    EXPECT_EQ(storedList(), u"com net\r\nde");
}

class SingleRowEntryTest : public ::testing::Test {
protected:
    SingleRowEntryTest() {
        settings.writeSettingInt(kSection, u"Count"_s, 2);
        settings.writeSettingString(kSection, u"1"_s, u"first.com"_s);
        settings.writeSettingString(kSection, u"2"_s, u"second.com"_s);
    }

    static HistoryComboBox* box(QDialog& dialog) {
        return dialog.findChild<HistoryComboBox*>(u"entryBox"_s);
    }

    QStringList storedHistory() {
        QStringList out;
        const qint32 count = settings.getSettingInt(kSection, u"Count"_s, 0);
        for (qint32 i = 1; i <= count; ++i) {
            out.append(settings.getSettingString(kSection, QString::number(i), {}));
        }
        return out;
    }

    const QString kSection = u"Enter the name"_s;
    MemorySettingsStore settings;
    testing::ScriptedDialogs dialogs;
};

TEST_F(SingleRowEntryTest, OkStaysOpenOnEmptyAndClearThenReturnsTheTrimmedText) {
    dialogs.steps.push_back([](QDialog& dialog) {
        EXPECT_EQ(box(dialog)->count(), 2);
        for (const QString& text : {u"   "_s, u"<CLEAR>"_s}) {
            box(dialog)->setEditText(text);
            click(dialog, "okButton");
            EXPECT_TRUE(dialog.isVisible()) << text.toStdString();
        }
        EXPECT_EQ(box(dialog)->count(), 0);
        box(dialog)->setEditText(u"  third.com "_s);
        click(dialog, "okButton");
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    EXPECT_EQ(SingleRowEntryDialog::ask(dialogs, settings, nullptr), u"third.com");
    EXPECT_EQ(dialogs.shown, QStringList{u"Enter the name"_s});
    EXPECT_EQ(storedHistory(), QStringList{u"third.com"_s});
}

TEST_F(SingleRowEntryTest, CancelStillSavesTheHistory) {
    dialogs.steps.push_back([](QDialog& dialog) {
        box(dialog)->setEditText(u"SECOND.com"_s);
        click(dialog, "cancelButton");
        return dialog.result();
    });
    EXPECT_EQ(SingleRowEntryDialog::ask(dialogs, settings, nullptr), std::nullopt);
    EXPECT_EQ(storedHistory(), (QStringList{u"SECOND.com"_s, u"first.com"_s}));
    EXPECT_EQ(settings.getSettingString(kSection, u"Selection"_s, {}), u"SECOND.com");

    // The next opening shows the text the box was closed with.
    dialogs.steps.push_back([](QDialog& dialog) {
        EXPECT_EQ(box(dialog)->currentText(), u"SECOND.com");
        click(dialog, "okButton");
        return dialog.result();
    });
    EXPECT_EQ(SingleRowEntryDialog::ask(dialogs, settings, nullptr), u"SECOND.com");
}

TEST_F(SingleRowEntryTest, OneReturnFinishesTheDialogReopenedWithTheLastText) {
    settings.writeSettingString(kSection, u"Selection"_s, u"second.com"_s);
    bool closedAtOnce = false;
    dialogs.steps.push_back([&closedAtOnce](QDialog& dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(box(dialog)->currentText(), u"second.com");
        QTest::keyClick(box(dialog)->lineEdit(), Qt::Key_Return);
        closedAtOnce = !dialog.isVisible();
        return dialog.result();
    });
    EXPECT_EQ(SingleRowEntryDialog::ask(dialogs, settings, nullptr), u"second.com");
    EXPECT_TRUE(closedAtOnce);
}

}  // namespace
}  // namespace zantry
