/*
 * Nests two splitters: the outer one stacks the rows, and the inner one, its first entry from
 * construction on, holds the columns. Panes must be added before sizes are restored, because
 * restoring and saving skip a direction that has only one entry. Only the first row's height and
 * first column's width are kept; the other panes share what is left.
 */
#include "ui/ClientSplitter.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "app/Setting.h"

namespace zantry {

namespace {

// The section is null because each splitter passes its own, built from its name, to getIn() and
// setIn().
constexpr Setting<qint32> kRowHeightSetting{nullptr, u"Height", 200};
constexpr Setting<qint32> kColumnWidthSetting{nullptr, u"Width", 200};

QString rowSection(const QString& name) {
    return name + QStringLiteral("-Row");
}

QString columnSection(const QString& name) {
    return name + QStringLiteral("-Column");
}

// Gives the first pane its size and the rest what is left, as far as the splitter allows.
void sizeFirst(QSplitter& splitter, int first) {
    QList<int> sizes = splitter.sizes();
    if (sizes.size() < 2 || first <= 0) {
        return;
    }
    int total = 0;
    for (int s : std::as_const(sizes)) {
        total += s;
    }
    if (total <= 0) {
        // Not laid out yet: the splitter shares out relative sizes once it is.
        total = first * sizes.size();
    }
    // With sizes of 300, 300 and 300 and a first size of 200, the other two get (900 - 200) / 2 =
    // 350 each. If the first size exceeds the total, the others still get 1 rather than a negative
    // size.
    const int rest = std::max(1, (total - first) / int(sizes.size() - 1));
    sizes.fill(rest);
    sizes.first() = first;
    splitter.setSizes(sizes);
}

}  // namespace

ClientSplitter::ClientSplitter(const QString& name, QWidget* parent)
    : QWidget(parent),
      rows_(new QSplitter(Qt::Vertical, this)),
      columns_(new QSplitter(Qt::Horizontal)) {
    // name() reads the object name back, so changing it later would move the stored sizes to other
    // sections.
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows_);
    rows_->setChildrenCollapsible(false);
    columns_->setChildrenCollapsible(false);
    rows_->addWidget(columns_);
}

// The first pane fills the empty first row instead of making a second one, since rows_ already
// holds columns_. For the same reason rowCount() is 1 even before a pane is added.
void ClientSplitter::addRow(QWidget* pane) {
    if (columns_->count() == 0) {
        columns_->addWidget(pane);
    } else {
        rows_->addWidget(pane);
    }
}

void ClientSplitter::addColumn(QWidget* pane) {
    columns_->addWidget(pane);
}

int ClientSplitter::rowCount() const {
    return rows_->count();
}

int ClientSplitter::columnCount() const {
    return columns_->count();
}

void ClientSplitter::restoreSizes(const SettingsStore& settings) {
    if (rowCount() > 1) {
        sizeFirst(*rows_, kRowHeightSetting.getIn(settings, rowSection(name())));
    }
    if (columnCount() > 1) {
        sizeFirst(*columns_, kColumnWidthSetting.getIn(settings, columnSection(name())));
    }
}

void ClientSplitter::saveSizes(SettingsStore& settings) const {
    if (rowCount() > 1) {
        kRowHeightSetting.setIn(settings, rowSection(name()), rows_->sizes().constFirst());
    }
    if (columnCount() > 1) {
        kColumnWidthSetting.setIn(settings, columnSection(name()), columns_->sizes().constFirst());
    }
}

}  // namespace zantry
