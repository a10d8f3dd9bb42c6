#pragma once

#include <QDialog>

#include "core/Translation.h"

namespace zantry {

inline constexpr const char16_t* kProductName = u"Zantry Pro";
inline constexpr const char* kCopyrightLine =
    ZANTRY_TR_NOOP("Copyright \u00A9 2026 Zantry Software");

// The About box: product name, copyright, build date, "Unicode Version" and "Close".
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};

}  // namespace zantry
