/*
 * Builds the filter setup dialog and moves values between its controls and the model, which holds
 * the rules. Each action follows the same path: readControls() checks the lengths and copies the
 * controls into the model, the model acts, and showNames() and showValues() bring the result back
 * to the screen. If a length is bad, the action stops before the model changes. open() must
 * succeed before the dialog is run, as it fills the controls. Leaving by OK or Cancel goes through
 * done(), which saves the window placement and lets the model write its file.
 */
#include "filter/ui/FilterSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Interaction.h"
#include "ui/WindowPlacement.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

// Hands the widget back in its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Tab moves on to the next control instead of being typed into the list, and long entries scroll
// sideways, so that one row on screen is one line of the text.
QPlainTextEdit* wordEdit(const QString& name) {
    auto* edit = named(new QPlainTextEdit, name);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// Multi-line values are kept with Windows line ends, as the store has always held them, so that
// a set shown and handed back unchanged stays the same text.
QString multiLineText(const QPlainTextEdit* edit) {
    // toPlainText() separates lines with a bare line feed, so the replacement cannot double a
    // carriage return: a two-line text gets exactly one pair between its lines.
    QString text = edit->toPlainText();
    text.replace(u'\n', u"\r\n"_s);
    return text;
}

// Within a 1024 × 700 screen, with room for the window frame.
constexpr QSize kLargestOpening(1000, 660);
constexpr QSize kFrameRoom(24, 40);

}  // namespace

FilterSetupDialog::FilterSetupDialog(SettingsStore& settings, Interaction& ui,
                                     const QString& storePath, QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(ui), model_(settings, ui, storePath) {
    setWindowTitle(translated(filtersetup::kCaption));
    setObjectName(u"FilterSetupDlg"_s);
    setSizeGripEnabled(true);
    build();
    // Comes after build(), whose own resize() would otherwise replace the restored size.
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kFilterSetupPlacementSection));
}

// Covers a dialog that is destroyed without passing through done(). After done(), or after a
// failed open(), the call has no effect.
FilterSetupDialog::~FilterSetupDialog() {
    model_.close();
}

