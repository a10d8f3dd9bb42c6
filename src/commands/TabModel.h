#pragma once

#include <QString>
#include <QStringList>

namespace zantry {

// The names of the list tabs and the counter that names new ones. Tab i shows list i.
class TabModel {
public:
    const QStringList& names() const { return names_; }
    int count() const { return int(names_.size()); }

    // Forgets every tab and starts naming from List-001 again.
    void reset();
    // Adds a tab under the next free name ("List-%03d") and returns that name. The counter only
    // moves past names that are taken, so a removed name comes back once it has wrapped past 999.
    QString addNamed();
    // Adds a tab with a given name (used when tabs are rebuilt in list order).
    void append(const QString& name) { names_.append(name); }
    void remove(int index);

    static QString listName(int number);

private:
    bool taken(const QString& name) const;

    QStringList names_;
    int counter_ = 0;
};

}  // namespace zantry
