/*
 * Binds the word-splitting and dictionary commands to handlers that open dialogs or work on the
 * dictionary pane. The pane is built the first time it is shown and afterwards only hidden and
 * shown again, so a handler that needs its list asks for it at the time of the call and does
 * nothing while there is none. Each change of visibility goes through one function that keeps the
 * dock, the stored setting and the command layer in step. An accepted dictionary dialog leads to a
 * reload of the document's dictionary from the settings, and only then to a refresh of the views.
 */
#include "words/ui/WordsCommands.h"

#include <QMainWindow>

#include "app/FontSettingStore.h"
#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "import/ui/SingleRowEntryDialog.h"
#include "project/ProjectDocument.h"
#include "ui/BusyCursor.h"
#include "ui/DialogRunner.h"
#include "ui/FontConversion.h"
#include "ui/UiServices.h"
#include "words/DictionarySettings.h"
#include "words/SplitIntoWords.h"
#include "words/run/SplitIntoWordsRun.h"
#include "words/ui/CustomPhrasesDialog.h"
#include "words/ui/DictionaryDock.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionarySetupDialog.h"
#include "words/ui/QuickEditorDialog.h"
#include "words/ui/SplitIntoWordsDialog.h"

namespace zantry {

using I = CommandId;

WordsCommands::WordsCommands(UiServices& services, SettingsStore& settings, QObject* parent)
    : QObject(parent), s_(services), settings_(settings) {}

// The handlers capture `this`, so this object has to live for as long as the registry may call
// them.
void WordsCommands::registerHandlers(CommandRegistry& registry) {
    registry.add(I::SplitIntoWords, {[this] { splitIntoWords(); }, {}, {}});
    registry.add(I::Dictionary, {[this] { togglePane(); }, {}, {}});
    registry.add(I::ViewAcronyms, {[this] { toggleAcronyms(); }, {}, {}});
    registry.add(I::FindInDictionary, {[this] {
                                           // The list is looked up on each call, not at
                                           // registration, because the pane may be built long
                                           // after the handlers are added.
                                           if (DictionaryList* list = paneList()) {
                                               list->find();
                                           }
                                       },
                                       {},
                                       {}});
    registry.add(I::CopySelectedDictionaryRows, {[this] {
                                                     if (DictionaryList* list = paneList()) {
                                                         list->copyRows(true);
                                                     }
                                                 },
                                                 {},
                                                 {}});
    registry.add(I::CopyAllDictionaryRows, {[this] {
                                                if (DictionaryList* list = paneList()) {
                                                    list->copyRows(false);
                                                }
                                            },
                                            {},
                                            {}});
    registry.add(I::EditDictionary, {[this] {
                                         // The dialog lives on the stack: running it returns only
                                         // once it is closed, so passing it by reference is
                                         // enough.
                                         QuickEditorDialog dialog(settings_, s_.window);
                                         editDictionary(dialog);
                                     },
                                     {},
                                     {}});
    registry.add(I::SetupDictionaries, {[this] {
                                            DictionarySetupDialog dialog(
                                                settings_, s_.layer.interaction(),
                                                s_.layer.progressFactory(), s_.window);
                                            editDictionary(dialog);
                                        },
                                        {},
                                        {}});
    registry.add(I::CustomizeWordSplit, {[this] {
                                             CustomPhrasesDialog dialog(settings_, s_.window);
                                             editDictionary(dialog);
                                         },
                                         {},
                                         {}});
}

// Null until the pane is first shown. A hidden pane still gives its list, so find and copy keep
// working on it.
DictionaryList* WordsCommands::paneList() const {
    return dock_ ? dock_->list() : nullptr;
}

void WordsCommands::restorePane() {
    // A stored false does nothing here, so the list and its dock are not built at start for a pane
    // that stays closed.
    if (kDictionaryPaneSetting.get(settings_)) {
        setPaneShown(true);
    }
}

void WordsCommands::splitIntoWords() {
    SplitIntoWordsDialog dialog(settings_, s_.window);
    if (s_.dialogs.run(dialog) != QDialog::Accepted) {
        return;
    }
    // Reached on OK only. The document is asked for after the dialog has closed, not before it
    // opens.
    runSplitIntoWords(s_.layer, s_.layer.document().dictionary());
}

// Builds the list and its dock once. The guard also keeps the connections below single: a second
// pass would make another list and connect everything twice.
void WordsCommands::ensurePane() {
    if (dock_) {
        return;
    }
    // Null when the window is not a QMainWindow; the dock is then built but not added to a dock
    // area.
    auto* window = qobject_cast<QMainWindow*>(s_.window);
    auto* list = new DictionaryList(
        {settings_, s_.layer.interaction(), s_.layer.progressFactory()},
        s_.layer.document().dictionary(), QString::fromUtf16(kDictionaryPaneSection),
        QString::fromUtf16(kDictionaryPaneColumns), QString::fromUtf16(kDictionaryPaneWordTitle));
    list->setThemeColors(true);
    // The starting font comes from the settings; the tableFontChanged connection below only brings
    // changes made after the pane exists.
    list->setListFont(toQFont(loadFontSetting(settings_, QString::fromUtf16(kTableFontSection))));
    // The menu holds command ids, not actions. A choice comes back as commandRequested, which is
    // passed on below as this object's own signal.
    list->setOwnMenu({
        {I::CopySelectedDictionaryRows, tr("Copy Selection")},
        {I::CopyAllDictionaryRows, tr("Copy All Rows")},
        {I::FindInDictionary, tr("Find...")},
        {},
        {I::EditDictionary, altMenuText(commandInfo(I::EditDictionary))},
        {I::CustomizeWordSplit, altMenuText(commandInfo(I::CustomizeWordSplit))},
        {I::SetupDictionaries, altMenuText(commandInfo(I::SetupDictionaries))},
    });
    list->setFindTextAsker(
        [this] { return SingleRowEntryDialog::ask(s_.dialogs, settings_, s_.window); });
    dock_ = new DictionaryDock(list, window);
    if (window) {
        window->addDockWidget(Qt::RightDockWidgetArea, dock_);
    }
    connect(&s_.layer, &CommandLayer::viewsChanged, list, &DictionaryList::refresh);
    // `list` is also the context object, so the connection ends when the list is destroyed and the
    // captured pointer is not used after that.
    connect(&s_.layer, &CommandLayer::tableFontChanged, list,
            [list](const FontSetting& font) { list->setListFont(toQFont(font)); });
    connect(list, &DictionaryList::commandRequested, this, &WordsCommands::commandRequested);
    // Closing the dock itself takes the same path as the command, so the setting and the layer's
    // state follow.
    connect(dock_, &DictionaryDock::closed, this, [this] { setPaneShown(false); });
}

// Building comes before the test of `dock_`, so the first show finds a dock. Hiding a pane that
// was never built touches no widget but still records the state in the settings and the layer.
void WordsCommands::setPaneShown(bool shown) {
    if (shown) {
        ensurePane();
    }
    if (dock_) {
        dock_->setVisible(shown);
    }
    kDictionaryPaneSetting.set(settings_, shown);
    s_.layer.setDictionaryPaneShown(shown);
}

void WordsCommands::togglePane() {
    // Without a dock the answer is always to show, whatever the layer says. With one, the layer's
    // checked state is turned round: checked hides, unchecked shows.
    setPaneShown(!(dock_ && s_.layer.isChecked(I::Dictionary)));
}

void WordsCommands::toggleAcronyms() {
    if (DictionaryList* list = paneList()) {
        list->setShowingAcronyms(!list->showingAcronyms());
        // The state is read back from the list, so the layer reports what the list now shows.
        s_.layer.setShowingAcronyms(list->showingAcronyms());
    }
}

// Any result but OK leaves the loaded dictionary and the views as they are.
void WordsCommands::editDictionary(QDialog& dialog) {
    if (s_.dialogs.run(dialog) == QDialog::Accepted) {
        reloadDictionaries();
    }
}

void WordsCommands::reloadDictionaries() {
    // Lives to the end of the function, so the busy cursor covers both the load and the refresh.
    const BusyCursor busy;
    // The load has to come first: views refreshed before it would still show the old dictionary.
    loadDictionaries(s_.layer.document().dictionary(), settings_);
    s_.layer.refreshViews();
}

}  // namespace zantry
