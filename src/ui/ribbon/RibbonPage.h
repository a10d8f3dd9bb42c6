#pragma once

#include <QWidget>

#include "ui/ribbon/RibbonLayout.h"

class QHBoxLayout;

namespace zantry {

class RibbonGroup;

// The groups of one ribbon tab, left to right, and what the client area shows with it.
class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(const QString& caption, RibbonTabView view, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    RibbonTabView view() const { return view_; }
    void addGroup(RibbonGroup* group);
    QList<RibbonGroup*> groups() const { return groups_; }
    // Every control of every group, in reading order.
    QList<QWidget*> controls() const;
    // A page too narrow for its groups shrinks the widest of them a step at a time (see
    // RibbonGroup); it is compact once a small button has had to drop its caption.
    bool isCompact() const;
    // Measures the groups again, after their icons changed size.
    void refit();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth();

    QString caption_;
    RibbonTabView view_;
    QHBoxLayout* row_;
    QList<RibbonGroup*> groups_;
    bool fitting_ = false;
};

}  // namespace zantry
