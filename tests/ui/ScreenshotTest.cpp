#include <QApplication>
#include <QDir>
#include <QFontDialog>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "commands/ProgressDlg.h"
#include "core/ColumnSpec.h"
#include "core/ZantryDoc.h"
#include "filter/BatchFilterDlg.h"
#include "filter/FilterSetStore.h"
#include "filter/FilterSetupDlg.h"
#include "filter/PostFilterDlg.h"
#include "import/DomainImportDlg.h"
#include "import/MultiRowEntryDlg.h"
#include "import/SingleRowEntryDlg.h"
#include "import/TypedImport.h"
#include "ui/AboutDlg.h"
#include "ui/ColorsFontDlg.h"
#include "ui/FrameFixture.h"
#include "ui/SetupColumnsDlg.h"

namespace zantry {
namespace {

using testing::FrameFixture;

// Shows the window at its natural size, lets it lay out and paint, and keeps a picture of it in
// the build folder so that a reviewer can see every window of the program without running it.
void shoot(QWidget& window, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_GT(picture.width(), 100) << name.toStdString();
    EXPECT_GT(picture.height(), 60) << name.toStdString();
    const QString dir = QStringLiteral(ZANTRY_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
        << name.toStdString();
    window.hide();
}

TEST(Screenshots, MainWindowAndEveryDialog) {
    FrameFixture f;
    f.startNew();
    CommandLayer& layer = f.frame->layer();
    DomainList* list = layer.activeList();
    const char* names[] = {"shopnow.com",   "greatcoffee.com", "techhub.com",  "Web Site\n!",
                           "A Bee Shop\n*", "bestdeal.net",    "cloudnine.com"};
    for (const char* n : names) {
        list->append(QString::fromLatin1(n));
    }
    layer.RefreshViews();
    layer.UpdateStatusCounts();
    f.frame->settle();
    f.frame->resize(1100, 720);
    shoot(*f.frame, QStringLiteral("main-window"));

    const QString store = FilterSetsFilePath(layer.dataDirectory());
    QWidget* parent = f.frame.get();
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"progress",
         [&] {
             auto p = std::make_unique<CProgressDlg>(nullptr);
             p->SetProgressMessage(QStringLiteral("Extracting Data..."));
             p->SetProgress(45);
             return p;
         }},
        {"add-domains",
         [&] {
             return std::make_unique<CMultiRowEntryDlg>(
                 f.settings, QString::fromUtf16(kAddDomainsTitle),
                 QString::fromUtf16(kAddDomainsPrompt), QFont(QStringLiteral("Courier New")),
                 parent);
         }},
        {"enter-the-name", [&] { return std::make_unique<CSingleRowEntryDlg>(f.settings); }},
        {"import-domains", [&] { return std::make_unique<CDomainImportDlg>(layer, parent); }},
        {"filter-setup",
         [&] {
             auto d = std::make_unique<CFilterSetupDlg>(f.settings, f.ui, store, parent);
             d->open(f.frame->filterSettings());
             return d;
         }},
        {"post-filter",
         [&] {
             return std::make_unique<CPostFilterDlg>(f.frame->postFilterOptions(), f.settings,
                                                     parent);
         }},
        {"batch-filter",
         [&] {
             return std::make_unique<CBatchFilterDlg>(store, layer, f.frame->filterSettings(),
                                                      f.frame->postFilterOptions(), parent);
         }},
        {"colors-and-font",
         [&] {
             return std::make_unique<CColorsFontDlg>(f.settings, f.ui, f.dialogs,
                                                     QStringLiteral("List Ctrls"), parent);
         }},
        {"setup-columns",
         [&] {
             const QList<ColumnChoice> choices = {{{QStringLiteral("#"), 80, true}, true},
                                                  {{QStringLiteral("Domain"), 250, false}, true},
                                                  {{QStringLiteral("Mark"), 60, false}, false}};
             return std::make_unique<CSetupColumnsDlg>(CSetupColumnsDlg::Purpose::Display, choices,
                                                       parent);
         }},
        {"table-font",
         [&] {
             auto d = std::make_unique<QFontDialog>(parent);
             d->setCurrentFont(QFont(QStringLiteral("Arial"), 9, QFont::ExtraBold));
             return d;
         }},
        {"about", [&] { return std::make_unique<CAboutDlg>(parent); }},
    };
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> window = make();
        shoot(*window, QString::fromLatin1(name));
    }
    f.doc.setModified(false);
}

}  // namespace
}  // namespace zantry
