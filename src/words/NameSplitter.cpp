/*
 * Builds the ranked splitter for SplitOptions::Ranked and the documented one for any other mode,
 * then passes each name to whichever exists.
 */
#include "words/NameSplitter.h"

namespace zantry {

NameSplitter::NameSplitter(const Dictionary& dictionary, SplitOptions::Mode mode) {
    if (mode == SplitOptions::Ranked) {
        ranked_.emplace(dictionary);
    } else {
        documented_.emplace(dictionary);
    }
}

QStringList NameSplitter::splitDomainName(QStringView name) {
    return ranked_ ? ranked_->splitDomainName(name) : documented_->splitDomainName(name);
}

}  // namespace zantry
