#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "core/Translation.h"

namespace zantry {

class Interaction;
class SettingsStore;

// One line of the catalog, "Name;URL;FileName".
struct DropListEntry {
    QString name;
    QString url;
    QString fileName;

    QString line() const;
    friend bool operator==(const DropListEntry&, const DropListEntry&) = default;
};

// The rules of the Import Domains dialog's catalog of published drop lists: the built-in
// catalog merged with the user's entries, the list rows, the three fields and the edits. The
// dialog shows the rows and fields and calls these on each button.
//
// An entry that does not split into three fields is kept and saved but gets no row; rows map to
// their entries, so such an entry never shifts which entry a row edits.
class DropListCatalog {
public:
    static constexpr const char* kUrlTaken =
        ZANTRY_TR_NOOP("This URL is already in the list for '%1'.");
    static constexpr const char* kNameTaken = ZANTRY_TR_NOOP("This Name is already in the list.");
    static constexpr const char* kFileNameTaken =
        ZANTRY_TR_NOOP("This Filename is already in the list for '%1'.");
    static constexpr const char* kNotOneEntry =
        ZANTRY_TR_NOOP("Name, URL and File Name must not be blank or contain ';'.");

    // The built-in catalog, in its order.
    static QStringList builtInLines();
    // The three fields of a trimmed line split at ';' with empty fields skipped; nothing unless
    // there are exactly three.
    static std::optional<DropListEntry> parse(QStringView line);
    // FTP addresses are fetched on their own path.
    static bool usesFtp(QStringView url);

    DropListCatalog(SettingsStore& settings, Interaction& interaction);

    // Opening the dialog: the stored entries with the built-in ones merged in, and the row
    // selected when it last closed.
    void open();

    const QStringList& entries() const { return entries_; }
    const QStringList& rows() const { return rows_; }
    // The entry a row shows.
    qsizetype entryOfRow(int row) const { return rowEntries_.value(row, -1); }

    int selectedRow() const { return selected_; }
    // Selects a row (-1 for none) and fills the fields from its entry.
    void select(int row);
    bool downloadEnabled() const { return downloadEnabled_; }

    // The Name, URL and File Name fields.
    const DropListEntry& fields() const { return fields_; }
    void setFields(const DropListEntry& fields) { fields_ = fields; }

    // The message for the first clash of `entry` with an entry other than `skipEntry`, in list
    // order; nothing when there is none.
    std::optional<QString> findClash(const DropListEntry& entry, qsizetype skipEntry) const;

    // The list buttons. Each one that changes the catalog saves it.
    void addNew();
    void updateCurrent();
    void deleteSelected();

    // OK: saves the entries and the selection; false (after saying so) while a download runs,
    // which keeps the dialog open.
    bool accept(bool downloadRunning);
    // Cancel stores the selection only.
    void storeSelection();
    void saveEntries();

private:
    // False (after showing why) when the fields cannot become an entry.
    bool checkFields(qsizetype skipEntry);
    void rebuildRows();

    SettingsStore& settings_;
    Interaction& interaction_;
    QStringList entries_;
    QStringList rows_;
    QList<qsizetype> rowEntries_;
    int selected_ = -1;
    DropListEntry fields_;
    bool downloadEnabled_ = false;
};

}  // namespace zantry
