#pragma once

#include <QObject>

#include "commands/CommandId.h"

class QDialog;

namespace zantry {

class CommandRegistry;
class DictionaryDock;
class DictionaryList;
class SettingsStore;
struct UiServices;

// The commands of the words feature in the main window: Split into Words, the dictionary pane
// with its find and copy, and the three dictionary dialogs, which rebuild the document's
// dictionary store on OK. `services` must outlive the registry's handlers.
class WordsCommands : public QObject {
    Q_OBJECT
public:
    WordsCommands(UiServices& services, SettingsStore& settings, QObject* parent = nullptr);

    void registerHandlers(CommandRegistry& registry);
    // Opens the pane when it was open at the last close.
    void restorePane();

    DictionaryDock* pane() const { return dock_; }
    DictionaryList* paneList() const;

Q_SIGNALS:
    // A command chosen from the pane's context menu, for the window to carry out.
    void commandRequested(zantry::CommandId id);

private:
    void splitIntoWords();
    void togglePane();
    void setPaneShown(bool shown);
    void toggleAcronyms();
    void ensurePane();
    // Runs a dictionary dialog; OK rebuilds the store from the settings and refreshes the views.
    void editDictionary(QDialog& dialog);
    void reloadDictionaries();

    UiServices& s_;
    SettingsStore& settings_;
    DictionaryDock* dock_ = nullptr;
};

}  // namespace zantry
