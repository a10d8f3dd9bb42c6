/*
 * Keeps the settings in two nested hashes, sections and then keys, both indexed by case-folded
 * name, so "Run Count" and "run count" reach the same entry.
 */
#include "app/MemorySettingsStore.h"

namespace zantry {

std::optional<SettingsStore::Value> MemorySettingsStore::read(const QString& section,
                                                              const QString& key) const {
    const auto s = sections_.constFind(section.toCaseFolded());
    if (s == sections_.cend()) {
        return std::nullopt;
    }
    const auto e = s->entries.constFind(key.toCaseFolded());
    if (e == s->entries.cend()) {
        return std::nullopt;
    }
    return e->value;
}

void MemorySettingsStore::write(const QString& section, const QString& key, const Value& value) {
    // operator[] inserts an empty Section for a new name; its null name then marks it as new.
    // Entries below work the same way.
    Section& s = sections_[section.toCaseFolded()];
    if (s.name.isNull()) {
        s.name = section;
    }
    Entry& e = s.entries[key.toCaseFolded()];
    if (e.key.isNull()) {
        e.key = key;
    }
    e.value = value;
}

qsizetype MemorySettingsStore::size() const {
    qsizetype n = 0;
    for (const Section& s : sections_) {
        n += s.entries.size();
    }
    return n;
}

}  // namespace zantry
