#pragma once

namespace fizzle {

// The developer test mode, switched on by taps on a hidden control of the settings dialog:
// hints can be edited and recorded, and locked sections and levels open directly. It holds for
// the rest of the process and is never switched off.
struct DeveloperMode {
    static inline bool openEdit = false;
};

}  // namespace fizzle
