#include "import/EntryHistory.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

const QString kCountKey = u"Count"_s;
const QString kSelectionKey = u"Selection"_s;
const QString kClearCommand = u"<clear>"_s;

}  // namespace

EntryHistory::EntryHistory(SettingsStore& settings, const QString& title)
    : settings_(settings),
      section_(title.isEmpty() ? QString::fromUtf16(kSingleRowEntryCaption) : title) {}

void EntryHistory::load(const QString& initialText) {
    entries_.clear();
    const qint32 count = settings_.getSettingInt(section_, kCountKey, 0);
    for (qint32 i = 1; i <= count; ++i) {
        QString entry = settings_.getSettingString(section_, QString::number(i), QString());
        entry = entry.trimmed();
        if (!entry.isEmpty()) {
            entries_.append(entry);
        }
    }
    text_ = initialText.isEmpty() ? settings_.getSettingString(section_, kSelectionKey, QString())
                                  : initialText;
}

void EntryHistory::add(const QString& text) {
    const auto same = [&](const QString& e) { return text::equalsFoldAscii(e, text); };
    const auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it != entries_.end()) {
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
    const qint32 stored = settings_.getSettingInt(section_, kCountKey, 0);
    const qint32 last = std::max(stored, qint32(entries_.size()));
    for (qint32 i = 1; i <= last; ++i) {
        settings_.writeSettingString(section_, QString::number(i), QString());
    }
    settings_.writeSettingInt(section_, kCountKey, 0);
    entries_.clear();
    // Emptying the box's list empties its edit field too.
    text_.clear();
}

void EntryHistory::save() {
    const QString text = text_.trimmed();
    if (!text.isEmpty()) {
        add(text);
    }
    settings_.writeSettingString(section_, kSelectionKey, text_);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        settings_.writeSettingString(section_, QString::number(i + 1), entries_[i]);
    }
    settings_.writeSettingInt(section_, kCountKey, qint32(entries_.size()));
}

}  // namespace zantry
