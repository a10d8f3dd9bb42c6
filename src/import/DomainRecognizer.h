#pragma once

#include <QString>
#include <QStringView>

#include "core/Translation.h"

namespace zantry {

class DomainList;

// The progress text of every pass that extracts names: importing and filtering.
inline constexpr const char* kExtractingData = ZANTRY_TR_NOOP("Extracting Data...");

// Recognises one token of text as a domain name: lower-cases and trims it, cuts it at the first
// comma, tab or space, handles "digits;name" lines, optionally keeps only host characters
// (allowIdn off) or decodes "xn--" labels (allowIdn on), and appends the result to `list`.
// Returns true when a name was appended. Runs in a few linear passes with no allocation per
// token beyond the appended entry: imports of millions of lines go through here.
bool importDomainToken(QStringView token, DomainList& list, bool allowWords, bool allowIdn);
// The same recognition without the list: `name` gets the accepted name, a view that stays
// valid until the next call on this thread.
bool recognizeDomainToken(QStringView token, bool allowWords, bool allowIdn, QStringView& name);

// The cleaning shared by every recogniser: lower-cases A-Z, trims spaces, cuts at the first
// comma, tab or space, trims line ends, dots and spaces, and without allowIdn keeps only host
// characters. `scratch` receives the result. False when the token is too long to be a name
// (256 characters or more before the host-character filter).
bool cleanDomainToken(QStringView token, bool allowIdn, QString& scratch);

// Decodes the "xn--" labels of a cleaned name. True when `out` holds the decoded name, which
// then replaces `name`; false (and `out` untouched) when there was nothing to decode.
bool decodeIdnLabels(QStringView name, QString& out);

// Deletes every character but '-', '.', '0'-'9' and 'a'-'z', then trims hyphens from both ends.
QString removeNonHostChars(QStringView token);

// Domain-level IDN conversion: every "xn--" label to Unicode, or every label holding a
// character at or above U+0080 to its "xn--" form. `out` must be empty; the result tells
// whether any label was converted.
bool domainToUnicode(QStringView name, QString& out);
bool domainToAscii(QStringView name, QString& out);
bool labelToUnicode(QStringView label, QString& out);
bool labelToAscii(QStringView label, QString& out);

}  // namespace zantry
