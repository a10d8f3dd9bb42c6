#pragma once

#include <QCoreApplication>
#include <QString>

// Visible texts are marked for translation. Classes derived from QObject use tr(); other
// classes declare Q_DECLARE_TR_FUNCTIONS(ClassName) and use tr() as well. Texts kept in tables
// and constants are marked with ZANTRY_TR_NOOP where they are declared and shown through
// translated(). Without a translation, every text is shown exactly as written here.
#define ZANTRY_TR_NOOP(text) QT_TRANSLATE_NOOP("zantry", text)

namespace zantry {

inline QString translated(const char* text) {
    return QCoreApplication::translate("zantry", text);
}

}  // namespace zantry
