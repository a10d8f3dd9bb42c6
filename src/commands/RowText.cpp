#include "commands/RowText.h"

#include <memory>

#include "app/Progress.h"
#include "core/ColumnSpec.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

int findColumn(const QStringList& names, QStringView name) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (text::equalsFoldAscii(names.at(i), name)) {
            return int(i);
        }
    }
    return -1;
}

bool needsQuotes(const QString& field) {
    if (field.isEmpty()) {
        return true;
    }
    for (const QChar c : field) {
        if (c == u'\r' || c == u'\n' || c == u',' || c == u'"') {
            return true;
        }
    }
    return false;
}

}  // namespace

QString csvField(const QString& text) {
    if (!needsQuotes(text)) {
        return text;
    }
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString buildRowsText(QStringView columns, const RowTextSource& source, const RowRange& rows,
                      ProgressFactory& progress, const QString& message) {
    const QStringList requested = splitColumnList(columns);
    if (requested.isEmpty()) {
        return {};
    }
    QList<int> indices;
    indices.reserve(requested.size());
    for (const QString& name : requested) {
        // An unknown name stays in as -1 so that its empty field keeps the later columns in place.
        indices.append(findColumn(source.columnNames, name));
    }
    // A single column is written raw, so even an empty cell or one with commas gets no quotes.
    const bool csv = requested.size() > 1;

    std::unique_ptr<Progress> window;
    const int count = rows.size();
    if (count >= kRowTextProgressThreshold) {
        window = progress.createProgress();
        window->createProgress();
        window->setProgressMessage(message);
    }

    QString out;
    for (int position = 0; position < count; ++position) {
        const int row = rows.at(position);
        for (qsizetype i = 0; i < indices.size(); ++i) {
            if (i > 0) {
                out += u',';
            }
            const QString cell =
                indices.at(i) >= 0 ? source.cellText(row, indices.at(i)) : QString();
            out += csv ? csvField(cell) : cell;
        }
        out += QStringLiteral("\r\n");
        if (window) {
            // Of 200 rows the last reports 99, as `position` is still the finished row's index. A
            // cancel breaks off after a whole row, so the text still ends in CR LF.
            window->setProgress(int(qint64(position) * 100 / count));
            if (window->takeCancel()) {
                break;
            }
        }
    }
    if (window) {
        window->closeProgress();
    }
    return out;
}

QString csvExportText(const QString& rowsText, const QString& plainColumnList) {
    // Without rows the column list is left out too.
    if (rowsText.isEmpty()) {
        return {};
    }
    QString body = rowsText;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plainColumnList + u'\n' + body;
}

}  // namespace zantry
