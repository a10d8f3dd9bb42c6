#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "filter/FilterSetStore.h"
#include "filter/FilterSettings.h"

namespace zantry {

class Interaction;
class SettingsStore;

// Texts of the Filter Setup dialog.
namespace filtersetup {
inline const QString kCaption = QStringLiteral("Zantry Setup");
inline const QString kLengthGroup = QStringLiteral("Accept domains that are between");
inline const QString kLengthAnd = QStringLiteral("&&");
inline const QString kLengthUnit = QStringLiteral("Characters long");
inline const QString kExcludeTldCheck = QStringLiteral("Exclude TLD && dots");
inline const QString kUnwantedGroup =
    QStringLiteral("Ignore domains that contain any of the characters");
inline const QString kRepeatedCheck =
    QStringLiteral("Ignore Domains with Repeated Characters (eg. aaweb.com, zzsleep.com)");
inline const QString kTldGroup = QStringLiteral("Accept only these TLDs/ccTLDs");
inline const QString kWordAtStartCheck = QStringLiteral("Word at start");
inline const QString kWordAnywhereCheck = QStringLiteral("Word Anywhere");
inline const QString kWordAtEndCheck = QStringLiteral("Word at end");
inline const QString kWantedGroup =
    QStringLiteral("Extract Domains that contain these words (spaces will be ignored)");
inline const QString kIgnoredGroup =
    QStringLiteral("Extract Domains that DO NOT contain these words (spaces will be ignored)");
inline const QString kExactMatchCheck = QStringLiteral("Exact Match");
inline const std::array<QString, 3> kIdnItems = {QStringLiteral("Extract All (IDN+Normal)"),
                                                 QStringLiteral("Extract Only IDNs"),
                                                 QStringLiteral("Don't Extract IDNs")};
inline const QString kFilterSetsLabel = QStringLiteral("Filter Sets");
inline const QString kSaveAsButton = QStringLiteral("Save As Filter Set");
inline const QString kDeleteButton = QStringLiteral("Delete Selected Set");
inline const QString kUserGuideLink = QStringLiteral("Zantry User Guide");
inline const QString kUserGuideUrl = QStringLiteral("https://zantry.app/guide/filter-setup");

// The caption of the anywhere check follows the exact-match mode.
inline const QString kAnywhereExactCaption = QStringLiteral("Exact Match Words");
inline const QString kAnywhereCaption = QStringLiteral("Words Anywhere");

inline const QString kNoNameMessage =
    QStringLiteral("Please specify a name in the box above the 'Save as Filter Set' button");
inline const QString kDefaultSetMessage = QStringLiteral("Can't delete default set");
inline const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete the set ");
inline const QString kRunFilterHint = QStringLiteral(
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
    // The dialog goes away, after OK or Cancel alike: the store is written back.
    void close();
    void openUserGuide();

    const FilterSetStore& store() const { return store_; }

private:
    SettingsStore& settings_;
    Interaction& ui_;
    QString storePath_;
    FilterSetStore store_;
    bool opened_ = false;
    FilterSettings values_;
    bool excludeTldLength_ = false;
    QStringList names_;
    int selected_ = -1;
    bool hasCurrent_ = false;
    QString current_;
};

}  // namespace zantry
