#pragma once

#include <QString>
#include <QStringView>

namespace zantry {

class SettingsStore;

// How Run Filter rewrites every entry it accepts: cut the TLD part off, then append and prepend
// a text.
struct PostFilterOptions {
    bool stripTlds = false;
    bool useAddWordAtStart = false;
    QString addWordAtStart;
    bool useAddWordAtEnd = false;
    QString addWordAtEnd;

    // While any flag is on, Run Filter writes its output even when every entry passed, so that
    // ticking an option with an empty text still counts as asking for a rewrite.
    bool anyOn() const { return stripTlds || useAddWordAtStart || useAddWordAtEnd; }
    // Writes the rewritten entry to `out`, which is replaced.
    void apply(QStringView entry, QString& out) const;
    QString apply(QStringView entry) const;

    friend bool operator==(const PostFilterOptions&, const PostFilterOptions&) = default;
};

// The options as section "Settings" keeps them; every one is off or empty by default.
PostFilterOptions loadPostFilterOptions(const SettingsStore& settings);
void savePostFilterOptions(SettingsStore& settings, const PostFilterOptions& options);

// The rules of the "Post Filter Processing" dialog: each text box is editable only while its
// "Add" box is ticked. OK takes values(); Cancel discards the model.
class PostFilterDialogModel {
public:
    explicit PostFilterDialogModel(const PostFilterOptions& current) : values_(current) {}

    const PostFilterOptions& values() const { return values_; }
    bool addWordAtStartEnabled() const { return values_.useAddWordAtStart; }
    bool addWordAtEndEnabled() const { return values_.useAddWordAtEnd; }

    void setStripTlds(bool on) { values_.stripTlds = on; }
    void setUseAddWordAtStart(bool on) { values_.useAddWordAtStart = on; }
    void setUseAddWordAtEnd(bool on) { values_.useAddWordAtEnd = on; }
    // Refused while the box is disabled, as a disabled edit takes no typing.
    bool setAddWordAtStart(const QString& text);
    bool setAddWordAtEnd(const QString& text);

private:
    PostFilterOptions values_;
};

}  // namespace zantry
