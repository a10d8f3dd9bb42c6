#pragma once

#include <QString>

namespace zantry {

// The two count panes of the status bar, and its message area for a note an operation leaves
// behind (a part of a file it did not read).
class StatusPanes {
public:
    virtual ~StatusPanes() = default;
    virtual void setTotalText(const QString& text) = 0;
    virtual void setSelectedText(const QString& text) = 0;
    virtual void showNote(const QString& text) = 0;
};

}  // namespace zantry
