#pragma once

#include <QString>

namespace zantry {

// Where copied rows go: the system clipboard in the desktop program, a string in tests.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with Unicode text.
    virtual void setText(const QString& text) = 0;
};

}  // namespace zantry
