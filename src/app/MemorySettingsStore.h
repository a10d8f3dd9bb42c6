#pragma once

#include <QHash>
#include <QString>

#include "app/SettingsStore.h"

namespace zantry {

// A settings store that lives only as long as the object: for tests and throwaway runs.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<Value> read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const Value& value) override;

    // Number of keys held, over all sections.
    qsizetype size() const;

private:
    // Names are looked up by their case-folded form; the first spelling written is kept.
    struct Entry {
        QString key;
        Value value;
    };
    struct Section {
        QString name;
        QHash<QString, Entry> entries;
    };
    QHash<QString, Section> sections_;
};

}  // namespace zantry
