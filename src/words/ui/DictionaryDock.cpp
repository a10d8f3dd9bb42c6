/*
 * Puts the list into a dock pane and emits a signal once the base class has handled a close event.
 */
#include "words/ui/DictionaryDock.h"

#include "words/ui/DictionaryList.h"

namespace zantry {

DictionaryDock::DictionaryDock(DictionaryList* list, QWidget* parent)
    : QDockWidget(translated(kDictionaryPaneTitle), parent), list_(list) {
    setObjectName(QStringLiteral("DictionaryPane"));
    setWidget(list_);
}

void DictionaryDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    Q_EMIT closed();
}

}  // namespace zantry
