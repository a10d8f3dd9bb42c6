#include <gtest/gtest.h>

#include "app/FontSettingStore.h"
#include "commands/CommandLayer.h"
#include "ui/MainWindowFixture.h"
#include "words/Dictionary.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionaryView.h"
#include "words/ui/WordsCommands.h"

namespace zantry {
namespace {

using namespace Qt::StringLiterals;

// "Setup Table Font..." reaches the dictionary pane at once, and the full-size dictionary view
// keeps the font in its own section, so that it is still there at the next start.
TEST(DictionaryFont, TheTableFontReachesThePaneAndTheView) {
    testing::MainWindowFixture f;
    f.startNew();
    f.choose(CommandId::Dictionary);
    FontSetting chosen;
    chosen.faceName = u"Courier"_s;
    chosen.height = -21;
    f.ui.fontChoice = chosen;
    f.choose(CommandId::TableFont);
    DictionaryList* pane = f.frame->findChild<DictionaryList*>();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->font().family(), u"Courier"_s);
    EXPECT_EQ(pane->font().pixelSize(), 21);

    Dictionary words;
    ProgressDialogFactory progress(nullptr);
    const TableView::Services services{f.settings, f.ui, progress};
    {
        DictionaryView view(services, words, false);
        view.applyTableFont(chosen);
        EXPECT_EQ(view.list()->font().family(), u"Courier"_s);
    }
    const DictionaryView again(services, words, false);
    EXPECT_EQ(again.list()->font().family(), u"Courier"_s);
    EXPECT_EQ(again.list()->font().pixelSize(), 21);
}

}  // namespace
}  // namespace zantry
