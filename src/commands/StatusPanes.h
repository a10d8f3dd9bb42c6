#pragma once

#include <QString>

namespace zantry {

// The two count panes of the status bar.
class StatusPanes {
public:
    virtual ~StatusPanes() = default;
    virtual void setTotalText(const QString& text) = 0;
    virtual void setSelectedText(const QString& text) = 0;
};

}  // namespace zantry
