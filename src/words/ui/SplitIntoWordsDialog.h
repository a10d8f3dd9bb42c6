/*
 * Declares the dialog for the word splitting options and the texts it shows. The stored options
 * are loaded into the controls at construction, and the controls then hold the state until the
 * dialog closes. A caller can take the current choice from `values` without going through the
 * settings. The settings store is kept by reference and must outlive the dialog.
 */
#pragma once

#include <QDialog>

#include "core/Translation.h"
#include "words/SplitOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace zantry {

class SettingsStore;

namespace splitdialogtext {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Split into Words");
inline constexpr const char* kHideUnsplit =
    ZANTRY_TR_NOOP("Remove Domains that Couldn't be Split into Words or Match Word Counts");
inline constexpr const char* kHighlightUnsplit =
    ZANTRY_TR_NOOP("Highlight Domains that Couldn't be Split or Match Word Counts");
inline constexpr const char* kShowAsKeywords =
    ZANTRY_TR_NOOP("Extract as Keyword Phrases (<word><space><word>...)");
inline constexpr const char* kShowTlds =
    ZANTRY_TR_NOOP("Append the Original TLD (.com, .club, etc.)");
inline constexpr const char* kMinimumWords = ZANTRY_TR_NOOP("Minimum Words: ");
inline constexpr const char* kMaximumWords = ZANTRY_TR_NOOP("Maximum Words: ");
// The dialog adds these three in this order, and the item index is the number that gets stored.
inline constexpr const char* kNoSort = ZANTRY_TR_NOOP("Don't Sort Output");
inline constexpr const char* kSortAscending = ZANTRY_TR_NOOP("Sort on Ascending Word Count");
inline constexpr const char* kSortDescending = ZANTRY_TR_NOOP("Sort on Descending Word Count");
inline constexpr const char* kSplitMode = ZANTRY_TR_NOOP("Split mode: ");
// Documented is item 0 and Ranked item 1 in the mode box; `values` relies on that.
inline constexpr const char* kModeDocumented = ZANTRY_TR_NOOP("Documented");
inline constexpr const char* kModeRanked = ZANTRY_TR_NOOP("Ranked");
inline constexpr const char* kAccuracyNote = ZANTRY_TR_NOOP(
    "The word splitting is likely to be less accurate when the software splits the domain name "
    "into more than 3 or 4 words. If the 'maximum words' is set to zero, the limit will be "
    "ignored.");
}  // namespace splitdialogtext

// The options of Split into Words. OK writes all the settings; Cancel writes nothing.
class SplitIntoWordsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SplitIntoWordsDialog(SettingsStore& settings, QWidget* parent = nullptr);

    SplitOptions values() const;
    void done(int result) override;

private:
    // Greys the highlight box while removal of unsplit domains is ticked.
    void applyEnabling();

    SettingsStore& settings_;
    QCheckBox* hideUnsplit_;
    QCheckBox* highlightUnsplit_;
    QCheckBox* showAsKeywords_;
    QCheckBox* showTlds_;
    // Ranges from 1 to 5.
    QSlider* minWords_;
    // Read-only display of the slider beside it, kept in step by a signal.
    QLineEdit* minWordsBox_;
    // Ranges from 0 to 5, with 0 switching the limit off.
    QSlider* maxWords_;
    QLineEdit* maxWordsBox_;
    QComboBox* sort_;
    QComboBox* mode_;
};

}  // namespace zantry
