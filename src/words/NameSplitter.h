#pragma once

#include <QStringList>
#include <QStringView>

#include <optional>

#include "words/RankedSplitter.h"
#include "words/SplitOptions.h"
#include "words/WordSplitter.h"

namespace zantry {

// The splitter that the split mode selects, over one dictionary that must not change while it
// exists.
class NameSplitter {
public:
    NameSplitter(const Dictionary& dictionary, SplitOptions::Mode mode);

    QStringList splitDomainName(QStringView name);

private:
    std::optional<WordSplitter> documented_;
    std::optional<RankedSplitter> ranked_;
};

}  // namespace zantry
