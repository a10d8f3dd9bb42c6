/*
 * Drives the column dialog and the colours-and-font dialog through their own widgets, found by
 * object name, and checks what they hand back or store. The column dialog returns its choice from
 * chosenColumns(), while the colour dialog is checked through a MemorySettingsStore after OK or
 * Cancel. Colour choosers are answered by steps queued in ScriptedDialogs before the click that
 * opens them, and the font choice comes from ScriptedInteraction.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "app/FontSettingStore.h"
#include "app/MemorySettingsStore.h"
#include "support/ScriptedInteraction.h"
#include "ui/ColorsFontDialog.h"
#include "ui/FontConversion.h"
#include "ui/ScriptedDialogs.h"
#include "ui/SetupColumnsDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

template <typename W>
W* child(QDialog& dialog, const QString& name) {
    W* widget = dialog.findChild<W*>(name);
    // ASSERT macros need a function that returns void, so a missing widget is recorded by name
    // with EXPECT and the null pointer is returned as it is.
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Reads the names from top to bottom, ticked or not, so that a test can check the order after
// moves.
QStringList listed(QDialog& dialog) {
    QStringList names;
    auto* list = child<QListWidget>(dialog, u"columns"_s);
    for (int row = 0; row < list->count(); ++row) {
        names.append(list->item(row)->text());
    }
    return names;
}

// "Note" gives only a name, so its width and freeze mark are defaults; the reorder test sees the
// width as 100.
const QList<ColumnChoice> kChoices{
    {{u"#"_s, 80, true}, true}, {{u"Domain"_s, 250, false}, true}, {{u"Note"_s}, false}};

TEST(SetupColumnsDialog, CaptionAndPromptFollowThePurpose) {
    SetupColumnsDialog setup(SetupColumnsDialog::Purpose::Display, kChoices);
    EXPECT_EQ(setup.windowTitle(), u"Setup Columns"_s);
    EXPECT_EQ(child<QLabel>(setup, u"prompt"_s)->text(),
              u"Please select the columns you want to display."_s);
    SetupColumnsDialog copy(SetupColumnsDialog::Purpose::Copy, kChoices);
    EXPECT_EQ(copy.windowTitle(), u"Select Columns To Copy"_s);
    EXPECT_EQ(child<QLabel>(copy, u"prompt"_s)->text(),
              u"Please select the columns you want to copy."_s);
    EXPECT_EQ(child<QPushButton>(copy, u"moveUp"_s)->text(), u"Move &Up"_s);
    EXPECT_EQ(child<QPushButton>(copy, u"moveDown"_s)->text(), u"Move &Dn"_s);
    EXPECT_EQ(child<QCheckBox>(copy, u"freeze"_s)->text(), u"Freeze Width"_s);
}

TEST(SetupColumnsDialog, ReordersTicksAndEditsTheSelectedColumn) {
    SetupColumnsDialog dlg(SetupColumnsDialog::Purpose::Display, kChoices);
    dlg.show();
    auto* list = child<QListWidget>(dlg, u"columns"_s);
    auto* width = child<QSpinBox>(dlg, u"width"_s);
    auto* freeze = child<QCheckBox>(dlg, u"freeze"_s);
    auto* up = child<QPushButton>(dlg, u"moveUp"_s);
    auto* down = child<QPushButton>(dlg, u"moveDown"_s);

    // The first line is selected and shows its width and freeze mark.
    EXPECT_EQ(width->value(), 80);
    EXPECT_TRUE(freeze->isChecked());
    EXPECT_FALSE(up->isEnabled());

    list->setCurrentRow(2);
    EXPECT_EQ(width->value(), 100);
    // Row 2 is the last of three, so there is nothing below it to change places with.
    EXPECT_FALSE(down->isEnabled());
    list->item(2)->setCheckState(Qt::Checked);
    width->setValue(45);
    freeze->setChecked(true);
    // Two moves take "Note" from row 2 to row 0. The selection has to travel with it, or the
    // second click would move another column and the width box would no longer show 45.
    up->click();
    up->click();
    EXPECT_EQ(listed(dlg), (QStringList{u"Note"_s, u"#"_s, u"Domain"_s}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(width->value(), 45);

    list->setCurrentRow(1);
    // Row 1 is "#" at this point. Moving it down brings "Domain" up to row 1, which is the line
    // unticked next.
    down->click();
    list->item(1)->setCheckState(Qt::Unchecked);  // "Domain"
    child<QPushButton>(dlg, u"ok"_s)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The unticked "Domain" is left out and the others keep the order of the list: "Note" with its
    // edited width 45 and freeze mark, then "#" with its original 80.
    EXPECT_EQ(columnSpecText(dlg.chosenColumns()), u"Note:w45f,#:w80f"_s);
}

TEST(SetupColumnsDialog, CancelChoosesNothing) {
    SetupColumnsDialog dlg(SetupColumnsDialog::Purpose::Copy, kChoices);
    dlg.show();
    child<QPushButton>(dlg, u"cancel"_s)->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Two of the choices start out ticked, yet cancelling gives an empty list and not the starting
    // selection.
    EXPECT_TRUE(dlg.chosenColumns().isEmpty());
}

// What is expected of one colour button: its object name, its exact caption, the title of the
// group box around it and the settings key it writes.
struct ColorButtonCase {
    const char* button;
    const char16_t* text;
    const char16_t* group;
    const char16_t* key;
};

class ColorsFontDialogButtons : public ::testing::TestWithParam<ColorButtonCase> {};

TEST_P(ColorsFontDialogButtons, EachButtonSetsItsOwnColour) {
    const ColorButtonCase& c = GetParam();
    MemorySettingsStore settings;
    testing::ScriptedInteraction ui;
    testing::ScriptedDialogs dialogs;
    ColorsFontDialog dlg(settings, ui, dialogs, u"Some List"_s);
    EXPECT_EQ(dlg.windowTitle(), u"Colors and Font"_s);
    dlg.show();

    auto* button = child<QPushButton>(dlg, QLatin1String(c.button));
    EXPECT_EQ(button->text(), QString::fromUtf16(c.text));
    // Only the direct parent is looked at, so the button has to sit immediately inside its group
    // box.
    auto* group = qobject_cast<QGroupBox*>(button->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf16(c.group));

    QColor offered;
    dialogs.steps.push_back([&offered](QDialog& d) {
        // The cast to a reference throws if the dialog is not a colour chooser, which fails the
        // test.
        auto& chooser = dynamic_cast<QColorDialog&>(d);
        offered = chooser.currentColor();
        chooser.setCurrentColor(QColor(1, 2, 3));
        chooser.accept();
        return d.result();
    });
    // The step runs inside click(), so `offered` is filled by the time the next line reads it.
    button->click();
    EXPECT_TRUE(offered.isValid());
    child<QPushButton>(dlg, u"ok"_s)->click();

    // Only this button's key differs from its default.
    const ListColors defaults;
    const ListColors written = loadListColors(settings, u"Some List"_s);
    // Red is kept in the lowest byte: QColor(1, 2, 3) is stored as 1 + 2 * 0x100 + 3 * 0x10000 =
    // 0x030201. A missing key would give -1.
    EXPECT_EQ(settings.getSettingInt(u"Some List"_s, QString::fromUtf16(c.key), -1), 0x030201);
    const QList<std::pair<quint32, quint32>> pairs{
        {written.textOdd, defaults.textOdd},         {written.textEven, defaults.textEven},
        {written.textSpecial, defaults.textSpecial}, {written.backOdd, defaults.backOdd},
        {written.backEven, defaults.backEven},       {written.backSpecial, defaults.backSpecial}};
    // Exactly one of the six colours may differ, which shows that the button left the other five
    // alone.
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(),
                            [](const auto& p) { return p.first != p.second; }),
              1);
}

// Captions are compared exactly, so the trailing space in the first "Back " counts.
INSTANTIATE_TEST_SUITE_P(
    SixColours, ColorsFontDialogButtons,
    ::testing::Values(
        ColorButtonCase{"evenBack", u"Back ", u"Even Row Colors", u"Row Back Even"},
        ColorButtonCase{"evenText", u"Text", u"Even Row Colors", u"Row Text Even"},
        ColorButtonCase{"oddBack", u"Back", u"Odd Row Colors", u"Row Back Odd"},
        ColorButtonCase{"oddText", u"Text", u"Odd Row Colors", u"Row Text Odd"},
        ColorButtonCase{"specialBack", u"Back", u"Special Row Colors", u"Row Back Special"},
        ColorButtonCase{"specialText", u"Text", u"Special Row Colors", u"Row Text Special"}));

TEST(ColorsFontDialog, PreviewFollowsChoicesAndCancelWritesNothing) {
    MemorySettingsStore settings;
    settings.writeSettingInt(u"L"_s, u"Row Back Even"_s, 0x00FF00);
    testing::ScriptedInteraction ui;
    testing::ScriptedDialogs dialogs;
    ColorsFontDialog dlg(settings, ui, dialogs, u"L"_s);
    dlg.show();
    auto* preview = child<QListWidget>(dlg, u"preview"_s);
    ASSERT_GE(preview->count(), 2);
    // Rows count from one for the colours, so item 0 is an odd row and item 1 an even one. Item 1
    // shows the green stored above, while the odd colour has no stored key and falls back to its
    // default.
    EXPECT_EQ(preview->item(0)->background().color(), toQColor(kDefaultRowBackOdd));
    EXPECT_EQ(preview->item(1)->background().color(), QColor(0, 0xFF, 0));

    dialogs.steps.push_back([](QDialog& d) {
        auto& chooser = dynamic_cast<QColorDialog&>(d);
        chooser.setCurrentColor(Qt::red);
        chooser.accept();
        return d.result();
    });
    child<QPushButton>(dlg, u"oddBack"_s)->click();
    EXPECT_EQ(preview->item(0)->background().color(), QColor(Qt::red));
    // A cancelled chooser changes nothing.
    dialogs.steps.push_back([](QDialog& d) {
        d.reject();
        return d.result();
    });
    child<QPushButton>(dlg, u"oddBack"_s)->click();
    EXPECT_EQ(preview->item(0)->background().color(), QColor(Qt::red));

    FontSetting font;
    font.faceName = u"Serif"_s;
    // A negative height stands for a size in pixels, so -30 has to reach the preview as a pixel
    // size of 30.
    font.height = -30;
    ui.fontChoice = font;
    child<QPushButton>(dlg, u"font"_s)->click();
    ASSERT_EQ(ui.fontsOffered.size(), 1);
    // No font is stored for this list, so the one offered equals a default FontSetting.
    EXPECT_EQ(ui.fontsOffered.first(), FontSetting());
    EXPECT_EQ(preview->font().pixelSize(), 30);

    // Counted after the colour and font were chosen, so Cancel must not add a key; reading the
    // default font back shows that the previewed one was not stored.
    const qsizetype keys = settings.size();
    child<QPushButton>(dlg, u"cancel"_s)->click();
    EXPECT_EQ(settings.size(), keys);
    EXPECT_EQ(loadFontSetting(settings, u"L"_s), FontSetting());
}

}  // namespace
}  // namespace zantry
