/*
 * Runs the real file and font choosers that WidgetInteraction opens and checks both what they
 * offer and what comes back from them. The choosers are modal, so a test first queues its
 * inspection through whenOpen and only then starts the chooser; the queued step runs while the
 * dialog is open, looks at it or changes it, and closes it. Findings leave the dialog through
 * locals captured by reference, which the test reads once the chooser has returned.
 */
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>

#include <functional>

#include "app/FontSetting.h"
#include "app/FontSettingStore.h"
#include "app/Interaction.h"
#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"
#include "commands/CommandLayer.h"
#include "commands/CommandTable.h"
#include "project/ProjectDocument.h"
#include "ui/ActionManager.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/FontConversion.h"
#include "ui/ListTabs.h"
#include "ui/MainWindow.h"
#include "ui/ScriptedDialogs.h"
#include "ui/WidgetInteraction.h"

namespace zantry {
namespace {

// Runs `look` on the dialog of type D once it is open, then closes it with `accept`.
template <typename D>
void whenOpen(std::function<void(D&)> look, bool accept) {
    // Must be queued before the call that opens the dialog, because that call does not return
    // until the dialog closes. `look` is moved into the timer's lambda, as whenOpen itself has
    // returned by the time it runs.
    QTimer::singleShot(0, [look = std::move(look), accept] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        look(*dialog);
        // QFileDialog declares accept() as protected, so the call goes through QDialog, where it
        // is public. It is virtual, so the dialog's own logic still runs.
        QDialog* plain = dialog;
        if (accept) {
            plain->accept();
        } else {
            plain->reject();
        }
    });
}

TEST(WidgetInteraction, FileChooserOffersTheNameInItsFolderAndShowsTheDetails) {
    QTemporaryDir dir;
    WidgetInteraction ui;
    FileDialogRequest request;
    request.open = false;
    request.initialPath = QDir(dir.path()).filePath(QStringLiteral("Untitled.zntl"));
    request.defaultExtension = QStringLiteral("zntl");
    // The filter alternates a label and its pattern, with bars between them and two bars at the
    // end.
    request.filter = QStringLiteral("Zantry Files (*.zntl)|*.zntl|All Files (*.*)|*.*||");
    request.title = QStringLiteral("Save As");
    QString offered;
    QString folder;
    QSize size;
    QFileDialog::ViewMode mode = QFileDialog::List;
    // A file in the folder gives the detail columns something to show.
    QFile sample(QDir(dir.path()).filePath(QStringLiteral("a list with a long name.zntl")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write(QByteArray(123456, 'x'));
    sample.close();
    QStringList cut;
    whenOpen<QFileDialog>(
        [&](QFileDialog& d) {
            // Pending events are handled first, because layout work still in the queue could
            // change the column widths measured below.
            QApplication::processEvents();
            if (auto* files = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
                // Size, type and date show whole.
                for (int column = 1; column < files->header()->count(); ++column) {
                    // A column needs the larger of its header's hint and its cells' hint.
                    // QTreeView makes sizeHintForColumn() protected, hence the cast to the base
                    // class, where it is public.
                    const int needed =
                        std::max(files->header()->sectionSizeHint(column),
                                 static_cast<QAbstractItemView*>(files)->sizeHintForColumn(column));
                    if (files->header()->sectionSize(column) < needed) {
                        cut.append(files->model()->headerData(column, Qt::Horizontal).toString());
                    }
                }
            }
            offered = d.selectedFiles().value(0);
            folder = d.directory().absolutePath();
            size = d.size();
            mode = d.viewMode();
        },
        true);
    const std::optional<QString> chosen = ui.chooseFile(request);
    EXPECT_EQ(QFileInfo(offered).fileName(), QStringLiteral("Untitled.zntl"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(mode, QFileDialog::Detail);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u',').toStdString();
    const QSize screen = QApplication::primaryScreen()->availableSize();
    // The fixed minimum gives way on a small screen: with 800 pixels available the dialog has to
    // be at least min(860, 720) = 720 wide.
    EXPECT_GE(size.width(), std::min(860, int(screen.width() * 0.9)));
    EXPECT_GE(size.height(), std::min(540, int(screen.height() * 0.9)));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("Untitled.zntl"));
}

// Options > Setup Table Font... opens the chooser on the table's font (the face the system
// draws for it, bold as stored) and OK without a change keeps the stored font exactly.
TEST(WidgetInteraction, TableFontChooserOpensOnTheCurrentFontAndOkKeepsIt) {
    ProjectDocument doc;
    MemorySettingsStore settings;
    WidgetInteraction ui;
    testing::ScriptedDialogs dialogs;
    RecentFileList recent;
    MainWindow window(MainWindowServices{doc, settings, ui, dialogs, recent, true});
    // The window is built on `ui` and `ui` then gets the window, so this link can only be made
    // once both exist.
    ui.setWindow(&window);
    window.lifecycle().newDocument();
    window.settle();
    const QString section = QString::fromUtf16(kTableFontSection);
    const FontSetting stored = loadFontSetting(settings, section);
    QAction* item = window.commandBars()->action(CommandId::TableFont);
    ASSERT_NE(item, nullptr);

    QFont shown;
    whenOpen<QFontDialog>([&](QFontDialog& d) { shown = d.currentFont(); }, true);
    item->trigger();
    EXPECT_EQ(shown.family(), QFontInfo(toQFont(stored)).family());
    EXPECT_TRUE(shown.bold());
    EXPECT_EQ(loadFontSetting(settings, section), stored);
    EXPECT_TRUE(window.zantryView()->currentView()->font().bold());

    // A real change still comes back.
    whenOpen<QFontDialog>(
        [](QFontDialog& d) {
            QFont bigger = d.currentFont();
            bigger.setPointSize(20);
            d.setCurrentFont(bigger);
        },
        true);
    item->trigger();
    // 20 points at 96 dots per inch are 20 * 96 / 72 = 26.67 pixels, rounded to 27 and stored with
    // a minus sign.
    EXPECT_EQ(loadFontSetting(settings, section).height, -27);
}

}  // namespace
}  // namespace zantry
