/*
 * Prints the drop-list catalog as tab-separated lines through the shared result writer. The whole
 * text is built in memory first, so it is delivered by a single writeResult call.
 */
#include "cli/CatalogCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/ResultWriter.h"
#include "import/DropListCatalog.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString CatalogCommand::summary() const {
    return u"list the drop-list catalog"_s;
}

void CatalogCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  zantry-cli catalog list\n"
        "      Prints each entry of the drop-list catalog (the built-in lists merged with the\n"
        "      stored ones, in the Import Domains dialog's order) as NAME<TAB>URL<TAB>FILE.\n"
        "'zantry-cli import --catalog NAME' downloads and imports one of them."_s);
    parser.addPositionalArgument(u"action"_s, u"list."_s, u"list"_s);
}

int CatalogCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // Comparing the whole argument list refuses a missing action, a different one and extra words
    // in one test.
    if (args.positionalArguments() != QStringList{u"list"_s}) {
        return ctx.usageError(u"catalog: the only action is 'list'."_s);
    }
    CliSession session(ctx);
    DropListCatalog catalog(ctx.settings(), session.layer().interaction());
    catalog.open();
    QString text;
    // Rows are in display order, and entryOfRow turns a row into an index into entries(). An entry
    // that does not parse is left out without a message.
    for (int row = 0; row < catalog.rows().size(); ++row) {
        if (const auto entry =
                DropListCatalog::parse(catalog.entries().value(catalog.entryOfRow(row)))) {
            text += entry->name + u'\t' + entry->url + u'\t' + entry->fileName + u'\n';
        }
    }
    return writeResult(ctx, text);
}

}  // namespace zantry::cli
