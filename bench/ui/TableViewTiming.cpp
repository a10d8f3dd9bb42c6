/*
 * Takes a table through filling, painting, scrolling, selecting and clearing, first with one
 * million rows and then with ten million. NumberedList makes its text from the row number, so the
 * figures leave out any store of names. One clock runs through all the steps: each restart ends
 * one step and begins the next, so their order decides what each figure contains.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <iostream>

#include "app/MemorySettingsStore.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "ui/TableView.h"

using namespace Qt::Literals::StringLiterals;

// How long big lists take to open, paint and scroll in the generic list control. Prints one
// line per size.
//
//   QT_QPA_PLATFORM=offscreen zantry_table_view_timing

namespace zantry {
namespace {

class NumberedList : public TableView {
public:
    using TableView::TableView;
    // Column 1 is formatted on each request, so row 41 reads "domain-41.test"; the other columns
    // are left to the base class.
    QString cellText(int row, int column) const override {
        return column == 1 ? u"domain-%1.test"_s.arg(row) : TableView::cellText(row, column);
    }
};

void timeBigLists() {
    for (const int rows : {1'000'000, 10'000'000}) {
        MemorySettingsStore settings;
        testing::ScriptedInteraction ui;
        testing::ScriptedProgressFactory progress;
        NumberedList list({settings, ui, progress}, u"Timing"_s, u"#:w80f,Domain:w250"_s);
        list.resize(800, 600);
        list.show();
        // Events left over from show() are handled before the clock starts, so they don't count
        // towards setRowCount.
        QApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        list.setRowCount(rows);
        const qint64 count = clock.restart();
        // grab() renders the widget before it returns, so the painting falls within this step
        // instead of waiting for the event loop.
        list.grab();
        const qint64 firstPaint = clock.restart();
        list.scrollToBottom();
        list.grab();
        const qint64 scroll = clock.restart();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        list.grab();
        const qint64 jump = clock.restart();
        list.selectAllRows();
        list.invertSelection();
        QList<int> every;
        // Takes the even rows from 0 to 199,998, which exist at both sizes. Building this list
        // counts towards the select figure.
        for (int i = 0; i < 100'000; ++i) {
            every.append(i * 2);
        }
        list.setRowsSelected(every, true);
        list.grab();
        const qint64 select = clock.restart();
        // No grab follows, so this figure covers the call alone, without a forced paint.
        list.setRowCount(0);
        const qint64 clear = clock.restart();
        std::cout << rows << " rows: setRowCount " << count << " ms, first paint " << firstPaint
                  << " ms, scroll to end " << scroll << " ms, jump to middle " << jump
                  << " ms, select all/invert/100k rows " << select << " ms, clear " << clear
                  << " ms\n";
    }
}

}  // namespace
}  // namespace zantry

int main(int argc, char** argv) {
    // QApplication chooses its platform when constructed, so the variable has to be set before
    // that. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    zantry::timeBigLists();
    return 0;
}
