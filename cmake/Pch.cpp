// Only carries the precompiled header the modules share.
