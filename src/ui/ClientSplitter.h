#pragma once

#include <QWidget>

class QSplitter;

namespace zantry {

class SettingsStore;

// The client area's splitter: rows of panes above each other, the first row parted into
// columns. It keeps the height of its first row in the section "<name>-Row", key "Height", and
// the width of its first column in "<name>-Column", key "Width" (200 pixels by default), and
// stores each only when there is a second row or column to size it against.
class ClientSplitter : public QWidget {
    Q_OBJECT
public:
    explicit ClientSplitter(const QString& name, QWidget* parent = nullptr);

    QString name() const { return objectName(); }
    // Puts a pane into a row, and in the first row into a column; rows and columns are made as
    // needed.
    void addRow(QWidget* pane);
    void addColumn(QWidget* pane);
    int rowCount() const;
    int columnCount() const;
    QSplitter* rows() const { return rows_; }
    QSplitter* firstRow() const { return columns_; }

    void restoreSizes(const SettingsStore& settings);
    void saveSizes(SettingsStore& settings) const;

private:
    QSplitter* rows_;
    QSplitter* columns_;
};

}  // namespace zantry
