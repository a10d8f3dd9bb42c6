#pragma once

#include <QWidget>

#include <utility>

class QHBoxLayout;
class QLabel;

namespace zantry {

class RibbonButton;

// A group of the ribbon: its controls side by side, its caption centred below them and a line
// at its right edge that parts it from the next group.
//
// Where space is short a group shrinks a step at a time, as ribbons do: first its rightmost
// large buttons stand small with their captions, three to a column, wherever that saves width;
// then its columns of small buttons drop their captions, from the right, each button keeping
// its name and key in its tool tip.
class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void addControl(QWidget* control);
    // Puts the controls above each other in a column, top first.
    void addStack(const QList<QWidget*>& controls);
    // The buttons and check boxes in the order a user reads them.
    QList<QWidget*> controls() const;
    bool isEmpty() const { return columns_.isEmpty(); }

    // How many steps the group can shrink by, the step it is at, and its width at a step.
    int shrinkSteps() const;
    int shrinkLevel() const { return level_; }
    void setShrinkLevel(int level);
    int widthAt(int level) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A column as built: one large control, or small controls above each other.
    struct Column {
        QList<QWidget*> controls;
        bool small = false;
    };
    // A column as shown at some step.
    struct Shown {
        QList<QWidget*> controls;
        bool small = false;
        bool bare = false;
    };
    // The runs of large buttons that stand small at the first steps, rightmost first, each a
    // range of built columns.
    QList<std::pair<int, int>> compactRuns() const;
    // The columns with the given runs of built columns standing small, and the `bare`
    // rightmost columns that can drop their captions without them.
    QList<Shown> arrange(const QList<std::pair<int, int>>& runs, int bare) const;
    QList<Shown> arrangement(int level) const;
    static bool canBare(const Shown& column);
    int widthOf(const QList<Shown>& columns) const;
    void rebuildRow();

    QHBoxLayout* row_;
    QLabel* caption_;
    QList<Column> columns_;
    int level_ = 0;
};

}  // namespace zantry
