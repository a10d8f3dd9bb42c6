/*
 * Turns a fixed set of HTML entities into plain characters and cuts decoded text out from between
 * two markers. extractBetween() finds its markers in the raw text and decodes afterwards, so an
 * entity that decodes to a marker cannot end the match early.
 */
#include "import/HtmlEntities.h"

namespace zantry {

namespace {

struct Replacement {
    const char16_t* from;
    const char16_t* to;
};

// White space, bullets and "&raquo;" become a plain space; the typographic apostrophes a plain
// one; the stray lead byte U+00C2 of UTF-8 read as Latin-1 is dropped.
constexpr Replacement kEntities[] = {
    {u"\t", u" "},           {u"\r", u" "},           {u"\n", u" "},
    {u"&nbsp;", u" "},       {u"&reg;", u"\u00AE"},   {u"&gt;", u">"},
    {u"&lt;", u"<"},         {u"&amp;", u"&"},        {u"&#39;", u"'"},
    {u"&#146;", u"'"},       {u"&apos;", u"'"},       {u"&quot;", u"\""},
    {u"\u00C2", u""},        {u"&#149;", u" "},       {u"&#169;", u"\u00A9"},
    {u"&raquo;", u" "},      {u"&#187;", u"\u00BB"},  {u"&#171;", u"\u00AB"},
    {u"&copy;", u"\u00A9"},  {u"&#0160;", u" "},      {u"&#8226;", u" "},
    {u"&Uuml;", u"\u00DC"},  {u"&uuml;", u"\u00FC"},  {u"&euro;", u"\u20AC"},
    {u"&szlig;", u"\u00DF"}, {u"&ouml;", u"\u00F6"},  {u"&Ouml;", u"\u00D6"},
    {u"&auml;", u"\u00E4"},  {u"&Auml;", u"\u00C4"},  {u"&#8220;", u"\u201C"},
    {u"&#8221;", u"\u201D"}, {u"&#8212;", u"\u2014"}, {u"&#183;", u"\u00B7"},
    {u"&#9679;", u" "},      {u"&#233;", u"\u00E9"},  {u"&#234;", u"\u00EA"},
    {u"&#232;", u"\u00E8"},  {u"&#0183;", u"\u00B7"}, {u"&#224;", u"\u00E0"},
    {u"&#214;", u"\u00D6"},  {u"&#226;", u"\u00E2"},  {u"&#231;", u"\u00E7"},
    {u"&#244;", u"\u00F4"},  {u"&#32;", u" "},        {u"&#032;", u" "},
    {u"&#252;", u"\u00FC"},  {u"&#xFC;", u"\u00FC"},  {u"&#xF6;", u"\u00F6"},
    {u"&mdash;", u"\u2014"}, {u"&#8216;", u"'"},      {u"&#8217;", u"'"},
};
// Guards against an entry lost or added by accident while the table is edited; a deliberate change
// must update the number.
static_assert(std::size(kEntities) == 51);

}  // namespace

QString decodeEntities(QString text) {
    // The table order is part of the result. "&quot;" comes after "&amp;", so "&amp;quot;" ends as
    // a plain quotation mark, while "&lt;" comes before it and is not decoded a second time.
    for (const Replacement& r : kEntities) {
        text.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to), Qt::CaseSensitive);
    }
    return text;
}

std::optional<QString> extractBetween(QStringView text, QStringView start, QStringView end) {
    const qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return std::nullopt;
    }
    // The search for the end begins behind the start marker, so the two cannot overlap. In
    // "x<b>1&amp;2</b>" with the markers "<b>" and "</b>", from is 4 and to is 11, which gives
    // "1&2". Markers that touch give an empty string, not nothing.
    const qsizetype from = at + start.size();
    const qsizetype to = text.indexOf(end, from, Qt::CaseInsensitive);
    if (to < 0) {
        return std::nullopt;
    }
    return decodeEntities(text.mid(from, to - from).toString());
}

}  // namespace zantry
