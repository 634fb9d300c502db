#pragma once

#include <cstddef>

namespace fz {

// How much of one outside file a reader takes in: its size, and for JSON how deep arrays and
// objects may nest (1 for a flat object). A file beyond either is refused whole, with the
// reason logged, before it is parsed: a huge file would take memory in proportion, and deep
// nesting would overflow the stack of whatever walks the value recursively. Each kind of file
// names its own limits beside its reader, far above the largest such file we ship.
struct DataLimits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;
};

// Scene, template and animator files: the largest shipped one is 34 KB (a dialog template) and
// nests 12 deep; 1 MiB and 64 leave room for 30 times that, and a 1 MiB file of the worst
// shape parses in some 20 ms into 30 MB.
inline constexpr DataLimits kResourceJsonLimits{std::size_t{1} << 20, 64};

}  // namespace fz
