#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/Translation.h"
#include "filter/FilterSetStore.h"
#include "filter/FilterSettings.h"

namespace zantry {

class Interaction;
class SettingsStore;

// Texts of the Filter Setup dialog.
namespace filtersetup {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Zantry Setup");
inline constexpr const char* kLengthGroup = ZANTRY_TR_NOOP("Accept domains that are between");
inline constexpr const char* kLengthAnd = ZANTRY_TR_NOOP("&&");
inline constexpr const char* kLengthUnit = ZANTRY_TR_NOOP("Characters long");
inline constexpr const char* kExcludeTldCheck = ZANTRY_TR_NOOP("Exclude TLD && dots");
inline constexpr const char* kUnwantedGroup =
    ZANTRY_TR_NOOP("Ignore domains that contain any of the characters");
inline constexpr const char* kRepeatedCheck =
    ZANTRY_TR_NOOP("Ignore Domains with Repeated Characters (eg. aaweb.com, zzsleep.com)");
inline constexpr const char* kTldGroup = ZANTRY_TR_NOOP("Accept only these TLDs/ccTLDs");
inline constexpr const char* kWordAtStartCheck = ZANTRY_TR_NOOP("Word at start");
inline constexpr const char* kWordAnywhereCheck = ZANTRY_TR_NOOP("Word Anywhere");
inline constexpr const char* kWordAtEndCheck = ZANTRY_TR_NOOP("Word at end");
inline constexpr const char* kWantedGroup =
    ZANTRY_TR_NOOP("Extract Domains that contain these words (spaces will be ignored)");
inline constexpr const char* kIgnoredGroup =
    ZANTRY_TR_NOOP("Extract Domains that DO NOT contain these words (spaces will be ignored)");
inline constexpr const char* kExactMatchCheck = ZANTRY_TR_NOOP("Exact Match");
inline constexpr std::array<const char*, 3> kIdnItems = {ZANTRY_TR_NOOP("Extract All (IDN+Normal)"),
                                                         ZANTRY_TR_NOOP("Extract Only IDNs"),
                                                         ZANTRY_TR_NOOP("Don't Extract IDNs")};
inline constexpr const char* kFilterSetsLabel = ZANTRY_TR_NOOP("Filter Sets");
inline constexpr const char* kSaveAsButton = ZANTRY_TR_NOOP("Save As Filter Set");
inline constexpr const char* kDeleteButton = ZANTRY_TR_NOOP("Delete Selected Set");
inline constexpr const char* kUserGuideLink = ZANTRY_TR_NOOP("Zantry User Guide");
inline const QString kUserGuideUrl = QStringLiteral("https://zantry.app/guide/filter-setup");

// The caption of the anywhere check follows the exact-match mode.
inline constexpr const char* kAnywhereExactCaption = ZANTRY_TR_NOOP("Exact Match Words");
inline constexpr const char* kAnywhereCaption = ZANTRY_TR_NOOP("Words Anywhere");

inline constexpr const char* kNoNameMessage =
    ZANTRY_TR_NOOP("Please specify a name in the box above the 'Save as Filter Set' button");
inline constexpr const char* kDefaultSetMessage = ZANTRY_TR_NOOP("Can't delete default set");
inline constexpr const char* kDeleteQuestion =
    ZANTRY_TR_NOOP("Are you sure you want to delete the set %1?");
inline constexpr const char* kChangedOnDiskQuestion = ZANTRY_TR_NOOP(
    "The filter sets changed on disk while this dialog was open, and these sets were changed "
    "both here and there: %1.\n\nKeep the versions from this dialog? No keeps the versions on "
    "disk.");
inline constexpr const char* kRunFilterHint = ZANTRY_TR_NOOP(
    "Please use the 'Run Filter' option in the toolbar / menu to actually run the filter and "
    "extract domain names.");
}  // namespace filtersetup

// Which word edits take input, from the four checks that govern them.
struct FilterSetupEnabling {
    bool wordAtStart = false;
    bool wordAnywhere = false;
    bool wordAtEnd = false;
    bool ignoreAtStart = false;
    bool ignoreAnywhere = false;
    bool ignoreAtEnd = false;
    QString anywhereCaption;

    friend bool operator==(const FilterSetupEnabling&, const FilterSetupEnabling&) = default;
};
FilterSetupEnabling filterSetupEnablingFor(const FilterSettings& values);

// Whether closing the dialog with OK shows the Run Filter hint, given the count before the OK,
// and the count to store afterwards.
bool runFilterHintShown(qint32 countBefore);
qint32 nextRunFilterHintCount(qint32 countBefore);

// The rules of the Filter Setup dialog. The dialog mirrors values() in its controls, writes the
// user's edits back into it before each action, and shows names() with selectedIndex().
class FilterSetupModel {
    Q_DECLARE_TR_FUNCTIONS(FilterSetupModel)

public:
    FilterSetupModel(SettingsStore& settings, Interaction& ui, QString storePath);

    // Loads the store and selects the last selected set (or the first). False, after telling
    // the user, when the store file cannot be read; the dialog is then not shown.
    bool open(const FilterSettings& current);

    // The values shown in the controls.
    FilterSettings& values() { return values_; }
    bool& excludeTldLength() { return excludeTldLength_; }
    FilterSetupEnabling enabling() const { return filterSetupEnablingFor(values_); }

    const QStringList& names() const { return names_; }
    int selectedIndex() const { return selected_; }
    const QString& currentSet() const { return current_; }

    // The user picked another item of the list.
    void select(int index);
    void saveAs(const QString& name);
    void deleteSelected();
    // OK: the values to copy into the current settings.
    FilterSettings accept();
    // The dialog goes away, after OK or Cancel alike: the store is written back. Sets that
    // another program saved or deleted while the dialog was open are kept as it left them,
    // unless the dialog changed the same set too; then the user chooses which version stays.
    void close();
    void openUserGuide();

    const FilterSetStore& store() const { return store_; }

private:
    struct Merge {
        enum Outcome {
            Failed,     // the file cannot be read; the user has been told
            Untouched,  // nobody else changed the file: store_ is what to save
            Asking,     // the dialog and the file both changed `conflicts`
            Merged,     // `disk` is what to save
        } outcome;
        QStringList conflicts;
    };
    // Reads the file into `disk` and lays the dialog's changes since open() over it; where the
    // file changed a set too, `dialogWins` says which version stays, or the merge stops to ask.
    Merge mergeWithFile(FilterSetStore& disk, std::optional<bool> dialogWins);

    SettingsStore& settings_;
    Interaction& ui_;
    QString storePath_;
    FilterSetStore store_;
    // What each set held when the dialog opened, to tell the dialog's changes from another
    // program's.
    QStringList openedNames_;
    QHash<QString, QString> openedContents_;
    bool opened_ = false;
    FilterSettings values_;
    bool excludeTldLength_ = false;
    QStringList names_;
    int selected_ = -1;
    bool hasCurrent_ = false;
    QString current_;
};

}  // namespace zantry
