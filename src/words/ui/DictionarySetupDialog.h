/*
 * Declares the dictionary setup dialog together with its texts. The dialog holds a model as its
 * working copy of the setup and keeps pointers to the widgets whose state depends on that model.
 * Settings, interaction and progress factory are references, so the caller must keep them alive as
 * long as the dialog.
 */
#pragma once

#include <QDialog>

#include <array>

#include "core/Translation.h"
#include "words/run/DictionarySetupModel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace zantry {

class Interaction;
class ProgressFactory;
class SettingsStore;

namespace dictsetuptext {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Setup Dictionaries");
inline constexpr const char* kExport = ZANTRY_TR_NOOP("Export...");
inline constexpr const char* kAdd = ZANTRY_TR_NOOP("Add...");
inline constexpr const char* kRemove = ZANTRY_TR_NOOP("Remove...");
inline constexpr const char* kNote = ZANTRY_TR_NOOP(
    "Use the 'Add' button to add more dictionaries (only the selected ones will be loaded)");
inline constexpr const char* kDictionaryFileTitle = ZANTRY_TR_NOOP("Dictionary File");
inline constexpr const char* kSaveFileNameTitle = ZANTRY_TR_NOOP("Save File Name");
inline constexpr const char16_t* kPlacementSection = u"Dictionary Setup Dlg";
}  // namespace dictsetuptext

// The six dictionary sources and the extra dictionary files; a face over DictionarySetupModel.
// "Export..." writes a built-in list to a file and leaves the settings alone.
class DictionarySetupDialog : public QDialog {
    Q_OBJECT
public:
    DictionarySetupDialog(SettingsStore& settings, Interaction& interaction,
                          ProgressFactory& progress, QWidget* parent = nullptr);
    void done(int result) override;

private:
    // The widgets of one source that are needed after construction. They are owned by their Qt
    // parents, not by this struct.
    struct SourceRow {
        QComboBox* choice;
        QLineEdit* file;
        QToolButton* browse;
        QPushButton* exportButton;
    };

    void applyEnabling();
    void browse(int row);
    void exportBuiltIn(int row);
    void addExtra();
    void removeExtra();
    // Rebuilds the list from the model and makes row `select` current, or none for -1.
    void fillExtras(int select);
    std::optional<QString> chooseTextFile(bool open, const char* title);

    SettingsStore& settings_;
    Interaction& interaction_;
    ProgressFactory& progress_;
    DictionarySetupModel model_;
    // Indexed by source number as in the model; the pointers are null until the constructor fills
    // them.
    std::array<SourceRow, DictionarySetupModel::kSourceCount> rows_{};
    // Its rows match the model's extras one to one, since row numbers are passed between them.
    QListWidget* extras_;
};

}  // namespace zantry
