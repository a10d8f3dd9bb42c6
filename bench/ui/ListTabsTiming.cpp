// How long the shown tab's view takes from a refresh to its first painted rows, with 91 tabs
// over one big list; then a scroll to the end and a switch back to its tab.
//
//   QT_QPA_PLATFORM=offscreen zantry_list_tabs_timing

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

#include "ui/ListTabsFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ListTabsProject;

void timeBigLists() {
    for (int size : {1'000'000, 10'000'000}) {
        ListTabsProject p;
        for (int i = 0; i < 90; ++i) {
            p.layer.execute(CommandId::DuplicateList);
        }
        p.tabs->show();
        DomainList& list = *p.layer.activeList();
        list.reserve(size, qsizetype(size) * 16);
        for (int i = 0; i < size; ++i) {
            list.append(u"name%1.example.com"_s.arg(i));
        }
        QElapsedTimer timer;
        timer.start();
        p.layer.refreshViews();
        const QPixmap shot = p.tabs->grab();
        const qint64 shown = timer.elapsed();
        timer.restart();
        p.view().scrollToBottom();
        p.tabs->grab();
        const qint64 scrolled = timer.elapsed();
        p.tabs->tabWidget()->setCurrentIndex(0);
        p.tabs->grab();
        timer.restart();
        p.tabs->tabWidget()->setCurrentIndex(90);
        p.tabs->grab();
        const qint64 switched = timer.elapsed();
        std::printf(
            "%d entries: shown %lld ms, scrolled to the end %lld ms, back to its tab %lld ms\n",
            size, shown, scrolled, switched);
        if (shot.isNull()) {
            std::printf("nothing was painted\n");
        }
    }
}

}  // namespace
}  // namespace zantry

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    zantry::timeBigLists();
    return 0;
}
