#pragma once

#include <QDialog>
#include <QStringList>

#include "core/Translation.h"
#include "zone/run/CompareListsRun.h"

class QComboBox;
class QRadioButton;

namespace zantry {

inline constexpr const char* kCompareListsCaption = ZANTRY_TR_NOOP("Compare Lists");

// Compare Lists: the older and the newer list, chosen by their tab names, and which names the
// new list gets. The run decides what a choice is worth; the dialog only shows it.
class CompareListsDialog : public QDialog {
    Q_OBJECT
public:
    CompareListsDialog(const QStringList& listNames, const CompareListsChoice& start,
                       QWidget* parent = nullptr);

    CompareListsChoice choice() const;

private:
    QComboBox* older_;
    QComboBox* newer_;
    QRadioButton* dropped_;
    QRadioButton* added_;
    QRadioButton* both_;
};

}  // namespace zantry
