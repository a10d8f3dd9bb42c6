#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "core/Translation.h"
#include "words/DictionarySettings.h"

namespace zantry {

class Progress;
class SettingsStore;

inline constexpr const char* kConvertingList = ZANTRY_TR_NOOP("Converting List...");

// A built-in list as "Export..." writes it: its words in the store's sorted order, each followed
// by a line feed, built under an open progress window. Empty when cancelled.
QString builtInListText(BuiltInList list, Progress& progress);

// The rules of the "Setup Dictionaries" dialog: the six sources with their choice ("Default",
// "None" or "Custom") and custom file, and the extra dictionary files, each to load or not.
// It holds copies of the settings; only save() writes them.
class DictionarySetupModel {
public:
    static constexpr int kSourceCount = 6;
    struct Row {
        const char* label;
        const DictionarySource* source;
    };
    // The rows top to bottom, which is not the load order.
    static const std::array<Row, kSourceCount>& rows();
    // The drop-down items; a stored choice is matched ignoring case, anything else is "Custom",
    // which is how the loader reads it.
    static const QStringList& choices();

    struct Extra {
        QString path;
        bool checked = false;
    };

    explicit DictionarySetupModel(const SettingsStore& settings);

    int choiceIndex(int row) const { return choice_[row]; }
    void setChoiceIndex(int row, int index) { choice_[row] = index; }
    const QString& customFile(int row) const { return file_[row]; }
    void setCustomFile(int row, const QString& path) { file_[row] = path; }
    // "Export..." offers the built-in list only while it is chosen; the file box takes a path
    // only for "Custom".
    bool exportEnabled(int row) const;
    bool customFileEnabled(int row) const;

    // Kept in alphabetical order ignoring case.
    const QList<Extra>& extras() const { return extras_; }
    // The row of `path`: the one already listed (ignoring case), or a new unchecked one.
    int addExtra(const QString& path);
    // Removes a row; returns the row to select next (the one before, else the first), or -1.
    int removeExtra(int row);
    void setExtraChecked(int row, bool checked);

    // Writes every value the dialog edits, and makes the folder of each custom file that exists
    // the text-file chooser's starting folder.
    void save(SettingsStore& settings) const;

private:
    int insertSorted(Extra extra);

    std::array<int, kSourceCount> choice_{};
    std::array<QString, kSourceCount> file_;
    QList<Extra> extras_;
};

}  // namespace zantry
