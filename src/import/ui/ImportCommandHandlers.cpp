#include "import/ui/ImportCommandHandlers.h"

#include <QFont>

#include "app/FontSetting.h"
#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "import/TldListEditor.h"
#include "import/run/TypedImport.h"
#include "import/ui/ImportDomainsDialog.h"
#include "import/ui/MultiRowEntryDialog.h"
#include "ui/DialogRunner.h"
#include "ui/FontConversion.h"
#include "ui/UiServices.h"

namespace zantry {

namespace {

QFont addDomainsFont() {
    FontSetting setting;
    setting.faceName = QStringLiteral("Courier New");
    setting.height = 17;
    setting.weight = 400;
    QFont font = toQFont(setting);
    // Where Courier New is missing, another fixed-width face stands in.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void addDomains(UiServices& services) {
    MultiRowEntryDialog dialog(services.layer.settings(), translated(kAddDomainsTitle),
                               translated(kAddDomainsPrompt), addDomainsFont(), services.window);
    if (services.dialogs.run(dialog) == QDialog::Accepted) {
        importTypedText(services.layer, dialog.text());
    }
}

void importDomains(UiServices& services) {
    ImportDomainsDialog dialog(services.layer, services.window);
    services.dialogs.run(dialog);
}

// One editor supplies the starting text and takes the accepted text back, so it has to live across
// the dialog's run. Passing no font leaves the field's default in place.
void editTlds(UiServices& services) {
    TldListEditor editor(services.layer.settings());
    MultiRowEntryDialog dialog(services.layer.settings(), translated(TldListEditor::kTitle),
                               translated(TldListEditor::kPrompt), std::nullopt, services.window);
    dialog.setText(editor.startText());
    if (services.dialogs.run(dialog) == QDialog::Accepted) {
        editor.accept(dialog.text());
    }
}

}  // namespace

void registerImportCommands(CommandRegistry& registry, UiServices& services) {
    // The handlers copy this pointer and build their dialogs anew at each call, so no dialog state
    // carries over between runs.
    UiServices* s = &services;
    registry.add(CommandId::AddDomains, {[s] { addDomains(*s); }, {}, {}});
    registry.add(CommandId::Import, {[s] { importDomains(*s); }, {}, {}});
    registry.add(CommandId::EditTlds, {[s] { editTlds(*s); }, {}, {}});
}

}  // namespace zantry
