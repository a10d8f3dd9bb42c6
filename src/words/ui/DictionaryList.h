#pragma once

#include <functional>
#include <optional>

#include "ui/TableView.h"
#include "words/DictionaryFind.h"

namespace zantry {

class Dictionary;

// A read-only list of one of the dictionary store's lists, read row by row as it is drawn: the
// word list, or the acronyms in upper case. The pane and the dictionary view are built on it.
class DictionaryList : public TablePane {
    Q_OBJECT
public:
    // `wordTitle` is the title of the word column, as the column spec names it.
    DictionaryList(Services services, const Dictionary& dictionary, const QString& section,
                   const QString& spec, const QString& wordTitle, QWidget* parent = nullptr);

    bool showingAcronyms() const { return acronyms_; }
    void setShowingAcronyms(bool acronyms);
    // Makes the row count the length of the list shown and redraws.
    void refresh();
    // Asks for a text and selects the next row that holds it; nothing on a miss.
    void setFindTextAsker(std::function<std::optional<QString>()> ask) { ask_ = std::move(ask); }
    void find();
    void copyRows(bool selectedOnly);

    // The pane draws its rows in the theme's colours rather than colours of its own.
    void setThemeColors(bool on);

    QString cellText(int row, int column) const override;

protected:
    void changeEvent(QEvent* event) override;
    void copySelectionByKey() override { copyRows(true); }

private:
    void applyThemeColors();

    const QStringList& shownList() const;

    const Dictionary& dictionary_;
    QString wordTitle_;
    bool acronyms_ = false;
    bool themeColors_ = false;
    DictionaryFind finder_;
    std::function<std::optional<QString>()> ask_;
};

}  // namespace zantry
