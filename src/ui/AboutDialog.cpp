/*
 * Lays out the application icon beside a column of text lines, with a Close button beneath. The
 * dialog has no state to return; closing it is all the button does.
 */
#include "ui/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/CommandIcons.h"

namespace zantry {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About"));
    auto* icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(32, 32));
    auto* name = new QLabel(QString::fromUtf16(kProductName), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(new QLabel(translated(kCopyrightLine), this));
    // The compiler fills in the date when it compiles this source, so a build that reuses its
    // object file keeps the earlier date.
    texts->addWidget(new QLabel(tr(" Build Date: %1").arg(QLatin1String(__DATE__)), this));
    texts->addWidget(new QLabel(tr("Unicode Version"), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(this);
    // The button has its own text, and its accept role is what makes a click emit accepted(),
    // which closes the dialog.
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace zantry
