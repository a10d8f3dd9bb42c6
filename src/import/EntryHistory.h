#pragma once

#include <QString>
#include <QStringList>

#include "core/Translation.h"

namespace zantry {

class SettingsStore;

// The texts of the one-line entry dialog.
inline constexpr const char* kSingleRowEntryCaption = ZANTRY_TR_NOOP("Enter the name");
inline constexpr const char* kSingleRowEntryPrompt =
    ZANTRY_TR_NOOP("Please type in, into the box below and click OK");

// The one-line entry dialog's editable drop-down box with its remembered history, and the
// dialog's OK rule. The history lives in the settings section named after the dialog's title:
// "Count", "1".."Count" (most recent first) and "Selection", the text last shown.
class EntryHistory {
public:
    // Once the list holds more than this many entries, adding a new text drops the oldest.
    static constexpr qsizetype kMaxEntries = 100;

    enum class Submit { StayOpen, Close };

    // An empty title means the dialog's own caption, which every caller uses.
    EntryHistory(SettingsStore& settings, const QString& title = QString());

    // The dialog's caption, which is also the history's section.
    const QString& section() const { return section_; }

    // Reads the history; the box shows `initialText`, or else the stored selection.
    void load(const QString& initialText = QString());

    const QStringList& entries() const { return entries_; }
    // The text in the box, as typed or picked from the list.
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    // Puts `text` at the top (moving an entry equal to it ignoring case) and shows it.
    void add(const QString& text);

    // OK: the trimmed text becomes the result and goes into the history. An empty text, and
    // "<clear>" (which erases the history), keep the dialog open.
    Submit submit();
    // The text OK closed the dialog with.
    const QString& result() const { return result_; }

    // Whatever button closed the dialog: adds the box's text and writes the history.
    void save();

private:
    void erase();

    SettingsStore& settings_;
    QString section_;
    QStringList entries_;
    QString text_;
    QString result_;
};

}  // namespace zantry
