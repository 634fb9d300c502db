// The downloaded configuration, as cached in the data folder.
#include "fuzz/FuzzTarget.h"
#include "game/core/RemoteConfig.h"

FIZZLE_FUZZ_TARGET(RemoteConfig) {
    fizzle::RemoteConfig config = fizzle::RemoteConfig::parse(input, "fuzz config");
    // Whatever was read, the record is whole: reading it must be safe.
    volatile size_t levels = config.promote_man_level.size();
    (void)levels;
}
