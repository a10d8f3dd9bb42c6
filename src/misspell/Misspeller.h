#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "misspell/MisspellKinds.h"

namespace zantry {

// Receives the texts the generator makes, one at a time; the view is only valid during take().
class VariantSink {
public:
    virtual ~VariantSink() = default;
    virtual void take(QStringView text) = 0;
};

// An entry as the generator sees it: the first label, and the rest from the first dot on.
struct EntryParts {
    QStringView label;
    QStringView suffix;
};

// Nothing for an entry that is empty, has no dot or starts with one: it has no first label.
std::optional<EntryParts> entryParts(QStringView entry);

// Makes the typing-error variants of a first label. Per position, in order: missing, swapped,
// duplicate, keyboard neighbours, then the extra kinds (vowel swap, bit flips, look-alikes,
// hyphen); added characters come after the last position. Only positions holding a letter or a
// digit produce anything. Nothing is deduplicated.
class Misspeller {
public:
    explicit Misspeller(const MisspellKinds& kinds) : kinds_(kinds) {}

    // Every variant of `label`, each followed by `suffix`; the label itself is not among them.
    void generate(QStringView label, QStringView suffix, VariantSink& sink);
    // The entry itself, then the variants of its first label with its suffix. False, with
    // nothing given to the sink, when the entry has no first label.
    bool misspellEntry(QStringView entry, VariantSink& sink);
    // The variant labels alone, for callers that want a list.
    QStringList variants(QStringView label);

private:
    void emit(QStringView a, QStringView b = {}, QStringView c = {});

    MisspellKinds kinds_;
    QStringView suffix_;
    VariantSink* sink_ = nullptr;
    QString buffer_;
};

}  // namespace zantry
