/*
 * Lays out one captioned group of ribbon controls and works out how wide it is at each shrink
 * level. The built columns in columns_ stay as they are while the group shrinks: arrange() derives
 * from them a list of columns as shown, which widthOf() measures and rebuildRow() turns into
 * layouts. Widths at a level can thus be asked for without changing the display, and
 * setShrinkLevel() then rebuilds the row to match. The margins and gaps counted in widthOf() have
 * to stay in step with those laid out by the constructor and rebuildRow().
 */
#include "ui/ribbon/RibbonGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonMetrics.h"

namespace zantry {

namespace {

constexpr int kLeftMargin = 2;
constexpr int kRightMargin = 3;
constexpr int kSpacing = 1;
// Two columns of captions side by side need a gap to read apart.
constexpr int kCaptionGap = 8;
// The most small buttons a column holds.
constexpr int kColumnRows = 3;

// Tests the size the button was built with, not shownSize(), so a button that already stands
// compact still counts as large and compactRuns() finds the same runs whatever the current level.
RibbonButton* largeButton(QWidget* control) {
    auto* button = qobject_cast<RibbonButton*>(control);
    return button && button->buttonSize() == RibbonButton::Size::Large ? button : nullptr;
}

}  // namespace

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout), caption_(new QLabel(caption, this)) {
    setObjectName(QStringLiteral("RibbonGroup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kLeftMargin, 3, kRightMargin, 2);
    column->setSpacing(1);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(kSpacing);
    column->addLayout(row_, 1);
    caption_->setObjectName(QStringLiteral("RibbonGroupCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setForegroundRole(QPalette::ButtonText);
    column->addWidget(caption_);
}

QString RibbonGroup::caption() const {
    return caption_->text();
}

void RibbonGroup::addControl(QWidget* control) {
    // The group owns the control, so it outlives the layouts that rebuildRow() throws away.
    control->setParent(this);
    // A column that isn't small holds exactly one control; compactRuns() and rebuildRow() rely on
    // that when they take the first.
    columns_.append({{control}, false});
    rebuildRow();
}

void RibbonGroup::addStack(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        control->setParent(this);
    }
    columns_.append({controls, true});
    rebuildRow();
}

QList<QWidget*> RibbonGroup::controls() const {
    QList<QWidget*> all;
    for (const Column& column : columns_) {
        all += column.controls;
    }
    return all;
}

bool RibbonGroup::canBare(const Shown& column) {
    // A column with a check box or a button without an icon keeps its captions.
    return column.small &&
           std::all_of(column.controls.begin(), column.controls.end(), [](QWidget* control) {
               auto* button = qobject_cast<RibbonButton*>(control);
               return button && !button->icon().isNull();
           });
}

// Walks the built columns from the left; where a run starts, its columns merge into one small
// column and the walk jumps to the run's end. With four built columns and the run {1, 3}, the
// result is column 0 as built and one stack of the other three.
QList<RibbonGroup::Shown> RibbonGroup::arrange(const QList<std::pair<int, int>>& runs,
                                               int bare) const {
    QList<Shown> shown;
    for (int c = 0; c < columns_.size(); ++c) {
        const auto run =
            std::find_if(runs.begin(), runs.end(), [c](const auto& r) { return r.first == c; });
        if (run != runs.end()) {
            Shown column{{}, true};
            for (int i = run->first; i <= run->second; ++i) {
                column.controls += columns_.at(i).controls;
            }
            shown.append(column);
            c = run->second;
        } else {
            shown.append({columns_.at(c).controls, columns_.at(c).small});
        }
    }
    // When fewer columns qualify than `bare` asks for, the rest of the count is simply left over.
    for (qsizetype i = shown.size() - 1; i >= 0 && bare > 0; --i) {
        if (canBare(shown.at(i))) {
            shown[i].bare = true;
            --bare;
        }
    }
    return shown;
}

QList<std::pair<int, int>> RibbonGroup::compactRuns() const {
    // The runs of large buttons side by side, rightmost first, cut from their right ends into
    // columns of up to three; a column is taken where it saves width.
    QList<std::pair<int, int>> candidates;
    for (int last = int(columns_.size()) - 1; last >= 0; --last) {
        // The small test has to come first: addStack() may have been given an empty list, which
        // has no first control.
        if (columns_.at(last).small || !largeButton(columns_.at(last).controls.first())) {
            continue;
        }
        int first = last;
        while (first > 0 && !columns_.at(first - 1).small &&
               largeButton(columns_.at(first - 1).controls.first())) {
            --first;
        }
        // Five large buttons in columns 0 to 4 give {2, 4} and then {0, 1}. Four in columns 0 to 3
        // give {1, 3} only, as the one left over would make a column of its own and stays large.
        for (int end = last; end - first + 1 >= 2;) {
            const int start = std::max(first, end - kColumnRows + 1);
            candidates.append({start, end});
            end = start - 1;
        }
        // The outer loop goes on to the left of this run.
        last = first;
    }
    QList<std::pair<int, int>> taken;
    // Each candidate is measured on top of those already taken and kept only if the group gets
    // strictly narrower. One that saves nothing, say because the group's caption is the wider
    // part, would be a step without effect.
    for (const auto& candidate : std::as_const(candidates)) {
        QList<std::pair<int, int>> more = taken;
        more.append(candidate);
        if (widthOf(arrange(more, 0)) < widthOf(arrange(taken, 0))) {
            taken = more;
        }
    }
    return taken;
}

QList<RibbonGroup::Shown> RibbonGroup::arrangement(int level) const {
    // The first steps stand runs of large buttons small; those after drop the captions of small
    // columns, from the right.
    const QList<std::pair<int, int>> runs = compactRuns();
    // With two runs, level 1 compacts the rightmost one, level 2 both, and level 3 both plus one
    // column without captions.
    const qsizetype compact = std::min<qsizetype>(level, runs.size());
    return arrange(runs.mid(0, compact), level - int(compact));
}

int RibbonGroup::shrinkSteps() const {
    const QList<std::pair<int, int>> runs = compactRuns();
    // Columns that can go bare are counted with every run already compact, because a compacted run
    // can drop its captions as well. Two runs and three such columns make five steps.
    const QList<Shown> shown = arrange(runs, 0);
    return int(runs.size() + std::count_if(shown.begin(), shown.end(), canBare));
}

int RibbonGroup::widthAt(int level) const {
    return widthOf(arrangement(level));
}

int RibbonGroup::widthOf(const QList<Shown>& columns) const {
    int width = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Shown& column = columns.at(i);
        if (i > 0) {
            width += kSpacing;
            // Two small columns 40 and 50 wide, both with captions, come to 40 + 1 + 8 + 50 = 99,
            // plus 5 for the margins. Once the left one is bare, the 8 falls away.
            if (column.small && columns.at(i - 1).small && !columns.at(i - 1).bare) {
                width += kCaptionGap;
            }
        }
        int widest = 0;
        for (QWidget* control : column.controls) {
            auto* button = qobject_cast<RibbonButton*>(control);
            int w = control->sizeHint().width();
            if (button) {
                w = column.small ? button->smallWidth(column.bare) : button->largeWidth();
            }
            widest = std::max(widest, w);
        }
        width += widest;
    }
    // The group never measures narrower than its own caption, however small its controls get.
    return kLeftMargin + kRightMargin + std::max(width, caption_->sizeHint().width());
}

void RibbonGroup::setShrinkLevel(int level) {
    level = std::clamp(level, 0, shrinkSteps());
    if (level == level_) {
        return;
    }
    level_ = level;
    rebuildRow();
}

void RibbonGroup::rebuildRow() {
    // Deleting an item frees the layout or spacer but not the widgets in it, which are then added
    // again below.
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item;
    }
    const QList<Shown> shown = arrangement(level_);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Shown& column = shown.at(i);
        if (!column.small) {
            QWidget* control = column.controls.first();
            if (auto* button = qobject_cast<RibbonButton*>(control)) {
                button->setCompact(false);
            }
            row_->addWidget(control, 0, Qt::AlignTop);
            continue;
        }
        if (i > 0 && shown.at(i - 1).small && !shown.at(i - 1).bare) {
            row_->addSpacing(kCaptionGap);
        }
        auto* stack = new QVBoxLayout;
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        for (QWidget* control : column.controls) {
            if (auto* button = qobject_cast<RibbonButton*>(control)) {
                // Harmless for a button built small, whose shownSize() is Small either way.
                button->setCompact(true);
                button->setIconOnly(column.bare);
            }
            stack->addWidget(control, 0, Qt::AlignLeft);
        }
        stack->addStretch(1);
        row_->addLayout(stack);
    }
    // The size hint has changed with the row, so the parent layout has to ask for it again.
    updateGeometry();
}

void RibbonGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor line = palette().color(QPalette::Mid);
    painter.setPen(line);
    // The line falls inside the right margin, clear of the controls.
    const int x = width() - 1;
    painter.drawLine(x, 6, x, height() - 6);
}

}  // namespace zantry