// Widgets are created without a parent and get one when their layout is installed on a widget, so
// each of them must end up in a layout. The signals are connected last, once all the controls that
// the handlers read exist.
void FilterSetupDialog::build() {
    minLength_ = named(new QLineEdit, u"minLength"_s);
    maxLength_ = named(new QLineEdit, u"maxLength"_s);
    for (QLineEdit* edit : {minLength_, maxLength_}) {
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(u"0000000"_s));
    }
    excludeTldLength_ =
        named(new QCheckBox(translated(filtersetup::kExcludeTldCheck)), u"excludeTldLength"_s);
    // A plain label shows no access keys, so the doubled ampersand is shown as one.
    auto* and_ = new QLabel(translated(filtersetup::kLengthAnd).replace(u"&&"_s, u"&"_s));
    auto* lengthGroup =
        named(new QGroupBox(translated(filtersetup::kLengthGroup)), u"lengthGroup"_s);
    auto* bounds = new QHBoxLayout;
    bounds->addWidget(minLength_);
    bounds->addWidget(and_);
    bounds->addWidget(maxLength_);
    bounds->addStretch();
    auto* lengthLayout = new QVBoxLayout(lengthGroup);
    lengthLayout->addLayout(bounds);
    lengthLayout->addWidget(new QLabel(translated(filtersetup::kLengthUnit)));
    lengthLayout->addWidget(excludeTldLength_);

    unwantedCharacters_ = named(new QComboBox, u"unwantedCharacters"_s);
    unwantedCharacters_->setEditable(true);
    // Text typed by the user stays in the edit field and is not added to the drop-down list when
    // Enter is pressed.
    unwantedCharacters_->setInsertPolicy(QComboBox::NoInsert);
    repeatedCharCheck_ =
        named(new QCheckBox(translated(filtersetup::kRepeatedCheck)), u"repeatedCharCheck"_s);
    auto* unwantedGroup =
        named(new QGroupBox(translated(filtersetup::kUnwantedGroup)), u"unwantedGroup"_s);
    auto* unwantedLayout = new QVBoxLayout(unwantedGroup);
    unwantedLayout->addWidget(unwantedCharacters_);
    unwantedLayout->addWidget(repeatedCharCheck_);

    wantedTlds_ = wordEdit(u"wantedTlds"_s);
    auto* tldGroup = named(new QGroupBox(translated(filtersetup::kTldGroup)), u"tldGroup"_s);
    (new QVBoxLayout(tldGroup))->addWidget(wantedTlds_);

    useWordAtStart_ =
        named(new QCheckBox(translated(filtersetup::kWordAtStartCheck)), u"useWordAtStart"_s);
    useWordAnywhere_ =
        named(new QCheckBox(translated(filtersetup::kWordAnywhereCheck)), u"useWordAnywhere"_s);
    useWordAtEnd_ =
        named(new QCheckBox(translated(filtersetup::kWordAtEndCheck)), u"useWordAtEnd"_s);
    exactMatch_ = named(new QCheckBox(translated(filtersetup::kExactMatchCheck)), u"exactMatch"_s);
    wordAtStart_ = wordEdit(u"wordAtStart"_s);
    wordAnywhere_ = wordEdit(u"wordAnywhere"_s);
    wordAtEnd_ = wordEdit(u"wordAtEnd"_s);
    ignoreAtStart_ = wordEdit(u"ignoreAtStart"_s);
    ignoreAnywhere_ = wordEdit(u"ignoreAnywhere"_s);
    ignoreAtEnd_ = wordEdit(u"ignoreAtEnd"_s);
    auto* checks = new QHBoxLayout;
    // Equal stretch gives the three checks the same share of the width, in the same order as the
    // edits they govern in the groups below.
    for (QCheckBox* check : {useWordAtStart_, useWordAnywhere_, useWordAtEnd_}) {
        checks->addWidget(check, 1);
    }
    auto* wantedGroup =
        named(new QGroupBox(translated(filtersetup::kWantedGroup)), u"wantedGroup"_s);
    auto* wantedLayout = new QHBoxLayout(wantedGroup);
    auto* ignoredGroup =
        named(new QGroupBox(translated(filtersetup::kIgnoredGroup)), u"ignoredGroup"_s);
    auto* ignoredLayout = new QHBoxLayout(ignoredGroup);
    for (QPlainTextEdit* edit : {wordAtStart_, wordAnywhere_, wordAtEnd_}) {
        wantedLayout->addWidget(edit);
    }
    for (QPlainTextEdit* edit : {ignoreAtStart_, ignoreAnywhere_, ignoreAtEnd_}) {
        ignoredLayout->addWidget(edit);
    }

    idnMode_ = named(new QComboBox, u"idnMode"_s);
    // The position of an item is the number stored as idnMode, so reordering these items would
    // change the meaning of stored sets.
    for (const char* item : filtersetup::kIdnItems) {
        idnMode_->addItem(translated(item));
    }
    auto* modes = new QHBoxLayout;
    modes->addWidget(exactMatch_);
    modes->addStretch();
    modes->addWidget(idnMode_);

    sets_ = named(new QListWidget, u"filterSets"_s);
    sets_->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    auto* setsLabel = new QLabel(translated(filtersetup::kFilterSetsLabel));
    setName_ = named(new QLineEdit, u"setName"_s);
    auto* saveAs = named(new QPushButton(translated(filtersetup::kSaveAsButton)), u"saveAs"_s);
    auto* remove = named(new QPushButton(translated(filtersetup::kDeleteButton)), u"deleteSet"_s);
    // The address and the translated text are put into HTML, so both are escaped; a plain
    // ampersand in a translation would otherwise be read as markup.
    auto* guide = named(new QLabel(u"<a href=\"%1\">%2</a>"_s.arg(
                            filtersetup::kUserGuideUrl.toHtmlEscaped(),
                            translated(filtersetup::kUserGuideLink).toHtmlEscaped())),
                        u"userGuide"_s);
    // The label does not open the link by itself. It emits linkActivated, which is connected below
    // to the model's openUserGuide().
    guide->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto* setsLayout = new QVBoxLayout;
    setsLayout->addWidget(setsLabel);
    setsLayout->addWidget(sets_, 1);
    setsLayout->addWidget(setName_);
    setsLayout->addWidget(saveAs);
    setsLayout->addWidget(remove);
    setsLayout->addWidget(guide);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"ok"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cancel"_s);

    auto* left = new QVBoxLayout;
    left->addWidget(lengthGroup);
    left->addWidget(unwantedGroup);
    left->addWidget(tldGroup, 1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(checks);
    middle->addWidget(wantedGroup, 1);
    middle->addWidget(ignoredGroup, 1);
    middle->addLayout(modes);
    auto* columns = new QHBoxLayout;
    // Spare width is shared 2 : 4 : 2, so the word lists in the middle get about half of it.
    columns->addLayout(left, 2);
    columns->addLayout(middle, 4);
    columns->addLayout(setsLayout, 2);
    // The three columns need more width than a small screen has; below their natural size they
    // scroll, so the dialog fits any screen and keeps every control and text.
    columns->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    body->setLayout(columns);
    auto* scroll = named(new QScrollArea, u"filterSetupBody"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the columns grow with the dialog; without it the body would keep its own size and leave
    // the added room empty.
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    auto* top = new QVBoxLayout(this);
    top->addWidget(scroll, 1);
    // Placed outside the scroll area, so that OK and Cancel stay in view however far the columns
    // are scrolled.
    top->addWidget(buttons);
    const QMargins margins = top->contentsMargins();
    // The size at which nothing needs to scroll: the body, the margins around it and the button
    // row. The width of a vertical scroll bar is added so that its appearance does not take room
    // from the columns.
    const QSize natural =
        body->sizeHint() +
        QSize(margins.left() + margins.right() + scroll->verticalScrollBar()->sizeHint().width(),
              margins.top() + margins.bottom() + top->spacing() + buttons->sizeHint().height());
    // A screen with room shows all three columns at once; a small one scrolls them.
    QSize room = kLargestOpening;
    // Without a parent the primary screen decides; with no screen at all the limit stays at
    // kLargestOpening.
    if (const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        // The larger value wins in each direction, so the limit does not fall below 1000 × 660. An
        // available area of 1920 × 1040 gives 1896 × 1000.
        room = room.expandedTo(screen->availableGeometry().size() - kFrameRoom);
    }
    // Here the smaller value wins: a natural size of 1200 × 600 opens in full under a limit of
    // 1896 × 1000, but as 1000 × 600 under the smallest limit.
    resize(natural.boundedTo(room));

    // This signal also comes from changes made by code, which is why showNames() blocks it while
    // it refills the list.
    connect(sets_, &QListWidget::currentRowChanged, this, &FilterSetupDialog::onSetSelected);
    for (QCheckBox* check : {useWordAtStart_, useWordAnywhere_, useWordAtEnd_, exactMatch_}) {
        // clicked comes from the user's own action and not from setChecked(), so showValues() can
        // set the checks one by one without onChecksClicked() writing a half-updated state back
        // into the model.
        connect(check, &QCheckBox::clicked, this, &FilterSetupDialog::onChecksClicked);
    }
    connect(saveAs, &QPushButton::clicked, this, &FilterSetupDialog::onSaveAs);
    connect(remove, &QPushButton::clicked, this, &FilterSetupDialog::onDelete);
    connect(guide, &QLabel::linkActivated, this, [this] { model_.openUserGuide(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &FilterSetupDialog::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool FilterSetupDialog::open(const FilterSettings& current) {
    if (!model_.open(current)) {
        return false;
    }
    showNames();
    showValues();
    return true;
}

// QDialog's accept() and reject() both end here, so the placement and the sets are saved on OK and
// Cancel alike. On OK the model has taken the last edits by then, because onOk() calls its
// accept() first.
void FilterSetupDialog::done(int result) {
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kFilterSetupPlacementSection));
    model_.close();
    QDialog::done(result);
}

void FilterSetupDialog::onSetSelected(int row) {
    // Row -1 means that no item is current, and the row already selected has nothing to load.
    if (row < 0 || row == model_.selectedIndex()) {
        return;
    }
    // The controls are read before the switch, because select() stores the model's values into the
    // set being left. Reading them later would lose the edits or put them into the wrong set.
    if (!readControls()) {
        // The edits stay as they are, and so does the set they belong to.
        showNames();
        return;
    }
    model_.select(row);
    showValues();
}

// Copies just the four checks that decide which edits are usable. The lengths are not read, so a
// half-typed number brings no message when a check is clicked; readControls() picks up the rest at
// the next action.
void FilterSetupDialog::onChecksClicked() {
    FilterSettings& v = model_.values();
    v.useWordAtStart = useWordAtStart_->isChecked() ? 1 : 0;
    v.useWordAnywhere = useWordAnywhere_->isChecked() ? 1 : 0;
    v.useWordAtEnd = useWordAtEnd_->isChecked() ? 1 : 0;
    v.exactMatch = exactMatch_->isChecked() ? 1 : 0;
    applyEnabling();
}

void FilterSetupDialog::onSaveAs() {
    if (!readControls()) {
        return;
    }
    // The model handles an empty or refused name and then keeps its selection, so the list can be
    // shown again in either case. The controls already match the model's values and need no
    // refresh.
    model_.saveAs(setName_->text());
    showNames();
}

void FilterSetupDialog::onDelete() {
    // Needed even though a set is about to go: if the model refuses or the user declines,
    // showValues() below writes the model's values into the controls, and edits not read before
    // would vanish.
    if (!readControls()) {
        return;
    }
    model_.deleteSelected();
    showNames();
    showValues();
}

void FilterSetupDialog::onOk() {
    if (!readControls()) {
        return;
    }
    // Must come before accept(), which leads to done() and so to the saving of the file. In the
    // other order the last edits would miss the saved sets.
    accepted_ = model_.accept();
    accept();
}

// Changes the value only on success. Text such as " 12 " gives 12, while "300" is a number outside
// 0 to 255 and gets the range message. Empty text, letters and numbers too large for an int fail
// in toInt() and get the other message. The field is then focused and selected, ready for
// retyping.
bool FilterSetupDialog::readLength(QLineEdit* edit, qint16& value) {
    bool ok = false;
    const int number = edit->text().trimmed().toInt(&ok);
    // Filter sets keep a length in one byte.
    const bool fits = number >= 0 && number <= 255;
    if (ok && fits) {
        value = static_cast<qint16>(number);
        return true;
    }
    ui_.showMessage(translated(ok ? kEnterIntegerInRangeMessage : kEnterIntegerMessage));
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool FilterSetupDialog::readControls() {
    // Works on a copy, so that a bad length leaves the model untouched. Starting from the model's
    // values also carries over what the controls cannot express.
    FilterSettings v = model_.values();
    // The second length is not checked when the first one fails, so the user sees one message at a
    // time.
    if (!readLength(minLength_, v.minLength) || !readLength(maxLength_, v.maxLength)) {
        return false;
    }
    v.repeatedCharCheck = repeatedCharCheck_->isChecked() ? 1 : 0;
    v.unwantedCharacters = unwantedCharacters_->currentText();
    v.wantedTlds = multiLineText(wantedTlds_);
    v.useWordAtStart = useWordAtStart_->isChecked() ? 1 : 0;
    v.useWordAnywhere = useWordAnywhere_->isChecked() ? 1 : 0;
    v.useWordAtEnd = useWordAtEnd_->isChecked() ? 1 : 0;
    v.wordAtStart = multiLineText(wordAtStart_);
    v.wordAnywhere = multiLineText(wordAnywhere_);
    v.wordAtEnd = multiLineText(wordAtEnd_);
    v.ignoreAtStart = multiLineText(ignoreAtStart_);
    v.ignoreAnywhere = multiLineText(ignoreAnywhere_);
    v.ignoreAtEnd = multiLineText(ignoreAtEnd_);
    v.exactMatch = exactMatch_->isChecked() ? 1 : 0;
    // A stored mode the list does not offer selects nothing and is kept as it is.
    if (idnMode_->currentIndex() >= 0) {
        v.idnMode = static_cast<qint16>(idnMode_->currentIndex());
    }
    model_.values() = v;
    model_.excludeTldLength() = excludeTldLength_->isChecked();
    return true;
}

void FilterSetupDialog::showValues() {
    const FilterSettings& v = model_.values();
    minLength_->setText(QString::number(v.minLength));
    maxLength_->setText(QString::number(v.maxLength));
    excludeTldLength_->setChecked(model_.excludeTldLength());
    // Sets the text directly, as the stored characters need not be an item of the drop-down list.
    unwantedCharacters_->setEditText(v.unwantedCharacters);
    repeatedCharCheck_->setChecked(v.repeatedCharCheck != 0);
    wantedTlds_->setPlainText(v.wantedTlds);
    useWordAtStart_->setChecked(v.useWordAtStart != 0);
    useWordAnywhere_->setChecked(v.useWordAnywhere != 0);
    useWordAtEnd_->setChecked(v.useWordAtEnd != 0);
    wordAtStart_->setPlainText(v.wordAtStart);
    wordAnywhere_->setPlainText(v.wordAnywhere);
    wordAtEnd_->setPlainText(v.wordAtEnd);
    ignoreAtStart_->setPlainText(v.ignoreAtStart);
    ignoreAnywhere_->setPlainText(v.ignoreAnywhere);
    ignoreAtEnd_->setPlainText(v.ignoreAtEnd);
    exactMatch_->setChecked(v.exactMatch != 0);
    // With three items, modes 0 to 2 select their row, while a stored 5 or -1 leaves the box
    // without a selection. readControls() then sees index -1 and does not overwrite the stored
    // mode.
    const bool offered = v.idnMode >= 0 && v.idnMode < idnMode_->count();
    idnMode_->setCurrentIndex(offered ? v.idnMode : -1);
    applyEnabling();
}

void FilterSetupDialog::showNames() {
    // Keeps clearing, refilling and selecting from being taken for a pick by the user. The block
    // ends with the method.
    const QSignalBlocker blocker(sets_);
    sets_->clear();
    sets_->addItems(model_.names());
    sets_->setCurrentRow(model_.selectedIndex());
    // Wide enough for the longest name, with room for the scroll bar a long list brings.
    const int frame = 2 * sets_->frameWidth() + 2 * sets_->spacing() + 4;
    // The width of 30 average characters set in build() remains the lower bound, so short names or
    // an empty list do not shrink the column.
    sets_->setMinimumWidth(std::max(
        fontMetrics().averageCharWidth() * 30,
        sets_->sizeHintForColumn(0) + frame + sets_->verticalScrollBar()->sizeHint().width()));
}

// Disabled edits keep their text, and readControls() still reads them, so words under an unticked
// check are stored with the set and return when the check is ticked again.
void FilterSetupDialog::applyEnabling() {
    const FilterSetupEnabling e = model_.enabling();
    wordAtStart_->setEnabled(e.wordAtStart);
    wordAnywhere_->setEnabled(e.wordAnywhere);
    wordAtEnd_->setEnabled(e.wordAtEnd);
    ignoreAtStart_->setEnabled(e.ignoreAtStart);
    ignoreAnywhere_->setEnabled(e.ignoreAnywhere);
    ignoreAtEnd_->setEnabled(e.ignoreAtEnd);
    useWordAnywhere_->setText(e.anywhereCaption);
}

}  // namespace zantry
