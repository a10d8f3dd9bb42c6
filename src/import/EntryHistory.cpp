/*
 * Keeps the remembered texts of a one-line entry box in one settings section. load() fills the
 * list and the box's text, submit() decides whether OK closes the dialog, and save() writes both
 * back. Additions stay in memory until save(), while erasing the history writes to the store at
 * once.
 */
#include "import/EntryHistory.h"

#include <algorithm>

#include "app/Setting.h"
#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

// The section is the dialog's title.
constexpr Setting<qint32> kCountSetting{nullptr, u"Count", 0};
constexpr Setting<QString> kSelectionSetting{nullptr, u"Selection"};
const QString kClearCommand = u"<clear>"_s;

// Entry n (from 1, most recent first) is stored under the key "n".
QString entryKey(qsizetype n) {
    return QString::number(n);
}

}  // namespace

EntryHistory::EntryHistory(SettingsStore& settings, const QString& title)
    : settings_(settings),
      section_(title.isEmpty() ? QString::fromUtf8(kSingleRowEntryCaption) : title) {}

void EntryHistory::load(const QString& initialText) {
    entries_.clear();
    const qint32 count = kCountSetting.getIn(settings_, section_);
    // Blank keys are skipped and leave no gap: a Count of 3 with key 2 blank loads two entries,
    // which a later save() numbers without a hole.
    for (qint32 i = 1; i <= count; ++i) {
        QString entry = settings_.getSettingString(section_, entryKey(i), QString());
        entry = entry.trimmed();
        if (!entry.isEmpty()) {
            entries_.append(entry);
        }
    }
    text_ = initialText.isEmpty() ? kSelectionSetting.getIn(settings_, section_) : initialText;
}

void EntryHistory::add(const QString& text) {
    const auto same = [&](const QString& e) { return text::equalsFoldAscii(e, text); };
    const auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it != entries_.end()) {
        // Removing the equal entry first keeps the length unchanged, so nothing old has to go. A
        // new text drops the last of 101 entries, but none of 100.
        entries_.erase(it);
    } else if (entries_.size() > kMaxEntries) {
        entries_.removeLast();
    }
    entries_.prepend(text);
    text_ = text;
}

EntryHistory::Submit EntryHistory::submit() {
    const QString text = text_.trimmed();
    if (text.isEmpty()) {
        return Submit::StayOpen;
    }
    if (text::equalsFoldAscii(text, kClearCommand)) {
        erase();
        return Submit::StayOpen;
    }
    add(text);
    result_ = text;
    return Submit::Close;
}

void EntryHistory::erase() {
    // The store cannot delete a value: emptied ones are skipped on loading, and "Count" 0 hides
    // the rest.
    const qint32 stored = kCountSetting.getIn(settings_, section_);
    // Entries added since the last save can outnumber the stored Count, and blanks skipped on
    // loading can leave fewer, so the larger number covers both.
    const qint32 last = std::max(stored, qint32(entries_.size()));
    for (qint32 i = 1; i <= last; ++i) {
        settings_.writeSettingString(section_, entryKey(i), QString());
    }
    kCountSetting.setIn(settings_, section_, 0);
    entries_.clear();
    // Emptying the box's list empties its edit field too.
    text_.clear();
}

void EntryHistory::save() {
    const QString text = text_.trimmed();
    if (!text.isEmpty()) {
        // After submit() has added the same text, this just puts it at the top again.
        add(text);
    }
    kSelectionSetting.setIn(settings_, section_, text_);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        settings_.writeSettingString(section_, entryKey(i + 1), entries_[i]);
    }
    kCountSetting.setIn(settings_, section_, qint32(entries_.size()));
}

}  // namespace zantry
